// The table's own rules, as plain functions of the numbers they decide on: the bet size, when a
// betting round is level, the order of the draw, and who takes the pot and how much.
#pragma once

#include <array>

#include "common/Stakes.h"
#include "common/Types.h"

namespace zandrel {

// The bet of a round: $2 before the draw, $4 after it.
constexpr Integer BetSize(bool firstRound) {
    return firstRound ? kStakes.smallBet : kStakes.bigBet;
}

// Every seat still in has put the same into the hand: the betting round can end.
inline bool StakesLevel(const std::array<Integer, 4>& stake, const std::array<bool, 4>& folded) {
    int level = -1;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (folded[seat]) continue;
        if (level < 0) {
            level = stake[seat];
        } else if (stake[seat] != level) {
            return false;
        }
    }
    return true;
}

// The seats that draw, in their order: clockwise from the leader (the seat left of the dealer,
// or the next one still in), passing the seats that folded. Returns how many there are.
inline int SeatsInDrawOrder(int leader, const std::array<bool, 4>& folded,
                            std::array<int, 4>& order) {
    int count = 0;
    for (int step = 0; step < kSeats; ++step) {
        const int seat = (leader + step) % kSeats;
        if (!folded[seat]) order[count++] = seat;
    }
    return count;
}

// The seats still in with the best showdown rank, in seat order. Returns how many there are.
int Winners(const std::array<Integer, 4>& rank, const std::array<bool, 4>& folded,
            std::array<int, 4>& winners);

// What each seat takes from the pot: one winner takes it all; joint winners share it in equal
// shares, and whole dollars that do not divide go one each to the tied seats in seat order.
std::array<Integer, 4> PotShares(int pot, const std::array<int, 4>& winners, int count);

}  // namespace zandrel
