// The hand played on: the table's own moves shown one by one, and what the player may do when
// the turn comes.
#include "engine/TableRules.h"
#include "table/Game.h"

namespace zandrel {

Task<> Game::PlayOn() {
    while (table().awaiting == Awaiting::Table) {
        // The deal plays the hand on itself; the showdown ends it.
        const TableMove due = table().due;
        co_await PlayTableMove();
        if (due == TableMove::Deal || due == TableMove::Showdown) co_return;
    }
    if (table().awaiting == Awaiting::Bet) {
        PlayerTurn();
    } else if (table().awaiting == Awaiting::Exchange) {
        OfferExchange();
    }
}

Task<> Game::PlayTableMove() {
    if (table().awaiting != Awaiting::Table) return {};
    const int seat = table().dueSeat;
    switch (table().due) {
        case TableMove::Bet:
            engine_.Advance();
            return ShowBet(seat);
        case TableMove::Exchange:
            engine_.Advance();
            return ShowExchange(seat);
        case TableMove::Deal:
            return StartDeal();
        case TableMove::Showdown:
            return Showdown();
        case TableMove::Payout:
        case TableMove::None:
            break;
    }
    return {};
}

void Game::PlayerTurn() {
    if (table().RoundOpened()) {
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
        table().firstRound
            ? "You are opening the first round. Click on red buttons to the right of your cards "
              "for the action you require."
            : "You are opening the second round. Click on red buttons to the right of your cards "
              "for the action you require.";
}

void Game::PromptResponse() {
    display_.FramInstr.visible = true;
    display_.PicCall.visible = true;
    // At the raise cap only Call and Fold remain.
    display_.PicRaise.visible = table().RaiseAllowed();
    display_.Picopen.visible = false;
    display_.PicCheck.visible = false;
    display_.PicFold.visible = true;
    display_.LblAction[0].caption = "Betting not finished. Make your choice from red buttons.";
}

}  // namespace zandrel
