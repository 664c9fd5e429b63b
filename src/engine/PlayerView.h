// What the player can know at a decision, and nothing more: the player's own cards and own
// discards, the dealer, every move seen, the pot and each seat's public facts. The odds are
// worked out from this alone, so they cannot depend on another seat's cards, their discards or
// the order of the pack.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/Opponents.h"
#include "common/Types.h"
#include "engine/TableMoves.h"
#include "evaluation/Evaluation.h"

namespace zandrel {

struct TableState;

// What every seat shows of itself.
struct SeatInView {
    Integer cash = 0;
    Integer stake = 0;  // what the seat has put into the hand
    bool folded = false;
    int exchanged = -1;  // cards exchanged, -1 before its exchange

    bool operator==(const SeatInView&) const = default;
};

struct PlayerView {
    int seat = kPlayer;                          // whose view it is
    Opponents opponents = Opponents::AsWritten;  // who plays the computer seats
    Awaiting awaiting = Awaiting::NewSession;    // Bet or Exchange at a decision of the player
    TableMove due = TableMove::None;             // the table's next move, when awaiting Table
    CardIds hand{};                              // the seat's cards now
    CardIds dealt{};                             // the seat's cards as dealt
    std::array<bool, 5> replaced{};              // the positions the seat exchanged
    bool playerExchanged = false;                // the seat has made its exchange
    int dealer = 0;
    bool firstRound = true;
    bool roundOpened = false;
    int betsThisRound = 0;
    Integer pot = 0;
    Integer currentBet = 0;
    std::array<SeatInView, 4> seats{};
    std::array<SeenMove, kMaxSeenMoves> moves{};
    int moveCount = 0;

    bool operator==(const PlayerView&) const = default;

    // The seat is to bet or to exchange.
    bool AtDecision() const { return awaiting == Awaiting::Bet || awaiting == Awaiting::Exchange; }
    // The player is still in a hand under way: at a decision, or while the others move (or the
    // showdown is about to come).
    bool StillIn() const {
        if (seats[seat].folded) return false;
        return AtDecision() || (awaiting == Awaiting::Table &&
                                (due == TableMove::Bet || due == TableMove::Exchange ||
                                 due == TableMove::Showdown));
    }
    // The cards the player has seen: dealt, and drawn.
    std::uint64_t SeenCards() const;
};

// A seat's view of the table as it stands: the player's, or a computer seat's built the same way.
// A computer seat whose bet or exchange is the table's move due sees itself at that decision
// (Awaiting::Bet or Awaiting::Exchange).
PlayerView ViewOf(const TableState& state, int seat = kPlayer);

// The actions the player may take now (in the order Open, Check, Call, Raise, Fold), as the
// engine offers them (OfferedBets).
struct OfferedActions {
    std::array<Move, kBetMoves> actions{};
    int count = 0;
};
OfferedActions ActionsOffered(const PlayerView& view);

// A move seen as a word: "open", "check", "call", "raise", "fold", or the number exchanged.
std::string MoveWord(const SeenMove& move);

}  // namespace zandrel
