// Complete hands per second on the rules engine alone, the bookkeeping checked after every move.
#include <benchmark/benchmark.h>

#include "odds/Simulation.h"

namespace {
void BM_Simulate(benchmark::State& state) {
    const auto policy = static_cast<zandrel::PlayerPolicy>(state.range(0));
    long hands = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const zandrel::SimulationReport report = zandrel::Simulate({20000, seed++, policy});
        if (report.violation) state.SkipWithError(report.violation->c_str());
        hands += report.handsPlayed;
    }
    state.SetItemsProcessed(hands);
    state.SetLabel(zandrel::PolicyName(policy));
}
BENCHMARK(BM_Simulate)
    ->Arg(static_cast<int>(zandrel::PlayerPolicy::AlwaysCall))
    ->Arg(static_cast<int>(zandrel::PlayerPolicy::AlwaysFold))
    ->Arg(static_cast<int>(zandrel::PlayerPolicy::HouseRules))
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
