// The five betting moves as the table shows them, once the engine has made them: the seat's
// label, its stake and cash, the pause, then the pot.
#include <string>

#include "table/Game.h"

namespace zandrel {

void Game::SetBetCaption(int seat) {
    display_.LblBet[seat].caption = std::to_string(table().stake[seat]);
}

// The player's betting action, when the engine offers it: the buttons go (a check leaves them
// until it is shown), the move is made, shown, and the table's moves after it.
Task<> Game::PlayerBets(const PlayerOffer& offer, PlayerAction action) {
    if (!offer.bets.Has(action)) return {};
    if (action != PlayerAction::Check) display_.FramInstr.visible = false;
    if (action == PlayerAction::Fold) display_.LblPHasWhat.caption.clear();
    return PlayerActs(action);
}

// The player's move, made by the engine (nothing happens when it is not the player's), shown,
// and the table's moves after it.
Task<> Game::PlayerActs(PlayerAction action) {
    if (!Moving().Act(action)) co_return;
    co_await ShowBet(ToldBet());
    co_await PlayOn();
}

Task<> Game::ShowBet(const TableEvent& bet) {
    switch (bet.kind) {
        case TableEventKind::Opened:
            return ShowOpened(bet.seat, bet.amount);
        case TableEventKind::Called:
            return ShowCalled(bet.seat);
        case TableEventKind::Raised:
            return ShowRaised(bet.seat);
        case TableEventKind::Folded:
            return ShowFolded(bet.seat);
        default:
            return ShowChecked();
    }
}

Task<> Game::ShowOpened(int seat, int amount) {
    display_.LblAction[seat].caption = "Betting Opened with $ " + std::to_string(amount);
    ShowMoney();
    SetBetCaption(seat);
    display_.LblBet[seat].visible = false;
    display_.ShapeDlrs[seat].visible = false;
    co_await Pause();
    display_.LblBet[seat].visible = true;
    display_.ShapeDlrs[seat].visible = true;
    co_await ShowPot();
}

Task<> Game::ShowCalled(int seat) {
    display_.LblAction[seat].caption = "Called.";
    display_.ShapeDlrs[seat].visible = false;
    display_.LblBet[seat].visible = false;
    SetBetCaption(seat);
    ShowMoney();
    co_await Pause();
    display_.LblBet[seat].visible = true;
    display_.ShapeDlrs[seat].visible = true;
    co_await ShowPot();
}

Task<> Game::ShowRaised(int seat) {
    display_.LblAction[seat].caption = "Raised.";
    display_.LblBet[seat].visible = false;
    display_.ShapeDlrs[seat].visible = false;
    ShowMoney();
    SetBetCaption(seat);
    co_await Pause();
    display_.LblBet[seat].visible = true;
    display_.ShapeDlrs[seat].visible = true;
    co_await ShowPot();
}

Task<> Game::ShowFolded(int seat) {
    for (int pos = 0; pos < 5; ++pos) cards_.Erase(seat, pos);
    display_.LblAction[seat].caption = "Folded.";
    co_await PlayDropSound();
    co_await Pause();
}

Task<> Game::ShowChecked() {
    display_.FramInstr.visible = false;
    display_.LblAction[0].caption = "Check.";
    PlaySound(Sound::Check);
    co_await Pause();
}

Game::Pausing Game::ShowPot() {
    display_.FramePot.caption = "The Pot is now $ " + std::to_string(table().pot);
    return PlayCoinSound();
}

}  // namespace zandrel
