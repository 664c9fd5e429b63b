/*
 * Shows the start of a hand. ClearHand hides the last hand's words and marks, and ShowHandStart
 * writes the hand number, names and money. ShowAntes reveals each seat's ante with a coin and a
 * pause, then animates the shuffle. ShowDealing paints card backs in dealing order and then lays
 * out the hands the engine dealt. Every card face comes from CardsOf, so nothing here picks a
 * card. The surface is cleared before the shuffle and again before and after the dealing, so each
 * animation starts on an empty table.
 */
#include "presenter/DealScene.h"

#include <string>

#include "engine/RulesEngine.h"
#include "presenter/Pace.h"
#include "presenter/TableLayout.h"

namespace zandrel {

void DealScene::ClearHand() {
    TableDisplay& d = at_.display;
    d.newDealButton.visible = false;
    d.sessionNumber.visible = false;
    d.handNumber.visible = false;
    for (int seat = 0; seat < kSeats; ++seat) {
        d.dealerMark[seat].visible = false;
        d.stake[seat].visible = false;
        d.stake[seat].caption.clear();
        d.move[seat].caption.clear();
    }
}

void DealScene::ShowHandStart() {
    TableDisplay& d = at_.display;
    d.playerTotalsName.caption = at_.PlayerName();
    d.handNumber.caption = " You are playing Hand Number " +
                           std::to_string(at_.table().handNumber) + " in this Session.";
    d.playerHandWords.caption.clear();
    for (int seat = 0; seat < kSeats; ++seat) at_.ShowStake(seat);  // the antes
    at_.ShowMoney();
}

Task<> DealScene::ShowAntes() {
    TableDisplay& d = at_.display;
    for (int seat = 0; seat < kSeats; ++seat) {
        d.dealerMark[seat].visible = true;
        d.stake[seat].visible = true;
        at_.ShowStake(seat);
        at_.runner.PlaySound(Sound::Coin);
        // The pause after each seat makes the antes appear one at a time, seat 0 first.
        co_await at_.runner.Pause(kPace.ante);
    }
    d.playerStakeName.caption = "Total Bet " + at_.PlayerName();
    d.pot.caption = "The Pot is now $ " + std::to_string(at_.table().pot);
    co_await ShowShuffledDeck();
    at_.runner.TakeUpSpeed();
}

Task<> DealScene::ShowShuffledDeck() {
    at_.display.surface.Clear();
    const TablePoint pack = kTableLayout.shuffle;
    // Step i paints i backs in a row from the pack, shuffleStep apart, with no clear between
    // steps. Step 3, for example, paints at pack.x, pack.x + shuffleStep and pack.x + 2 *
    // shuffleStep, so after ten steps a row of ten backs lies there.
    for (int i = 1; i <= 10; ++i) {
        for (int k = 0; k < i; ++k)
            at_.cards.PaintBack(pack.x + kTableLayout.shuffleStep * k, pack.y);
        at_.runner.PlaySound(Sound::Riffle);
        co_await at_.runner.Pause(kPace.shuffleStep);
    }
    at_.runner.TakeUpSpeed();
}

Task<> DealScene::ShowDealing() {
    // Indexed by the dealer's seat, so the dealer must be 0..3.
    static const char* const kDealing[] = {" You are Dealing", " Hector is Dealing",
                                           " Nils is Dealing", " Kurt is dealing"};
    const int dealer = at_.table().dealer;
    at_.display.move[0].visible = true;
    at_.display.move[0].caption = kDealing[dealer];
    at_.display.surface.Clear();
    // Five rounds, each giving one back to every seat from the one after the dealer round to the
    // dealer. With dealer 2 and four seats the order is 3, 0, 1, 2. The kth back lies dealingStep
    // * k along the hand.
    for (int k = 0; k < 5; ++k) {
        for (int j = 1; j <= kSeats; ++j) {
            const int seat = (dealer + j) % kSeats;
            const SeatLayout& place = kTableLayout.seats[seat];
            at_.cards.PaintBack(place.hand.x + place.dealingStep * k, place.hand.y);
            at_.runner.PlaySound(Sound::Card);
            co_await at_.runner.Pause(kPace.cardDealt);
        }
    }
    // Clears the animation's backs, because LayHands paints the hands at cardStep spacing and may
    // not cover them.
    at_.display.surface.Clear();
    at_.runner.TakeUpSpeed();
    LayHands();
}

void DealScene::LayHands() {
    TableDisplay& d = at_.display;
    for (int seat = 0; seat < kSeats; ++seat) {
        const SeatLayout& place = kTableLayout.seats[seat];
        // Only the player's own cards are dealt face up.
        at_.cards.Lay(seat, at_.CardsOf(seat), place.hand.x, place.hand.y, place.cardStep,
                      seat == kPlayer ? Face::Up : Face::Down);
    }
    // The seats' move captions appear only once the hands lie on the table.
    for (int seat = 0; seat < kSeats; ++seat) d.move[seat].visible = true;
    d.sessionNumber.visible = true;
    d.handNumber.visible = true;
    at_.DescribePlayerHand();
}

}  // namespace zandrel
