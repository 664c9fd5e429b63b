// The simulated figures come only from hands that agree with every move seen, refine in the
// background, and match what happens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "OddsFixture.h"
#include "common/ThreadReaper.h"
#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "evaluation/CardText.h"
#include "odds/Calibration.h"
#include "odds/ExchangeOdds.h"
#include "odds/OddsCalculator.h"

namespace zandrel::test {
namespace {

// The sanitizers look for faults of memory and arithmetic, which a tenth of the hands shows as
// well as all of them; the statistics are held to their measure in the normal build.
#ifdef ZANDREL_SANITIZED
constexpr int kScale = 10;
#else
constexpr int kScale = 1;
#endif

// The hands drawn for the other seats make every move the seats made, whatever the moves were
// (the quick test of a draw and the engine's own replay of the hand never disagree), and the
// true hands are always among them.
TEST(Odds, TheHiddenHandsAgreeWithEveryMoveSeen) {
    int exchanges = 0, secondRound = 0;
    for (const RulesEngine& at : Decisions(11, 150 / kScale)) {
        const PlayerView view = ViewOf(at.state());
        OddsSimulator simulator(view);
        OddsTally tally;
        simulator.RunBatch(4, 0, 8, kMaxAttemptsPerBatch, tally);
        ASSERT_EQ(tally.worlds, 8) << "after " << view.moveCount << " moves";
        EXPECT_EQ(tally.mismatches, 0);
        exchanges += view.awaiting == Awaiting::Exchange;
        secondRound += view.awaiting == Awaiting::Bet && !view.firstRound;
    }
    EXPECT_GT(exchanges, 50 / kScale);
    EXPECT_GT(secondRound, 50 / kScale);
}

TEST(Odds, FiguresForEveryActionOffered) {
    RulesEngine engine(3);
    // The player holds a royal flush, the others two pairs each.
    engine.ArrangeNextPack(
        Pack({"AS KS QS JS TS", "QD QC 5C 5D 9D", "JH JD 4C 4D 8D", "TH TD 3C 3D 7D"}));
    engine.NewSession();
    engine.PlayOn();
    const PlayerView opening = ViewOf(engine.state());
    const OddsFigures figures = ComputeOdds(opening, 1, 8);
    ASSERT_FALSE(figures.impossible);
    EXPECT_EQ(figures.worlds, 8 * kWorldsPerBatch);
    ASSERT_EQ(figures.offered.count, 3);  // open, check, fold
    EXPECT_TRUE(figures.actionMoney[static_cast<int>(Move::Fold)].exact);
    EXPECT_EQ(figures.actionMoney[static_cast<int>(Move::Fold)].value, 0.0);
    EXPECT_GT(figures.actionMoney[static_cast<int>(Move::Open)].value, 5.0);
    EXPECT_GT(figures.actionMoney[static_cast<int>(Move::Open)].error, 0.0);
    EXPECT_NE(figures.bestAction, static_cast<int>(Move::Fold));
    EXPECT_GT(figures.win.value, 0.99);
    // The same view and seed give the same figures.
    const OddsFigures again = ComputeOdds(opening, 1, 8);
    EXPECT_EQ(again.win.value, figures.win.value);
    EXPECT_EQ(again.actionMoney[0].value, figures.actionMoney[0].value);

    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Call));
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::Exchange);
    const OddsFigures draw = ComputeOdds(ViewOf(engine.state()), 1, 4);
    ASSERT_EQ(draw.exchanges.size(), static_cast<std::size_t>(kExchangeChoices));
    EXPECT_EQ(draw.bestExchange, 0);  // standing pat
    EXPECT_EQ(draw.exchanges[0].categories.Chance(HandCategory::RoyalFlush), 1.0);
    EXPECT_GT(draw.exchanges[0].expected.value, draw.exchanges[25].expected.value);
}

TEST(Odds, MovesNoHandCouldMakeAreImpossible) {
    RulesEngine engine(5);
    engine.NewSession();
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    PlayerView view = ViewOf(engine.state());
    ASSERT_GE(view.moveCount, 4);
    // A computer seat never checks, nor folds an opened first round.
    for (Move kind : {Move::Check, Move::Fold}) {
        PlayerView changed = view;
        changed.moves[1].kind = kind;
        EXPECT_TRUE(ComputeOdds(changed, 1, 1).impossible) << MoveWord(changed.moves[1]);
    }
    EXPECT_FALSE(ComputeOdds(view, 1, 1).impossible);
}

