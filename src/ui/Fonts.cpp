#include "ui/Fonts.h"

namespace zandrel {

void InstallFontSubstitutes() {
    QFont::insertSubstitution(kSansFace, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(kSerifFace, QStringLiteral("Liberation Serif"));
}

QFont TableFont(const QString& face, qreal points, bool bold, bool italic, bool underline) {
    QFont font(face);
    // Should the look-alikes be missing, at least the kind of face is kept.
    font.setStyleHint(face == kSerifFace ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

}  // namespace zandrel
