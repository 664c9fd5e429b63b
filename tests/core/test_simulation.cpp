// Whole hands by the thousand through the headless simulator: every policy for the player's
// seat, several seeds, and the bookkeeping checked on every hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <tuple>

#include "odds/AdvicePlayer.h"
#include "odds/Simulation.h"

namespace zandrel {
namespace {

class Simulation : public ::testing::TestWithParam<std::tuple<PlayerPolicy, std::uint64_t>> {};

TEST_P(Simulation, PlaysEveryHandToItsEndWithoutAViolation) {
    const auto [policy, seed] = GetParam();
    SimulationOptions options;
    options.hands = 2000;
    options.seed = seed;
    options.policy = policy;
    const SimulationReport report = Simulate(options);
    EXPECT_FALSE(report.violation) << *report.violation;
    EXPECT_EQ(report.handsPlayed, 2000);
    EXPECT_GE(report.sessions, 1);
    // Money only changes hands.
    EXPECT_EQ(std::accumulate(report.netMoney.begin(), report.netMoney.end(), 0L), 0);
    // Every hand has a winner; a shared pot counts for each seat that shared it.
    EXPECT_GE(std::accumulate(report.handsWon.begin(), report.handsWon.end(), 0L), 2000);
    if (policy == PlayerPolicy::AlwaysFold) {
        EXPECT_EQ(report.handsWon[0], 0);
        EXPECT_LT(report.netMoney[0], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(PoliciesAndSeeds, Simulation,
                         ::testing::Combine(::testing::Values(PlayerPolicy::AlwaysCall,
                                                              PlayerPolicy::AlwaysFold,
                                                              PlayerPolicy::HouseRules),
                                            ::testing::Values(1u, 2u, 77u)),
                         [](const ::testing::TestParamInfo<Simulation::ParamType>& info) {
                             return std::string(PolicyName(std::get<0>(info.param))) + "_Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(SimulationReplay, TheSameSeedPlaysTheSameHands) {
    SimulationOptions options;
    options.hands = 300;
    options.seed = 5;
    options.policy = PlayerPolicy::HouseRules;
    const SimulationReport a = Simulate(options);
    const SimulationReport b = Simulate(options);
    EXPECT_EQ(a.netMoney, b.netMoney);
    EXPECT_EQ(a.handsWon, b.handsWon);
    EXPECT_EQ(a.sessions, b.sessions);
    options.seed = 6;
    EXPECT_NE(Simulate(options).netMoney, a.netMoney);
}

// The player's seat played by the odds' advice: every move it makes is one the table accepts
// (a refused move is a violation), and the money only changes hands.
TEST(SimulationByAdvice, PlaysLegalMovesAndTheMoneyAddsUp) {
    SimulationOptions options;
    options.hands = 200;
    options.seed = 3;
    AdvicePlayer advice(11, 64);
    options.decider = &advice;
    const SimulationReport report = Simulate(options);
    EXPECT_FALSE(report.violation) << *report.violation;
    EXPECT_EQ(report.handsPlayed, 200);
    EXPECT_EQ(std::accumulate(report.netMoney.begin(), report.netMoney.end(), 0L), 0);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_DOUBLE_EQ(MoneyPerHand(report, seat).mean, report.netMoney[seat] / 200.0);
}

// Dollars per hand and the standard error of that mean, from the sums kept.
TEST(SimulationReport, MoneyPerHandAndItsError) {
    SimulationReport report;
    report.handsPlayed = 4;  // hands of +1, -1, +3 and -3 dollars
    report.netMoney[0] = 0;
    report.netSquares[0] = 20;
    report.netMoney[1] = 8;  // four hands of +2: no spread at all
    report.netSquares[1] = 16;
    EXPECT_DOUBLE_EQ(MoneyPerHand(report, 0).mean, 0.0);
    EXPECT_NEAR(MoneyPerHand(report, 0).error, std::sqrt(20.0 / 3 / 4), 1e-12);
    EXPECT_DOUBLE_EQ(MoneyPerHand(report, 1).mean, 2.0);
    EXPECT_DOUBLE_EQ(MoneyPerHand(report, 1).error, 0.0);
    report.handsPlayed = 0;
    EXPECT_DOUBLE_EQ(MoneyPerHand(report, 0).mean, 0.0);
}

}  // namespace
}  // namespace zandrel
