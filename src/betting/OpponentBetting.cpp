// How Hector, Nils and Kurt bet: one fixed set of rules for all three, no chance and no bluff.
#include "engine/SeatRules.h"
#include "table/Game.h"

namespace zandrel {

Task<> Game::OpponentTurn(int seat) {
    ReadRanks(seat);
    EvaluateHand(seat);
    return DecideBet(seat);
}

Task<> Game::DecideBet(int seat) {
    if (state_.RoundOpened()) return DecideResponse(seat);
    if (state_.dealtTo[seat]) return DecideOpenOrFold(seat);
    for (int other = 0; other < kSeats; ++other) {
        if (state_.folded[other]) return OpenBet(seat);
    }
    return DecideOpenOrFold(seat);
}

Task<> Game::DecideOpenOrFold(int seat) {
    if (OpensRound(state_.hand[seat], state_.firstRound)) return OpenBet(seat);
    return FoldHand(seat);
}

Task<> Game::DecideResponse(int seat) {
    if (!state_.handInProgress) return {};
    EvaluateHand(seat);
    switch (ResponseFor(state_.hand[seat], state_.firstRound, state_.pot)) {
        case BetResponse::Raise:
            // At the raise cap a raise becomes a call.
            if (RaiseAllowed()) return RaiseBet(state_.firstRound ? 2 : 4, seat);
            return CallBet(seat);
        case BetResponse::Call:
            return CallBet(seat);
        case BetResponse::Fold:
            return FoldHand(seat);
    }
    return {};
}

}  // namespace zandrel
