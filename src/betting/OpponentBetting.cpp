// How Hector, Nils and Kurt bet: the computer seats' rules (BettingMove), played at the table.
#include "engine/SeatRules.h"
#include "table/Game.h"

namespace zandrel {

// Gathers what the seat's rules look at: the round, whether it is opened, this seat's dealt cards,
// the folds, the pot and this round's bets.
BettingSituation GameState::SituationOf(int seat) const {
    return BettingSituation::Of(firstRound, RoundOpened(), dealtTo[seat], folded, pot,
                                betsThisRound);
}

// Ranks are read and the hand evaluated before the bet is decided from state_.hand[seat].
Task<> Game::OpponentTurn(int seat) {
    ReadRanks(seat);
    EvaluateHand(seat);
    return DecideBet(seat);
}

Task<> Game::DecideBet(int seat) {
    if (state_.RoundOpened() && !state_.handInProgress) return {};
    // Check falls through with Fold, so a seat that would check folds instead.
    switch (BettingMove(state_.hand[seat], state_.SituationOf(seat))) {
        case PlayerAction::Open:
            return OpenBet(seat);
        case PlayerAction::Raise:
            return RaiseBet(seat);
        case PlayerAction::Call:
            return CallBet(seat);
        case PlayerAction::Check:
        case PlayerAction::Fold:
            break;
    }
    return FoldHand(seat);
}

}  // namespace zandrel
