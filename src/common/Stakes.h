// The stakes of the table, each figure once: what a seat brings to a session, what a hand and a
// bet cost, how far the betting of a round may go and how many cards the draw may take.
#pragma once

#include "common/Types.h"

namespace zandrel {

struct Stakes {
    Integer startingCash = 200;  // each seat's, at the start of a session
    int firstDealer = 3;         // the seat that deals a session's first hand (Kurt)
    Integer ante = 1;            // each seat's, before the cards are dealt
    Integer smallBet = 2;        // an open or a raise before the draw
    Integer bigBet = 4;          // an open or a raise after the draw
    int raiseCap = 4;            // bets in a round: one bet and three raises
    int mostCardsExchanged = 3;  // the cards a seat may give up in the draw

    // Where the dealer button stands before a session's first hand: the deal moves it on.
    constexpr Integer DealerBeforeFirst() const {
        return static_cast<Integer>((firstDealer + kSeats - 1) % kSeats);
    }
};

inline constexpr Stakes kStakes{};

// A share of a pot counted whole whether 1, 2, 3 or 4 seats share it: in twelfths.
inline constexpr int kShareUnits = 12;

}  // namespace zandrel
