/*
 * Turns what a computer seat knows into its fixed decisions, with no randomness. BettingMove sends
 * an unopened round to OpensRound and an opened one to ResponseFor, and turns a raise into a call
 * once raises are no longer allowed. ChooseExchange picks the cards to give up by hand category
 * alone, and ExchangeCaption gives the label text for how many were exchanged.
 */
#include "engine/SeatRules.h"

namespace zandrel {

Move ResponseFor(const HandFacts& h, bool firstRound, int pot) {
    // The first round has no fold branch: every path ends in a raise or a call. For example, a
    // full house raises with pot 95 and calls with pot 96.
    if (firstRound) {
        // A computer seat never folds in the first round.
        if (h.hasRoyalFlush || h.hasStraightFlush || h.hasFour) return Move::Raise;
        if (h.hasFullHouse) return pot < 96 ? Move::Raise : Move::Call;
        if (h.hasFlush) return Move::Raise;
        if (h.hasStraight) return pot <= 65 ? Move::Raise : Move::Call;
        if (h.hasThree) return pot <= 50 ? Move::Raise : Move::Call;
        if (h.hasTwoPairs) return pot <= 40 ? Move::Raise : Move::Call;
        // Only pairs ranked 7 or higher can raise. Aces count as 1, so a pair of Aces falls
        // through to the call below.
        if (h.hasPair && h.pairRank >= 7) return pot <= 30 ? Move::Raise : Move::Call;
        return Move::Call;  // a low pair, a pair of Aces or nothing
    }
    if (h.hasRoyalFlush || h.hasStraightFlush || h.hasFour || h.hasFullHouse)
        return pot >= 201 ? Move::Call : Move::Raise;
    if (h.hasFlush || h.hasStraight) return pot >= 176 ? Move::Call : Move::Raise;
    if (h.hasThree) return pot >= 151 ? Move::Call : Move::Raise;
    if (h.hasTwoPairs) return pot >= 126 ? Move::Call : Move::Raise;
    // After the draw, a pair calls up to a pot of 50 and folds above it; a hand with no category
    // always folds.
    if (h.hasPair) return pot <= 50 ? Move::Call : Move::Fold;
    return Move::Fold;
}

bool OpensRound(const HandFacts& h, bool firstRound) {
    return firstRound || h.AnyCategory();
}

Move BettingMove(const HandFacts& hand, const BettingSituation& s) {
    if (!s.roundOpened) {
        // A seat that is not first to act opens whatever it holds, as soon as any seat has folded.
        if (!s.firstToAct && s.anyFolded) return Move::Open;
        return OpensRound(hand, s.firstRound) ? Move::Open : Move::Fold;
    }
    const Move response = ResponseFor(hand, s.firstRound, s.pot);
    // When the cap is reached, only a raise is downgraded; a call or a fold is returned unchanged.
    return response == Move::Raise && !s.raiseAllowed ? Move::Call : response;
}

const char* ExchangeCaption(int count) {
    static const char* const kCaptions[] = {" No Cards Exchanged.", "One Card Exchanged.",
                                            "Two Cards Exchanged.", "Three Cards Exchanged."};
    // Counts outside 0..3 give an empty caption.
    return count >= 0 && count <= 3 ? kCaptions[count] : "";
}

ExchangeChoice ChooseExchange(const HandFacts& h, const std::array<Integer, 5>& row) {
    ExchangeChoice choice;
    if (h.hasFullHouse || h.hasStraight || h.hasFlush || h.hasRoyalFlush || h.hasStraightFlush ||
        h.hasFour) {
        // stands pat
    } else if (h.hasThree) {
        // Three of a kind keeps its three cards and replaces the other two.
        for (int p = 0; p < 5; ++p) choice.replace[p] = row[p] != h.threeRank;
    } else if (h.hasTwoPairs) {
        // Two pairs replace exactly one card: the first position whose rank matches neither pair,
        // after which the loop stops.
        for (int p = 0; p < 5; ++p) {
            if (row[p] != h.pairRank && row[p] != h.secondPairRank) {
                choice.replace[p] = true;
                break;
            }
        }
    } else if (h.hasPair) {
        for (int p = 0; p < 5; ++p) choice.replace[p] = row[p] != h.pairRank;
    } else {
        // With no category, positions 0 to 2 are replaced and the last two are kept, whatever
        // their ranks.
        choice.replace = {true, true, true, false, false};
    }
    return choice;
}

}  // namespace zandrel
