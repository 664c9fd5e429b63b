#include "odds/OddsCalculator.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#include "common/ThreadReaper.h"

namespace zandrel {

namespace {

// The CPU time the calling thread has spent, in nanoseconds.
long long ThreadCpuNanos() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

struct OddsCalculator::Run {
    Options options;
    PlayerView view;
    std::uint64_t seed = 0;
    std::function<void()> refined;
    std::vector<std::thread> threads;  // the calculator's only
    std::atomic<bool> stop{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> running{false};
    std::atomic<std::uint64_t> nextBatch{0};
    std::atomic<unsigned> working{0};
    std::atomic<long long> cpuNanos{0};  // spent by the threads on the batches so far

    mutable std::mutex mutex;  // the figures
    OddsTally tally;
    std::array<CategoryOdds, kExchangeChoices> exact{};
    bool exactKnown = false;
    unsigned long version = 0;

    // Held while `refined` is told, so that Cancel can make sure it is told nothing more.
    std::mutex telling;

    bool PreciseEnough() const;
    // Tells `refined`, unless the run was cancelled.
    void Tell() {
        if (!refined) return;
        const std::lock_guard lock(telling);
        if (!cancelled.load()) refined();
    }
};

OddsCalculator::OddsCalculator() : OddsCalculator(Options{}) {}

OddsCalculator::OddsCalculator(Options options)
    : options_(std::move(options)), run_(std::make_shared<Run>()) {
    if (options_.threads == 0) options_.threads = std::max(1u, std::thread::hardware_concurrency());
    ThreadReaper::Shared();  // made before the first thread it may have to join
}

OddsCalculator::~OddsCalculator() {
    Cancel();
}

void OddsCalculator::Start(const PlayerView& view, std::uint64_t seed,
                           std::function<void()> refined) {
    Cancel();
    unsigned long version = 0;
    {
        const std::lock_guard lock(run_->mutex);
        version = run_->version;
    }
    auto run = std::make_shared<Run>();
    run->options = options_;
    run->view = view;
    run->seed = seed;
    run->refined = std::move(refined);
    run->version = version + 1;
    run_ = run;
    if (!view.StillIn()) return;
    run->running = true;
    run->working = options_.threads;
    for (unsigned i = 0; i < options_.threads; ++i)
        run->threads.emplace_back([run, i] { Work(run, i); });
}

void OddsCalculator::Cancel() {
    Run& run = *run_;
    {
        const std::lock_guard lock(run.mutex);
        run.cancelled = true;
        run.stop = true;
    }
    { const std::lock_guard lock(run.telling); }  // a call under way has returned
    run.running = false;
    ThreadReaper::Shared().Take(std::move(run.threads));
    run.threads.clear();
}

bool OddsCalculator::Running() const {
    return run_->running.load();
}

OddsFigures OddsCalculator::Latest(unsigned long* version) const {
    const Run& run = *run_;
    const std::lock_guard lock(run.mutex);
    if (version != nullptr) *version = run.version;
    // At the exchange the figures come with the exact chances, or not at all.
    if (run.view.awaiting == Awaiting::Exchange && !run.exactKnown)
        return FiguresOf(run.view, {}, nullptr);
    return FiguresOf(run.view, run.tally, run.exactKnown ? &run.exact : nullptr);
}

bool OddsCalculator::Run::PreciseEnough() const {
    if (tally.worlds >= options.maxWorlds) return true;
    if (tally.attempts > 0 && tally.worlds == 0) return true;  // nothing agrees with the moves
    if (static_cast<double>(cpuNanos.load()) >= options.cpuSeconds * 1e9) return true;
    if (tally.worlds < 1000) return false;
    return tally.win.Error() / kShareUnits <= options.winError;
}

void OddsCalculator::Work(const std::shared_ptr<Run>& shared, unsigned index) {
    Run& run = *shared;
    if (index == 0 && run.view.awaiting == Awaiting::Exchange) {
        const auto exact = ExactExchangeOdds(run.view.hand, run.view.SeenCards());
        bool told = false;
        {
            const std::lock_guard lock(run.mutex);
            if (!run.cancelled) {
                run.exact = exact;
                run.exactKnown = true;
                ++run.version;
                told = true;
            }
        }
        if (told) run.Tell();
    }
    OddsSimulator simulator(run.view);
    while (!run.stop.load()) {
        const std::uint64_t batch = run.nextBatch.fetch_add(1);
        OddsTally local;
        const long long started = ThreadCpuNanos();
        simulator.RunBatch(run.seed, batch, kWorldsPerBatch, kMaxAttemptsPerBatch, local,
                           &run.stop);
        run.cpuNanos += ThreadCpuNanos() - started;
        if (run.options.batchPlayed) run.options.batchPlayed();
        {
            const std::lock_guard lock(run.mutex);
            // A batch cut short is left out, and so is all that comes after a cancel.
            if (run.stop.load()) break;
            run.tally.Merge(local);
            ++run.version;
            if (run.PreciseEnough()) run.stop = true;
        }
        run.Tell();
    }
    if (--run.working == 0) {
        run.running = false;
        run.Tell();  // the last word: the figures are as good as they will get
    }
}

}  // namespace zandrel
