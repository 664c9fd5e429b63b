// The hand played on: the table's own moves made one by one, each handed to the scene that shows
// it, up to the player's next decision or the end of the hand.
#include "engine/TableRules.h"
#include "presenter/Game.h"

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

}  // namespace zandrel
