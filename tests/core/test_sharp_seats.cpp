// The sharp computer seats: decisions from the seat's own view alone, a mixed strategy that
// still folds at a bad price and bets its strong hands, the engine's rules for a decider, the
// simulator at the sharp table, and the odds against it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "odds/OddsCalculator.h"
#include "odds/SharpSeats.h"
#include "odds/Simulation.h"

namespace zandrel {
namespace {

// Under the sanitizers a sharp decision is some ten times slower: the simulated sessions are
// shorter.
#ifdef ZANDREL_SANITIZED
constexpr int kSimulatedHands = 100;
#else
constexpr int kSimulatedHands = 300;
#endif

// A computer seat's decision as the engine asked for it, with the table as it stood.
struct Asked {
    TableState state;
    PlayerView view;
};

// Plays sharp seats against a player who checks or calls and keeps its cards, keeping every
// decision the seats were asked for.
class Recorder final : public SeatDecider {
  public:
    Recorder(RulesEngine& engine, std::uint64_t seed) : engine_(engine), seats_(seed) {}
    Move Bet(const PlayerView& view) override {
        Keep(view, TableMove::Bet);
        return seats_.Bet(view);
    }
    std::array<bool, 5> Exchange(const PlayerView& view) override {
        Keep(view, TableMove::Exchange);
        return seats_.Exchange(view);
    }
    std::vector<Asked> asked;

