// A card by its id, 0..51: suit by suit (diamonds, clubs, spades, hearts), Ace to King in each.
#pragma once

namespace zandrel {

// Rank 1 (Ace) .. 13 (King) and suit 0 diamonds, 1 clubs, 2 spades, 3 hearts of a card id.
constexpr int CardRank(int id) {
    return id % 13 + 1;
}
constexpr int CardSuit(int id) {
    return id / 13;
}

}  // namespace zandrel
