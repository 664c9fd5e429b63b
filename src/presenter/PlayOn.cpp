// The hand played on: the table's own moves made one by one, each handed to the scene that shows
// it, up to the player's next decision or the end of the hand.
#include "engine/RulesEngine.h"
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
    if (table().awaiting != Awaiting::Table) co_return;
    const int seat = table().dueSeat;  // of a bet or an exchange
    switch (table().due) {
        case TableMove::Bet:
            co_await SharpMoveReady();
            BeginMove().Advance();
            PrepareSharpMove();  // the next seat's, while this one is shown
            co_await ShowBet(BetOfMove());
            co_return;
        case TableMove::Exchange:
            co_await SharpMoveReady();
            BeginMove().Advance();
            PrepareSharpMove();
            co_await ShowExchange(seat, ExchangeOfMove().positions, ExchangeOfMove().amount);
            co_return;
        case TableMove::Deal:
            co_await StartDeal();
            co_return;
        case TableMove::Showdown:
            co_await Showdown();
            co_return;
        case TableMove::Payout:
        case TableMove::None:
            break;
    }
}

}  // namespace zandrel
