// What happens at the table, one event for every move, in the game's own terms. The rules engine
// says them as it applies its moves, the table as it shows them; the hand history is written
// from them (HandRecorder).
#pragma once

#include <array>
#include <string>

#include "common/Move.h"
#include "common/Types.h"
#include "evaluation/HandFacts.h"
#include "history/HandRecord.h"

namespace zandrel {

enum class TableEventKind {
    SessionStarted,     // name: the player's; cash: every seat's
    SessionResumed,     // a saved session goes on; name, cash; amount: its last hand's number
    HandStarted,        // amount: the hand's number; seat: the dealer so far; cash: before the
                        // antes; name: the player's
    AntePosted,         // seat, amount
    DealerMoved,        // seat: the dealer of this hand
    CardDealt,          // seat, position, card
    Moved,              // seat, move; amount: for a bet what the seat put in (for a raise the
                        // call and the raise together), for the exchange the cards exchanged;
                        // an exchange's positions, and cards: the five held now
    DrawStarted,        // seat: the seat that draws first and leads the second round
    HandsShown,         // ranks, categories: each seat's still in (0 and HighCard for a folded
                        // seat); folded. Told at the showdown, before the pot is paid
    HandEnded,          // outcome (Showdown or ByDefault), payout, cash, totals, folded
    HandAbandoned,      // outcome Abandoned; payout: the stakes given back; cash, totals, folded
    SessionEnded,       // a seat's cash ran out
    StatisticsDeleted,  //
};

struct TableEvent {
    TableEventKind kind = TableEventKind::HandStarted;
    int seat = -1;
    Move move = Move::Fold;  // Moved: which move
    int amount = 0;
    int position = -1;
    int card = -1;
    std::array<bool, 5> positions{};  // an exchange: the positions that took a new card
    std::array<int, 5> cards{};       // Exchanged: the seat's card ids after it
    HandOutcome outcome = HandOutcome::Showdown;
    std::array<Integer, 4> payout{};  // what each seat took from the pot, or took back
    std::array<Integer, 4> cash{};
    std::array<Total, 4> totals{};
    std::array<bool, 4> folded{};
    std::array<Integer, 4> ranks{};  // HandsShown: the showdown rank, higher wins
    std::array<HandCategory, 4> categories{HandCategory::HighCard, HandCategory::HighCard,
                                           HandCategory::HighCard, HandCategory::HighCard};
    std::string name;
    bool operator==(const TableEvent&) const = default;

    // An open, check, call, raise or fold.
    bool IsBet() const { return kind == TableEventKind::Moved && zandrel::IsBet(move); }
    bool IsExchange() const { return kind == TableEventKind::Moved && move == Move::Exchange; }
};

// Hears the events as they happen.
class TableEventSink {
  public:
    virtual ~TableEventSink() = default;
    virtual void On(const TableEvent& event) = 0;
};

}  // namespace zandrel
