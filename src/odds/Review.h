// The review of the player's decisions in a recorded hand, worked out from what the player could
// see at each of them. The hand is played again on the rules engine with its own cards, which
// brings the table back to every decision of the player; the player's view there is all the
// review reads, so the cards shown after the hand cannot change it. Each choice offered at the
// decision is then played out over the same simulated deals (Odds.h), and the choice made is set
// against the best one deal by deal.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cards/Random.h"
#include "engine/PlayerView.h"
#include "history/HandRecord.h"
#include "history/HandReview.h"

namespace zandrel {

// One decision of the player as it was made: the view at it and the choice.
struct RecordedDecision {
    PlayerView view;
    bool exchange = false;
    Move action = Move::Fold;       // a bet
    std::array<bool, 5> replace{};  // the exchange
};

// The player's decisions in the hand, rebuilt by playing it again on the rules engine: the pack
// is the seats' cards as dealt and then, exchange by exchange, the cards each seat drew; the
// player makes the recorded moves and the table its own. Nothing when the record is not a whole
// hand the table could have played (abandoned, cards missing or repeated, or moves that come
// out otherwise on the engine).
std::optional<std::vector<RecordedDecision>> DecisionsOf(const HandRecord& hand);

// Deals played out for each decision: the money of a single choice is then known to some
// $0.30, the money given up, taken deal by deal, mostly far better.
inline constexpr long kReviewDeals = 3000;

// The review of one decision over `deals` deals from `seed`. Nothing when `stop` is set on the
// way or no cards agree with the moves seen.
std::optional<DecisionReview> ReviewDecision(const RecordedDecision& decision, std::uint64_t seed,
                                             long deals = kReviewDeals,
                                             const std::atomic<bool>* stop = nullptr);

// Every decision of the hand; each has a seed of its own made from `seed` and its place.
std::optional<HandReview> ReviewHand(const HandRecord& hand, std::uint64_t seed,
                                     long deals = kReviewDeals,
                                     const std::atomic<bool>* stop = nullptr);

// Reviews hands in the background, one at a time, on a standard thread of its own. Whoever
// hands it a hand never waits for the work; the result is told to `done` on the worker thread.
// Off, it takes nothing and uses no CPU.
class HandReviewer {
  public:
    using Done =
        std::function<void(std::int64_t id, const HandRecord& hand, const HandReview& review)>;
    // `seed` 0: a seed from the system's random source. Each hand takes the next seed of the
    // reviewer's own generator, never the game's.
    explicit HandReviewer(Done done, long deals = kReviewDeals, std::uint64_t seed = 0);
    ~HandReviewer();  // stops the work and waits for the thread (within one deal)
    HandReviewer(const HandReviewer&) = delete;
    HandReviewer& operator=(const HandReviewer&) = delete;

    // Switched off, the hand under review is given up and those waiting are dropped.
    void SetEnabled(bool on);
    bool Enabled() const;
    // Queues the hand `id` for review when on; hands that have no decisions to review (an
    // abandoned hand) are told nothing.
    void Submit(std::int64_t id, const HandRecord& hand);
    // Gives up the hand under review and drops those waiting, without waiting for the thread.
    void Cancel();
    // Waits until nothing is waiting or under way (for tests and tools).
    void WaitIdle();

  private:
    struct Job {
        std::int64_t id = 0;
        HandRecord hand;
        std::uint64_t seed = 0;
    };
    void Work();

    Done done_;
    long deals_;
    Random seeds_;  // under mutex_
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool enabled_ = false;
    bool quit_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace zandrel
