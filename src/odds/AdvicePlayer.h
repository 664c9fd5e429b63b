// The player's seat played by the odds' advice: at every decision, the choice the odds mark
// best, worked out from the player's view on a few simulated deals. What the simulator plays to
// show that following the advice pays.
#pragma once

#include <cstdint>

#include "odds/Simulation.h"

namespace zandrel {

class AdvicePlayer final : public SeatDecider {
  public:
    // Each decision is worked out on `worldsPerDecision` simulated deals (rounded up to whole
    // batches), from seeds that follow one another from `seed`.
    explicit AdvicePlayer(std::uint64_t seed, long worldsPerDecision = 256);

    Move Bet(const PlayerView& view) override;
    std::array<bool, 5> Exchange(const PlayerView& view) override;

  private:
    std::uint64_t NextSeed() { return seed_ + ++decisions_; }

    std::uint64_t seed_;
    long batches_;
    std::uint64_t decisions_ = 0;
};

}  // namespace zandrel
