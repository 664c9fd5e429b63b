// Whole hands by the thousand through the headless simulator: every policy for the player's
// seat, several seeds, and the bookkeeping checked on every hand.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <tuple>

#include "engine/Simulation.h"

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

}  // namespace
}  // namespace zandrel