  private:
    void Keep(const PlayerView& view, TableMove move) {
        TableState state = engine_.state();
        state.due = move;  // as it stood before Advance took the move off the table
        state.dueSeat = view.seat;
        asked.push_back({state, view});
    }
    RulesEngine& engine_;
    SharpSeats seats_;
};

std::vector<Asked> PlaySession(std::uint64_t seed, int hands) {
    RulesEngine engine(seed);
    Recorder recorder(engine, seed);
    engine.SetOpponents(Opponents::Sharp, &recorder);
    engine.NewSession();
    for (int played = 0; played < hands;) {
        const TableState& s = engine.state();
        switch (s.awaiting) {
            case Awaiting::Table:
                engine.Advance();
                break;
            case Awaiting::Bet:
                engine.Act(s.RoundOpened() ? Move::Call : Move::Check);
                break;
            case Awaiting::Exchange:
                engine.Exchange({});
                break;
            case Awaiting::NextDeal:
                ++played;
                engine.Deal();
                break;
            case Awaiting::NewSession:
                ++played;
                engine.NewSession();
                break;
        }
    }
    return recorder.asked;
}

const std::vector<Asked>& Session() {
    static const std::vector<Asked> asked = PlaySession(11, 120);
    return asked;
}

enum class Spot { FirstBet, Exchange, SecondBet };

const Asked* Find(int seat, Spot spot) {
    for (const Asked& a : Session()) {
        if (a.view.seat != seat) continue;
        const bool exchange = a.view.awaiting == Awaiting::Exchange;
        if ((spot == Spot::Exchange) == exchange &&
            (spot == Spot::Exchange || a.view.firstRound == (spot == Spot::FirstBet)))
            return &a;
    }
    return nullptr;
}

TEST(SharpSeats, TheEngineAsksASeatAtItsOwnDecisionWithItsOwnView) {
    ASSERT_FALSE(Session().empty());
    for (const Asked& a : Session()) {
        EXPECT_TRUE(a.view.awaiting == Awaiting::Bet || a.view.awaiting == Awaiting::Exchange);
        EXPECT_NE(a.view.seat, kPlayer);
        EXPECT_EQ(a.view.opponents, Opponents::Sharp);
        EXPECT_EQ(ViewOf(a.state, a.view.seat), a.view);
    }
}

// Cards the seat cannot see: the other seats' hands and discards, the pack. Changing them
// changes nothing of its view, its chances or its decision.
TEST(SharpSeats, DecideFromWhatTheSeatCanSeeAlone) {
    using Change = std::function<void(TableState&, int seat)>;
    const auto others = [](int seat) {
        std::array<int, 3> o{};
        int n = 0;
        for (int s = 0; s < kSeats; ++s)
            if (s != seat) o[static_cast<std::size_t>(n++)] = s;
        return o;
    };
    const Change swapHands = [&](TableState& s, int seat) {
        const auto o = others(seat);
        std::swap(s.cards[o[0]], s.cards[o[1]]);
        std::swap(s.dealt[o[0]], s.dealt[o[1]]);
    };
    const Change rotateHands = [&](TableState& s, int seat) {
        const auto o = others(seat);
        const CardIds first = s.cards[o[0]];
        s.cards[o[0]] = s.cards[o[1]];
        s.cards[o[1]] = s.cards[o[2]];
        s.cards[o[2]] = first;
    };
    const Change otherDraws = [&](TableState& s, int seat) {
        for (int o : others(seat)) {
            s.replaced[o] = {true, false, true, false, false};
            std::reverse(s.cards[o].begin(), s.cards[o].end());
        }
    };
    struct Case {
        int seat;
        Spot spot;
        const Change* change;
    };
    for (const Case& c : {
             Case{1, Spot::FirstBet, &swapHands},
             Case{2, Spot::FirstBet, &rotateHands},
             Case{3, Spot::FirstBet, &otherDraws},
             Case{1, Spot::Exchange, &rotateHands},
             Case{2, Spot::Exchange, &otherDraws},
             Case{3, Spot::Exchange, &swapHands},
             Case{1, Spot::SecondBet, &otherDraws},
             Case{2, Spot::SecondBet, &swapHands},
             Case{3, Spot::SecondBet, &rotateHands},
         }) {
        const Asked* a = Find(c.seat, c.spot);
        ASSERT_NE(a, nullptr) << "seat " << c.seat << " spot " << static_cast<int>(c.spot);
        TableState changed = a->state;
        (*c.change)(changed, c.seat);
        ASSERT_NE(changed.cards, a->state.cards);
        const PlayerView view = ViewOf(changed, c.seat);
        EXPECT_EQ(view, a->view);
        for (std::uint64_t seed : {1ull, 99ull, 123456789ull}) {
            const auto before = SharpSeats::Decide(a->view, seed);
            const auto after = SharpSeats::Decide(view, seed);
            EXPECT_EQ(after.action, before.action);
            EXPECT_EQ(after.replace, before.replace);
        }
        EXPECT_EQ(ChoicesOf(view).chance, ChoicesOf(a->view).chance);
    }
}

TEST(SharpSeats, PlayTheSameAsDecideWithTheNextSeed) {
    SharpSeats seats(42), twin(42);
    for (const Asked& a : Session()) {
        const auto decision = SharpSeats::Decide(a.view, twin.NextDecisionSeed());
        if (a.view.awaiting == Awaiting::Bet) {
            EXPECT_EQ(seats.Bet(a.view), decision.action);
        } else {
            EXPECT_EQ(seats.Exchange(a.view), decision.replace);
        }
    }
    // Another game's seed, another generator.
    EXPECT_NE(SharpSeats(42).NextDecisionSeed(), SharpSeats(43).NextDecisionSeed());
}

TEST(SharpSeats, ChancesAreWholeAndOnlyForWhatIsOffered) {
    for (const Asked& a : Session()) {
        const SharpChoices choices = ChoicesOf(a.view);
        double sum = 0;
        if (a.view.awaiting == Awaiting::Exchange) {
            for (unsigned mask = 0; mask < 32; ++mask) {
                if (std::popcount(mask) > 3) {
                    EXPECT_EQ(choices.exchange[mask], 0.0);
                }
                sum += choices.exchange[mask];
            }
        } else {
            const OfferedActions offered = ActionsOffered(a.view);
            std::array<bool, 5> on{};
            for (int i = 0; i < offered.count; ++i)
                on[static_cast<std::size_t>(offered.actions[static_cast<std::size_t>(i)])] = true;
            for (std::size_t k = 0; k < 5; ++k) {
                if (!on[k]) {
                    EXPECT_EQ(choices.bet[k], 0.0);
                }
                sum += choices.bet[k];
            }
            // Nobody folds when checking is free.
            if (!a.view.roundOpened) {
                EXPECT_EQ(choices.bet[static_cast<std::size_t>(Move::Fold)], 0.0);
            }
        }
        EXPECT_NEAR(sum, 1.0, 1e-9);
        EXPECT_GE(choices.chance, 0.0);
        EXPECT_LE(choices.chance, 1.0);
    }
}

// The decision seed picks each move as often as its chance says.
TEST(SharpSeats, DrawEachMoveAsOftenAsItsChance) {
    const Asked* mixed = nullptr;
    for (const Asked& a : Session()) {
        if (a.view.awaiting != Awaiting::Bet) continue;
        const auto& p = ChoicesOf(a.view).bet;
        int between = 0;
        for (double x : p) between += x > 0.2 && x < 0.8;
        if (between >= 2) {
            mixed = &a;
            break;
        }
    }
    ASSERT_NE(mixed, nullptr);
    const auto& p = ChoicesOf(mixed->view).bet;
    constexpr int kDraws = 4000;
    std::array<int, 5> seen{};
    for (std::uint64_t seed = 0; seed < kDraws; ++seed)
        ++seen[static_cast<std::size_t>(SharpSeats::Decide(mixed->view, seed).action)];
    for (std::size_t k = 0; k < 5; ++k) {
        const double error = std::sqrt(p[k] * (1 - p[k]) / kDraws);
        EXPECT_NEAR(static_cast<double>(seen[k]) / kDraws, p[k], 4 * error + 1e-9) << k;
    }
}

// Over many decisions: weak hands fold at a price and are sometimes bet as bluffs, strong ones
// go on and are raised, and now and then checked.
TEST(SharpSeats, FoldAtABadPriceBetStrongHandsAndBluffSometimes) {
    static const std::vector<Asked> asked = PlaySession(5, 400);
    struct Mean {
        double sum = 0;
        int n = 0;
        void Add(double x) {
            sum += x;
            ++n;
        }
        double Of() const { return n == 0 ? -1 : sum / n; }
    };
    Mean foldWeak, goOnStrong, raiseStrong, bluff, slowPlay;
    for (const Asked& a : asked) {
        if (a.view.awaiting != Awaiting::Bet || a.view.firstRound) continue;
        const SharpChoices c = ChoicesOf(a.view);
        const auto p = [&](Move action) { return c.bet[static_cast<std::size_t>(action)]; };
        if (a.view.roundOpened) {
            if (c.chance < 0.05) foldWeak.Add(p(Move::Fold));
            if (c.chance > 0.9) {
                goOnStrong.Add(1 - p(Move::Fold));
                if (a.view.betsThisRound < 4) raiseStrong.Add(p(Move::Raise));
            }
        } else {
            if (c.chance < 0.05) bluff.Add(p(Move::Open));
            if (c.chance > 0.9) slowPlay.Add(p(Move::Check));
        }
    }
    ASSERT_GT(foldWeak.n, 20);
    ASSERT_GT(goOnStrong.n, 5);
    ASSERT_GT(bluff.n, 20);
    EXPECT_GT(foldWeak.Of(), 0.8);
    EXPECT_GT(goOnStrong.Of(), 0.95);
    if (raiseStrong.n > 5) {
        EXPECT_GT(raiseStrong.Of(), 0.5);
    }
    EXPECT_GT(bluff.Of(), 0.02);
    EXPECT_LT(bluff.Of(), 0.4);
    if (slowPlay.n > 5) {
        EXPECT_GT(slowPlay.Of(), 0.03);
    }
}

// A decider that always gives the same move, for the engine's rules about deciders.
class Always final : public SeatDecider {
  public:
    explicit Always(Move action) : action_(action) {}
    Move Bet(const PlayerView&) override { return action_; }
    std::array<bool, 5> Exchange(const PlayerView&) override { return {}; }

