// The review of the player's decisions: rebuilt from the recorded hand, from what the player
// could see, and told in the hand log.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "OddsFixture.h"
#include "RecordingSink.h"
#include "engine/HouseRules.h"
#include "engine/RulesEngine.h"
#include "history/HandLog.h"
#include "history/HandRecorder.h"
#include "odds/ExchangeOdds.h"
#include "odds/Review.h"
#include "zandrel_odds/Situation.h"

namespace zandrel::test {
namespace {

// A player who picks among the choices offered at random (a generator of its own), so that
// every kind of decision comes up: folds with good hands, raises with bad ones, odd exchanges.
struct RandomPlayer {
    Random random{77};
    Move Bet(const TableState& s) {
        std::vector<Move> offered;
        if (s.RoundOpened()) {
            offered = {Move::Call, Move::Fold};
            if (s.RaiseAllowed()) offered.push_back(Move::Raise);
        } else {
            offered = {Move::Open, Move::Check, Move::Fold};
        }
        // Folding less often, so that many hands reach the draw.
        const std::uint32_t pick = random.Below(static_cast<std::uint32_t>(offered.size()) * 2);
        return pick < offered.size() ? offered[pick] : offered.front();
    }
    std::array<bool, 5> Exchange() { return ExchangeChoices()[random.Below(kExchangeChoices)]; }
};

struct PlayedHand {
    HandRecord record;
    std::vector<RecordedDecision> decisions;  // as they were met in the game
};

// Hands played on the engine, each with the player's decisions as they were met.
std::vector<PlayedHand> PlayHands(std::uint64_t seed, int count) {
    RecordingSink sink;
    HandRecorder recorder(sink);
    RulesEngine engine(seed, "Anna");
    engine.SetEvents(&recorder);
    RandomPlayer player;
    std::vector<PlayedHand> played;
    std::vector<RecordedDecision> decisions;
    engine.NewSession();
    while (static_cast<int>(played.size()) < count) {
        const TableState& s = engine.state();
        if (s.awaiting == Awaiting::Table) {
            engine.Advance();
        } else if (s.awaiting == Awaiting::Bet) {
            RecordedDecision decision{ViewOf(s), false, player.Bet(s), {}};
            decisions.push_back(decision);
            EXPECT_TRUE(engine.Act(decision.action));
        } else if (s.awaiting == Awaiting::Exchange) {
            RecordedDecision decision{ViewOf(s), true, Move::Fold, player.Exchange()};
            decisions.push_back(decision);
            EXPECT_TRUE(engine.Exchange(decision.replace));
        } else {
            played.push_back({sink.hands.back(), decisions});
            decisions.clear();
            if (s.awaiting == Awaiting::NewSession) {
                engine.NewSession();
            } else {
                engine.Deal();
            }
        }
    }
    return played;
}

void ExpectSameDecisions(const std::vector<RecordedDecision>& a,
                         const std::vector<RecordedDecision>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].view, b[i].view) << "decision " << i;
        EXPECT_EQ(a[i].exchange, b[i].exchange) << "decision " << i;
        if (a[i].exchange) {
            EXPECT_EQ(a[i].replace, b[i].replace) << "decision " << i;
        } else {
            EXPECT_EQ(a[i].action, b[i].action) << "decision " << i;
        }
    }
}

TEST(Review, TheRecordGivesBackEveryDecisionAsThePlayerMetIt) {
    // Over a few hundred hands of every kind (sessions ending too), the views rebuilt from the
    // record are the views the game had at each decision, and the choices are the ones made.
    std::map<std::string, int> kinds;
    for (const PlayedHand& hand : PlayHands(5, 300)) {
        const auto rebuilt = DecisionsOf(hand.record);
        ASSERT_TRUE(rebuilt.has_value()) << HandTitle(hand.record);
        ExpectSameDecisions(*rebuilt, hand.decisions);
        for (const RecordedDecision& d : hand.decisions)
            ++kinds[d.exchange ? "exchange" : std::string(WordOf(d.action))];
    }
    for (const char* kind : {"open", "check", "call", "raise", "fold", "exchange"})
        EXPECT_GT(kinds[kind], 10) << kind;
}

