// The review of the player's decisions in a recorded hand: for each betting action and the
// exchange, the best choice by the odds and the expected money the choice made gave up. The
// figures come from what the player could see at each decision (odds/Review.h works them
// out); the history keeps them with the hand, and the hand log and the statistics read them.
#pragma once

#include <cstdint>
#include <vector>

#include "history/HandRecord.h"

namespace zandrel {

struct ReviewedChoice {
    Move move = Move::Fold;  // a bet, or the exchange
    int replace = 0;         // the exchange: the positions given up, bit p for position p
    double money = 0;        // expected dollars won (below 0: lost) from the decision on
    double error = 0;        // one standard error; 0 when exact (a fold)
    double better = 0;       // the exchange: the exact chance of ending with a better category
                             // than the five cards held at it
    bool operator==(const ReviewedChoice&) const = default;
};

struct DecisionReview {
    int round = 1;  // 1 before the draw, 2 after it, 0 the exchange
    ReviewedChoice chosen;
    ReviewedChoice best;
    // best.money - chosen.money, taken deal by deal over the same deals (0 when the choice
    // made was the best), and its standard error.
    double givenUp = 0;
    double givenUpError = 0;
    long deals = 0;  // the deals played out for this decision
    bool operator==(const DecisionReview&) const = default;
};

struct HandReview {
    std::uint64_t seed = 0;  // the review's own: the same hand and seed give the same review
    std::vector<DecisionReview> decisions;  // in the order the player made them

    // Over the hand's decisions; the error as of independent figures.
    double GivenUp() const;
    double GivenUpError() const;
    bool operator==(const HandReview&) const = default;
};

// What the player gave up over the reviewed hands of a session.
struct ReviewSummary {
    std::int64_t session = 0;
    int hands = 0;
    int decisions = 0;
    double givenUp = 0;
    double variance = 0;  // of givenUp: the sum of the decisions' squared errors
    bool operator==(const ReviewSummary&) const = default;
};

}  // namespace zandrel
