// The five betting actions and their bookkeeping: every dollar moves the seat's cash and its
// statistics alike.
#include <string>

#include "engine/TableRules.h"
#include "table/Game.h"

namespace zandrel {

void Game::SetBetCaption(int seat) {
    display_.LblBet[seat].caption = std::to_string(state_.stake[seat]);
}

Task<> Game::OpenBet(int seat) {
    GameState& s = state_;
    const Integer amount = BetSize(s.firstRound);
    s.betsThisRound = 1;
    display_.LblAction[seat].caption = "Betting Opened with $ " + std::to_string(amount);
    s.payment[seat] = amount;
    TellAction(TableEventKind::Opened, seat, amount);
    AddMoney(s.stake[seat], amount);
    s.ChargeTotals(seat, amount);
    ShowMoney();
    s.currentBet = s.stake[seat];
    SetBetCaption(seat);
    display_.LblBet[seat].visible = false;
    display_.ShapeDlrs[seat].visible = false;
    AddMoney(s.cash[seat], -amount);
    ShowCash(seat);
    co_await Pause();
    display_.LblBet[seat].visible = true;
    display_.ShapeDlrs[seat].visible = true;
    co_await ShowPot();
    if (s.firstRound) {
        s.roundOpened[0] = true;
    } else {
        s.roundOpened[1] = true;
        s.roundOpened[0] = false;
    }
    co_await NextTurn(seat);
}

Task<> Game::CallBet(int seat) {
    GameState& s = state_;
    display_.LblAction[seat].caption = "Called.";
    s.payment[seat] = Saturate(long{s.currentBet} - s.stake[seat]);
    TellAction(TableEventKind::Called, seat, s.payment[seat]);
    AddMoney(s.stake[seat], s.payment[seat]);
    display_.ShapeDlrs[seat].visible = false;
    display_.LblBet[seat].visible = false;
    SetBetCaption(seat);
    AddMoney(s.cash[seat], -s.payment[seat]);
    ShowCash(seat);
    s.ChargeTotals(seat, s.payment[seat]);
    ShowMoney();
    co_await Pause();
    display_.LblBet[seat].visible = true;
    display_.ShapeDlrs[seat].visible = true;
    co_await ShowPot();
    if (s.firstRound) {
        CheckFirstRoundEnd();
        if (s.roundStarting) co_await StartDraw();
    }
    co_await NextTurn(seat);
}

Task<> Game::RaiseBet(int seat) {
    GameState& s = state_;
    const Integer amount = BetSize(s.firstRound);
    ++s.betsThisRound;
    display_.LblAction[seat].caption = "Raised.";
    s.payment[seat] = Saturate(long{s.currentBet} + amount - s.stake[seat]);
    TellAction(TableEventKind::Raised, seat, s.payment[seat]);
    AddMoney(s.stake[seat], s.payment[seat]);
    s.ChargeTotals(seat, s.payment[seat]);
    display_.LblBet[seat].visible = false;
    display_.ShapeDlrs[seat].visible = false;
    ShowMoney();
    s.currentBet = s.stake[seat];
    SetBetCaption(seat);
    AddMoney(s.cash[seat], -s.payment[seat]);
    ShowCash(seat);
    co_await Pause();
    display_.LblBet[seat].visible = true;
    display_.ShapeDlrs[seat].visible = true;
    co_await ShowPot();
    co_await NextTurn(seat);
}

Task<> Game::FoldHand(int seat) {
    GameState& s = state_;
    for (Integer pos = 0; pos < 5; ++pos) deck_->EraseCard(static_cast<Integer>(seat), pos);
    display_.LblAction[seat].caption = "Folded.";
    co_await PlayDropSound();
    co_await Pause();
    s.folded[seat] = true;
    TellAction(TableEventKind::Folded, seat, 0);
    if (s.firstRound && s.roundOpened[0]) {
        CheckFirstRoundEnd();
        if (s.roundStarting) co_await StartDraw();
    }
    co_await NextTurn(seat);
}

Task<> Game::Check() {
    TellAction(TableEventKind::Checked, kPlayer, 0);
    display_.FramInstr.visible = false;
    display_.LblAction[0].caption = "Check.";
    PlaySound(Sound::Check);
    co_await Pause();
    co_await NextTurn(kPlayer);
}

Game::Pausing Game::ShowPot() {
    long sum = 0;
    for (int seat = 0; seat < kSeats; ++seat) sum += state_.stake[seat];
    state_.pot = Saturate(sum);
    display_.FramePot.caption = "The Pot is now $ " + std::to_string(state_.pot);
    return PlayCoinSound();
}

}  // namespace zandrel
