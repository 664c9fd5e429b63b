// What each choice of the player is worth, from the player's view alone.
//
// The player's own draw is counted exactly (ExchangeOdds). Everything else is simulated: the
// other seats' hidden cards, and the cards still to come, are drawn at random from the cards the
// player has not seen, and only the draws under which the computer seats, playing by their own
// rules, would have made every move seen are kept; the rest of the hand is then played on the
// rules engine itself, once for each choice the player has, on the same cards, the player
// going on after that choice as a good player would (PlayOnWell). Each figure is a mean over
// these hands, with its standard error.
//
// At a sharp table (view.opponents) every draw of the hidden cards is replayed on the engine
// instead, each seat's moves made as they were seen, and the draw is kept with the chance that
// the sharp seats would have made those moves with those cards (ChoicesOf, from each seat's
// view at each move); the rest of the hand is then played with sharp seats, from a seed of the
// draw's own, the same for every choice.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/PlayerView.h"
#include "odds/ExchangeOdds.h"

namespace zandrel {

// A running mean of whole numbers, kept as exact sums so that the same samples give the same
// figures whatever order they were added in.
struct Tally {
    long n = 0;
    long long sum = 0;
    long long sumSquares = 0;

    void Add(long x) {
        ++n;
        sum += x;
        sumSquares += static_cast<long long>(x) * x;
    }
    void Merge(const Tally& other) {
        n += other.n;
        sum += other.sum;
        sumSquares += other.sumSquares;
    }
    double Mean() const { return n == 0 ? 0.0 : static_cast<double>(sum) / n; }
    // The standard error of the mean.
    double Error() const;
};

// One batch's counts, or the sum of many.
struct OddsTally {
    long attempts = 0;    // draws of the hidden cards tried
    long worlds = 0;      // draws that agree with every move seen, each played out
    long mismatches = 0;  // draws the quick test let through but the engine did not (none)
    Tally win;  // twelfths of the pot taken, checking or calling now, then playing on well
    std::array<Tally, 5> actions{};                   // dollars, by PlayerAction
    std::array<Tally, kExchangeChoices> exchanges{};  // dollars, by ExchangeChoices()
    // Deals in which each seat, still in, holds each category at the decision.
    std::array<std::array<long, kCategories>, 4> implied{};

    void Merge(const OddsTally& other);
};

struct Estimate {
    double value = 0;
    double error = 0;  // one standard error; 0 when exact
    bool exact = false;
};

struct ExchangeFigures {
    std::array<bool, 5> replace{};
    CategoryOdds categories;
    Estimate expected;
};

// What a seat's moves so far imply of its hand: over the deals that agree with every move seen,
// the share in which the seat holds each category now (after its exchange, once it has
// exchanged). Worked out for the seats still in.
struct ImpliedHand {
    bool inPlay = false;
    std::array<double, kCategories> category{};  // by HandCategory, adding up to 1
};

struct OddsFigures {
    bool decision = false;    // the view is at a decision of the player
    bool impossible = false;  // no cards agree with the moves seen
    long worlds = 0;
    long attempts = 0;
    // The chance of taking the pot (a share counting as its part) if the player plays on well:
    // checking or calling now, then going on by PlayOnWell, which may fold later.
    Estimate win;
    OfferedActions offered;
    std::array<Estimate, 5> actionMoney{};   // by PlayerAction, for the actions offered
    int bestAction = -1;                     // a PlayerAction
    std::vector<ExchangeFigures> exchanges;  // at the exchange: all 26 choices
    int bestExchange = -1;
    std::array<ImpliedHand, 4> implied{};  // by seat; never the player's own
};

// Plays out hands for one view. Not shared between threads: each thread has its own.
class OddsSimulator {
  public:
    // `winOnly`: the chance of winning alone, without the expected money.
    explicit OddsSimulator(const PlayerView& view, bool winOnly = false);
    ~OddsSimulator();
    OddsSimulator(const OddsSimulator&) = delete;
    OddsSimulator& operator=(const OddsSimulator&) = delete;