TEST(Review, ARecordTheTableCouldNotHavePlayedHasNoReview) {
    const HandRecord good = PlayHands(8, 3).back().record;
    ASSERT_TRUE(DecisionsOf(good).has_value());
    struct Case {
        const char* what;
        void (*spoil)(HandRecord&);
    };
    const Case cases[] = {
        {"abandoned", [](HandRecord& h) { h.outcome = HandOutcome::Abandoned; }},
        {"a card missing", [](HandRecord& h) { h.seats[2].dealt[3] = -1; }},
        {"a card twice", [](HandRecord& h) { h.seats[1].dealt[0] = h.seats[0].dealt[0]; }},
        {"another dealer", [](HandRecord& h) { h.dealer = (h.dealer + 1) % 4; }},
        {"a move the rules would not make",
         [](HandRecord& h) {
             for (HandAction& a : h.actions)
                 if (a.seat != 0 && a.move == Move::Fold)
                     a.move = Move::Call;
                 else if (a.seat != 0 && a.move == Move::Call)
                     a.move = Move::Fold;
         }},
        {"two seats' cards swapped",
         [](HandRecord& h) {
             // They would have bet or drawn otherwise, or the showdown would come out otherwise.
             std::swap(h.seats[1].dealt, h.seats[3].dealt);
         }},
    };
    for (const Case& c : cases) {
        HandRecord spoiled = good;
        c.spoil(spoiled);
        ASSERT_NE(spoiled, good) << c.what;
        EXPECT_FALSE(DecisionsOf(spoiled).has_value()) << c.what;
    }
}

// The moves of a hand, without their times.
std::vector<std::array<int, 4>> Moves(const HandRecord& hand) {
    std::vector<std::array<int, 4>> moves;
    for (const HandAction& a : hand.actions)
        moves.push_back({a.seat, a.move ? static_cast<int>(*a.move) : -1, a.amount, a.round});
    return moves;
}

// One hand played twice by the same player with the same cards and the same moves around the
// table, everything the others hold being other cards: Hector's Kings, Nils's nothing and Kurt's
// Jacks are of other suits, and each of them draws other cards. The showdown shows it, and
// the review stays as it is.
TEST(Review, HiddenCardsShownAfterTheHandChangeNothing) {
    const auto play = [](const std::vector<int>& pack) {
        RecordingSink sink;
        HandRecorder recorder(sink);
        RulesEngine engine(3, "Anna");
        engine.SetEvents(&recorder);
        engine.ArrangeNextPack(pack);
        engine.NewSession();
        for (int step = 0; step < 200; ++step) {
            const TableState& s = engine.state();
            if (s.awaiting == Awaiting::Table) {
                engine.Advance();
            } else if (s.awaiting == Awaiting::Bet) {
                engine.Act(HouseBet(engine, kPlayer));
            } else if (s.awaiting == Awaiting::Exchange) {
                engine.Exchange({false, false, true, true, true});
            } else {
                break;
            }
        }
        EXPECT_EQ(sink.hands.size(), 1u);
        return sink.hands.empty() ? HandRecord{} : sink.hands.front();
    };
    // The player draws first (Kurt deals): the same three cards, then the others' draws.
    const HandRecord a =
        play(Pack({"QS QD 7C 4H 2S", "KS KD 9C 8S 3D", "2C 5C 8D TH 4D", "JC JH 5D 6S TD"},
                  "AS AD 6D 2H 3H 4S 9H 7S 3C 2D 4C 7D"));
    const HandRecord b =
        play(Pack({"QS QD 7C 4H 2S", "KH KC 9D 8H 3S", "2D 5H 8C TC 4S", "JS JD 5C 6H TS"},
                  "AS AD 6D 3D 7H 4D 9S 2H 6C 8S 3H 7D"));
    ASSERT_EQ(Moves(a), Moves(b));
    ASSERT_EQ(a.seats[0].held, b.seats[0].held);
    for (int seat = 1; seat < 4; ++seat) {
        ASSERT_NE(a.seats[seat].dealt, b.seats[seat].dealt);
        if (a.seats[seat].exchanged > 0) {
            ASSERT_NE(a.seats[seat].held, b.seats[seat].held);
        }
    }
    const auto da = DecisionsOf(a);
    const auto db = DecisionsOf(b);
    ASSERT_TRUE(da && db);
    ASSERT_GE(da->size(), 3u);  // before the draw, the exchange, after the draw
    ExpectSameDecisions(*da, *db);
    const auto ra = ReviewHand(a, 11, 300);
    const auto rb = ReviewHand(b, 11, 300);
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(*ra, *rb);
}

