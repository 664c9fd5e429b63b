#include "engine/PlayerView.h"

namespace zandrel {

PlayerView ViewOf(const TableState& state) {
    PlayerView view;
    view.awaiting = state.awaiting;
    if (state.awaiting == Awaiting::Table) view.due = state.due;
    view.hand = state.cards[kPlayer];
    if (state.handInProgress || state.stakesInPlay) {
        view.dealt = state.playerDealt;
        view.replaced = state.playerReplaced;
    }
    view.dealer = state.dealer;
    view.firstRound = state.firstRound;
    view.roundOpened = state.RoundOpened();
    view.betsThisRound = state.betsThisRound;
    view.pot = state.pot;
    view.currentBet = state.currentBet;
    for (int seat = 0; seat < kSeats; ++seat) {
        view.seats[seat].cash = state.cash[seat];
        view.seats[seat].stake = state.stake[seat];
        view.seats[seat].folded = state.folded[seat];
    }
    view.moveCount = state.seenCount;
    for (int i = 0; i < state.seenCount; ++i) {
        const SeenMove& move = state.seen[static_cast<std::size_t>(i)];
        view.moves[static_cast<std::size_t>(i)] = move;
        if (move.kind == SeenKind::Exchange) {
            view.seats[move.seat].exchanged = move.count;
            if (move.seat == kPlayer) view.playerExchanged = true;
        }
    }
    return view;
}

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
    if (view.awaiting != Awaiting::Bet) return offered;
    const BetsOffered bets = OfferedBets(view.firstRound, view.roundOpened, view.betsThisRound,
                                         view.currentBet, view.seats[kPlayer].stake);
    for (int i = 0; i < bets.count; ++i)
        offered.actions[static_cast<std::size_t>(offered.count++)] =
            bets.offers[static_cast<std::size_t>(i)].action;
    return offered;
}

const char* ActionWord(PlayerAction action) {
    switch (action) {
        case PlayerAction::Open:
            return "open";
        case PlayerAction::Check:
            return "check";
        case PlayerAction::Call:
            return "call";
        case PlayerAction::Raise:
            return "raise";
        case PlayerAction::Fold:
            return "fold";
    }
    return "";
}

std::string MoveWord(const SeenMove& move) {
    switch (move.kind) {
        case SeenKind::Open:
            return "open";
        case SeenKind::Check:
            return "check";
        case SeenKind::Call:
            return "call";
        case SeenKind::Raise:
            return "raise";
        case SeenKind::Fold:
            return "fold";
        case SeenKind::Exchange:
            return std::to_string(move.count);
    }
    return "";
}

}  // namespace zandrel
