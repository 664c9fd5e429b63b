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
#include <cstdint>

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
    std::array<Tally, kBetMoves> actions{};           // dollars, by Move
    std::array<Tally, kExchangeChoices> exchanges{};  // dollars, by ExchangeChoices()
    // Deals in which each seat, still in, holds each category at the decision.
    std::array<std::array<long, kCategories>, 4> implied{};

    void Merge(const OddsTally& other);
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
bool SomeHandWouldMake(const BettingSituation& situation, Move action);

// The deals of a batch, and how many draws of the hidden cards a batch tries before it gives up.
inline constexpr long kWorldsPerBatch = 64;
inline constexpr long kMaxAttemptsPerBatch = 2'000'000;
// At a sharp table each draw is replayed with the seats' own weighing of every move: fewer are
// tried before a batch gives up.
inline constexpr long kMaxSharpAttemptsPerBatch = 20'000;

}  // namespace zandrel
