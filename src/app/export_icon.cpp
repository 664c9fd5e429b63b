// Writes the program's icon, drawn by our own code, as PNG files for the desktop's icon theme:
// export-icon OUTDIR writes OUTDIR/<size>x<size>/apps/org.example.zandrel.png.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "dialogs/look/Pictures.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export-icon OUTDIR\n");
        return 2;
    }
    const QIcon icon = zandrel::Pictures::Shared().WindowIcon();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(dir)) return 1;
        const QPixmap pixmap = icon.pixmap(size, size);
        if (pixmap.isNull() || !pixmap.save(dir + "/org.example.zandrel.png")) {
            std::fprintf(stderr, "export-icon: could not write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