TEST(Review, TheSameHandAndSeedGiveTheSameReviewAndAnotherSeedAnother) {
    const HandRecord hand = PlayHands(21, 6).back().record;
    const auto once = ReviewHand(hand, 4, 150);
    const auto again = ReviewHand(hand, 4, 150);
    const auto other = ReviewHand(hand, 5, 150);
    ASSERT_TRUE(once && again && other);
    EXPECT_EQ(*once, *again);
    EXPECT_EQ(once->seed, 4u);
    EXPECT_NE(once->decisions.front().chosen.money, other->decisions.front().chosen.money);
}

SituationText At(std::string hand, std::string dealer, std::string moves) {
    SituationText text;
    text.hand = std::move(hand);
    text.dealer = std::move(dealer);
    text.moves = std::move(moves);
    return text;
}

// Decisions set up as the player meets them, each with the choice made and what its review must
// say.
struct DecisionCase {
    const char* what;
    SituationText situation;
    std::optional<Move> action;  // else the exchange of these positions
    std::array<bool, 5> replace{};
    std::optional<Move> best;  // the best choice, when it is sure
    bool givesUp = false;      // well beyond its error
};

TEST(Review, DecisionsTable) {
    const DecisionCase cases[] = {
        {"three Aces folded to an open",
         At("AS AH AD KC 2S", "player", "open call call"),
         Move::Fold,
         {},
         std::nullopt,
         true},
        {"three Aces called",
         At("AS AH AD KC 2S", "player", "open call call"),
         Move::Call,
         {},
         std::nullopt,
         false},
        {"nothing folded to an open and a raise",
         At("7S 5H 3D 2C 9S", "player", "open raise call"),
         Move::Fold,
         {},
         Move::Fold,
         false},
        {"nothing raising an open and a raise",
         At("7S 5H 3D 2C 9S", "player", "open raise call"),
         Move::Raise,
         {},
         Move::Fold,
         true},
        {"a pair of Nines kept with all three others",
         At("9H 9S AD KC 2S", "kurt", "open call call call"),
         std::nullopt,
         {false, false, false, false, false},
         std::nullopt,
         true},
        {"the pair broken",
         At("9H 9S AD KC 2S", "kurt", "open call call call"),
         std::nullopt,
         {true, true, false, false, false},
         std::nullopt,
         true},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SituationView at = ViewOfSituation(c.situation);
        ASSERT_EQ(at.error, "");
        RecordedDecision decision;
        decision.view = at.view;
        decision.exchange = !c.action;
        if (c.action) decision.action = *c.action;
        decision.replace = c.replace;
        const auto review = ReviewDecision(decision, 3, 2000);
        ASSERT_TRUE(review.has_value());
        EXPECT_GE(review->givenUp, 0.0);
        EXPECT_NEAR(review->givenUp, review->best.money - review->chosen.money, 1e-9);
        if (c.givesUp) {
            EXPECT_NE(review->best, review->chosen);
            EXPECT_GT(review->givenUp, 4 * review->givenUpError);
            EXPECT_GT(review->givenUp, 0.5);
        }
        if (review->best == review->chosen) {
            EXPECT_EQ(review->givenUp, 0.0);
            EXPECT_EQ(review->givenUpError, 0.0);
        }
        if (c.best) {
            EXPECT_EQ(review->best.move, *c.best);
        }
        if (c.action == Move::Fold) {
            EXPECT_EQ(review->chosen.money, 0.0);  // nothing more in, nothing more out
            EXPECT_EQ(review->chosen.error, 0.0);
        }
        EXPECT_EQ(review->round, c.action ? 1 : 0);
        EXPECT_EQ(review->deals, 2000);
    }
}

TEST(Review, TheExchangeCarriesTheExactChancesOfABetterHand) {
    // A pair of Nines at the exchange: every choice's chance of ending with more than one pair
    // is the exact count over the unseen cards, the classic 28.7 % for the pair drawing three.
    const SituationView at = ViewOfSituation(At("9H 9S AD KC 2S", "kurt", "open call call call"));
    ASSERT_EQ(at.error, "");
    RecordedDecision decision;
    decision.view = at.view;
    decision.exchange = true;
    decision.replace = {false, false, true, true, true};
    const auto review = ReviewDecision(decision, 9, 300);
    ASSERT_TRUE(review.has_value());
    EXPECT_EQ(review->chosen.move, Move::Exchange);
    EXPECT_EQ(review->chosen.replace, 0b11100);
    const CategoryOdds exact = ExactDrawOdds(at.view.hand, decision.replace, at.view.SeenCards());
    EXPECT_DOUBLE_EQ(review->chosen.better, 1.0 - exact.Chance(HandCategory::OnePair));
    EXPECT_NEAR(review->chosen.better, 0.287, 0.001);
    // The best choice's chance is its own exact figure too.
    std::array<bool, 5> best{};
    for (int p = 0; p < 5; ++p) best[p] = review->best.replace >> p & 1;
    const CategoryOdds bestExact = ExactDrawOdds(at.view.hand, best, at.view.SeenCards());
    EXPECT_DOUBLE_EQ(review->best.better, 1.0 - bestExact.Chance(HandCategory::OnePair));
    // Standing pat with a pair never makes a better hand.
    decision.replace = {};
    const auto pat = ReviewDecision(decision, 9, 300);
    ASSERT_TRUE(pat.has_value());
    EXPECT_EQ(pat->chosen.better, 0.0);
}

