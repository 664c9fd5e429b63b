// The hand log's step from one hand to the next on a kept history (made by bench_history): the
// store read and the window drawn whole, as a click on Previous or Next does it.
//
// usage: hand-log-step HISTORY [STEPS]
// Prints the opening of the window on the latest hand and the median and slowest of STEPS steps
// back through the newest session with hands (and forward again at its start), in ms.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/HandLogWindow.h"
#include "ui/history/HistoryStore.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: hand-log-step HISTORY [STEPS]\n");
        return 2;
    }
    const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    zandrel::HistoryStore store(QString::fromLocal8Bit(argv[1]));
    if (!store.recording()) {
        std::fprintf(stderr, "hand-log-step: %s\n", qUtf8Printable(store.notice()));
        return 1;
    }
    qint64 hands = 0;
    for (const auto& session : store.Sessions()) hands += session.hands;

    QElapsedTimer timer;
    timer.start();
    zandrel::HandLogWindow window(store);
    window.Refresh();  // as the History menu opens it
    window.show();
    QCoreApplication::processEvents();
    window.grab();
    const double opening = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // A session just begun may hold no hand yet: the newest one that does, as the player would
    // pick it.
    if (auto* picker = window.findChild<QComboBox*>()) {
        for (int i = 1; i < picker->count() && window.HandCount() < 2; ++i)
            picker->setCurrentIndex(i);
    }

    std::vector<double> times;
    bool back = true;
    for (int i = 0; i < steps; ++i) {
        timer.restart();
        bool moved = back ? window.ShowPrevious() : window.ShowNext();
        if (!moved) {
            back = !back;
            moved = back ? window.ShowPrevious() : window.ShowNext();
        }
        QCoreApplication::processEvents();
        window.grab();
        if (moved) times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    if (times.empty()) {
        std::fprintf(stderr, "hand-log-step: the latest session has no hand to step to\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "hand log on %lld hands: opening %.0f ms, a step to the next hand median %.1f ms, "
        "slowest %.1f ms (%zu steps)\n",
        static_cast<long long>(hands), opening, times[times.size() / 2], times.back(),
        times.size());
    return 0;
}
