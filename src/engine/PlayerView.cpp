/*
 * Builds one seat's view from the table state, copying only that seat's cards and the public facts
 * of every seat. From that view alone it derives the cards seen, the bets open and the word for a
 * seen move. For every seat but the player, ViewOf turns a pending bet or exchange into a table
 * wait. The seat whose move is due sees it as its own decision.
 */
#include "engine/PlayerView.h"

#include "engine/RulesEngine.h"

namespace zandrel {

PlayerView ViewOf(const TableState& state, int seat) {
    PlayerView view;
    view.seat = seat;
    view.opponents = state.opponents;
    view.awaiting = state.awaiting;
    // The due move is copied only while the table itself is awaited; otherwise it stays None.
    if (state.awaiting == Awaiting::Table) view.due = state.due;
    if (seat != kPlayer) {
        // The others' decisions are the player's waits; the seat's own is its decision.
        if (state.awaiting == Awaiting::Bet || state.awaiting == Awaiting::Exchange) {
            view.awaiting = Awaiting::Table;
            view.due = state.awaiting == Awaiting::Bet ? TableMove::Bet : TableMove::Exchange;
        }
        // Both tests read the original state, so this rewrite happens only when the table has this
        // very seat's bet or exchange due.
        if (state.awaiting == Awaiting::Table && state.dueSeat == seat &&
            (state.due == TableMove::Bet || state.due == TableMove::Exchange)) {
            view.awaiting = state.due == TableMove::Bet ? Awaiting::Bet : Awaiting::Exchange;
            view.due = TableMove::None;
        }
    }
    view.hand = state.cards[seat];
    // Outside a hand, and with no stakes in play, the dealt cards and replaced positions keep
    // their defaults.
    if (state.handInProgress || state.stakesInPlay) {
        view.dealt = state.dealt[seat];
        view.replaced = state.replaced[seat];
    }
    view.dealer = state.dealer;
    view.firstRound = state.firstRound;
    view.roundOpened = state.RoundOpened();
    view.betsThisRound = state.betsThisRound;
    view.pot = state.pot;
    view.currentBet = state.currentBet;
    // This loop's seat shadows the parameter and runs over all four seats.
    for (int seat = 0; seat < kSeats; ++seat) {
        view.seats[seat].cash = state.cash[seat];
        view.seats[seat].stake = state.stake[seat];
        view.seats[seat].folded = state.folded[seat];
    }
    view.moveCount = state.seenCount;
    for (int i = 0; i < state.seenCount; ++i) {
        const SeenMove& move = state.seen[static_cast<std::size_t>(i)];
        view.moves[static_cast<std::size_t>(i)] = move;
        // Each seen exchange sets its seat's count, which is otherwise -1. Only the first
        // seenCount moves are copied.
        if (move.kind == Move::Exchange) {
            view.seats[move.seat].exchanged = move.count;
            if (move.seat == seat) view.playerExchanged = true;
        }
    }
    return view;
}

// Sets bit id for each of the ten dealt and current cards; ids 0 to 51 fit in 64 bits, and a card
// both dealt and kept sets one bit.
std::uint64_t PlayerView::SeenCards() const {
    std::uint64_t seen = 0;
    for (int p = 0; p < 5; ++p) {
        seen |= std::uint64_t{1} << dealt[p];
        seen |= std::uint64_t{1} << hand[p];
    }
    return seen;
}

OfferedActions ActionsOffered(const PlayerView& view) {
    OfferedActions offered;
    // Bets are listed only when the view is awaiting Bet, and they are priced with the viewing
    // seat's own stake.
    if (view.awaiting != Awaiting::Bet) return offered;
    const BetsOffered bets = OfferedBets(view.firstRound, view.roundOpened, view.betsThisRound,
                                         view.currentBet, view.seats[view.seat].stake);
    for (int i = 0; i < bets.count; ++i)
        offered.actions[static_cast<std::size_t>(offered.count++)] =
            bets.offers[static_cast<std::size_t>(i)].action;
    return offered;
}

std::string MoveWord(const SeenMove& move) {
    if (move.kind == Move::Exchange) return std::to_string(move.count);
    return std::string(WordOf(move.kind));
}

}  // namespace zandrel
