// Basic value types shared by every part of the game, below the cards and everything above them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zandrel {

// A signed 16-bit whole number: money, counts, ranks, seats.
using Integer = std::int16_t;

inline constexpr int kSeats = 4;
inline constexpr int kPlayer = 0;

// Money (cash, stakes, the pot) stays inside the 16-bit range: a result beyond it stops at the
// limit instead of wrapping round to the other sign.
constexpr Integer Saturate(long value) {
    return static_cast<Integer>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}
constexpr void AddMoney(Integer& field, long delta) {
    field = Saturate(long{field} + delta);
}

// A seat's statistics total: net dollars won or lost over every session since the statistics
// were deleted. 32 bits, so that a long history never reaches a limit in play; the engine starts
// the statistics again before a deal that could take one beyond it (kTotalLimit).
using Total = std::int32_t;
inline constexpr Total kTotalLimit = INT32_MAX;
constexpr void AddTotal(Total& field, long long delta) {
    field = static_cast<Total>(std::clamp<long long>(field + delta, -kTotalLimit, kTotalLimit));
}

// The next seat clockwise.
constexpr int NextSeat(int seat) {
    return (seat + 1) % kSeats;
}

}  // namespace zandrel
