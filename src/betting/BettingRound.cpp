// Whose turn it is, what the player may do, and where a betting round ends.
#include "engine/TableRules.h"
#include "table/Game.h"

namespace zandrel {

// Gives the turn to a seat: the player's buttons, or a computer seat's move.
Task<> Game::GiveTurn(int seat) {
    if (seat != kPlayer) return OpponentTurn(seat);
    PlayerTurn();
    return {};
}

Task<> Game::NextTurn(int seat) {
    GameState& s = state_;
    if (s.bettingClosed || s.exchanging || !s.handInProgress) return {};
    if (s.roundOpened[1]) {
        CheckBettingEnd();
        if (s.bettingClosed) return Showdown();
    }
    if (s.roundStarting) {
        s.roundStarting = false;
        for (int leader : {1, 2, 3, 0}) {
            if (s.leadsNextRound[leader]) return GiveTurn(leader);
        }
        return {};
    }
    for (int step = 1; step < kSeats; ++step) {
        const int next = (seat + step) % kSeats;
        if (!s.folded[next]) return GiveTurn(next);
    }
    return {};
}

void Game::PlayerTurn() {
    if (state_.RoundOpened()) {
        PromptResponse();
    } else {
        PromptOpening();
    }
}

void Game::PromptOpening() {
    display_.FramInstr.visible = true;
    display_.Picopen.visible = true;
    display_.PicCheck.visible = true;
    display_.PicCall.visible = false;
    display_.PicRaise.visible = false;
    display_.PicFold.visible = true;
    display_.LblAction[0].caption =
        state_.firstRound
            ? "You are opening the first round. Click on red buttons to the right of your cards "
              "for the action you require."
            : "You are opening the second round. Click on red buttons to the right of your cards "
              "for the action you require.";
}

void Game::PromptResponse() {
    display_.FramInstr.visible = true;
    display_.PicCall.visible = true;
    // At the raise cap only Call and Fold remain.
    display_.PicRaise.visible = RaiseAllowed();
    display_.Picopen.visible = false;
    display_.PicCheck.visible = false;
    display_.PicFold.visible = true;
    display_.LblAction[0].caption = "Betting not finished. Make your choice from red buttons.";
}

void Game::CheckFirstRoundEnd() {
    if (StakesLevel(state_.stake, state_.folded)) state_.roundStarting = true;
}

Task<> Game::StartDraw() {
    state_.firstRound = false;
    state_.betsThisRound = 0;
    int leader = -1;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (state_.dealtTo[seat]) leader = seat;
    }
    if (leader < 0) return {};
    for (int step = 0; step < kSeats && state_.folded[leader]; ++step) leader = NextSeat(leader);
    state_.leadsNextRound[leader] = true;
    TellAction(TableEventKind::DrawStarted, leader, 0);
    state_.drawCount = SeatsInDrawOrder(leader, state_.folded, state_.drawOrder);
    return DrawFrom(0);
}

void Game::CheckBettingEnd() {
    int stillIn = 0;
    for (int seat = 0; seat < kSeats; ++seat) stillIn += state_.folded[seat] ? 0 : 1;
    if (stillIn == 1 || StakesLevel(state_.stake, state_.folded)) state_.bettingClosed = true;
}

}  // namespace zandrel
