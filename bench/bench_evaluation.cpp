// Hand evaluation speed over every five-card hand of the deck.
#include <benchmark/benchmark.h>

#include <vector>

#include "evaluation/Evaluation.h"

namespace {

using zandrel::CardIds;
using zandrel::HandFacts;

constexpr long kHands = 2598960;

// Every five-card hand, as card ids in ascending order.
const std::vector<CardIds>& AllHands() {
    static const std::vector<CardIds> hands = [] {
        std::vector<CardIds> all;
        all.reserve(kHands);
        CardIds ids{};
        for (ids[0] = 0; ids[0] < 52; ++ids[0])
            for (ids[1] = ids[0] + 1; ids[1] < 52; ++ids[1])
                for (ids[2] = ids[1] + 1; ids[2] < 52; ++ids[2])
                    for (ids[3] = ids[2] + 1; ids[3] < 52; ++ids[3])
                        for (ids[4] = ids[3] + 1; ids[4] < 52; ++ids[4]) all.push_back(ids);
        return all;
    }();
    return hands;
}

// The facts of every hand, evaluated once before timing.
const std::vector<HandFacts>& AllFacts() {
    static const std::vector<HandFacts> facts = [] {
        std::vector<HandFacts> all;
        all.reserve(kHands);
        for (const CardIds& ids : AllHands()) all.push_back(zandrel::EvaluateCards(ids));
        return all;
    }();
    return facts;
}

// The ten detection steps from card ids.
void BM_EvaluateCards(benchmark::State& state) {
    const auto& hands = AllHands();
    for (auto _ : state) {
        for (const CardIds& ids : hands) {
            HandFacts facts = zandrel::EvaluateCards(ids);
            benchmark::DoNotOptimize(facts);
        }
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_EvaluateCards)->Unit(benchmark::kMillisecond);

// The showdown rank alone, from facts evaluated beforehand.
void BM_ShowdownRankFromFacts(benchmark::State& state) {
    const auto& facts = AllFacts();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const HandFacts& f : facts) sum += static_cast<unsigned>(zandrel::ShowdownRank(f));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_ShowdownRankFromFacts)->Unit(benchmark::kMillisecond);

// From card ids to the showdown rank: evaluation and rank together.
void BM_EvaluateAndRank(benchmark::State& state) {
    const auto& hands = AllHands();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const CardIds& ids : hands) {
            sum += static_cast<unsigned>(zandrel::ShowdownRank(zandrel::EvaluateCards(ids)));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_EvaluateAndRank)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
