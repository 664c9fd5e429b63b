// Basic value types shared by every part of the game, below the cards and everything above them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zandrel {

// A signed 16-bit whole number: money, counts, ranks, seats.
using Integer = std::int16_t;

// A 16-bit flag that only ever holds True (-1) or False (0).
class Flag {
  public:
    constexpr Flag() = default;
    constexpr Flag(bool b) : value_(b ? -1 : 0) {}  // NOLINT: flags read like booleans
    constexpr operator bool() const { return value_ != 0; }
    constexpr std::int16_t Raw() const { return value_; }

  private:
    std::int16_t value_ = 0;
};
static_assert(sizeof(Flag) == 2);

inline constexpr bool True = true;
inline constexpr bool False = false;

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