TEST(Review, StopsWhenAskedAndSaysNothing) {
    const HandRecord hand = PlayHands(2, 2).back().record;
    std::atomic<bool> stop{true};
    EXPECT_FALSE(ReviewHand(hand, 1, 100, &stop).has_value());
}

// ---------------------------------------------------------------- in words

HandRecord ReviewedHandRecord() {
    HandRecord hand;
    hand.playerName = "Anna";
    hand.dealer = 3;
    hand.handNumber = 1;
    hand.outcome = HandOutcome::ByDefault;
    hand.seats[0].dealt = {Card("9H"), Card("9S"), Card("AD"), Card("KC"), Card("2S")};
    hand.seats[0].held = hand.seats[0].dealt;
    for (int seat = 0; seat < 4; ++seat) hand.actions.push_back({seat, kAnte, 1, 0});
    hand.actions.push_back({0, Move::Open, 2, 1});
    hand.actions.push_back({1, Move::Call, 2, 1});
    hand.actions.push_back({0, Move::Exchange, 3, 0});
    hand.actions.push_back({1, Move::Exchange, 2, 0});
    hand.actions.push_back({0, Move::Check, 0, 2});
    return hand;
}

TEST(Review, LinesTable) {
    const HandRecord hand = ReviewedHandRecord();
    const auto bet = [](Move move, double money, double error = 0.1) {
        return ReviewedChoice{move, 0, money, error, 0};
    };
    const auto exchange = [](int replace, double money, double better) {
        return ReviewedChoice{Move::Exchange, replace, money, 0.2, better};
    };
    struct Case {
        DecisionReview review;
        const char* line;
    };
    const Case cases[] = {
        {{1, bet(Move::Call, -0.8), bet(Move::Fold, 0, 0), 0.8, 0.04, 100},
         "You called: expected \u2212$0.80; folding $0.00 (given up $0.80 \u00b1 $0.04)"},
        {{1, bet(Move::Fold, 0, 0), bet(Move::Fold, 0, 0), 0, 0, 100},
         "You folded: expected $0.00, the best choice"},
        {{1, bet(Move::Fold, 0, 0), bet(Move::Raise, 3.456), 3.456, 0.125, 100},
         "You folded: expected $0.00; raising $3.46 (given up $3.46 \u00b1 $0.13)"},
        {{2, bet(Move::Check, -0.004), bet(Move::Open, 1.2), 1.204, 0.3, 100},
         "You checked: expected $0.00; opening $1.20 (given up $1.20 \u00b1 $0.30)"},
        {{0, exchange(0, -2.5, 0), exchange(0b11100, -1.1, 0.2871), 1.4, 0.05, 100},
         "You stood pat: expected \u2212$2.50, a better hand 0.0 %; exchanging three, keeping "
         "9H 9S \u2212$1.10, a better hand 28.7 % (given up $1.40 \u00b1 $0.05)"},
        {{0, exchange(0b00011, -3.0, 0.5), exchange(0b11100, -1.1, 0.2871), 1.9, 0.05, 100},
         "You exchanged two cards, keeping AD KC 2S: expected \u2212$3.00, a better hand 50.0 %; "
         "exchanging three, keeping 9H 9S \u2212$1.10, a better hand 28.7 % (given up $1.90 "
         "\u00b1 $0.05)"},
        // Within twice the error: about equal, nothing said to be given up.
        {{1, bet(Move::Call, 0.30), bet(Move::Raise, 0.38), 0.08, 0.05, 100},
         "You called: expected $0.30; about equal to raising $0.38 (\u00b1 $0.05)"},
        {{0, exchange(0b00011, 1.0, 0.5), exchange(0b11100, 1.1, 0.2871), 0.1, 0.05, 100},
         "You exchanged two cards, keeping AD KC 2S: expected $1.00, a better hand 50.0 %; about "
         "equal to exchanging three, keeping 9H 9S $1.10, a better hand 28.7 % (\u00b1 $0.05)"},
        {{0, exchange(0b00100, 0.5, 0.2), exchange(0b00100, 0.5, 0.2), 0, 0, 100},
         "You exchanged one card, keeping 9H 9S KC 2S: expected $0.50, a better hand 20.0 %, "
         "the best choice"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReviewLine(hand, c.review), c.line);
}

TEST(Review, TheLogPutsEachDecisionsReviewUnderIt) {
    const HandRecord hand = ReviewedHandRecord();
    HandReview review;
    const ReviewedChoice fold{Move::Fold, 0, 0, 0, 0};
    review.decisions = {
        {1, {Move::Open, 0, 1.5, 0.2, 0}, {Move::Open, 0, 1.5, 0.2, 0}, 0, 0, 10},
        {0,
         {Move::Exchange, 0b11100, 0.5, 0.2, 0.287},
         {Move::Exchange, 0b11100, 0.5, 0.2, 0.287},
         0,
         0,
         10},
        {2, {Move::Check, 0, -1, 0.2, 0}, fold, 1, 0.2, 10},
    };
    const std::vector<std::string> plain = HandLogLines(hand);
    const std::vector<std::string> lines = HandLogLines(hand, &review);
    ASSERT_EQ(lines.size(), plain.size() + 4);
    const std::vector<std::string> expected = {
        plain[0],
        "Anna opened with $ 2",
        "    You opened: expected $1.50, the best choice",
        "Hector called $ 2",
        "Anna exchanged three cards",
        "    You exchanged three cards, keeping 9H 9S: expected $0.50, a better hand 28.7 %, the "
        "best choice",
        "Hector exchanged two cards",
        "Anna checked",
        "    You checked: expected \u2212$1.00; folding $0.00 (given up $1.00 \u00b1 $0.20)",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    EXPECT_EQ(lines.back(), "By the odds, your decisions gave up $1.00 \u00b1 $0.20 in all");

    // A review that does not fit the hand's decisions is left out.
    review.decisions.pop_back();
    EXPECT_EQ(HandLogLines(hand, &review), plain);
}

// ---------------------------------------------------------------- in the background

TEST(Review, TheReviewerWorksOnlyWhileOnAndTellsEachHand) {
    const std::vector<PlayedHand> played = PlayHands(13, 3);
    std::mutex mutex;
    std::vector<std::pair<std::int64_t, HandReview>> told;
    HandReviewer reviewer(
        [&](std::int64_t id, const HandRecord&, const HandReview& review) {
            const std::lock_guard lock(mutex);
            told.emplace_back(id, review);
        },
        100, 42);
    // Off (as it starts): nothing is taken.
    reviewer.Submit(1, played[0].record);
    reviewer.WaitIdle();
    EXPECT_TRUE(told.empty());

    reviewer.SetEnabled(true);
    HandRecord abandoned = played[0].record;
    abandoned.outcome = HandOutcome::Abandoned;
    reviewer.Submit(7, abandoned);  // nothing to review
    for (int i = 0; i < 3; ++i) reviewer.Submit(10 + i, played[static_cast<std::size_t>(i)].record);
    reviewer.WaitIdle();
    ASSERT_EQ(told.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(told[static_cast<std::size_t>(i)].first, 10 + i);
        // Each hand its own seed from the reviewer's generator, and the review that seed gives.
        const HandReview& review = told[static_cast<std::size_t>(i)].second;
        EXPECT_EQ(ReviewHand(played[static_cast<std::size_t>(i)].record, review.seed, 100), review);
    }
    EXPECT_NE(told[0].second.seed, told[1].second.seed);
}

TEST(Review, SwitchedOffTheReviewerDropsItsWork) {
    const std::vector<PlayedHand> played = PlayHands(13, 3);
    std::atomic<int> told{0};
    // So many deals that no hand is done before it is switched off.
    HandReviewer reviewer([&](std::int64_t, const HandRecord&, const HandReview&) { ++told; },
                          1'000'000'000, 1);
    reviewer.SetEnabled(true);
    for (int i = 0; i < 3; ++i) reviewer.Submit(i, played[static_cast<std::size_t>(i)].record);
    reviewer.SetEnabled(false);
    reviewer.WaitIdle();
    EXPECT_EQ(told.load(), 0);
    reviewer.Submit(9, played[0].record);
    reviewer.WaitIdle();
    EXPECT_EQ(told.load(), 0);
}

}  // namespace
}  // namespace zandrel::test
