// The computer seats' betting rules as plain decisions, for the seats themselves and for anyone
// who plays by the same rules (the simulator's player).
#pragma once

#include "evaluation/HandFacts.h"

namespace zandrel {

enum class BetResponse { Call, Raise, Fold };

// The answer to an opened round, by the seat's hand, the round and the pot before it acts.
BetResponse ResponseFor(const HandFacts& hand, bool firstRound, int pot);

// The rule for a round found unopened by the seat left of the dealer, or by any seat while nobody
// has folded: open the first round always, the second with one pair or better; else fold. (Any
// other seat opens regardless once some seat has folded.)
bool OpensRound(const HandFacts& hand, bool firstRound);

}  // namespace zandrel
