// A playing card by its id (0..51): its rank and suit, and the side of it that is shown.
#pragma once

namespace zandrel {

// Which side of a card is shown.
enum class Face { Down, Up };

// Rank 1 (Ace) .. 13 (King) and suit 0 diamonds, 1 clubs, 2 spades, 3 hearts of a card id.
constexpr int CardRank(int id) {
    return id % 13 + 1;
}
constexpr int CardSuit(int id) {
    return id / 13;
}

}  // namespace zandrel
