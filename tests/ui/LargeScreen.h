// For window tests with windows larger than the offscreen platform's usual 800 by 600 screen:
// makes it a 3000 by 2000 screen. Call before the application object is made; `dir` keeps the
// platform's configuration file and must live as long as the application.
#pragma once

#include <QFile>
#include <QTemporaryDir>

inline void UseLargeOffscreenScreen(const QTemporaryDir& dir) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !dir.isValid()) return;
    QFile config(dir.filePath("screen.json"));
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 3000,
                     "height": 2000, "logicalDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

// A QTEST_MAIN for such tests.
#define ZANDREL_TEST_MAIN_LARGE_SCREEN(TestClass) \
    int main(int argc, char** argv) {             \
        QTemporaryDir dir;                        \
        UseLargeOffscreenScreen(dir);             \
        QApplication app(argc, argv);             \
        TestClass test;                           \
        return QTest::qExec(&test, argc, argv);   \
    }
