// The computer seats' exchange: a fixed rule by category, and a card back flying to the seat for
// every card taken.
#include "engine/SeatRules.h"
#include "table/Game.h"
#include "table/TableLayout.h"

namespace zandrel {

Task<> Game::OpponentExchange(int seat) {
    ReadRanks(seat);
    // Every test compares against the ranks the hand had before the exchange.
    const ExchangeChoice choice = ChooseExchange(state_.hand[seat], state_.hand[seat].rank);
    display_.LblAction[seat].caption = choice.caption;
    bool any = false;
    int count = 0;
    for (int p = 0; p < 5; ++p) count += choice.replace[p] ? 1 : 0;
    for (int p = 0; p < 5; ++p) {
        if (!choice.replace[p]) continue;
        any = true;
        co_await FlyCardToSeat(seat);
        deck_->EraseCard(static_cast<Integer>(seat), static_cast<Integer>(p));
        deck_->DealReplace(static_cast<Integer>(seat), static_cast<Integer>(p), 0);
        ShowOpponentHand(seat);
        co_await PlayDropSound();
    }
    TellExchange(seat, choice.replace, count);
    if (!any) co_await Pause();
}

Task<> Game::FlyCardToSeat(int seat) {
    if (seat < 1 || seat > 3) co_return;
    MovablePicture& dummy = display_.PicDummy;
    state_.pauseMs = 50;
    bool first = true;
    for (const TablePoint& point : kTableLayout.seats[seat].flight) {
        dummy.x = point.x;
        dummy.y = point.y;
        if (first) dummy.visible = true;
        first = false;
        co_await Pause();
    }
    dummy.visible = false;
    state_.pauseMs = state_.gameSpeed;
}

void Game::ShowOpponentHand(int seat) {
    if (seat < 1 || seat > 3) return;
    const SeatLayout& place = kTableLayout.seats[seat];
    deck_->ShowHand(static_cast<Integer>(seat), place.hand.x, place.hand.y, place.cardStep, 0);
}

Task<> Game::ExchangeFromSeat1() {
    co_await OpponentExchange(1);
    if (!state_.folded[2]) co_await OpponentExchange(2);
    if (!state_.folded[3]) co_await OpponentExchange(3);
    if (!state_.folded[0]) OfferExchange();
}

Task<> Game::ExchangeFromSeat2() {
    co_await OpponentExchange(2);
    if (!state_.folded[3]) co_await OpponentExchange(3);
    if (!state_.folded[0]) {
        OfferExchange();
    } else if (!state_.folded[1]) {
        co_await OpponentExchange(1);
    }
}

Task<> Game::ExchangeFromSeat3() {
    co_await OpponentExchange(3);
    if (!state_.folded[0]) {
        OfferExchange();
        co_return;
    }
    if (!state_.folded[1]) co_await OpponentExchange(1);
    if (!state_.folded[2]) co_await OpponentExchange(2);
}

}  // namespace zandrel
