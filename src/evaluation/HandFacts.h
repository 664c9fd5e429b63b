// What the evaluation finds in one seat's five cards.
#pragma once

#include <array>

#include "common/Types.h"

namespace zandrel {

// The nine overlapping category flags, the group ranks, the high card and the rank row of one
// seat. Group ranks use 1..13 with the Ace as 1 (0 when the group is absent) unless the showdown
// score has turned an Ace into 14; `highCard` is 14 when the hand holds an Ace.
struct HandFacts {
    bool hasRoyalFlush = false, hasStraightFlush = false, hasFour = false, hasFullHouse = false,
         hasFlush = false, hasStraight = false, hasThree = false, hasTwoPairs = false,
         hasPair = false;
    Integer highCard = 0, fourRank = 0, threeRank = 0, pairRank = 0, secondPairRank = 0;
    std::array<Integer, 5> rank{};  // the rank row, card positions 0..4

    bool AnyCategory() const {
        return hasRoyalFlush || hasStraightFlush || hasFour || hasFullHouse || hasFlush ||
               hasStraight || hasThree || hasTwoPairs || hasPair;
    }
};

// The categories from the highest down, in the order every reader tests them.
enum class HandCategory {
    RoyalFlush,
    StraightFlush,
    FourOfAKind,
    FullHouse,
    Flush,
    Straight,
    ThreeOfAKind,
    TwoPairs,
    OnePair,
    HighCard,
};

}  // namespace zandrel
