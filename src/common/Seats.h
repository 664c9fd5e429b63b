// The names of the seats, clockwise from the player: the player's as a fresh start has it, then
// the three computer seats'.
#pragma once

#include <array>

#include "common/Types.h"

namespace zandrel {

inline constexpr std::array<const char*, kSeats> kSeatNames = {"Player", "Hector", "Nils", "Kurt"};

}  // namespace zandrel
