// What the table tells of the game as it shows it: one event for every move (TableEvent), heard
// by the hand history and by whoever else listens.
#include <string>

#include "table/Game.h"

namespace zandrel {

void Game::SetHistory(HistorySink* history) {
    recorder_.reset();
    if (history) recorder_.emplace(*history);
}

void Game::Tell(const TableEvent& event) {
    if (recorder_) recorder_->On(event);
    if (events_) events_->On(event);
}

void Game::TellAction(TableEventKind kind, int seat, int amount) {
    if (!Telling()) return;
    TableEvent event;
    event.kind = kind;
    event.seat = seat;
    event.amount = amount;
    Tell(event);
}

void Game::TellSession(TableEventKind kind) {
    if (!Telling()) return;
    TableEvent event;
    event.kind = kind;
    event.cash = state_.cash;
    event.name = state_.playerName;
    Tell(event);
}

// Once the antes are taken (the dealer of the hand follows when the button moves on).
void Game::TellHandStart() {
    handOpen_ = true;
    for (int seat = 0; seat < kSeats; ++seat)
        cashAtStart_[seat] = static_cast<Integer>(state_.cash[seat] + state_.stake[seat]);
    if (!Telling()) return;
    TableEvent started;
    started.kind = TableEventKind::HandStarted;
    started.amount = state_.handNumber;
    started.seat = state_.dealer;
    started.cash = cashAtStart_;
    started.name = state_.playerName;
    Tell(started);
    for (int seat = 0; seat < kSeats; ++seat)
        TellAction(TableEventKind::AntePosted, seat, state_.stake[seat]);
}

void Game::TellDealt() {
    if (!Telling() || !deck_) return;
    TableEvent dealt;
    dealt.kind = TableEventKind::CardDealt;
    for (int seat = 0; seat < kSeats; ++seat) {
        for (int c = 0; c < 5; ++c) {
            dealt.seat = seat;
            dealt.position = c;
            dealt.card = deck_->GetCardValue(static_cast<Integer>(seat), static_cast<Integer>(c));
            Tell(dealt);
        }
    }
}

void Game::TellExchange(int seat, const std::array<bool, 5>& positions, int count) {
    if (!Telling() || !deck_) return;
    TableEvent event;
    event.kind = TableEventKind::Exchanged;
    event.seat = seat;
    event.amount = count;
    event.positions = positions;
    for (int c = 0; c < 5; ++c)
        event.cards[c] = deck_->GetCardValue(static_cast<Integer>(seat), static_cast<Integer>(c));
    Tell(event);
}

// Once the pot has been paid out (payout: what each seat took from it), or, for a hand
// abandoned, once the stakes are back (payout: the stakes returned).
void Game::TellHandOver(TableEventKind kind, const std::array<Integer, 4>& payout) {
    if (!handOpen_) return;
    handOpen_ = false;
    if (!Telling()) return;
    TableEvent event;
    event.kind = kind;
    event.payout = payout;
    event.cash = state_.cash;
    event.totals = state_.totals;
    for (int seat = 0; seat < kSeats; ++seat) event.folded[seat] = state_.folded[seat];
    Tell(event);
}

Task<> Game::TellHistoryNotice() {
    if (const std::string notice = platform_.HistoryNotice(); !notice.empty())
        co_await ShowMessage(notice, "O.K", "", "", 2, " About your History");
}

}  // namespace zandrel
