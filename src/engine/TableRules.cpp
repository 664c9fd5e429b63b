/*
 * Settles the showdown: Winners lists the unfolded seats with the highest rank, and PotShares
 * splits the pot using the winners and the count that Winners returns.
 */
#include "engine/TableRules.h"

#include <algorithm>

namespace zandrel {

int Winners(const std::array<Integer, 4>& rank, const std::array<bool, 4>& folded,
            std::array<int, 4>& winners) {
    // If every seat folded, no seat is listed and the count returned is 0.
    Integer best = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (!folded[seat]) best = std::max(best, rank[seat]);
    }
    int count = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (!folded[seat] && rank[seat] == best) winners[count++] = seat;
    }
    return count;
}

std::array<Integer, 4> PotShares(int pot, const std::array<int, 4>& winners, int count) {
    std::array<Integer, 4> shares{};
    if (count <= 0) return shares;
    if (count == 1) {
        shares[winners[0]] = Saturate(pot);
        return shares;
    }
    const int share = pot / count;
    // With a pot of 7 and two winners, share is 3 and remainder is 1, so winners[0] takes 4 and
    // winners[1] takes 3.
    int remainder = pot % count;
    for (int k = 0; k < count; ++k) {
        int amount = share;
        if (remainder > 0) {
            ++amount;
            --remainder;
        }
        shares[winners[k]] = Saturate(amount);
    }
    return shares;
}

}  // namespace zandrel
