// What the hand history hears of a hand: the cards dealt and held, every action with its amount,
// and how the hand ended. Written down only while a history listens.
#include <string>

#include "evaluation/Evaluation.h"
#include "table/Game.h"

namespace zandrel {

namespace {
CardIds HeldCards(const Deck& deck, int seat) {
    CardIds ids{};
    for (int c = 0; c < 5; ++c)
        ids[c] = deck.GetCardValue(static_cast<Integer>(seat), static_cast<Integer>(c));
    return ids;
}
}  // namespace

void Game::RecordSessionStart() {
    if (history_) history_->SessionStarted(state_.playerName);
}

// Once the antes are taken (the dealer of the hand is filled in when it moves on).
void Game::RecordHandStart() {
    hand_.reset();
    if (!history_) return;
    HandRecord hand;
    hand.handNumber = state_.handNumber;
    hand.dealer = state_.dealer;
    hand.playerName = state_.playerName;
    for (int seat = 0; seat < kSeats; ++seat) {
        hand.seats[seat].dealt.fill(-1);
        hand.seats[seat].held.fill(-1);
        cashAtStart_[seat] = static_cast<Integer>(state_.cash[seat] + state_.stake[seat]);
        hand.actions.push_back({seat, HandActionKind::Ante, state_.stake[seat], 0});
    }
    hand_ = std::move(hand);
}

void Game::RecordDealt() {
    if (!hand_ || !deck_) return;
    for (int seat = 0; seat < kSeats; ++seat) {
        const CardIds ids = HeldCards(*deck_, seat);
        hand_->seats[seat].dealt = ids;
        hand_->seats[seat].held = ids;
    }
}

void Game::RecordAction(int seat, HandActionKind kind, int amount) {
    if (!hand_) return;
    const int round = kind == HandActionKind::Exchange ? 0 : (state_.firstRound ? 1 : 2);
    hand_->actions.push_back({seat, kind, amount, round});
    if (kind == HandActionKind::Exchange) {
        hand_->seats[seat].exchanged = amount;
        RecordHeld(seat);
    }
}

void Game::RecordHeld(int seat) {
    if (hand_ && deck_) hand_->seats[seat].held = HeldCards(*deck_, seat);
}

// Called once the pot has been paid out, or, for a hand abandoned, once the stakes are back.
void Game::RecordHandEnd(HandOutcome outcome) {
    if (!hand_ || !history_) return;
    HandRecord hand = std::move(*hand_);
    hand_.reset();
    std::array<bool, 4> folded{};
    for (int seat = 0; seat < kSeats; ++seat) folded[seat] = state_.folded[seat];
    CloseHandRecord(hand, outcome, folded, cashAtStart_, state_.cash, state_.totals);
    history_->HandEnded(hand);
}

Task<> Game::TellHistoryNotice() {
    if (const std::string notice = platform_.HistoryNotice(); !notice.empty())
        co_await ShowMessage(notice, "O.K", "", "", 2, " About your History");
}

}  // namespace zandrel
