// history-writer FILE SEED: writes made-up hands into the hand history as fast as it can, with
// a new session every 50 hands and the statistics deleted every 333, until it is killed. Says
// "ready" on standard output once the file is open, then a dot after every hand. For the kill
// test (test_history_kill).
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "SampleHands.h"
#include "ui/history/HistoryStore.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: history-writer FILE SEED\n");
        return 2;
    }
    zandrel::HistoryStore store(QString::fromLocal8Bit(argv[1]));
    if (!store.recording()) {
        std::fprintf(stderr, "history-writer: %s\n", qUtf8Printable(store.notice()));
        return 3;
    }
    zandrel::sample::HandMaker maker(std::strtoull(argv[2], nullptr, 10), "Kill \"Test\", Player");
    // Goes on with whatever the last run left, dropping nothing.
    store.SessionResumed("Kill \"Test\", Player", std::numeric_limits<int>::max());
    std::printf("ready\n");
    std::fflush(stdout);
    for (long n = 1; store.recording(); ++n) {
        store.HandEnded(maker.Next());
        std::fputc('.', stdout);
        std::fflush(stdout);
        if (n % 50 == 0) {
            store.SessionEnded();
            store.SessionStarted("Kill \"Test\", Player");
            maker.NewSession();
        }
        if (n % 333 == 0) {
            store.StatisticsDeleted();
            maker.ResetTotals();
        }
    }
    std::fprintf(stderr, "history-writer: %s\n", qUtf8Printable(store.notice()));
    return 1;
}
