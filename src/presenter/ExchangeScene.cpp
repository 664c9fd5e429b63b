// The draw as the table shows it: the player's exchange (marking up to three cards, the green
// button, the new cards face up) and a computer seat's (a card back flying to the seat for
// every card taken).
#include <string>

#include "engine/RulesEngine.h"
#include "engine/SeatRules.h"
#include "presenter/Game.h"
#include "presenter/TableLayout.h"

namespace zandrel {

Task<> Game::ShowExchange(int seat, std::array<bool, 5> replaced, int count) {
    display_.move[seat].caption = ExchangeCaption(count);
    bool any = false;
    for (int p = 0; p < 5; ++p) {
        if (!replaced[p]) continue;
        any = true;
        co_await FlyCardToSeat(seat);
        cards_.Erase(seat, p);
        cards_.Show(seat, p, CardsOf(seat)[p], Face::Down);
        ShowOpponentHand(seat);
        co_await PlayDropSound();
    }
    if (!any) co_await Pause();
}

Task<> Game::FlyCardToSeat(int seat) {
    if (seat < 1 || seat > 3) co_return;
    MovablePicture& dummy = display_.cardInFlight;
    bool first = true;
    for (const TablePoint& point : kTableLayout.seats[seat].flight) {
        dummy.x = point.x;
        dummy.y = point.y;
        if (first) dummy.visible = true;
        first = false;
        co_await Pause(kPace.flightStep);
    }
    dummy.visible = false;
    TakeUpSpeed();
}

void Game::ShowOpponentHand(int seat) {
    if (seat < 1 || seat > 3) return;
    const SeatLayout& place = kTableLayout.seats[seat];
    cards_.Lay(seat, CardsOf(seat), place.hand.x, place.hand.y, place.cardStep, Face::Down);
}

void Game::OfferExchange() {
    display_.exchangeButton.visible = true;
    display_.move[0].caption =
        "You may now exchange up to 3 cards. Click on cards to replace and then Green button.";
}

Task<> Game::MarkCard(int x, int y) {
    if (!ExchangeOffered()) co_return;
    const PlayerCardAreas& areas = kTableLayout.playerCards;
    if (y <= areas.top || y >= areas.bottom) co_return;
    int p = -1;
    for (int i = 0; i < 5; ++i) {
        if (x > areas.cards[i].left && x < areas.cards[i].right) p = i;
    }
    if (p >= 0) co_await MarkPosition(p);
}

Task<> Game::MarkPosition(int p) {
    GameState& s = state_;
    if (!ExchangeOffered()) co_return;
    const PlayerCardAreas& areas = kTableLayout.playerCards;
    const int x = areas.cards[p].left;
    const int y = areas.top;
    const int id = CardsOf(kPlayer)[p];
    if (s.replaceMark[p]) {
        --s.markedCount;
        cards_.Move(kPlayer, p, id, x, y, Face::Up);
        cards_.Show(kPlayer, p, id, Face::Up);
        s.replaceMark[p] = false;
    } else if (s.markedCount >= engine_->Offer().cardsToExchange) {
        const bool first = p == 0;
        co_await ShowMessage(
            "You can only replace 3 cards. Click card backs to change cards to replace.",
            first ? "Right!" : "Understood", "", "", MessageIcon::Logo,
            first ? "Can only replace 3 cards." : "Only 3 cards change");
    } else {
        ++s.markedCount;
        cards_.Move(kPlayer, p, id, x, y, Face::Down);
        s.replaceMark[p] = true;
    }
}

Task<> Game::Exchange() {
    GameState& s = state_;
    if (!BeginMove().Exchange(s.replaceMark)) co_return;
    PrepareSharpMove();
    TakeUpSpeed();
    display_.exchangeButton.visible = false;
    const int count = ExchangeOfMove().amount;
    for (int p = 0; p < 5; ++p) {
        if (!s.replaceMark[p]) continue;
        cards_.Show(kPlayer, p, CardsOf(kPlayer)[p], Face::Up);
        co_await PlayCardSound();
    }
    display_.move[0].caption = " You exchanged " + std::to_string(count) + " Cards";
    DescribePlayerHand();
    TakeUpSpeed();

    // The seats after the player draw in turn, then the second round from its leader.
    co_await PlayOn();
}

}  // namespace zandrel
