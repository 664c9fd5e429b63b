// How Hector, Nils and Kurt bet: the computer seats' rules (BettingMove), played at the table.
#include "engine/SeatRules.h"
#include "table/Game.h"

namespace zandrel {

BettingSituation GameState::SituationOf(int seat) const {
    BettingSituation situation;
    situation.firstRound = firstRound;
    situation.roundOpened = RoundOpened();
    situation.firstToAct = dealtTo[seat];
    situation.anyFolded = folded[0] || folded[1] || folded[2] || folded[3];
    situation.pot = pot;
    situation.raiseAllowed = betsThisRound < kMaxBetsPerRound;
    return situation;
}

Task<> Game::OpponentTurn(int seat) {
    ReadRanks(seat);
    EvaluateHand(seat);
    return DecideBet(seat);
}

Task<> Game::DecideBet(int seat) {
    if (state_.RoundOpened() && !state_.handInProgress) return {};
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
