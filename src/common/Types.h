// Basic value types shared by every part of the game, below the cards and everything above them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zandrel {

// A signed 16-bit whole number: money, counts, ranks, seats.
using Integer = std::int16_t;

inline constexpr int kSeats = 4;
inline constexpr int kPlayer = 0;
inline constexpr int kMaxBetsPerRound = 4;  // one bet and three raises in a betting round

// Money and statistics stay inside the 16-bit range: a result beyond it stops at the limit
// instead of wrapping round to the other sign.
constexpr Integer Saturate(long value) {
    return static_cast<Integer>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}
constexpr void AddMoney(Integer& field, long delta) {
    field = Saturate(long{field} + delta);
}

// The next seat clockwise.
constexpr int NextSeat(int seat) {
    return (seat + 1) % kSeats;
}

}  // namespace zandrel
