// The player's later choices in the odds: a good player's, from the cards themselves. The same
// cards in any order give the same figures, a free check is never worth less than a fold, a pat
// royal flush is never folded, and the choice marked best has the most money.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "OddsFixture.h"
#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "evaluation/CardText.h"
#include "odds/ExchangeOdds.h"
#include "odds/OddsCalculator.h"
#include "odds/PlayOnWell.h"

namespace zandrel::test {
namespace {

// The sanitizers look for faults of memory and arithmetic, which a few hundred situations show
// as well as ten thousand; the statistics are held to their measure in the normal build.
#ifdef ZANDREL_SANITIZED
constexpr int kRandomSituations = 300;
#else
constexpr int kRandomSituations = 10'000;
#endif

enum class Point { FirstBet, Exchange, SecondBet };

struct Situation {
    const char* hand;  // the player's five cards, seat 0, first to act
    Point at;
};

// The player's decision at `at`, the player checking or calling on the way there (and keeping
// the cards at the exchange); nothing when the hand ends first.
std::optional<RulesEngine> DecisionAt(const Situation& c, std::uint64_t seed = 4) {
    RulesEngine engine(seed);
    engine.ArrangeNextPack(Pack({c.hand, "", "", ""}));
    engine.NewSession();
    engine.PlayOn();
    for (int step = 0; step < 20; ++step) {
        const TableState& s = engine.state();
        if (s.awaiting == Awaiting::Bet) {
            if (c.at == Point::FirstBet && s.firstRound) return engine;
            if (c.at == Point::SecondBet && !s.firstRound) return engine;
            engine.Act(s.RoundOpened() ? Move::Call : Move::Check);
        } else if (s.awaiting == Awaiting::Exchange) {
            if (c.at == Point::Exchange) return engine;
            engine.Exchange({});
        } else {
            return std::nullopt;
        }
        engine.PlayOn();
    }
    return std::nullopt;
}

const std::vector<Situation>& Situations() {
    static const std::vector<Situation> situations = {
        {"KS QS 8D 9S 2S", Point::FirstBet},  {"KS QS 8D 9S 2S", Point::Exchange},
        {"9H 9D 4C 7S KD", Point::FirstBet},  {"9H 9D 4C 7S KD", Point::Exchange},
        {"8C 9D TH JS 2C", Point::FirstBet},  {"8C 9D TH JS 2C", Point::Exchange},
        {"AH KD 7C 5S 2D", Point::FirstBet},  {"AH KD 7C 5S 2D", Point::SecondBet},
        {"QH QD QC 5S 2D", Point::SecondBet}, {"AS KS QS JS TS", Point::FirstBet},
    };
    return situations;
}

// The view with the player's cards in another order (before the exchange, as dealt too).
PlayerView Reordered(PlayerView view, const std::array<int, 5>& order) {
    const CardIds hand = view.hand, dealt = view.dealt;
    for (int p = 0; p < 5; ++p) {
        view.hand[p] = hand[order[p]];
        view.dealt[p] = dealt[order[p]];
    }
    return view;
}

// An exchange choice by the cards it gives up, whatever their positions.
std::uint64_t GivenUp(const CardIds& hand, const std::array<bool, 5>& replace) {
    std::uint64_t cards = 0;
    for (int p = 0; p < 5; ++p)
        if (replace[p]) cards |= std::uint64_t{1} << hand[p];
    return cards;
}

TEST(PlayOnWell, TheSameCardsInAnyOrderGiveTheSameFigures) {
    const std::array<std::array<int, 5>, 3> orders = {
        {{4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}, {1, 2, 3, 4, 0}}};
    for (const Situation& c : Situations()) {
        const auto engine = DecisionAt(c);
        ASSERT_TRUE(engine) << c.hand;
        const PlayerView view = ViewOf(engine->state());
        const OddsFigures figures = ComputeOdds(view, 7, 2);
        for (const auto& order : orders) {
            const PlayerView other = Reordered(view, order);
            const OddsFigures again = ComputeOdds(other, 7, 2);
            const std::string what = std::string(c.hand) + " reordered";
            EXPECT_EQ(again.win.value, figures.win.value) << what;
            for (std::size_t a = 0; a < figures.actionMoney.size(); ++a)
                EXPECT_EQ(again.actionMoney[a].value, figures.actionMoney[a].value) << what;
            EXPECT_EQ(again.bestAction, figures.bestAction) << what;
            ASSERT_EQ(again.exchanges.size(), figures.exchanges.size());
            for (const ExchangeFigures& choice : figures.exchanges) {
                const auto same = std::find_if(
                    again.exchanges.begin(), again.exchanges.end(), [&](const ExchangeFigures& x) {
                        return GivenUp(other.hand, x.replace) == GivenUp(view.hand, choice.replace);
                    });
                ASSERT_NE(same, again.exchanges.end());
                EXPECT_EQ(same->expected.value, choice.expected.value) << what;
                EXPECT_EQ(same->categories.count, choice.categories.count) << what;
            }
            if (figures.bestExchange >= 0) {
                EXPECT_EQ(GivenUp(other.hand, again.exchanges[again.bestExchange].replace),
                          GivenUp(view.hand, figures.exchanges[figures.bestExchange].replace))
                    << what;
            }
        }
    }
}

// The row marked best is the one with the most money, at a bet and at the exchange.
void ExpectBestIsHighest(const OddsFigures& figures, const std::string& what) {
    if (!figures.exchanges.empty()) {
        ASSERT_GE(figures.bestExchange, 0) << what;
        for (const ExchangeFigures& choice : figures.exchanges)
            EXPECT_LE(choice.expected.value, figures.exchanges[figures.bestExchange].expected.value)
                << what;
        return;
    }
    ASSERT_GE(figures.bestAction, 0) << what;
    for (int i = 0; i < figures.offered.count; ++i) {
        const auto action = static_cast<std::size_t>(figures.offered.actions[i]);
        EXPECT_LE(figures.actionMoney[action].value,
                  figures.actionMoney[static_cast<std::size_t>(figures.bestAction)].value)
            << what;
    }
}

TEST(PlayOnWell, AFreeCheckIsWorthAtLeastAFoldAndTheBestIsMarked) {
    for (const Situation& c : Situations()) {
        if (c.at == Point::Exchange) continue;
        const auto engine = DecisionAt(c);
        ASSERT_TRUE(engine) << c.hand;
        const PlayerView view = ViewOf(engine->state());
        const OddsFigures figures = ComputeOdds(view, 3, 16);
        const std::string what = c.hand + std::string(view.firstRound ? " before" : " after");
        ExpectBestIsHighest(figures, what);
        ASSERT_FALSE(view.roundOpened) << what;
        const Estimate& check = figures.actionMoney[static_cast<int>(Move::Check)];
        EXPECT_GE(check.value, -2 * check.error) << what;
        EXPECT_NE(figures.bestAction, static_cast<int>(Move::Fold)) << what;
    }
}

// A pat royal flush: never folded, at any decision, by the advice or by the policy.
TEST(PlayOnWell, APatRoyalFlushIsNeverFolded) {
    for (Point at : {Point::FirstBet, Point::Exchange, Point::SecondBet}) {
        const auto engine = DecisionAt({"AS KS QS JS TS", at});
        ASSERT_TRUE(engine);
        const OddsFigures figures = ComputeOdds(ViewOf(engine->state()), 5, 4);
        if (at == Point::Exchange) {
            EXPECT_EQ(figures.bestExchange, 0);  // standing pat
        } else {
            EXPECT_NE(figures.bestAction, static_cast<int>(Move::Fold));
        }
        PlayOnWell policy;
        if (at == Point::Exchange) {
            EXPECT_EQ(policy.Exchange(engine->state()), (std::array<bool, 5>{}));
        } else {
            EXPECT_NE(policy.Bet(engine->state()), Move::Fold);
        }
    }
    // Facing every raise the table can make.
    RulesEngine engine(9);
    engine.ArrangeNextPack(Pack({"AS KS QS JS TS", "KD KC KH 5C 5D", "QD QC QH 6C 6D", ""}));
    engine.NewSession();
    engine.PlayOn();
    for (int step = 0; step < 40 && engine.state().awaiting != Awaiting::NextDeal; ++step) {
        const TableState& s = engine.state();
        PlayOnWell policy;
        if (s.awaiting == Awaiting::Bet) {
            const Move action = policy.Bet(s);
            EXPECT_NE(action, Move::Fold);
            engine.Act(action);
        } else if (s.awaiting == Awaiting::Exchange) {
            engine.Exchange(policy.Exchange(s));
        }
        engine.PlayOn();
    }
    EXPECT_EQ(engine.state().winners[0], kPlayer);
}

// The policy's exchange keeps what a good player keeps, whatever the order of the cards.
TEST(PlayOnWell, ExchangesForTheBestChance) {
    struct Case {
        const char* hand;
        const char* kept;  // the cards kept, in any order
    };
    const Case cases[] = {
        {"KS QS 8D 9S 2S", "KS QS 9S 2S"},  // four to a flush, not the king and queen
        {"2S 8D 9S KS QS", "KS QS 9S 2S"},    {"9H 9D 4C 7S KD", "9H 9D"},  // a pair draws three
        {"QH QD QC 5S 2D", "QH QD QC"},     // three of a kind draws two
        {"8C 8D 5H 5S KC", "8C 8D 5H 5S"},  // two pairs draw one
        {"AS KS QS JS TS", "AS KS QS JS TS"}, {"7H 8H 9H TH JH", "7H 8H 9H TH JH"},
    };
    for (const Case& c : cases) {
        RulesEngine engine(2);
        engine.ArrangeNextPack(Pack({c.hand, "", "", ""}));
        engine.NewSession();
        engine.PlayOn();
        engine.Act(Move::Check);
        engine.PlayOn();
        if (engine.state().awaiting == Awaiting::Bet) engine.Act(Move::Call);
        engine.PlayOn();
        ASSERT_EQ(engine.state().awaiting, Awaiting::Exchange) << c.hand;
        PlayOnWell policy;
        const auto replace = policy.Exchange(engine.state());
        const CardIds& hand = engine.state().cards[kPlayer];
        std::uint64_t kept = 0;
        for (int p = 0; p < 5; ++p)
            if (!replace[p]) kept |= std::uint64_t{1} << hand[p];
        std::uint64_t expected = 0;
        for (int id : Cards(c.kept)) expected |= std::uint64_t{1} << id;
        EXPECT_EQ(kept, expected) << c.hand;
    }
}

// Over many situations from real play: wherever Check is offered, Check is at least Fold less
// two standard errors, and the best marked has the most money. Where checking is worth about
// nothing the estimate falls below -2 errors by chance in some 2 % of cases, so that share is
// allowed; a policy that gave money away after a check would fail far more often, and by more.
TEST(PlayOnWell, RandomSituationsFromPlay) {
    int situations = 0, checks = 0, below2 = 0, below4 = 0;
    for (std::uint64_t seed = 1; situations < kRandomSituations; ++seed) {
        for (const RulesEngine& at : Decisions(seed, 200)) {
            if (situations >= kRandomSituations) break;
            ++situations;
            const PlayerView view = ViewOf(at.state());
            const OddsFigures figures = ComputeOdds(view, seed * 1000 + situations, 1);
            if (figures.impossible) continue;
            ExpectBestIsHighest(figures, "situation " + std::to_string(situations));
            if (view.awaiting != Awaiting::Bet || view.roundOpened) continue;
            ++checks;
            const Estimate& check = figures.actionMoney[static_cast<int>(Move::Check)];
            below2 += check.value < -2 * check.error;
            below4 += check.value < -4 * check.error;
        }
    }
    EXPECT_GT(checks, kRandomSituations / 10);
    EXPECT_LE(below2, checks * 3 / 100 + 1) << below2 << " of " << checks;
    EXPECT_EQ(below4, 0) << below4 << " of " << checks;
}

}  // namespace
}  // namespace zandrel::test
