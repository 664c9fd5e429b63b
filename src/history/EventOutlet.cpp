/*
 * Builds table events from plain arguments and passes each one to Tell, which hands it to the hand
 * recorder and then to the listener, skipping whichever is absent. The header's public wrappers
 * check Listened before they call the private Tell* builders, so no event is built while nobody
 * receives it. HandStarted is declared only in the header and makes that check itself here.
 * SetHistory and SetListener can be called at any time; the next event reaches whatever is set
 * then.
 */
#include "history/EventOutlet.h"

#include "evaluation/Evaluation.h"

namespace zandrel {

// Resetting first means a null history simply drops the old recorder. A non-null one always gets a
// newly built recorder rather than keeping the old one.
void EventOutlet::SetHistory(HistorySink* history) {
    recorder_.reset();
    if (history) recorder_.emplace(*history);
}

// The recorder sees each event before the listener does. With neither set, the event goes nowhere.
void EventOutlet::Tell(const TableEvent& event) {
    if (recorder_) recorder_->On(event);
    if (listener_) listener_->On(event);
}

void EventOutlet::TellAction(TableEventKind kind, int seat, int amount) {
    TableEvent event;
    event.kind = kind;
    event.seat = seat;
    event.amount = amount;
    Tell(event);
}

void EventOutlet::TellBet(int seat, Move move, int amount) {
    TableEvent event;
    event.kind = TableEventKind::Moved;
    event.seat = seat;
    event.move = move;
    event.amount = amount;
    Tell(event);
}

void EventOutlet::TellSession(TableEventKind kind, const std::array<Integer, 4>& cash,
                              const std::string& playerName, int lastHand) {
    TableEvent event;
    event.kind = kind;
    event.amount = lastHand;
    event.cash = cash;
    event.name = playerName;
    Tell(event);
}

// After the HandStarted event, sends one AntePosted event per seat through Action, including seats
// whose ante is 0, so a listener gets kSeats ante events after every start.
void EventOutlet::HandStarted(int handNumber, int dealer, const std::array<Integer, 4>& cash,
                              const std::string& playerName, const std::array<Integer, 4>& antes) {
    if (!Listened()) return;
    TableEvent started;
    started.kind = TableEventKind::HandStarted;
    started.amount = handNumber;
    started.seat = dealer;
    started.cash = cash;
    started.name = playerName;
    Tell(started);
    for (int seat = 0; seat < kSeats; ++seat) Action(TableEventKind::AntePosted, seat, antes[seat]);
}

// One event is reused. Only seat, position and card change between sends, seat by seat and
// position 0..4 within a seat.
void EventOutlet::TellDealt(const std::array<std::array<int, 5>, 4>& cards) {
    TableEvent dealt;
    dealt.kind = TableEventKind::CardDealt;
    for (int seat = 0; seat < kSeats; ++seat) {
        for (int c = 0; c < 5; ++c) {
            dealt.seat = seat;
            dealt.position = c;
            dealt.card = cards[seat][c];
            Tell(dealt);
        }
    }
}

void EventOutlet::TellExchanged(int seat, const std::array<bool, 5>& positions,
                                const std::array<int, 5>& cards, int count) {
    TableEvent event;
    event.kind = TableEventKind::Moved;
    event.seat = seat;
    event.move = Move::Exchange;
    event.amount = count;
    event.positions = positions;
    event.cards = cards;
    Tell(event);
}

// Folded seats keep the default rank and category, so a listener must read `folded` before it
// reads either field for a seat.
void EventOutlet::TellHandsShown(const std::array<Integer, 4>& ranks,
                                 const std::array<bool, 4>& folded) {
    TableEvent event;
    event.kind = TableEventKind::HandsShown;
    event.folded = folded;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (folded[seat]) continue;
        event.ranks[seat] = ranks[seat];
        event.categories[seat] = CategoryOfRank(ranks[seat]);
    }
    Tell(event);
}

// Both the win and the give-up go through here. `kind` tells them apart, and `outcome` says
// whether the win came at a showdown or by default.
void EventOutlet::TellHandOver(TableEventKind kind, HandOutcome outcome,
                               const std::array<Integer, 4>& payout,
                               const std::array<Integer, 4>& cash,
                               const std::array<Total, 4>& totals,
                               const std::array<bool, 4>& folded) {
    TableEvent event;
    event.kind = kind;
    event.outcome = outcome;
    event.payout = payout;
    event.cash = cash;
    event.totals = totals;
    event.folded = folded;
    Tell(event);
}

}  // namespace zandrel
