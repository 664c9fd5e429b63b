/*
 * Finds the sound folder by probing for card.wav, in order: the program's folder, then
 * ../share/zandrel beside it, then the built-in data path. The first folder that holds the file
 * wins, made absolute; when none does, the built-in path is kept as it stands. The install flag
 * needs both a program folder named bin and a ../share/zandrel folder. Module folders are the
 * program's folder, then a path set at build time relative to it.
 */
#include "app/InstallPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zandrel {

QStringList InstallPaths::ModuleDirs() const {
    return {programDir, QDir(programDir).filePath(QStringLiteral(ZANDREL_MODULE_DIR_FROM_BIN))};
}

InstallPaths FindInstallPaths() {
    InstallPaths paths;
    paths.programDir = QCoreApplication::applicationDirPath();
    const QString& programDir = paths.programDir;
    paths.soundDir = QStringLiteral(ZANDREL_DATA_DIR);
    for (const QString& candidate :
         {programDir, QDir(programDir).filePath("../share/zandrel"), paths.soundDir}) {
        if (QFile::exists(QDir(candidate).filePath("card.wav"))) {
            paths.soundDir = QDir(candidate).absolutePath();
            break;
        }
    }
    paths.installed = QFileInfo(programDir).fileName() == QLatin1String("bin") &&
                      QFileInfo(QDir(programDir).filePath("../share/zandrel")).isDir();
    return paths;
}

}  // namespace zandrel
