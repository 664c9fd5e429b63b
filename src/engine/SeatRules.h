// The computer seats' rules as plain decisions from what a seat knows (its hand, the round, the
// pot), for the seats themselves and for anyone who plays by the same rules (the simulator's
// player): one fixed set for all three, no chance and no bluff.
#pragma once

#include <array>

#include "common/Stakes.h"
#include "engine/TableMoves.h"
#include "evaluation/HandFacts.h"

namespace zandrel {

// A computer seat's move: in a round still unopened, the seat left of the dealer (or any seat
// while nobody has folded) opens or folds by OpensRound, and any other seat opens; in an opened
// round it answers by ResponseFor, a raise at the cap becoming a call. Never a check.
Move BettingMove(const HandFacts& hand, const BettingSituation& situation);

// The answer to an opened round, by the seat's hand, the round and the pot before it acts: a
// call, a raise or a fold.
Move ResponseFor(const HandFacts& hand, bool firstRound, int pot);

// The rule for a round found unopened by the seat left of the dealer, or by any seat while nobody
// has folded: open the first round always, the second with one pair or better; else fold. (Any
// other seat opens regardless once some seat has folded.)
bool OpensRound(const HandFacts& hand, bool firstRound);

// The exchange: which cards a hand gives up, by its category alone. The seat's label says
// ExchangeCaption of their number.
struct ExchangeChoice {
    std::array<bool, 5> replace{};  // by hand position
};

// What a computer seat's label says of its exchange of this many cards.
const char* ExchangeCaption(int count);

// `row` holds the ranks 1..13 of the cards in hand order; the group ranks are those of the
// seat's evaluation (the Ace as 1).
ExchangeChoice ChooseExchange(const HandFacts& hand, const std::array<Integer, 5>& row);

}  // namespace zandrel
