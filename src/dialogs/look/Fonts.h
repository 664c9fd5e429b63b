// The table's fonts. The windows are designed in the classic faces; on this system they are drawn
// with metric-compatible look-alikes. The table asks for the look-alikes by name, the dialogs name
// the classic faces, which font substitution maps to the look-alikes.
#pragma once

#include <QFont>
#include <QString>

#include <thread>

namespace zandrel {

inline const QString kSansFace = QStringLiteral("MS Sans Serif");
inline const QString kSerifFace = QStringLiteral("Times New Roman");

// Maps the classic faces to the installed look-alikes. Call once, after the application object
// exists and before any window is made.
void InstallFontSubstitutes();

// The installed look-alike of a classic face.
QString LookAlikeFace(const QString& face);

// A font of a classic face, in points, bold, italic and underlined as asked, naming the face's
// look-alike.
QFont TableFont(const QString& face, qreal points, bool bold = false, bool italic = false,
                bool underline = false);

// Reads the system's font configuration on a thread of its own while the application starts, so
// that the first caption of the table finds it ready instead of waiting for it. Made before the
// application object; Wait() before the first window, so that the configuration is read once.
// Without a thread the first font reads it, as it would anyway.
class FontConfigurationLoad {
  public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    void Wait();

  private:
    std::thread thread_;
};

}  // namespace zandrel