TEST(OddsCalculator, RefinesInTheBackgroundAndStopsWhenCancelled) {
    RulesEngine engine(8);
    engine.NewSession();
    engine.PlayOn();
    const PlayerView view = ViewOf(engine.state());
    std::mutex mutex;
    std::condition_variable refined;
    int refinements = 0;
    OddsCalculator calculator;
    calculator.Start(view, 3, [&] {
        std::lock_guard lock(mutex);
        ++refinements;
        refined.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        refined.wait(lock, [&] { return refinements >= 20 || !calculator.Running(); });
    }
    calculator.Cancel();
    EXPECT_FALSE(calculator.Running());
    unsigned long version = 0;
    const OddsFigures latest = calculator.Latest(&version);
    EXPECT_GE(latest.worlds, kWorldsPerBatch);
    // Nothing more comes once cancelled.
    unsigned long after = 0;
    calculator.Latest(&after);
    EXPECT_EQ(after, version);
    const OddsFigures alone = ComputeOdds(view, 4, 40);
    EXPECT_NEAR(latest.win.value, alone.win.value,
                4 * std::hypot(latest.win.error, alone.win.error) + 1e-9);
}

// Giving the work up never waits for it: with a batch held on a worker thread, Cancel and the
// calculator's end return at once, the held batch counts for nothing and nothing is told
// afterwards; the work ends later on its own.
TEST(OddsCalculator, GivesUpWithoutWaitingForABatchUnderWay) {
    RulesEngine engine(8);
    engine.NewSession();
    engine.PlayOn();
    const PlayerView view = ViewOf(engine.state());
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        int held = 0;
        bool open = false;
    };
    const auto gate = std::make_shared<Gate>();
    OddsCalculator::Options options;
    options.threads = 1;
    // Holds every batch until the gate opens (or, should the caller wait for it, for long
    // enough to tell).
    options.batchPlayed = [gate] {
        std::unique_lock lock(gate->mutex);
        ++gate->held;
        gate->changed.notify_all();
        gate->changed.wait_for(lock, std::chrono::seconds(5), [&] { return gate->open; });
    };
    const auto heldBatch = [&gate] {
        std::unique_lock lock(gate->mutex);
        return gate->changed.wait_for(lock, std::chrono::seconds(30),
                                      [&] { return gate->held > 0; });
    };
    const auto openGate = [&gate] {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->changed.notify_all();
    };
    using Clock = std::chrono::steady_clock;
    const auto took = [](Clock::time_point since) { return Clock::now() - since; };

    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "cancelled");
        {
            const std::lock_guard lock(gate->mutex);
            gate->held = 0;
            gate->open = false;
        }
        std::atomic<int> told{0};
        auto calculator = std::make_unique<OddsCalculator>(options);
        calculator->Start(view, 5, [&told] { ++told; });
        ASSERT_TRUE(heldBatch());
        unsigned long version = 0;
        const OddsFigures before = calculator->Latest(&version);
        const Clock::time_point start = Clock::now();
        if (destroy) {
            calculator.reset();
        } else {
            calculator->Cancel();
        }
        EXPECT_LT(took(start), std::chrono::milliseconds(500));
        const int toldAtCancel = told.load();
        openGate();
        ThreadReaper::Shared().WaitIdle();  // the worker has ended
        EXPECT_EQ(told.load(), toldAtCancel);
        if (!destroy) {
            // The held batch was played out, and left out.
            EXPECT_FALSE(calculator->Running());
            unsigned long after = 0;
            const OddsFigures latest = calculator->Latest(&after);
            EXPECT_EQ(after, version);
            EXPECT_EQ(latest.worlds, before.worlds);
        }
    }
}

// While the others move, the chance of winning is worked out from what has been seen so far,
// and nothing else; and it comes from the hands that agree with those moves alone.
TEST(Odds, WhileTheOthersMoveOnlyTheChanceOfWinning) {
    int views = 0;
    RulesEngine engine(17);
    engine.NewSession();
    for (int step = 0; step < 400 && views < 12; ++step) {
        const TableState& s = engine.state();
        if (s.awaiting == Awaiting::Table) {
            const PlayerView view = ViewOf(s);
            if (view.StillIn() && !view.AtDecision()) {
                ++views;
                const OddsFigures figures = ComputeOdds(view, 9, 4);
                EXPECT_GT(figures.worlds, 0);
                EXPECT_FALSE(figures.impossible);
                EXPECT_FALSE(figures.decision);
                EXPECT_EQ(figures.offered.count, 0);
                EXPECT_TRUE(figures.exchanges.empty());
                EXPECT_GE(figures.win.value, 0.0);
                EXPECT_LE(figures.win.value, 1.0);
                // The true hands are among those drawn: the simulator finds no mismatch.
                OddsTally tally;
                OddsSimulator(view).RunBatch(9, 0, 16, kMaxAttemptsPerBatch, tally);
                EXPECT_EQ(tally.mismatches, 0);
            }
            engine.Advance();
        } else if (s.awaiting == Awaiting::Bet) {
            engine.Act(s.RoundOpened() ? Move::Call : Move::Open);
        } else if (s.awaiting == Awaiting::Exchange) {
            engine.Exchange({true, true, false, false, false});
        } else {
            engine.Deal();
        }
    }
    EXPECT_GE(views, 12);
}

// Over many decisions, the predicted chances of winning, grouped in tenths, match the share of
// pots the player then takes. (bench/bench_odds runs this over 100,000 decisions.)
TEST(Odds, PredictedChancesMatchWhatHappens) {
    CalibrationOptions options;
    options.decisions = 5000 / kScale;
    options.worldsPerDecision = 128;
    options.seed = 21;
    const CalibrationReport report = Calibrate(options);
    ASSERT_EQ(report.decisions, options.decisions);
    for (int t = 0; t < 10; ++t) {
        const CalibrationTenth& tenth = report.tenths[t];
        // A tenth of fewer decisions has no error worth the name to hold it to.
        if (tenth.decisions < 100) continue;
        const double allowed = std::max(0.02, 3 * tenth.ObservedError());
        EXPECT_NEAR(tenth.MeanObserved(), tenth.MeanPredicted(), allowed)
            << "tenth " << t << " with " << tenth.decisions << " decisions";
    }
}

}  // namespace
}  // namespace zandrel::test
