// What one decision of a sharp computer seat costs: its bets and its exchanges, on the views the
// seats met in a session of play against a player who calls, and the slowest of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "odds/SharpSeats.h"

namespace {

using namespace zandrel;

class Keeper final : public SeatDecider {
  public:
    explicit Keeper(std::uint64_t seed) : seats_(seed) {}
    Move Bet(const PlayerView& view) override {
        bets.push_back(view);
        return seats_.Bet(view);
    }
    std::array<bool, 5> Exchange(const PlayerView& view) override {
        exchanges.push_back(view);
        return seats_.Exchange(view);
    }
    std::vector<PlayerView> bets, exchanges;

  private:
    SharpSeats seats_;
};

const Keeper& Views() {
    static const Keeper& keeper = [] {
        auto* kept = new Keeper(1);
        RulesEngine engine(1);
        engine.SetOpponents(Opponents::Sharp, kept);
        engine.NewSession();
        for (int hands = 0; hands < 300;) {
            const TableState& s = engine.state();
            if (s.awaiting == Awaiting::Table) {
                engine.Advance();
            } else if (s.awaiting == Awaiting::Bet) {
                engine.Act(s.RoundOpened() ? Move::Call : Move::Check);
            } else if (s.awaiting == Awaiting::Exchange) {
                engine.Exchange({});
            } else {
                ++hands;
                if (s.awaiting == Awaiting::NewSession) {
                    engine.NewSession();
                } else {
                    engine.Deal();
                }
            }
        }
        return std::ref(*kept);
    }();
    return keeper;
}

void Decisions(benchmark::State& state, const std::vector<PlayerView>& views) {
    std::size_t i = 0;
    std::uint64_t seed = 1;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SharpSeats::Decide(views[i], seed++));
        slowest = std::max(slowest, std::chrono::duration<double, std::micro>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        i = (i + 1) % views.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["slowest_us"] = slowest;
    state.counters["views"] = static_cast<double>(views.size());
}

void BM_SharpBet(benchmark::State& state) {
    Decisions(state, Views().bets);
}
void BM_SharpExchange(benchmark::State& state) {
    Decisions(state, Views().exchanges);
}
BENCHMARK(BM_SharpBet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharpExchange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
