// Hand evaluation and ranking speed: over every five-card hand of the deck in order, over a fixed
// set of random hands, and over a few random hands that stay in the first-level cache; the
// showdown rank side by side with the widely used prime-product evaluator
// (PrimeProductEvaluator.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "PrimeProductEvaluator.h"
#include "evaluation/Evaluation.h"

namespace {

using zandrel::CardIds;
using zandrel::HandFacts;

constexpr long kHands = 2598960;
constexpr long kRandomHands = 4000000;
constexpr long kCachedHands = 1024;  // 20 KB of card ids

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

// Hands dealt from a shuffled deck with a fixed seed, made once before timing, so that the
// branches and table lookups meet the hands in no helpful order.
std::vector<CardIds> DealRandomHands(long count) {
    std::vector<CardIds> all;
    all.reserve(static_cast<std::size_t>(count));
    std::mt19937_64 random(20261213);
    std::array<int, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0);
    for (long h = 0; h < count; ++h) {
        CardIds ids{};
        for (int c = 0; c < 5; ++c) {  // the first five places of a Fisher-Yates shuffle
            std::uniform_int_distribution<int> pick(c, 51);
            std::swap(deck[static_cast<std::size_t>(c)],
                      deck[static_cast<std::size_t>(pick(random))]);
            ids[static_cast<std::size_t>(c)] = deck[static_cast<std::size_t>(c)];
        }
        all.push_back(ids);
    }
    return all;
}

const std::vector<CardIds>& RandomHands() {
    static const std::vector<CardIds> hands = DealRandomHands(kRandomHands);
    return hands;
}

const std::vector<CardIds>& CachedHands() {
    static const std::vector<CardIds> hands = DealRandomHands(kCachedHands);
    return hands;
}

// The evaluator to compare with, its tables made once, checked to give RankCards' number for
// every hand before anything is timed.
const bench::PrimeProductEvaluator& PrimeProduct() {
    static const bench::PrimeProductEvaluator evaluator = [] {
        bench::PrimeProductEvaluator made;
        for (const CardIds& ids : AllHands()) {
            if (made.Rank(made.Word(ids[0]), made.Word(ids[1]), made.Word(ids[2]),
                          made.Word(ids[3]), made.Word(ids[4])) != zandrel::RankCards(ids)) {
                std::fprintf(stderr, "the prime-product evaluator disagrees with RankCards\n");
                std::exit(1);
            }
        }
        return made;
    }();
    return evaluator;
}

// The same hands as that evaluator keeps them: five of its 32-bit words each, as many bytes as
// the card ids that RankCards reads.
using Words = std::array<std::uint32_t, 5>;
template <const std::vector<CardIds>& (*HandsOf)()>
const std::vector<Words>& AsWords() {
    static const std::vector<Words> words = [] {
        std::vector<Words> all;
        all.reserve(HandsOf().size());
        for (const CardIds& ids : HandsOf()) {
            Words w{};
            for (std::size_t c = 0; c < 5; ++c) w[c] = PrimeProduct().Word(ids[c]);
            all.push_back(w);
        }
        return all;
    }();
    return words;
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

// The showdown rank straight from five card ids.
void BM_RankCards(benchmark::State& state, const std::vector<CardIds>& (*handsOf)()) {
    const auto& hands = handsOf();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const CardIds& ids : hands) sum += static_cast<unsigned>(zandrel::RankCards(ids));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(hands.size()));
}
BENCHMARK_CAPTURE(BM_RankCards, in_order, AllHands)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RankCards, random, RandomHands)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RankCards, cached, CachedHands)->Unit(benchmark::kMicrosecond);

// The same hands through the prime-product evaluator.
void BM_PrimeProduct(benchmark::State& state, const std::vector<Words>& (*handsOf)()) {
    const auto& evaluator = PrimeProduct();
    const auto& hands = handsOf();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const Words& w : hands) {
            sum += static_cast<unsigned>(evaluator.Rank(w[0], w[1], w[2], w[3], w[4]));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(hands.size()));
}
BENCHMARK_CAPTURE(BM_PrimeProduct, in_order, AsWords<AllHands>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrimeProduct, random, AsWords<RandomHands>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrimeProduct, cached, AsWords<CachedHands>)->Unit(benchmark::kMicrosecond);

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

// The ten detection steps from card ids: every fact the descriptions need.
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

// From card ids to the showdown rank by way of the facts, for comparison with RankCards.
void BM_EvaluateAndRank(benchmark::State& state, const std::vector<CardIds>& (*handsOf)()) {
    const auto& hands = handsOf();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const CardIds& ids : hands) {
            sum += static_cast<unsigned>(zandrel::ShowdownRank(zandrel::EvaluateCards(ids)));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(hands.size()));
}
BENCHMARK_CAPTURE(BM_EvaluateAndRank, in_order, AllHands)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EvaluateAndRank, random, RandomHands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