  private:
    Move action_;
};

TEST(SeatDeciderRules, CheckAroundLoneSeatAndBetsNotOffered) {
    struct Case {
        const char* name;
        Move seats;      // what the decider gives, always
        Move player;     // the player's move in an unopened round
        Move seatsMade;  // what the seats' first move became
        bool showdown;   // the hand ends at the showdown (else by default)
    };
    for (const Case& c : {
             // Everybody checks: round one ends in the draw, round two in the showdown.
             Case{"check-around", Move::Check, Move::Check, Move::Check, true},
             // A raise with nothing to raise becomes a check.
             Case{"raise unopened", Move::Raise, Move::Check, Move::Check, true},
             // An open after the player's becomes a call.
             Case{"open opened", Move::Open, Move::Open, Move::Call, true},
             // Every seat folds to the player's open: the player is left alone and wins.
             Case{"lone seat", Move::Fold, Move::Open, Move::Fold, false},
         }) {
        RulesEngine engine(3);
        Always seats(c.seats);
        engine.SetOpponents(Opponents::Sharp, &seats);
        engine.NewSession();
        // The player deals last in the first hand: play to the player's first decision.
        engine.PlayOn();
        int rounds = 0;
        for (int step = 0; step < 200; ++step) {
            const TableState& s = engine.state();
            if (s.awaiting == Awaiting::Table) {
                engine.Advance();
            } else if (s.awaiting == Awaiting::Bet) {
                ++rounds;
                engine.Act(s.RoundOpened() ? Move::Call : c.player);
            } else if (s.awaiting == Awaiting::Exchange) {
                engine.Exchange({});
            } else {
                break;
            }
        }
        const TableState& s = engine.state();
        ASSERT_EQ(s.awaiting, Awaiting::NextDeal) << c.name;
        EXPECT_EQ(s.outcome == HandOutcome::Showdown, c.showdown) << c.name;
        bool made = false;
        for (int i = 0; i < s.seenCount; ++i) {
            if (s.seen[i].seat == kPlayer || s.seen[i].kind == Move::Exchange) continue;
            EXPECT_EQ(s.seen[i].kind, c.seatsMade) << c.name << " move " << i;
            made = true;
        }
        EXPECT_TRUE(made) << c.name;
        if (c.showdown && c.seatsMade == Move::Check) {
            // Nothing was bet: the pot is the antes, and the player acted in both rounds.
            EXPECT_EQ(rounds, 2) << c.name;
            int paid = 0;
            for (int seat = 0; seat < kSeats; ++seat) paid += s.cash[seat];
            EXPECT_EQ(paid, 4 * 200) << c.name;
        }
        if (!c.showdown) {
            EXPECT_EQ(s.winnerCount, 1) << c.name;
            EXPECT_EQ(s.winners[0], kPlayer) << c.name;
        }
    }
}

TEST(SharpTableSimulation, LegalMovesMoneyThatAddsUpAndTheSameGameFromTheSameSeed) {
    for (PlayerPolicy policy :
         {PlayerPolicy::AlwaysCall, PlayerPolicy::HouseRules, PlayerPolicy::Sharp}) {
        SimulationOptions options;
        options.hands = kSimulatedHands;
        options.seed = 17;
        options.policy = policy;
        options.opponents = Opponents::Sharp;
        const SimulationReport report = Simulate(options);
        EXPECT_FALSE(report.violation) << *report.violation;
        EXPECT_EQ(report.handsPlayed, kSimulatedHands);
        long sum = 0;
        for (long money : report.netMoney) sum += money;
        EXPECT_EQ(sum, 0) << PolicyName(policy);
        const SimulationReport again = Simulate(options);
        EXPECT_EQ(again.netMoney, report.netMoney) << PolicyName(policy);
        EXPECT_EQ(again.handsWon, report.handsWon) << PolicyName(policy);
        options.opponents = Opponents::AsWritten;
        EXPECT_NE(Simulate(options).netMoney, report.netMoney) << PolicyName(policy);
    }
}

// The odds against a sharp table: figures from the view alone, the same for the same seed.
TEST(SharpTableOdds, FiguresFromTheViewAloneAndTheSameForTheSameSeed) {
    RulesEngine engine(21);
    SharpSeats seats(21);
    engine.SetOpponents(Opponents::Sharp, &seats);
    engine.NewSession();
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::Bet);
    const PlayerView view = ViewOf(engine.state());
    ASSERT_EQ(view.opponents, Opponents::Sharp);
    TableState changed = engine.state();
    std::swap(changed.cards[1], changed.cards[2]);
    ASSERT_EQ(ViewOf(changed), view);
    const OddsFigures figures = ComputeOdds(view, 7, 1, 32);
    EXPECT_GT(figures.worlds, 0);
    EXPECT_GE(figures.bestAction, 0);
    EXPECT_GT(figures.win.value, 0.0);
    EXPECT_LT(figures.win.value, 1.0);
    const OddsFigures again = ComputeOdds(ViewOf(changed), 7, 1, 32);
    EXPECT_EQ(again.worlds, figures.worlds);
    EXPECT_EQ(again.bestAction, figures.bestAction);
    EXPECT_EQ(again.win.value, figures.win.value);
}

}  // namespace
}  // namespace zandrel
