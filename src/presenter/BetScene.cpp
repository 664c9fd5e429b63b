/*
 * Shows the betting on the table. ShowTurn raises the action buttons for the moves the rules
 * engine offers, and ShowChosen lowers them once the player picks. Show turns each betting event
 * into one of three displays: a payment (caption, money, a blinking stake, then the pot), a fold
 * that erases the seat's five cards, or a check. Each of these displays ends on a pause or the
 * coin sound, so a routine awaiting Show goes on only after it.
 */
#include "presenter/BetScene.h"

#include <utility>

#include "engine/RulesEngine.h"

namespace zandrel {

void BetScene::ShowTurn() {
    TableDisplay& d = at_.display;
    const BetsOffered& bets = at_.rules.Offer().bets;
    d.actionButtons.visible = true;
    d.openButton.visible = bets.Has(Move::Open);
    d.checkButton.visible = bets.Has(Move::Check);
    d.callButton.visible = bets.Has(Move::Call);
    d.raiseButton.visible = bets.Has(Move::Raise);  // not at the raise cap
    d.foldButton.visible = bets.Has(Move::Fold);
    // The caption depends on the round only when opening is on offer; every other offer gets the
    // same guidance.
    if (bets.Has(Move::Open)) {
        d.move[0].caption =
            at_.table().firstRound
                ? "You are opening the first round. Click on red buttons to the right of your "
                  "cards for the action you require."
                : "You are opening the second round. Click on red buttons to the right of your "
                  "cards for the action you require.";
    } else {
        d.move[0].caption = "Betting not finished. Make your choice from red buttons.";
    }
}

void BetScene::ShowChosen(Move action) {
    // A check keeps the buttons up here; ShowChecked hides them when the player's check is shown.
    if (action != Move::Check) at_.display.actionButtons.visible = false;
    if (action == Move::Fold) at_.display.playerHandWords.caption.clear();
}

// Not a coroutine: it hands back the chosen display's task, which the caller then awaits.
Task<> BetScene::Show(const TableEvent& bet) {
    switch (bet.move) {
        case Move::Open:
            return ShowPayment(bet.seat, "Betting Opened with $ " + std::to_string(bet.amount));
        case Move::Call:
            return ShowPayment(bet.seat, "Called.");
        case Move::Raise:
            return ShowPayment(bet.seat, "Raised.");
        case Move::Fold:
            return ShowFolded(bet.seat);
        default:
            // Any move other than open, call, raise or fold is shown as a check. A check event
            // names its seat only when that seat is above 0; otherwise the check is the player's.
            // For example, Check at seat 2 shows seat 2, while any other move shows kPlayer.
            return ShowChecked(bet.move == Move::Check && bet.seat > 0 ? bet.seat : kPlayer);
    }
}

// A payment into the pot: the seat's line says the move, the money moves, and the seat's stake
// blinks (hidden for the pause, then shown with its new caption) before the pot is shown.
Task<> BetScene::ShowPayment(int seat, std::string move) {
    TableDisplay& d = at_.display;
    d.move[seat].caption = std::move(move);
    at_.ShowMoney();
    at_.ShowStake(seat);
    // Hiding the stake and dealer mark across the pause makes them blink, and the new caption
    // appears as they come back.
    d.stake[seat].visible = false;
    d.dealerMark[seat].visible = false;
    co_await at_.runner.Pause();
    d.stake[seat].visible = true;
    d.dealerMark[seat].visible = true;
    co_await ShowPot();
}

Task<> BetScene::ShowFolded(int seat) {
    for (int pos = 0; pos < 5; ++pos) at_.cards.Erase(seat, pos);
    at_.display.move[seat].caption = "Folded.";
    co_await at_.runner.PlayDropSound();
    co_await at_.runner.Pause();
}

Task<> BetScene::ShowChecked(int seat) {
    if (seat == kPlayer) at_.display.actionButtons.visible = false;
    at_.display.move[seat].caption = "Check.";
    at_.runner.PlaySound(Sound::Check);
    co_await at_.runner.Pause();
}

// Returns the coin sound's pause, so a routine awaiting ShowPot waits for the sound.
SceneRunner::Pausing BetScene::ShowPot() {
    at_.display.pot.caption = "The Pot is now $ " + std::to_string(at_.table().pot);
    return at_.runner.PlayCoinSound();
}

}  // namespace zandrel
