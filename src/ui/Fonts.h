// The table's fonts. The windows name the classic faces; on this system they are drawn with
// metric-compatible look-alikes.
#pragma once

#include <QFont>
#include <QString>

namespace zandrel {

inline const QString kSansFace = QStringLiteral("MS Sans Serif");
inline const QString kSerifFace = QStringLiteral("Times New Roman");

// Maps the classic faces to the installed look-alikes. Call once, after the application object
// exists and before any window is made.
void InstallFontSubstitutes();

// A font of a face, in points, bold, italic and underlined as asked.
QFont TableFont(const QString& face, qreal points, bool bold = false, bool italic = false,
                bool underline = false);

}  // namespace zandrel
