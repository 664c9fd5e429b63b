// How Hector, Nils and Kurt bet: one fixed set of rules for all three, no chance and no bluff.
#include "betting/OpponentRules.h"
#include "table/Game.h"

namespace zandrel {

Task<> Game::OpponentTurn(int seat) {
    ReadRanks(seat);
    EvaluateHand(seat);
    return DecideBet(seat);
}

Task<> Game::DecideBet(int seat) {
    const int round = state_.firstRound ? 1 : 2;
    if (state_.roundOpened[round]) return DecideResponse(seat);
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

BetResponse ResponseFor(const HandFacts& h, bool firstRound, int pot) {
    if (firstRound) {
        // A computer seat never folds in the first round.
        if (h.hasRoyalFlush || h.hasStraightFlush || h.hasFour) return BetResponse::Raise;
        if (h.hasFullHouse) return pot < 96 ? BetResponse::Raise : BetResponse::Call;
        if (h.hasFlush) return BetResponse::Raise;
        if (h.hasStraight) return pot <= 65 ? BetResponse::Raise : BetResponse::Call;
        if (h.hasThree) return pot <= 50 ? BetResponse::Raise : BetResponse::Call;
        if (h.hasTwoPairs) return pot <= 40 ? BetResponse::Raise : BetResponse::Call;
        if (h.hasPair && h.pairRank >= 7) return pot <= 30 ? BetResponse::Raise : BetResponse::Call;
        return BetResponse::Call;  // a low pair, a pair of Aces or nothing
    }
    if (h.hasRoyalFlush || h.hasStraightFlush || h.hasFour || h.hasFullHouse)
        return pot >= 201 ? BetResponse::Call : BetResponse::Raise;
    if (h.hasFlush || h.hasStraight) return pot >= 176 ? BetResponse::Call : BetResponse::Raise;
    if (h.hasThree) return pot >= 151 ? BetResponse::Call : BetResponse::Raise;
    if (h.hasTwoPairs) return pot >= 126 ? BetResponse::Call : BetResponse::Raise;
    if (h.hasPair) return pot <= 50 ? BetResponse::Call : BetResponse::Fold;
    return BetResponse::Fold;
}

bool OpensRound(const HandFacts& h, bool firstRound) {
    return firstRound || h.AnyCategory();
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
