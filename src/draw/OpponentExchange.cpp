// A computer seat's exchange as the table shows it: a card back flying to the seat for every
// card taken.
#include "engine/SeatRules.h"
#include "table/Game.h"
#include "table/TableLayout.h"

namespace zandrel {

// Counts the replaced positions for the seat's caption, then handles each replaced position in
// turn: it flies a card back to the seat, erases that card, shows the new one face down, lays out
// the whole hand again and plays the drop sound. A seat that replaces nothing only pauses, so each
// exchange takes some time on the table.
Task<> Game::ShowExchange(int seat, std::array<bool, 5> replaced) {
    int count = 0;
    for (bool r : replaced) count += r ? 1 : 0;
    display_.LblAction[seat].caption = ExchangeCaption(count);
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
    // Only seats 1 to 3 have a flight path; any other seat returns at once without showing the
    // dummy.
    if (seat < 1 || seat > 3) co_return;
    MovablePicture& dummy = display_.PicDummy;
    bool first = true;
    for (const TablePoint& point : kTableLayout.seats[seat].flight) {
        dummy.x = point.x;
        dummy.y = point.y;
        // The dummy is shown only once it stands at the first flight point, so it never appears at
        // its old place before moving.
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

}  // namespace zandrel
