// What the table tells of the game as it shows it: one event for every move (TableEvent), heard
// by the hand history and by whoever else listens.
#include <string>

#include "table/Game.h"

namespace zandrel {

namespace {
std::array<int, 5> HeldCards(const Deck& deck, int seat) {
    std::array<int, 5> ids{};
    for (int c = 0; c < 5; ++c)
        ids[c] = deck.GetCardValue(static_cast<Integer>(seat), static_cast<Integer>(c));
    return ids;
}

}  // namespace

void Game::TellSession(TableEventKind kind) {
    events_.Session(kind, state_.cash, state_.playerName);
}

// Once the antes are taken (the dealer of the hand follows when the button moves on).
void Game::TellHandStart() {
    handOpen_ = true;
    for (int seat = 0; seat < kSeats; ++seat)
        cashAtStart_[seat] = static_cast<Integer>(state_.cash[seat] + state_.stake[seat]);
    events_.HandStarted(state_.handNumber, state_.dealer, cashAtStart_, state_.playerName,
                        state_.stake);
}

void Game::TellDealt() {
    if (!events_.Listened() || !deck_) return;
    std::array<std::array<int, 5>, 4> cards{};
    for (int seat = 0; seat < kSeats; ++seat) cards[seat] = HeldCards(*deck_, seat);
    events_.Dealt(cards);
}

void Game::TellExchange(int seat, const std::array<bool, 5>& positions, int count) {
    if (!events_.Listened() || !deck_) return;
    events_.Exchanged(seat, positions, HeldCards(*deck_, seat), count);
}

// Once the pot has been paid out (payout: what each seat took from it), or, for a hand
// abandoned, once the stakes are back (payout: the stakes returned).
void Game::TellHandOver(TableEventKind kind, const std::array<Integer, 4>& payout) {
    if (!handOpen_) return;
    handOpen_ = false;
    events_.HandOver(kind, payout, state_.cash, state_.totals, state_.folded);
}

Task<> Game::TellHistoryNotice() {
    if (const std::string notice = platform_.HistoryNotice(); !notice.empty())
        co_await ShowMessage(notice, "O.K", "", "", 2, " About your History");
}

}  // namespace zandrel
