// The words every seat shares about the table: the betting a seat finds at its turn, what the
// table waits for, its own moves, and the moves that every seat sees. No cards: whoever may
// not see the table's cards may read these.
#pragma once

#include <array>

#include "common/Move.h"
#include "common/Stakes.h"

namespace zandrel {

// What a seat knows of the betting when its turn comes.
struct BettingSituation {
    bool firstRound = true;
    bool roundOpened = false;  // someone has opened the round under way
    bool firstToAct = false;   // the seat is left of the dealer
    bool anyFolded = false;
    int pot = 0;
    bool raiseAllowed = true;  // the round is below the raise cap

    bool operator==(const BettingSituation&) const = default;

    static BettingSituation Of(bool firstRound, bool roundOpened, bool firstToAct,
                               const std::array<bool, 4>& folded, int pot, int betsThisRound) {
        return {firstRound, roundOpened,
                firstToAct, folded[0] || folded[1] || folded[2] || folded[3],
                pot,        betsThisRound < kStakes.raiseCap};
    }
};

// What the table waits for.
enum class Awaiting {
    NewSession,  // no session is running
    Bet,         // the player's turn in a betting round
    Exchange,    // the player's exchange
    NextDeal,    // the hand is over (or was given up); the session goes on
    Table,       // the table's own move, TableState::due, played by Advance
};

// The table's own moves.
enum class TableMove {
    None,
    Deal,      // the dealer button moves on and the cards are dealt
    Bet,       // a computer seat's turn in a betting round
    Exchange,  // a computer seat's exchange
    Showdown,  // the betting is over: the hands still in are ranked and the winners known
    Payout,    // the pot goes to the winners and the hand is over
};

// A move that every seat at the table sees: a bet, a check, a fold, or how many cards a seat
// exchanged (which cards, only the seat itself knows).
struct SeenMove {
    int seat = -1;
    Move kind = Move::Open;
    int count = 0;               // the cards exchanged
    BettingSituation situation;  // the betting as the seat found it (bets, checks and folds)

    bool operator==(const SeenMove&) const = default;
};
// More than a hand can hold: at most four bets a round, each answered by three seats at most.
inline constexpr int kMaxSeenMoves = 64;

}  // namespace zandrel
