// The odds' figures: decisions worked out per second, simulated hands per second on one core and
// on every core, the time to the first figures and until the chance of winning is within one
// point, and the calibration of the chance of winning over many decisions. A plain program with
// its own clock:
//   bench_odds [--decisions N] [--calibration N] [--advice N]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/RulesEngine.h"
#include "history/HandRecorder.h"
#include "odds/AdvicePlayer.h"
#include "odds/Calibration.h"
#include "odds/OddsCalculator.h"
#include "odds/Review.h"
#include "odds/Simulation.h"

namespace {

using Clock = std::chrono::steady_clock;
using zandrel::Awaiting;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The player's views at every decision of some hands, the player going by the house rules.
std::vector<zandrel::PlayerView> Views(long count, std::uint64_t seed) {
    std::vector<zandrel::PlayerView> views;
    zandrel::RulesEngine engine(seed);
    engine.NewSession();
    while (static_cast<long>(views.size()) < count) {
        const zandrel::TableState& s = engine.state();
        switch (s.awaiting) {
            case Awaiting::Table:
                engine.Advance();
                continue;
            case Awaiting::NextDeal:
                engine.Deal();
                continue;
            case Awaiting::NewSession:
                engine.NewSession();
                continue;
            case Awaiting::Bet:
                views.push_back(zandrel::ViewOf(s));
                engine.Act(zandrel::BettingMove(engine.Facts(0), s.SituationOf(0)));
                continue;
            case Awaiting::Exchange:
                views.push_back(zandrel::ViewOf(s));
                engine.Exchange(
                    zandrel::ChooseExchange(engine.Facts(0), zandrel::ReadRanks(s.cards[0]))
                        .replace);
                continue;
        }
    }
    return views;
}

// Hands played to their end for one world of a view: one staying in, and one for every action
// offered but folding, or for every exchange.
long HandsPerWorld(const zandrel::PlayerView& view) {
    if (view.awaiting == Awaiting::Exchange) return 1 + zandrel::kExchangeChoices;
    return zandrel::ActionsOffered(view).count;  // fold is not played
}

struct Run {
    long worlds = 0;
    long hands = 0;
    double seconds = 0;
};

// Every view worked out for a fixed number of worlds on `threads` threads at once.
Run Throughput(const std::vector<zandrel::PlayerView>& views, long batches, unsigned threads) {
    Run run;
    std::mutex mutex;
    std::vector<std::thread> workers;
    std::size_t next = 0;
    const auto start = Clock::now();
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            while (true) {
                std::size_t index;
                {
                    std::lock_guard lock(mutex);
                    if (next == views.size()) return;
                    index = next++;
                }
                const zandrel::OddsFigures figures = zandrel::ComputeOdds(views[index], 7, batches);
                std::lock_guard lock(mutex);
                run.worlds += figures.worlds;
                run.hands += figures.worlds * HandsPerWorld(views[index]);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    run.seconds = Seconds(start);
    return run;
}

// Keeps every hand the simulator plays.
class Hands final : public zandrel::HistorySink {
  public:
    std::vector<zandrel::HandRecord> hands;
    void SessionStarted(const std::string&) override {}
    void SessionResumed(const std::string&, int) override {}
    void HandEnded(const zandrel::HandRecord& hand) override { hands.push_back(hand); }
    void SessionEnded() override {}
    void StatisticsDeleted() override {}
};

// Hands played by the advice (on as many deals a decision as the review, 3,000), each then
// reviewed as the game reviews a hand (3,000 deals a decision): what following the advice gave
// up by the review's own count.
void AdviceReviewed(long count) {
    Hands kept;
    zandrel::SimulationOptions options;
    options.hands = count;
    options.seed = 9;
    options.history = &kept;
    zandrel::AdvicePlayer advice(17, zandrel::kReviewDeals);
    options.decider = &advice;
    zandrel::Simulate(options);
    double givenUp = 0, variance = 0, clearly = 0;
    long decisions = 0, reviewed = 0, best = 0;
    for (std::size_t i = 0; i < kept.hands.size(); ++i) {
        const auto review = zandrel::ReviewHand(kept.hands[i], 1000 + i);
        if (!review) continue;
        ++reviewed;
        givenUp += review->GivenUp();
        variance += review->GivenUpError() * review->GivenUpError();
        for (const zandrel::DecisionReview& d : review->decisions) {
            ++decisions;
            best += d.chosen == d.best;
            // What the hand log calls about equal gives up nothing it can tell.
            if (d.givenUp > 2 * d.givenUpError) clearly += d.givenUp;
        }
    }
    std::printf(
        "a session played by the advice, reviewed: %ld hands, %ld decisions, %ld of them the "
        "review's best too; given up $%.2f +- %.2f in all, $%.3f a hand; beyond twice the "
        "error (not about equal) $%.2f\n",
        reviewed, decisions, best, givenUp, std::sqrt(variance),
        reviewed ? givenUp / static_cast<double>(reviewed) : 0.0, clearly);
}

}  // namespace

constexpr const char* kUsage =
    "usage: bench_odds [--decisions N] [--calibration N] [--advice N]\n"
    "Measures the odds on the player's decisions of some hands played by the house rules:\n"
    "decisions worked out per second and simulated hands per second, on one core and on\n"
    "every core; the time to the first figures and until the chance of winning is within one\n"
    "point, in the background as the panel works; and, with --calibration, the predicted\n"
    "chance of winning against the share of pots taken over N decisions, in tenths; with\n"
    "--advice, hands played by the advice and then reviewed, and what the review finds given up.\n"
    "  --decisions N     the decisions measured (default 400)\n"
    "  --calibration N   the decisions of the calibration (default 0: none)\n"
    "  --advice N        N hands played by the advice, then reviewed (default 0: none)\n"
    "  -h, --help        this text\n";

int main(int argc, char** argv) {
    long decisions = 400;
    long calibration = 0;
    long advice = 0;
    for (int i = 1; i < argc; ++i) {
        const bool known = std::strcmp(argv[i], "--decisions") == 0 ||
                           std::strcmp(argv[i], "--calibration") == 0 ||
                           std::strcmp(argv[i], "--advice") == 0;
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const long value = known && i + 1 < argc ? std::atol(argv[i + 1]) : -1;
        if (value < 0 || (std::strcmp(argv[i], "--decisions") == 0 && value < 1)) {
            std::fprintf(stderr, "bench_odds: %s: unknown or missing a value\n%s", argv[i], kUsage);
            return 2;
        }
        (std::strcmp(argv[i], "--decisions") == 0     ? decisions
         : std::strcmp(argv[i], "--calibration") == 0 ? calibration
                                                      : advice) = value;
        ++i;
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (advice > 0) AdviceReviewed(advice);
    const std::vector<zandrel::PlayerView> views = Views(decisions, 5);

    // Full figures for each decision: 1024 simulated worlds each.
    const Run one = Throughput(views, 16, 1);
    const Run all = Throughput(views, 16, cores);
    std::printf(
        "decisions worked out (1024 simulated deals each, every choice played out): "
        "%.0f/s on one core, %.0f/s on %u cores\n",
        decisions / one.seconds, decisions / all.seconds, cores);
    std::printf(
        "simulated hands (a deal played to its end for one choice): %.0f/s on one core, "
        "%.0f/s per core on %u cores, scaling 1 to %u cores %.2f\n",
        one.hands / one.seconds, all.hands / all.seconds / cores, cores, cores,
        one.seconds / all.seconds);
    std::printf("simulated deals that agree with the moves seen: %.0f/s on one core\n",
                one.worlds / one.seconds);

    // In the background on every core, as the panel works, for a sample of the decisions: the
    // time to the first figures (the first batch counted, with the exact draw chances at the
    // exchange), until the chance of winning is within one point (one standard error), and
    // until the work stops by itself (half a point, or two seconds of CPU).
    std::vector<double> first, onePoint, stopped;
    for (std::size_t i = 0; i < views.size() && first.size() < 100; i += 4) {
        zandrel::OddsCalculator calculator;
        std::mutex mutex;
        std::condition_variable told;
        double firstAt = -1, onePointAt = -1;
        const auto start = Clock::now();
        calculator.Start(views[i], 3, [&] {
            const zandrel::OddsFigures figures = calculator.Latest();
            std::lock_guard lock(mutex);
            if (firstAt < 0 && figures.worlds > 0) firstAt = Seconds(start);
            if (onePointAt < 0 && figures.worlds >= 1000 && figures.win.error <= 0.01)
                onePointAt = Seconds(start);
            told.notify_all();
        });
        std::unique_lock lock(mutex);
        told.wait(lock, [&] { return !calculator.Running(); });
        const double end = Seconds(start);
        lock.unlock();
        calculator.Cancel();
        first.push_back(firstAt < 0 ? end : firstAt);
        onePoint.push_back(onePointAt < 0 ? end : onePointAt);
        stopped.push_back(end);
    }
    const auto report = [cores](const char* what, std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        std::printf(
            "%s (%zu decisions, %u threads): median %.1f ms, 90th percentile %.1f ms, longest "
            "%.1f ms\n",
            what, times.size(), cores, 1000 * times[times.size() / 2],
            1000 * times[times.size() * 9 / 10], 1000 * times.back());
    };
    report("time to the first figures", first);
    report("time to +-1 point on the chance of winning", onePoint);
    report("time until the figures stop refining (+-0.5 point or 2 s of CPU)", stopped);

    if (calibration > 0) {
        // Two tables side by side, one on each core, their decisions added up.
        std::vector<zandrel::CalibrationReport> reports(cores);
        std::vector<std::thread> workers;
        const auto start = Clock::now();
        for (unsigned t = 0; t < cores; ++t) {
            workers.emplace_back([&, t] {
                zandrel::CalibrationOptions options;
                options.decisions = (calibration + cores - 1) / cores;
                options.seed = 100 + t;
                options.oddsSeed = 200 + t;
                reports[t] = zandrel::Calibrate(options);
            });
        }
        for (std::thread& worker : workers) worker.join();
        zandrel::CalibrationReport total;
        for (const zandrel::CalibrationReport& report : reports) {
            total.decisions += report.decisions;
            total.hands += report.hands;
            for (std::size_t k = 0; k < total.tenths.size(); ++k) {
                zandrel::CalibrationTenth& sum = total.tenths[k];
                const zandrel::CalibrationTenth& part = report.tenths[k];
                sum.decisions += part.decisions;
                sum.predicted += part.predicted;
                sum.observed += part.observed;
                sum.observedSquares += part.observedSquares;
            }
        }
        std::printf("calibration: %ld decisions in %ld hands (%.0f s), 256 simulated deals each\n",
                    total.decisions, total.hands, Seconds(start));
        std::printf("predicted  decisions  mean predicted  observed  +- error  difference\n");
        for (std::size_t k = 0; k < total.tenths.size(); ++k) {
            const zandrel::CalibrationTenth& t = total.tenths[k];
            std::printf("%3zu-%3zu %%  %9ld  %13.1f %%  %6.1f %%  %6.1f    %+6.1f\n", 10 * k,
                        10 * k + 10, t.decisions, 100 * t.MeanPredicted(), 100 * t.MeanObserved(),
                        100 * t.ObservedError(), 100 * (t.MeanObserved() - t.MeanPredicted()));
        }
    }
    return 0;
}
