// The words every seat shares about the table: what it waits for, its own moves, and the moves
// that every seat sees. No cards: whoever may not see the table's cards may read these.
#pragma once

#include <cstdint>

#include "engine/SeatRules.h"

namespace zandrel {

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
enum class SeenKind : std::int8_t { Open, Check, Call, Raise, Fold, Exchange };
struct SeenMove {
    int seat = -1;
    SeenKind kind = SeenKind::Open;
    int count = 0;               // the cards exchanged
    BettingSituation situation;  // the betting as the seat found it (bets, checks and folds)

    bool operator==(const SeenMove&) const = default;
};
// More than a hand can hold: at most four bets a round, each answered by three seats at most.
inline constexpr int kMaxSeenMoves = 64;

}  // namespace zandrel
