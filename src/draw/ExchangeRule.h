// The computer seats' exchange rule: which cards a hand gives up, by its category alone.
#pragma once

#include <array>

#include "evaluation/HandFacts.h"

namespace zandrel {

struct ExchangeChoice {
    std::array<bool, 5> replace{};  // by hand position
    const char* caption = "";       // what the seat's label says
};

// `row` holds the ranks 1..13 of the cards in hand order; the group ranks are those of the
// seat's last evaluation (the Ace as 1).
ExchangeChoice ChooseExchange(const HandFacts& hand, const std::array<Integer, 5>& row);

}  // namespace zandrel
