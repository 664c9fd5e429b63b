/*
 * Shows the draw. Offer raises the exchange button; while it is up, clicks go through MarkAt to
 * Mark, which toggles a card between face up and a face-down mark. The marks are kept in the
 * shared GameState, and their count is held against the engine's limit. ShowPlayerExchange turns
 * the replaced positions up with their new cards and rewords the hand. ShowSeatExchange flies a
 * back to a computer seat for each position its event names and repaints that hand face down.
 */
#include "presenter/ExchangeScene.h"

#include <string>

#include "engine/RulesEngine.h"
#include "engine/SeatRules.h"
#include "presenter/Pace.h"
#include "presenter/TableLayout.h"

namespace zandrel {

void ExchangeScene::Offer() {
    at_.display.exchangeButton.visible = true;
    at_.display.move[0].caption =
        "You may now exchange up to 3 cards. Click on cards to replace and then Green button.";
}

bool ExchangeScene::Offered() const {
    // Both must hold. ShowPlayerExchange hides the button, so clicks after the exchange mark
    // nothing even while the table still awaits one.
    return at_.table().awaiting == Awaiting::Exchange && at_.display.exchangeButton.visible;
}

void ExchangeScene::ClearMarks() {
    marks_.markedCount = 0;
    marks_.replaceMark.fill(false);
}

Task<> ExchangeScene::MarkAt(int x, int y) {
    if (!Offered()) co_return;
    const PlayerCardAreas& areas = kTableLayout.playerCards;
    // Clicks on the band's top or bottom edge, or outside it, are ignored.
    if (y <= areas.top || y >= areas.bottom) co_return;
    int p = -1;
    // There is no break, so if areas overlapped the last match would win; an x on an edge or in a
    // gap matches no card.
    for (int i = 0; i < 5; ++i) {
        if (x > areas.cards[i].left && x < areas.cards[i].right) p = i;
    }
    if (p >= 0) co_await Mark(p);
}

Task<> ExchangeScene::Mark(int p) {
    // Checked again because Mark can be called directly as well as through MarkAt.
    if (!Offered()) co_return;
    const PlayerCardAreas& areas = kTableLayout.playerCards;
    const int x = areas.cards[p].left;
    const int y = areas.top;
    const int id = at_.CardsOf(kPlayer)[p];
    // Unmarking moves the card back to its area, turns it face up and gives back one mark.
    if (marks_.replaceMark[p]) {
        --marks_.markedCount;
        at_.cards.Move(kPlayer, p, id, x, y, Face::Up);
        at_.cards.Show(kPlayer, p, id, Face::Up);
        marks_.replaceMark[p] = false;
    } else if (marks_.markedCount >= at_.rules.Offer().cardsToExchange) {
        const bool first = p == 0;
        co_await at_.runner.ShowMessage(
            "You can only replace 3 cards. Click card backs to change cards to replace.",
            first ? "Right!" : "Understood", "", "", MessageIcon::Logo,
            first ? "Can only replace 3 cards." : "Only 3 cards change");
    } else {
        ++marks_.markedCount;
        // Move records the area's top left as the card's place, so the later Show repaints the new
        // card exactly there.
        at_.cards.Move(kPlayer, p, id, x, y, Face::Down);
        marks_.replaceMark[p] = true;
    }
}

Task<> ExchangeScene::ShowPlayerExchange(int count) {
    at_.runner.TakeUpSpeed();
    at_.display.exchangeButton.visible = false;
    for (int p = 0; p < 5; ++p) {
        // Only marked positions are repainted; Show paints the id CardsOf holds now, the card the
        // exchange brought.
        if (!marks_.replaceMark[p]) continue;
        at_.cards.Show(kPlayer, p, at_.CardsOf(kPlayer)[p], Face::Up);
        co_await at_.runner.PlayCardSound();
    }
    // The count comes from the caller, not from the marks.
    at_.display.move[0].caption = " You exchanged " + std::to_string(count) + " Cards";
    at_.DescribePlayerHand();
    at_.runner.TakeUpSpeed();
}

Task<> ExchangeScene::ShowSeatExchange(int seat, TableEvent exchanged) {
    at_.display.move[seat].caption = ExchangeCaption(exchanged.amount);
    bool any = false;
    for (int p = 0; p < 5; ++p) {
        if (!exchanged.positions[p]) continue;
        any = true;
        // For each card taken: a flight, the old picture erased, the new card painted face down,
        // then the whole hand laid again face down.
        co_await FlyCardToSeat(seat);
        at_.cards.Erase(seat, p);
        at_.cards.Show(seat, p, at_.CardsOf(seat)[p], Face::Down);
        ShowSeatHand(seat);
        co_await at_.runner.PlayDropSound();
    }
    // A seat that takes no card still gets a pause, so its caption can be read.
    if (!any) co_await at_.runner.Pause();
}

Task<> ExchangeScene::FlyCardToSeat(int seat) {
    // Only seats 1..3 have flights; any other seat returns at once with no animation.
    if (seat < 1 || seat > 3) co_return;
    MovablePicture& dummy = at_.display.cardInFlight;
    bool first = true;
    for (const TablePoint& point : kTableLayout.seats[seat].flight) {
        dummy.x = point.x;
        dummy.y = point.y;
        // The card is made visible only after it moves to the first point, so it never flashes
        // where it last stood.
        if (first) dummy.visible = true;
        first = false;
        co_await at_.runner.Pause(kPace.flightStep);
    }
    dummy.visible = false;
    at_.runner.TakeUpSpeed();
}

void ExchangeScene::ShowSeatHand(int seat) {
    if (seat < 1 || seat > 3) return;
    const SeatLayout& place = kTableLayout.seats[seat];
    at_.cards.Lay(seat, at_.CardsOf(seat), place.hand.x, place.hand.y, place.cardStep, Face::Down);
}

}  // namespace zandrel
