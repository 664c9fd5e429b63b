// A seat played from outside the engine's own rules (the odds' advice for the player, the sharp
// computer seats), from that seat's view alone: its own cards and discards, and what every seat
// sees.
#pragma once

#include <array>

#include "engine/PlayerView.h"

namespace zandrel {

class SeatDecider {
  public:
    virtual ~SeatDecider() = default;
    // `view` is at a decision of the seat it was made for (view.seat): Awaiting::Bet or
    // Awaiting::Exchange.
    virtual Move Bet(const PlayerView& view) = 0;
    virtual std::array<bool, 5> Exchange(const PlayerView& view) = 0;
};

}  // namespace zandrel
