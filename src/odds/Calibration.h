// How well the predicted chance of winning matches what happens: hands played on the rules
// engine with the player going by the house rules, and at every decision of the player the
// chance predicted from the player's view set against the share of the pot the player then
// takes on the real cards, checking or calling and then playing on well (PlayOnWell).
#pragma once

#include <array>
#include <cstdint>

namespace zandrel {

struct CalibrationTenth {
    long decisions = 0;
    double predicted = 0;  // the sum of the predictions
    double observed = 0;   // the sum of the shares taken (1 for a whole pot)
    double observedSquares = 0;

    double MeanPredicted() const { return decisions == 0 ? 0 : predicted / decisions; }
    double MeanObserved() const { return decisions == 0 ? 0 : observed / decisions; }
    // The standard error of the observed share.
    double ObservedError() const;
};

struct CalibrationReport {
    std::array<CalibrationTenth, 10> tenths{};  // by the predicted chance: 0-10 %, ... 90-100 %
    long decisions = 0;
    long hands = 0;
    long simulatedHands = 0;  // played out for the predictions
};

struct CalibrationOptions {
    long decisions = 100'000;
    std::uint64_t seed = 1;  // the table's
    std::uint64_t oddsSeed = 2;
    long worldsPerDecision = 256;
    // Only every n-th decision is predicted (the others are played through), so that the
    // decisions spread over more hands.
    int every = 1;
};

CalibrationReport Calibrate(const CalibrationOptions& options);

}  // namespace zandrel
