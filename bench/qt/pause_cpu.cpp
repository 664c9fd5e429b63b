// CPU used by the program while the game waits: the table window is shown and one pause of the
// given length (default 5000 ms) runs; prints the process CPU time during it as a share of one
// core.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "presenter/Game.h"
#include "ui/QtPlatform.h"
#include "ui/TableWindow.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The pauses run from the event loop, as in the game: first one to let the window settle and
// paint, then the one measured.
struct Measure {
    zandrel::QtPlatform* platform = nullptr;
    int ms = 0;
    QElapsedTimer wall;
    double cpuBefore = 0;

    static void Report(void* target, std::uint64_t) {
        auto& m = *static_cast<Measure*>(target);
        const double cpu = CpuSeconds() - m.cpuBefore;
        const double seconds = static_cast<double>(m.wall.elapsed()) / 1000.0;
        std::printf("pause_ms %d wall_s %.3f cpu_s %.4f cpu_percent %.2f\n", m.ms, seconds, cpu,
                    100.0 * cpu / seconds);
        // exit(), not quit(): quit() would ask the table window to close, which the game answers
        // with its Exit dialog.
        QCoreApplication::exit(0);
    }
    static void Start(void* target, std::uint64_t) {
        auto& m = *static_cast<Measure*>(target);
        m.cpuBefore = CpuSeconds();
        m.wall.start();
        m.platform->Pause(m.ms, zandrel::Resumption(&Measure::Report, target, 0));
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int ms = argc > 1 ? std::atoi(argv[1]) : 5000;
    zandrel::InstallFontSubstitutes();
    zandrel::QtPlatform platform(nullptr, nullptr);
    zandrel::Game game(platform, 1);
    zandrel::TableWindow window(game, zandrel::Pictures::Shared());
    platform.SetWindow(&window);
    window.showMaximized();
    Measure measure;
    measure.platform = &platform;
    measure.ms = ms;
    platform.Pause(300, zandrel::Resumption(&Measure::Start, &measure, 0));
    return app.exec();
}
