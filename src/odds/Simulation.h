// Plays many complete hands on the rules engine alone, the player's seat driven by a policy, and
// checks the table's bookkeeping after every move and every hand.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/Opponents.h"
#include "engine/PlayerView.h"
#include "engine/SeatDecider.h"
#include "history/HandRecord.h"
#include "history/TableEvent.h"

namespace zandrel {

enum class PlayerPolicy {
    AlwaysCall,  // checks an unopened round, calls every bet, keeps its cards
    AlwaysFold,  // folds at its first turn
    HouseRules,  // bets and exchanges by the computer seats' own rules
    Sharp,       // plays as the sharp computer seats do (for a table of four of them)
};

std::optional<PlayerPolicy> ParsePolicy(const std::string& name);
const char* PolicyName(PlayerPolicy policy);

struct SimulationOptions {
    long hands = 1000;
    std::uint64_t seed = 1;
    PlayerPolicy policy = PlayerPolicy::AlwaysCall;
    HistorySink* history = nullptr;    // told of every hand and session, when given
    TableEventSink* events = nullptr;  // told of every event, when given
    SeatDecider* decider = nullptr;    // plays the player's seat in place of the policy
    // Who plays the computer seats: the house's rules, or sharp seats whose own generator is
    // seeded from `seed`.
    Opponents opponents = Opponents::AsWritten;
};

struct SimulationReport {
    long handsPlayed = 0;
    long sessions = 0;
    std::array<long, 4> handsWon{};         // a shared pot counts for every seat that shared it
    std::array<long, 4> netMoney{};         // dollars won or lost over all hands
    std::array<long long, 4> netSquares{};  // the sum of each hand's result squared
    std::optional<std::string> violation;   // the first broken rule, naming the seed and hand
};

// A seat's dollars per hand and the standard error of that mean.
struct PerHand {
    double mean = 0;
    double error = 0;
};
PerHand MoneyPerHand(const SimulationReport& report, int seat);

SimulationReport Simulate(const SimulationOptions& options);
// The same, telling `afterHand` of every hand played with the number played so far.
SimulationReport Simulate(const SimulationOptions& options,
                          const std::function<void(long handsPlayed)>& afterHand);

}  // namespace zandrel
