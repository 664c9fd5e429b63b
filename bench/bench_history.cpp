// The hand history's figures (not a timed test): the time to write one hand (median of many,
// each its own transaction as in the game), the file's size per hand, and, on a history of a
// million hands, the time to open it and of the statistics queries and of stepping hands.
//
// usage: bench_history [--hands N] [--file PATH]
//   The large history is made at PATH (default: a temporary folder) by writing N made-up hands
//   (default 1,000,000) through the store, unless PATH already holds at least N hands, so that
//   a kept file (bench/run keeps it in the build folder) is made only once.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SampleHands.h"
#include "ui/history/HistoryStore.h"

using zandrel::HistoryStore;

namespace {

double Ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

qint64 FileSize(const QString& path) {
    return QFileInfo(path).size() + QFileInfo(path + "-wal").size();
}

// Writes `count` hands, a new session every 200 hands, the statistics deleted every
// `resetEvery` hands (0: never). Returns the time each hand took, in ms.
std::vector<double> WriteHands(HistoryStore& store, zandrel::sample::HandMaker& maker, long count,
                               long resetEvery, bool progress) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    QElapsedTimer timer;
    for (long n = 1; n <= count && store.recording(); ++n) {
        const zandrel::HandRecord hand = maker.Next();
        timer.start();
        store.HandEnded(hand);
        if (n % 200 == 0) {
            store.SessionEnded();
            store.SessionStarted("Player");
            maker.NewSession();
        }
        if (resetEvery > 0 && n % resetEvery == 0) {
            store.StatisticsDeleted();
            maker.ResetTotals();
        }
        times.push_back(Ms(timer));
        if (progress && n % 100000 == 0) std::fprintf(stderr, "  %ld hands written\n", n);
    }
    return times;
}

// The median of `runs` calls of `f`, in ms.
double Time(int runs, const std::function<void()>& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(Ms(timer));
    }
    return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    long hands = 1000000;
    QString file;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--hands") {
            hands = std::strtol(argv[i + 1], nullptr, 10);
        } else if (arg == "--file") {
            file = QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    QTemporaryDir scratch;

    // One hand at a time, as the game writes them.
    {
        const QString path = QDir(scratch.path()).filePath("One.db");
        auto store = std::make_unique<HistoryStore>(path);
        if (!store->recording()) {
            std::fprintf(stderr, "bench_history: %s\n", qUtf8Printable(store->notice()));
            return 1;
        }
        zandrel::sample::HandMaker maker(1);
        store->SessionStarted("Player");
        const long count = 20000;
        const std::vector<double> times = WriteHands(*store, maker, count, 5000, false);
        store.reset();  // checkpointed into the one file
        std::printf(
            "write one hand: median %.3f ms, 90th percentile %.3f ms, 99th %.3f ms "
            "(%ld hands, one transaction each)\n",
            Median(times), Percentile(times, 0.9), Percentile(times, 0.99), count);
        std::printf("file size per hand: %.0f bytes\n",
                    static_cast<double>(FileSize(path)) / static_cast<double>(count));
    }

    // A million hands.
    if (file.isEmpty()) file = QDir(scratch.path()).filePath("History.db");
    {
        long have = 0;
        {
            HistoryStore store(file);
            for (const auto& s : store.Sessions()) have += s.hands;
        }
        if (have < hands) {
            QFile::remove(file);
            QElapsedTimer timer;
            timer.start();
            HistoryStore store(file);
            store.SetHandsPerTransaction(1000);  // as zandrel-sim --history writes
            zandrel::sample::HandMaker maker(2);
            store.SessionStarted("Player");
            // No reset: the totals since the last one span the whole history, the worst case.
            WriteHands(store, maker, hands, 0, true);
            std::printf("made a history of %ld hands in %.1f s (%.0f hands/s)\n", hands,
                        Ms(timer) / 1000, static_cast<double>(hands) / Ms(timer) * 1000);
        }
    }
    QElapsedTimer openTimer;
    openTimer.start();
    HistoryStore store(file);
    const double openMs = Ms(openTimer);
    if (store.status() != HistoryStore::Status::Open) {
        std::fprintf(stderr, "bench_history: %s\n", qUtf8Printable(store.notice()));
        return 1;
    }
    QList<zandrel::StoredSession> sessions;
    const double sessionsMs = Time(5, [&] { sessions = store.Sessions(); });
    long total = 0;
    for (const auto& s : sessions) total += s.hands;
    const qint64 lastSession = sessions[sessions.size() - 2].id;  // the last one has no hands
    const qint64 middleSession = sessions[sessions.size() / 2].id;
    std::printf(
        "history of %ld hands in %lld sessions, %.0f MB: open (locking, checking the small tables) "
        "%.0f ms\n",
        total, static_cast<long long>(sessions.size()), static_cast<double>(FileSize(file)) / 1e6,
        openMs);
    std::printf("  Sessions() %.2f ms\n", sessionsMs);
    std::printf("  Statistics(all) %.2f ms, Statistics(session) %.2f ms\n",
                Time(5, [&] { store.Statistics(std::nullopt); }),
                Time(5, [&] { store.Statistics(middleSession); }));
    std::printf("  PlayerStartingRecord() %.2f ms\n",
                Time(5, [&] { store.PlayerStartingRecord(); }));
    QList<std::array<int, 4>> totals;
    const double totalsMs = Time(5, [&] { totals = store.TotalsSinceReset(); });
    std::printf("  TotalsSinceReset() %.2f ms (%lld hands since the reset, %lld points)\n",
                totalsMs, static_cast<long long>(store.HandsSinceReset()),
                static_cast<long long>(totals.size()));
    std::printf("  CashBySession() %.2f ms\n",
                Time(5, [&] { store.CashBySession(middleSession); }));
    QList<qint64> ids;
    const double idsMs = Time(5, [&] { ids = store.HandIds(lastSession); });
    std::vector<double> steps;
    for (const qint64 id : ids) {
        QElapsedTimer timer;
        timer.start();
        if (!store.Hand(id)) return 1;
        steps.push_back(Ms(timer));
    }
    std::printf("  HandIds(session) %.2f ms, Hand(id) median %.3f ms, slowest %.3f ms\n", idsMs,
                Median(steps), Percentile(steps, 1.0));
    return 0;
}
