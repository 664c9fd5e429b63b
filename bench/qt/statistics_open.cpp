// The time from the Statistics command to the window's first paint, on a kept history (made by
// bench_history), with the statistics module loaded as the program loads it.
//
// usage: statistics-open HISTORY MODULE [RUNS]
// Prints the first opening (the module loaded, the window made, read and drawn whole) and the
// median of RUNS refreshes of the open window with the drawing that follows, in ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLibrary>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/HistoryWindows.h"
#include "ui/history/HistoryStore.h"

namespace {

// Lays the window out and paints all of it, charts included, as its first showing does.
void Draw(QWidget* widget) {
    QCoreApplication::processEvents();  // the layouts and the charts' posted updates
    widget->grab();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: statistics-open HISTORY MODULE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    zandrel::HistoryStore store(QString::fromLocal8Bit(argv[1]));
    if (!store.recording()) {
        std::fprintf(stderr, "statistics-open: %s\n", qUtf8Printable(store.notice()));
        return 1;
    }
    qint64 hands = 0;
    for (const auto& session : store.Sessions()) hands += session.hands;

    const QString module = QString::fromLocal8Bit(argv[2]);
    zandrel::HistoryWindows windows(&store, zandrel::DialogPlacement{});
    windows.makeStatistics = [&module](const zandrel::StatisticsSource* source) {
        QLibrary library(module);
        const auto make = reinterpret_cast<zandrel::MakeStatisticsView>(
            library.resolve(zandrel::kMakeStatisticsView));
        return make ? make(source) : nullptr;
    };
    QElapsedTimer timer;
    timer.start();
    windows.ShowStatistics();
    if (!windows.Statistics()) {
        std::fprintf(stderr, "statistics-open: the module gave no window\n");
        return 1;
    }
    QWidget* window = windows.Statistics()->Widget();
    Draw(window);
    const double first = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    std::vector<double> refreshes;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        windows.Statistics()->Refresh();
        Draw(window);
        refreshes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(refreshes.begin(), refreshes.end());
    std::printf(
        "statistics window on %lld hands: first opening and drawing %.0f ms, "
        "refresh and drawing median %.0f ms\n",
        static_cast<long long>(hands), first, refreshes[refreshes.size() / 2]);
    return 0;
}
