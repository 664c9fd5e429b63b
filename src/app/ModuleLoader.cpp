/*
 * Looks through the module folders in order for libzandrel-sound.so. Only the first file found is
 * tried: if its factory cannot be resolved, null is returned without looking further. Otherwise
 * the factory makes the player from the sound folder, passed as UTF-8, and the returned pointer
 * owns it. A null result means the game runs without sound.
 */
#include "app/ModuleLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace zandrel {

// With no module file in any folder, the end of the loop is reached, the reason is printed, and
// null is returned.
std::unique_ptr<SoundPlayer> LoadSoundPlayer(const InstallPaths& paths) {
    for (const QString& dir : paths.ModuleDirs()) {
        const QString path = QDir(dir).filePath(QStringLiteral("libzandrel-sound.so"));
        if (!QFileInfo::exists(path)) continue;
        // The module stays loaded to the end: a QLibrary never unloads on destruction.
        QLibrary module(path);
        const auto make = reinterpret_cast<MakeSoundPlayer>(module.resolve(kMakeSoundPlayer));
        if (!make) {
            std::fprintf(stderr, "zandrel: the sound module cannot be used: %s\n",
                         qUtf8Printable(module.errorString()));
            return nullptr;
        }
        return std::unique_ptr<SoundPlayer>(make(paths.soundDir.toUtf8().constData()));
    }
    std::fprintf(stderr, "zandrel: no sound module found; playing without sound\n");
    return nullptr;
}

}  // namespace zandrel
