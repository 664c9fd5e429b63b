// The odds of a view worked out in the background, on standard threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/PlayerView.h"
#include "odds/OddsFigures.h"

namespace zandrel {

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
