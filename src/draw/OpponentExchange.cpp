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

// The seats draw in their order from this one on; the player's exchange stops the draw until it
// is made.
Task<> Game::DrawFrom(int index) {
    for (int i = index; i < state_.drawCount; ++i) {
        const int seat = state_.drawOrder[i];
        if (state_.folded[seat]) continue;  // folded since the order was drawn up
        if (seat == kPlayer) {
            state_.nextToDraw = i + 1;
            OfferExchange();
            co_return;
        }
        co_await OpponentExchange(seat);
    }
}

}  // namespace zandrel
