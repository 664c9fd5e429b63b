// How Hector, Nils and Kurt bet: one fixed set of rules for all three, no chance and no bluff.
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
    if (state_.firstRound || state_.hand[seat].AnyCategory()) {
        OpenBet(seat);
    } else {
        FoldHand(seat);
    }
}

namespace {
enum class Response { Call, Raise, Fold };

Response FirstRoundResponse(const HandFacts& h, int pot) {
    if (h.hasRoyalFlush || h.hasStraightFlush || h.hasFour) return Response::Raise;
    if (h.hasFullHouse) return pot < 96 ? Response::Raise : Response::Call;
    if (h.hasFlush) return Response::Raise;
    if (h.hasStraight) return pot <= 65 ? Response::Raise : Response::Call;
    if (h.hasThree) return pot <= 50 ? Response::Raise : Response::Call;
    if (h.hasTwoPairs) return pot <= 40 ? Response::Raise : Response::Call;
    if (h.hasPair && h.pairRank >= 7) return pot <= 30 ? Response::Raise : Response::Call;
    return Response::Call;  // a low pair, an Ace pair or nothing: never fold in the first round
}

Response SecondRoundResponse(const HandFacts& h, int pot) {
    if (h.hasRoyalFlush || h.hasStraightFlush || h.hasFour || h.hasFullHouse)
        return pot >= 201 ? Response::Call : Response::Raise;
    if (h.hasFlush || h.hasStraight) return pot >= 176 ? Response::Call : Response::Raise;
    if (h.hasThree) return pot >= 151 ? Response::Call : Response::Raise;
    if (h.hasTwoPairs) return pot >= 126 ? Response::Call : Response::Raise;
    if (h.hasPair) return pot <= 50 ? Response::Call : Response::Fold;
    return Response::Fold;
}
}  // namespace

void Game::DecideResponse(int seat) {
    if (!state_.handInProgress) return;
    EvaluateHand(seat);
    const HandFacts& h = state_.hand[seat];
    const Response response =
        state_.firstRound ? FirstRoundResponse(h, state_.pot) : SecondRoundResponse(h, state_.pot);
    switch (response) {
        case Response::Raise:
            // At the raise cap a raise becomes a call.
            if (RaiseAllowed()) {
                RaiseBet(state_.firstRound ? 2 : 4, seat);
            } else {
                CallBet(seat);
            }
            return;
        case Response::Call:
            CallBet(seat);
            return;
        case Response::Fold:
            FoldHand(seat);
            return;
    }
}

}  // namespace zandrel
