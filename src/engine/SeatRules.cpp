#include "engine/SeatRules.h"

namespace zandrel {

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

PlayerAction BettingMove(const HandFacts& hand, const BettingSituation& s) {
    if (!s.roundOpened) {
        if (!s.firstToAct && s.anyFolded) return PlayerAction::Open;
        return OpensRound(hand, s.firstRound) ? PlayerAction::Open : PlayerAction::Fold;
    }
    switch (ResponseFor(hand, s.firstRound, s.pot)) {
        case BetResponse::Raise:
            return s.raiseAllowed ? PlayerAction::Raise : PlayerAction::Call;
        case BetResponse::Call:
            return PlayerAction::Call;
        case BetResponse::Fold:
            return PlayerAction::Fold;
    }
    return PlayerAction::Fold;
}

const char* ExchangeCaption(int count) {
    static const char* const kCaptions[] = {" No Cards Exchanged.", "One Card Exchanged.",
                                            "Two Cards Exchanged.", "Three Cards Exchanged."};
    return count >= 0 && count <= 3 ? kCaptions[count] : "";
}

ExchangeChoice ChooseExchange(const HandFacts& h, const std::array<Integer, 5>& row) {
    ExchangeChoice choice;
    if (h.hasFullHouse || h.hasStraight || h.hasFlush || h.hasRoyalFlush || h.hasStraightFlush ||
        h.hasFour) {
        // stands pat
    } else if (h.hasThree) {
        for (int p = 0; p < 5; ++p) choice.replace[p] = row[p] != h.threeRank;
    } else if (h.hasTwoPairs) {
        for (int p = 0; p < 5; ++p) {
            if (row[p] != h.pairRank && row[p] != h.secondPairRank) {
                choice.replace[p] = true;
                break;
            }
        }
    } else if (h.hasPair) {
        for (int p = 0; p < 5; ++p) choice.replace[p] = row[p] != h.pairRank;
    } else {
        choice.replace = {true, true, true, false, false};
    }
    return choice;
}

}  // namespace zandrel
