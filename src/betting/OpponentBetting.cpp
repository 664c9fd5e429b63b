// How Hector, Nils and Kurt bet: one fixed set of rules for all three, no chance and no bluff.
#include "engine/SeatRules.h"
#include "table/Game.h"

namespace zandrel {

void Game::OpponentTurn(int seat) {
    ReadRanks(seat);
    EvaluateHand(seat);
    DecideBet(seat);
}

void Game::DecideBet(int seat) {
    const int round = state_.firstRound ? 1 : 2;
    if (state_.roundOpened[round]) {
        DecideResponse(seat);
        return;
    }
    if (state_.dealtTo[seat]) {
        DecideOpenOrFold(seat);
        return;
    }
    for (int other = 0; other < kSeats; ++other) {
        if (state_.folded[other]) {
            OpenBet(seat);
            return;
        }
    }
    DecideOpenOrFold(seat);
}

void Game::DecideOpenOrFold(int seat) {
    if (OpensRound(state_.hand[seat], state_.firstRound)) {
        OpenBet(seat);
    } else {
        FoldHand(seat);
    }
}

void Game::DecideResponse(int seat) {
    if (!state_.handInProgress) return;
    EvaluateHand(seat);
    switch (ResponseFor(state_.hand[seat], state_.firstRound, state_.pot)) {
        case BetResponse::Raise:
            // At the raise cap a raise becomes a call.
            if (RaiseAllowed()) {
                RaiseBet(state_.firstRound ? 2 : 4, seat);
            } else {
                CallBet(seat);
            }
            return;
        case BetResponse::Call:
            CallBet(seat);
            return;
        case BetResponse::Fold:
            FoldHand(seat);
            return;
    }
}

}  // namespace zandrel
