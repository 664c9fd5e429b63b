#include "dialogs/look/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace zandrel {

void InstallFontSubstitutes() {
    QFont::insertSubstitution(kSansFace, LookAlikeFace(kSansFace));
    QFont::insertSubstitution(kSerifFace, LookAlikeFace(kSerifFace));
}

QString LookAlikeFace(const QString& face) {
    return face == kSerifFace ? QStringLiteral("Liberation Serif")
                              : QStringLiteral("Liberation Sans");
}

QFont TableFont(const QString& face, qreal points, bool bold, bool italic, bool underline) {
    // The look-alike is asked for by its own name: a classic face that is not installed would
    // make every font be looked up twice, the second time through the substitutes with the
    // system's whole list of fallback faces, which costs the start-up a good deal.
    QFont font(LookAlikeFace(face));
    // Should the look-alikes be missing, at least the kind of face is kept.
    font.setStyleHint(face == kSerifFace ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

FontConfigurationLoad::FontConfigurationLoad() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first font reads the configuration.
    }
}

FontConfigurationLoad::~FontConfigurationLoad() {
    Wait();
}

void FontConfigurationLoad::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace zandrel