    // Plays out up to `worlds` agreeing draws from the generator seeded by (seed, batch),
    // giving up after `maxAttempts` draws. Stops early when `stop` is set.
    void RunBatch(std::uint64_t seed, std::uint64_t batch, long worlds, long maxAttempts,
                  OddsTally& tally, const std::atomic<bool>* stop = nullptr);

  private:
    struct Impl;
    Impl* impl_;
};

// Some hand would make this move in this situation by the computer seats' rules.
bool SomeHandWouldMake(const BettingSituation& situation, PlayerAction action);

// The figures from the tally so far (and the exact draw odds, at the exchange).
OddsFigures FiguresOf(const PlayerView& view, const OddsTally& tally,
                      const std::array<CategoryOdds, kExchangeChoices>* exact);

// All at once, on the calling thread: `batches` batches of `worldsPerBatch`. The same view and
// seed give the same figures.
inline constexpr long kWorldsPerBatch = 64;
inline constexpr long kMaxAttemptsPerBatch = 2'000'000;
// At a sharp table each draw is replayed with the seats' own weighing of every move: fewer are
// tried before a batch gives up.
inline constexpr long kMaxSharpAttemptsPerBatch = 20'000;
OddsFigures ComputeOdds(const PlayerView& view, std::uint64_t seed, long batches,
                        long worldsPerBatch = kWorldsPerBatch);

// Threads that were given up on, joined on a thread of the reaper's own, so that whoever gives
// them up never waits for them; those still running at exit are joined then.
class ThreadReaper {
  public:
    static ThreadReaper& Shared();
    ThreadReaper() = default;
    ~ThreadReaper();
    ThreadReaper(const ThreadReaper&) = delete;
    ThreadReaper& operator=(const ThreadReaper&) = delete;

    void Take(std::vector<std::thread> threads);
    // Waits until every thread taken so far has ended (for tests and tools).
    void WaitIdle();

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::thread> threads_;
    bool joining_ = false;
    bool quit_ = false;
    std::thread joiner_;
};

// The figures refined in the background, on standard threads, until they are precise enough,
// cancelled or started again with another view. The caller never waits for the work: it reads
// the latest figures (Latest) whenever it likes, or is told (the callback runs on a worker
// thread) that new ones are there. At a decision of the player every choice is worked out;
// while the others move, the chance of winning alone.
class OddsCalculator {
  public:
    struct Options {
        unsigned threads = 0;      // 0: one for every core
        long maxWorlds = 400'000;  // stop after this many played-out draws
        double winError = 0.005;   // or once the chance of winning is this precise
        double cpuSeconds = 2.0;   // or once the threads have spent this much CPU time on it
        // Told on the worker thread when a batch has been played out, before it counts.
        std::function<void()> batchPlayed;
    };
    OddsCalculator();
    explicit OddsCalculator(Options options);
    // Cancels the work, without waiting for it.
    ~OddsCalculator();
    OddsCalculator(const OddsCalculator&) = delete;
    OddsCalculator& operator=(const OddsCalculator&) = delete;

    // Starts over on this view; any work under way is cancelled first. `refined` is called on
    // a worker thread after every refinement, and once more when the work has stopped by
    // itself (Running() is then false). It should be short and never wait for the caller.
    void Start(const PlayerView& view, std::uint64_t seed, std::function<void()> refined = nullptr);
    // Stops the work without waiting for it: the threads end within a batch, on their own, and
    // what they find from now on is dropped. Once it has returned `refined` is not called again
    // (it waits only for a call under way to return).
    void Cancel();
    // The figures so far; `version` grows with every refinement.
    OddsFigures Latest(unsigned long* version = nullptr) const;
    bool Running() const;

  private:
    // One view's work. The threads share it with the calculator, so that it outlives a
    // calculator that has given the threads up.
    struct Run;
    static void Work(const std::shared_ptr<Run>& run, unsigned index);

    Options options_;
    std::shared_ptr<Run> run_;
};

}  // namespace zandrel
