/*
 * Completes a hand's record once it is over. It copies in the outcome and each seat's final
 * figures, and rebuilds every stake and the pot from the recorded actions. For seats still in a
 * hand that was not abandoned, it adds the showdown rank and words.
 */
#include "history/HandRecord.h"

#include "evaluation/Evaluation.h"

namespace zandrel {

void CloseHandRecord(HandRecord& hand, HandOutcome outcome, const std::array<bool, 4>& folded,
                     const std::array<Integer, 4>& payout, const std::array<Integer, 4>& cash,
                     const std::array<Total, 4>& totals) {
    hand.outcome = outcome;
    // The pot is summed afresh from the stakes below, so it starts at zero.
    hand.pot = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        SeatRecord& record = hand.seats[seat];
        record.folded = folded[seat];
        record.stake = 0;
        for (const HandAction& action : hand.actions) {
            // An exchange's amount counts cards, not dollars, so only antes and bets go into the
            // stake.
            if (action.seat == seat && action.move != Move::Exchange) record.stake += action.amount;
        }
        hand.pot += record.stake;
        record.cashAfter = cash[seat];
        record.totalAfter = totals[seat];
        record.payout = payout[seat];
        if (hand.outcome == HandOutcome::Abandoned || record.folded) continue;
        record.rank = RankCards(record.held);
        HandFacts facts = EvaluateCards(record.held);
        TurnScoredAcesHigh(facts);
        std::string words = DescribeHandText(facts, StandardRankNames());
        // Drops any leading spaces; on an all-space string find_first_not_of gives npos and erase
        // clears the whole string.
        words.erase(0, words.find_first_not_of(' '));
        record.description = std::move(words);
    }
}

}  // namespace zandrel
