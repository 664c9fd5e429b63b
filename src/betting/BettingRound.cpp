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
    const int seat = table().dueSeat;  // of a bet or an exchange
    switch (table().due) {
        case TableMove::Bet:
            Moving().Advance();
            return ShowBet(ToldBet());
        case TableMove::Exchange:
            Moving().Advance();
            return ShowExchange(seat, ToldExchange().positions);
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

// The buttons of the actions the engine offers, with the guidance for them.
void Game::PlayerTurn() {
    const PlayerOffer offer = engine_.Offer();
    const BetsOffered& bets = offer.bets;
    display_.FramInstr.visible = true;
    display_.Picopen.visible = bets.Has(PlayerAction::Open);
    display_.PicCheck.visible = bets.Has(PlayerAction::Check);
    display_.PicCall.visible = bets.Has(PlayerAction::Call);
    display_.PicRaise.visible = bets.Has(PlayerAction::Raise);  // not at the raise cap
    display_.PicFold.visible = bets.Has(PlayerAction::Fold);
    if (bets.Has(PlayerAction::Open)) {
        display_.LblAction[0].caption =
            table().firstRound
                ? "You are opening the first round. Click on red buttons to the right of your "
                  "cards for the action you require."
                : "You are opening the second round. Click on red buttons to the right of your "
                  "cards for the action you require.";
    } else {
        display_.LblAction[0].caption = "Betting not finished. Make your choice from red buttons.";
    }
}

}  // namespace zandrel
