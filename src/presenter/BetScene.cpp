// The betting as the table shows it: the player's turn (the buttons of the actions the engine
// offers), the player's action, and each of the five moves once the engine has made it: the
// seat's label, its stake and cash, the pause, then the pot.
#include <string>

#include "engine/RulesEngine.h"
#include "presenter/Game.h"

namespace zandrel {

// The buttons of the actions the engine offers, with the guidance for them.
void Game::PlayerTurn() {
    const PlayerOffer offer = engine_->Offer();
    const BetsOffered& bets = offer.bets;
    display_.actionButtons.visible = true;
    display_.openButton.visible = bets.Has(Move::Open);
    display_.checkButton.visible = bets.Has(Move::Check);
    display_.callButton.visible = bets.Has(Move::Call);
    display_.raiseButton.visible = bets.Has(Move::Raise);  // not at the raise cap
    display_.foldButton.visible = bets.Has(Move::Fold);
    if (bets.Has(Move::Open)) {
        display_.move[0].caption =
            table().firstRound
                ? "You are opening the first round. Click on red buttons to the right of your "
                  "cards for the action you require."
                : "You are opening the second round. Click on red buttons to the right of your "
                  "cards for the action you require.";
    } else {
        display_.move[0].caption = "Betting not finished. Make your choice from red buttons.";
    }
}

void Game::SetBetCaption(int seat) {
    display_.stake[seat].caption = std::to_string(table().stake[seat]);
}

// The player's betting action, when the engine offers it: the buttons go (a check leaves them
// until it is shown), the move is made, shown, and the table's moves after it.
Task<> Game::PlayerBets(const PlayerOffer& offer, Move action) {
    if (!offer.bets.Has(action)) return {};
    if (action != Move::Check) display_.actionButtons.visible = false;
    if (action == Move::Fold) display_.playerHandWords.caption.clear();
    return PlayerActs(action);
}

// The player's move, made by the engine (nothing happens when it is not the player's), shown,
// and the table's moves after it.
Task<> Game::PlayerActs(Move action) {
    if (!BeginMove().Act(action)) co_return;
    PrepareSharpMove();
    co_await ShowBet(BetOfMove());
    co_await PlayOn();
}

Task<> Game::ShowBet(const TableEvent& bet) {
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
            return ShowChecked(bet.move == Move::Check && bet.seat > 0 ? bet.seat : kPlayer);
    }
}

// A payment into the pot: the seat's line says the move, the money moves, and the seat's stake
// blinks (hidden for the pause, then shown with its new caption) before the pot is shown.
Task<> Game::ShowPayment(int seat, std::string move) {
    display_.move[seat].caption = std::move(move);
    ShowMoney();
    SetBetCaption(seat);
    display_.stake[seat].visible = false;
    display_.dealerMark[seat].visible = false;
    co_await Pause();
    display_.stake[seat].visible = true;
    display_.dealerMark[seat].visible = true;
    co_await ShowPot();
}

Task<> Game::ShowFolded(int seat) {
    for (int pos = 0; pos < 5; ++pos) cards_.Erase(seat, pos);
    display_.move[seat].caption = "Folded.";
    co_await PlayDropSound();
    co_await Pause();
}

Task<> Game::ShowChecked(int seat) {
    if (seat == kPlayer) display_.actionButtons.visible = false;
    display_.move[seat].caption = "Check.";
    PlaySound(Sound::Check);
    co_await Pause();
}

Game::Pausing Game::ShowPot() {
    display_.pot.caption = "The Pot is now $ " + std::to_string(table().pot);
    return PlayCoinSound();
}

}  // namespace zandrel
