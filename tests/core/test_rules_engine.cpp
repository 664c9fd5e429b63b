// The rules engine on its own: the table, which presents it, plays exactly the hands it plays
// alone (the same cards, actions, outcomes and money for the same seed and the same player, so
// the table's clicks reach the engine as the moves they stand for), refuses moves out of
// turn, makes the table's own moves one at a time, and gives the stakes back when a hand is
// abandoned at any move.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "OddsFixture.h"
#include "RecordingSink.h"
#include "TableFixture.h"
#include "TableSimulation.h"
#include "cards/Random.h"
#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "odds/Simulation.h"

namespace zandrel::test {
namespace {

class SameHandsAsTheTable
    : public ::testing::TestWithParam<std::tuple<PlayerPolicy, std::uint64_t>> {};

TEST_P(SameHandsAsTheTable, HandByHand) {
    const auto [policy, seed] = GetParam();
    SimulationOptions options;
    options.hands = 1500;
    options.seed = seed;
    options.policy = policy;
    RecordingSink onTable;
    RecordingSink onRules;
    EventLog tableEvents;
    EventLog rulesEvents;
    options.events = &tableEvents;
    const SimulationReport table = SimulateOnTable(options, &onTable);
    options.history = &onRules;
    options.events = &rulesEvents;
    const SimulationReport rules = Simulate(options);

    ASSERT_FALSE(table.violation) << *table.violation;
    ASSERT_FALSE(rules.violation) << *rules.violation;
    EXPECT_EQ(rules.handsPlayed, table.handsPlayed);
    EXPECT_EQ(rules.sessions, table.sessions);
    EXPECT_EQ(rules.handsWon, table.handsWon);
    EXPECT_EQ(rules.netMoney, table.netMoney);
    EXPECT_EQ(onRules.calls, onTable.calls);
    ASSERT_EQ(onRules.hands.size(), onTable.hands.size());
    for (std::size_t i = 0; i < onTable.hands.size(); ++i) {
        ASSERT_EQ(onRules.hands[i], onTable.hands[i]) << "hand " << i + 1 << " of the run";
    }
    // Move by move: the same events in the same order, with the same amounts, cards and payouts.
    ASSERT_GE(tableEvents.events.size(), 20u * table.handsPlayed);  // 20 cards dealt a hand
    ASSERT_EQ(rulesEvents.events.size(), tableEvents.events.size());
    for (std::size_t i = 0; i < tableEvents.events.size(); ++i) {
        ASSERT_EQ(rulesEvents.events[i], tableEvents.events[i])
            << "event " << i << ": rules " << Describe(rulesEvents.events[i]) << ", table "
            << Describe(tableEvents.events[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(PoliciesAndSeeds, SameHandsAsTheTable,
                         ::testing::Combine(::testing::Values(PlayerPolicy::AlwaysCall,
                                                              PlayerPolicy::AlwaysFold,
                                                              PlayerPolicy::HouseRules),
                                            ::testing::Values(1u, 2u, 77u, 1234u)),
                         [](const auto& info) {
                             return std::string(PolicyName(std::get<0>(info.param))) + "_Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The first hand of a session: Kurt deals and the player opens the betting.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetHistory(&sink);
        engine.NewSession();
        engine.PlayOn();
    }
    RecordingSink sink;
    RulesEngine engine{7};
};

TEST_F(EngineTest, TheFirstHandWaitsForThePlayersOpening) {
    const TableState& s = engine.state();
    EXPECT_EQ(s.dealer, 3);
    EXPECT_EQ(s.awaiting, Awaiting::Bet);
    EXPECT_FALSE(s.RoundOpened());
    EXPECT_EQ(s.pot, 4);
    EXPECT_EQ(s.cash, (std::array<Integer, 4>{199, 199, 199, 199}));
}

TEST_F(EngineTest, MovesOutOfTurnAreRefusedAndChangeNothing) {
    const TableState before = engine.state();
    EXPECT_FALSE(engine.Act(Move::Call));   // nothing to call yet
    EXPECT_FALSE(engine.Act(Move::Raise));  // nor to raise
    EXPECT_FALSE(engine.Exchange({true, false, false, false, false}));
    EXPECT_FALSE(engine.Deal());
    EXPECT_FALSE(engine.DeleteStatistics());  // not in the middle of a hand
    EXPECT_EQ(engine.state().cash, before.cash);
    EXPECT_EQ(engine.state().stake, before.stake);
    EXPECT_EQ(engine.state().awaiting, Awaiting::Bet);

    // Checking lets the computer seats open; the player may then call, not check again.
    ASSERT_TRUE(engine.Act(Move::Check));
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::Bet);
    EXPECT_TRUE(engine.state().RoundOpened());
    EXPECT_FALSE(engine.Act(Move::Check));
    EXPECT_FALSE(engine.Act(Move::Open));
    ASSERT_TRUE(engine.Act(Move::Call));
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::Exchange);
    EXPECT_FALSE(engine.Exchange({true, true, true, true, false}));  // four cards
    EXPECT_TRUE(engine.Exchange({true, true, true, false, false}));
    engine.PlayOn();
}

TEST_F(EngineTest, ANewSessionInTheMiddleOfAHandGivesTheStakesBack) {
    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    ASSERT_NE(engine.state().awaiting, Awaiting::NextDeal);
    const std::array<Total, 4> totalsBefore = {0, 0, 0, 0};
    engine.NewSession();
    engine.PlayOn();
    ASSERT_GE(sink.hands.size(), 1u);
    const HandRecord& abandoned = sink.hands[0];
    EXPECT_EQ(abandoned.outcome, HandOutcome::Abandoned);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(abandoned.seats[seat].cashAfter, 200) << seat;
        EXPECT_EQ(abandoned.seats[seat].totalAfter, totalsBefore[seat]) << seat;
        EXPECT_EQ(abandoned.seats[seat].payout, abandoned.seats[seat].stake) << seat;
    }
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"started Player", "hand 1", "started Player"}));
    EXPECT_EQ(engine.state().handNumber, 1);
}

// A whole hand move by move: three seats with two pairs raise to the cap in both rounds, draw a
// card each, and the player's full house takes the pot.
TEST(RulesEngineEvents, AHandMoveByMove) {
    RulesEngine engine(3);
    EventLog log;
    engine.SetEvents(&log);
    engine.ArrangeNextPack(
        Pack({"AS AD AC KH KD", "QS QD 5C 5S 9D", "JS JD 4C 4S 8D", "TS TD 3C 3S 7D"}, "2H 6H KC"));
    engine.NewSession();
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Call));
    engine.PlayOn();
    ASSERT_TRUE(engine.Exchange({}));
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Call));
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::NextDeal);

    std::vector<std::string> moves;
    int dealt = 0;
    for (const TableEvent& event : log.events) {
        if (event.kind == TableEventKind::CardDealt) {
            EXPECT_EQ(event.card, Pack({"AS AD AC KH KD", "QS QD 5C 5S 9D", "JS JD 4C 4S 8D",
                                        "TS TD 3C 3S 7D"})[5 * event.seat + event.position]);
            ++dealt;
            continue;
        }
        moves.push_back(Describe(event));
    }
    EXPECT_EQ(dealt, 20);
    const auto held = [](std::string_view cards) {
        std::string text = " cards";
        for (int id : Cards(cards)) text += " " + std::to_string(id);
        return text;
    };
    const std::vector<std::string> expected = {
        "SessionStarted seat -1 amount 0",
        "HandStarted seat 2 amount 1",
        "AntePosted seat 0 amount 1",
        "AntePosted seat 1 amount 1",
        "AntePosted seat 2 amount 1",
        "AntePosted seat 3 amount 1",
        "DealerMoved seat 3 amount 0",
        // Before the draw: the player opens, each seat raises until the cap (one bet and three
        // raises), then the calls even the stakes at $9.
        "Opened seat 0 amount 2",
        "Raised seat 1 amount 4",
        "Raised seat 2 amount 6",
        "Raised seat 3 amount 8",
        "Called seat 0 amount 6",
        "Called seat 1 amount 4",
        "Called seat 2 amount 2",
        "DrawStarted seat 0 amount 0",
        "Exchanged seat 0 amount 0" + held("AS AD AC KH KD"),
        "Exchanged seat 1 amount 1" + held("QS QD 5C 5S 2H"),
        "Exchanged seat 2 amount 1" + held("JS JD 4C 4S 6H"),
        "Exchanged seat 3 amount 1" + held("TS TD 3C 3S KC"),
        // After it, at $4.
        "Opened seat 0 amount 4",
        "Raised seat 1 amount 8",
        "Raised seat 2 amount 12",
        "Raised seat 3 amount 16",
        "Called seat 0 amount 12",
        "Called seat 1 amount 8",
        "Called seat 2 amount 4",
        // The showdown: a full house (3) against two pairs (7) three times.
        "HandsShown seat -1 amount 0 categories 3 7 7 7",
        "HandEnded seat -1 amount 0 payout 100 0 0 0 cash 275 175 175 175 totals 75 -25 -25 -25",
    };
    EXPECT_EQ(moves, expected);
    // Each rank is the one the cards held have.
    for (const TableEvent& event : log.events) {
        if (event.kind != TableEventKind::HandsShown) continue;
        EXPECT_EQ(event.ranks,
                  (std::array<Integer, 4>{
                      RankCards(Hand("AS AD AC KH KD")), RankCards(Hand("QS QD 5C 5S 2H")),
                      RankCards(Hand("JS JD 4C 4S 6H")), RankCards(Hand("TS TD 3C 3S KC"))}));
    }
}

// After the draw a seat other than the leader opens with nothing once someone has folded;
// before anyone folds it folds nothing, and in an opened round it folds nothing too.
TEST(RulesEngineEvents, ASeatOpensWithNothingOnceSomeoneHasFolded) {
    RulesEngine engine(3);
    EventLog log;
    engine.SetEvents(&log);
    engine.ArrangeNextPack(
        Pack({"AS AD AC KH KD", "2C 4D 6S 8H TC", "3C 5D 7S 9H JC", "2D 4S 7H 9C QD"},
             "3H 5C QS 2H 4C 6D 5H 7C KS"));
    engine.NewSession();
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    ASSERT_TRUE(engine.Exchange({}));
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Check));
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Call));
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::NextDeal);

    std::vector<std::string> afterDraw;
    bool drawn = false;
    for (const TableEvent& event : log.events) {
        drawn |= event.kind == TableEventKind::DrawStarted;
        if (drawn && !event.IsExchange()) afterDraw.push_back(Describe(event));
    }
    const std::vector<std::string> expected = {
        "DrawStarted seat 0 amount 0",
        "Checked seat 0 amount 0",
        "Folded seat 1 amount 0",  // nothing, and nobody has folded yet
        "Opened seat 2 amount 4",  // nothing, but Hector has folded
        "Folded seat 3 amount 0",  // nothing in an opened round
        "Called seat 0 amount 4",
        "HandsShown seat -1 amount 0 categories 3 9 9 9",  // the full house and Nils' high card
        "HandEnded seat -1 amount 0 payout 20 0 0 0 cash 213 197 193 197 totals 13 -3 -7 -3",
    };
    EXPECT_EQ(afterDraw, expected);
}

// Whatever the table waits for, made: the player checks or calls and keeps every card (or, with
// `fold`, folds at once). False once the hand is over.
bool MakeAwaitedMove(RulesEngine& engine, bool fold = false) {
    const TableState& s = engine.state();
    switch (s.awaiting) {
        case Awaiting::Table:
            return engine.Advance();
        case Awaiting::Bet:
            if (fold) return engine.Act(Move::Fold);
            return engine.Act(s.RoundOpened() ? Move::Call : Move::Check);
        case Awaiting::Exchange:
            return engine.Exchange({});
        case Awaiting::NextDeal:
        case Awaiting::NewSession:
            return false;
    }
    return false;
}

// Each of the table's own moves is one move, told by its own events: the deal, one seat's bet,
// one seat's exchange, the showdown, the payout. So whoever shows the game can show one before the
// next is made.
TEST(RulesEngineSteps, TheTableMovesOneAtATime) {
    for (const std::uint64_t seed : {1u, 5u, 42u}) {
        for (const bool fold : {false, true}) {
            RulesEngine engine(seed);
            EventLog log;
            engine.SetEvents(&log);
            engine.NewSession();
            for (int hand = 0; hand < 20; ++hand) {
                if (hand > 0) {
                    ASSERT_TRUE(engine.Deal());
                }
                ASSERT_EQ(engine.state().awaiting, Awaiting::Table);
                ASSERT_EQ(engine.state().due, TableMove::Deal);
                int moves = 0;
                while (true) {
                    const TableMove due = engine.state().awaiting == Awaiting::Table
                                              ? engine.state().due
                                              : TableMove::None;
                    const int seat = engine.state().dueSeat;
                    const std::size_t before = log.events.size();
                    if (!MakeAwaitedMove(engine, fold)) break;
                    ASSERT_LT(++moves, 100) << "seed " << seed;
                    if (due == TableMove::None) continue;  // the player's move
                    std::vector<TableEventKind> kinds;
                    std::vector<Move> made;  // the moves told
                    for (std::size_t i = before; i < log.events.size(); ++i) {
                        const TableEvent& event = log.events[i];
                        // (the draw is told by the seat that leads it)
                        if ((due == TableMove::Bet || due == TableMove::Exchange) &&
                            event.kind != TableEventKind::DrawStarted) {
                            EXPECT_EQ(event.seat, seat) << Describe(event);
                        }
                        if (event.kind != TableEventKind::CardDealt) kinds.push_back(event.kind);
                        if (event.kind == TableEventKind::Moved) made.push_back(event.move);
                    }
                    using K = TableEventKind;
                    switch (due) {
                        case TableMove::Deal:
                            EXPECT_EQ(kinds, std::vector<K>{K::DealerMoved});
                            EXPECT_EQ(log.events.size() - before, 21u);
                            break;
                        case TableMove::Bet:
                            // A call that ends the first round starts the draw.
                            ASSERT_FALSE(kinds.empty());
                            EXPECT_EQ(kinds[0], K::Moved);
                            ASSERT_EQ(made.size(), 1u);
                            EXPECT_TRUE(IsBet(made[0]) && made[0] != Move::Check);
                            EXPECT_TRUE(kinds.size() == 1 ||
                                        (kinds.size() == 2 && kinds[1] == K::DrawStarted));
                            break;
                        case TableMove::Exchange:
                            EXPECT_EQ(kinds, std::vector<K>{K::Moved});
                            EXPECT_EQ(made, std::vector<Move>{Move::Exchange});
                            break;
                        case TableMove::Showdown:  // the winners known, nothing paid yet
                            EXPECT_EQ(kinds, std::vector<K>{K::HandsShown});
                            EXPECT_GT(engine.state().winnerCount, 0);
                            EXPECT_TRUE(engine.state().stakesInPlay);
                            break;
                        case TableMove::Payout:
                            ASSERT_FALSE(kinds.empty());
                            EXPECT_EQ(kinds[0], K::HandEnded);
                            break;
                        case TableMove::None:
                            break;
                    }
                }
                if (engine.state().awaiting == Awaiting::NewSession) break;
            }
        }
    }
}

// A hand given up after any number of its moves, the player's or the table's: every seat has
// its money and statistics as before the hand, nothing is in play, and the session goes on.
TEST(RulesEngineSteps, AHandAbandonedAtAnyMoveGivesEveryStakeBack) {
    for (const std::uint64_t seed : {3u, 8u}) {
        for (int movesBefore = 0;; ++movesBefore) {
            RulesEngine engine(seed);
            engine.NewSession();
            engine.PlayOn();
            while (MakeAwaitedMove(engine)) {  // the first hand, so that totals are not zero
            }
            const TableState before = engine.state();
            ASSERT_TRUE(engine.Deal());
            int moves = 0;
            while (moves < movesBefore && MakeAwaitedMove(engine)) ++moves;
            const Awaiting awaiting = engine.state().awaiting;
            if (awaiting == Awaiting::NextDeal || awaiting == Awaiting::NewSession) break;
            engine.Abandon();
            const TableState& s = engine.state();
            EXPECT_EQ(s.cash, before.cash) << "seed " << seed << ", after " << moves;
            EXPECT_EQ(s.totals, before.totals) << "seed " << seed << ", after " << moves;
            EXPECT_FALSE(s.stakesInPlay);
            EXPECT_FALSE(s.handInProgress);
            EXPECT_EQ(s.awaiting, Awaiting::NextDeal);
            EXPECT_EQ(s.due, TableMove::None);
            // The next hand starts as any other.
            ASSERT_TRUE(engine.Deal());
            engine.PlayOn();
            EXPECT_EQ(engine.state().handNumber, before.handNumber + 2);
            EXPECT_TRUE(engine.state().awaiting == Awaiting::Bet ||
                        engine.state().awaiting == Awaiting::NextDeal);
        }
    }
}

// A saved session goes on with its money, statistics and dealer: the next seat deals.
TEST(RulesEngineSteps, AResumedSessionDealsFromTheSeatAfterItsDealer) {
    RulesEngine engine(4, "Ann");
    RecordingSink sink;
    engine.SetHistory(&sink);
    engine.NewSession();
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::Bet);
    engine.ResumeSession({{150, 210, 190, 250}, {-50, 10, -10, 50}, 1, 17, true});
    const TableState& s = engine.state();
    EXPECT_EQ(s.cash, (std::array<Integer, 4>{149, 209, 189, 249}));  // the antes are in
    EXPECT_EQ(s.totals, (std::array<Total, 4>{-51, 9, -11, 49}));
    EXPECT_EQ(s.handNumber, 18);
    engine.PlayOn();
    EXPECT_EQ(engine.state().dealer, 2);
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"started Ann", "hand 1", "resumed Ann after 17"}));
}

// Who takes the pot and how much: odd dollars go one each to the tied seats in seat order.
TEST(TableRules, PotShares) {
    struct Case {
        int pot;
        std::array<Integer, 4> rank;
        std::array<bool, 4> folded;
        std::array<Integer, 4> shares;
    };
    const Case cases[] = {
        {24, {5, 9, 7, 1}, {false, false, false, false}, {0, 24, 0, 0}},
        {24, {5, 9, 7, 1}, {false, true, false, false}, {0, 0, 24, 0}},  // the best hand folded
        {25, {9, 3, 9, 1}, {false, false, false, false}, {13, 0, 12, 0}},
        {10, {2, 8, 8, 8}, {false, false, false, false}, {0, 4, 3, 3}},
        {11, {6, 6, 6, 6}, {false, false, false, false}, {3, 3, 3, 2}},
        {8, {0, 0, 0, 4}, {true, true, true, false}, {0, 0, 0, 8}},  // won by default
    };
    for (const Case& c : cases) {
        std::array<int, 4> winners{};
        const int count = Winners(c.rank, c.folded, winners);
        EXPECT_EQ(PotShares(c.pot, winners, count), c.shares) << "pot " << c.pot;
    }
}

// The draw goes clockwise from the seat left of the dealer, or from the next seat still in when
// that one has folded; the seat it starts from leads the second round.
TEST(RulesEngineDraw, ClockwiseFromTheSeatLeftOfTheDealer) {
    struct Case {
        int dealer;
        bool playerFolds;
        std::vector<int> order;
    };
    const Case cases[] = {
        {3, false, {0, 1, 2, 3}}, {0, false, {1, 2, 3, 0}}, {1, false, {2, 3, 0, 1}},
        {2, false, {3, 0, 1, 2}}, {3, true, {1, 2, 3}},     {0, true, {1, 2, 3}},
        {1, true, {2, 3, 1}},     {2, true, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dealer " + std::to_string(c.dealer) + (c.playerFolds ? ", player out" : ""));
        RulesEngine engine(9);
        EventLog log;
        engine.SetEvents(&log);
        // Three of a kind each: the computer seats never fold before the draw.
        engine.ArrangeNextPack(
            Pack({"2S 7D 9C JH KD", "QS QD QC 5S 9D", "KS KH KC 4S 8D", "JS JD JC 3S 7H"}));
        engine.ResumeSession(
            {{200, 200, 200, 200}, {}, static_cast<Integer>((c.dealer + 3) % 4), 0, true});
        engine.PlayOn();
        ASSERT_EQ(engine.state().dealer, c.dealer);
        while (engine.state().firstRound && engine.state().awaiting == Awaiting::Bet) {
            const TableState& s = engine.state();
            ASSERT_TRUE(engine.Act(c.playerFolds     ? Move::Fold
                                   : s.RoundOpened() ? Move::Call
                                                     : Move::Open));
            engine.PlayOn();
        }
        if (engine.state().awaiting == Awaiting::Exchange) {
            ASSERT_TRUE(engine.Exchange({}));
            engine.PlayOn();
        }
        std::vector<int> order;
        int leader = -1;
        for (const TableEvent& event : log.events) {
            if (event.kind == TableEventKind::DrawStarted) leader = event.seat;
            if (event.IsExchange()) order.push_back(event.seat);
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(leader, c.order[0]);
        EXPECT_TRUE(engine.state().leadsSecondRound[c.order[0]]);
    }
}

// A seat left without money ends the session with the hand: nobody deals again until a new
// session starts.
TEST(RulesEngineSession, EndsWhenASeatHasNoMoneyLeft) {
    for (const bool hectorWins : {false, true}) {
        SCOPED_TRACE(hectorWins ? "Hector wins" : "Hector loses");
        RulesEngine engine(2);
        RecordingSink sink;
        engine.SetHistory(&sink);
        // Hector's last dollar goes in as his ante (a seat bets on, below zero if it must).
        engine.ArrangeNextPack(hectorWins ? Pack({"2S 7D 9C JH KD", "AS AD AC AH 5S", "", ""})
                                          : Pack({"AS AD AC AH 5S", "2S 7D 9C JH KD", "", ""}));
        engine.ResumeSession({{200, 1, 200, 200}, {}, 2, 5, true});
        engine.PlayOn();
        for (int moves = 0; moves < 100 && MakeAwaitedMove(engine); ++moves) {
        }
        const TableState& s = engine.state();
        if (hectorWins) {
            EXPECT_GT(s.cash[1], 0);
            EXPECT_NE(sink.calls.back(), "ended");
            EXPECT_EQ(s.awaiting, Awaiting::NextDeal);
            EXPECT_TRUE(s.sessionActive);
        } else {
            EXPECT_LE(s.cash[1], 0);
            EXPECT_EQ(s.awaiting, Awaiting::NewSession);
            EXPECT_FALSE(s.sessionActive);
            ASSERT_FALSE(sink.calls.empty());
            EXPECT_EQ(sink.calls.back(), "ended");
        }
    }
}

// The statistics never wrap or stop at a limit, so they keep summing to what they summed to:
// past the old 16-bit edge they go on; close to their own limit they start again from zero
// before the deal, as Delete Statistics does, and the history is told.
TEST(RulesEngineTotals, KeepTheirSumAtEveryLimit) {
    const struct {
        const char* label;
        std::array<Total, 4> totals;
        bool restarted;
    } cases[] = {
        {"the 16-bit edge", {-32766, 10922, 10922, 10922}, false},
        {"both 16-bit edges", {32766, 32766, -32766, -32766}, false},
        {"near the 32-bit limit", {-kTotalLimit + 500, kTotalLimit - 500, 0, 0}, true},
        {"at the 32-bit limit", {kTotalLimit, -kTotalLimit, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        bool crossed = false;
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            RulesEngine engine(seed);
            RecordingSink sink;
            engine.SetHistory(&sink);
            engine.ResumeSession({{200, 200, 200, 200}, c.totals, 2, 5, true});
            const long long sum = 0LL + c.totals[0] + c.totals[1] + c.totals[2] + c.totals[3];
            const long long expected = c.restarted ? 0 : sum;
            EXPECT_EQ(std::count(sink.calls.begin(), sink.calls.end(), "deleted"),
                      c.restarted ? 1 : 0);
            for (int hand = 0; hand < 30 && engine.state().sessionActive; ++hand) {
                if (hand > 0) {
                    ASSERT_TRUE(engine.Deal());
                }
                for (int moves = 0; moves < 200 && MakeAwaitedMove(engine, hand % 3 == 2);
                     ++moves) {
                }
                const TableState& s = engine.state();
                ASSERT_FALSE(s.stakesInPlay);
                long long total = 0;
                for (int seat = 0; seat < 4; ++seat) {
                    total += s.totals[seat];
                    EXPECT_LT(s.totals[seat], kTotalLimit);
                    EXPECT_GT(s.totals[seat], -kTotalLimit);
                }
                EXPECT_EQ(total, expected) << "hand " << hand << ", seed " << seed;
            }
            for (const Total total : engine.state().totals)
                crossed |= total < -32768 || total > 32767;
        }
        // The case's premise: some total went past where a 16-bit one would have stopped.
        if (!c.restarted) {
            EXPECT_TRUE(crossed);
        }
    }
}

// The raise cap: one bet and three raises a round, then a raise is no longer offered.
TEST(RulesEngineCap, NoFifthBetInARound) {
    // Every computer seat raises in the first round with three of a kind while the pot is
    // small; the player raises too until the cap.
    RulesEngine engine(1);
    engine.ArrangeNextPack(Pack({"", "QS QD QC 5S 9D", "KS KD KC 4S 8D", "JS JD JC 3S 7D"}));
    engine.NewSession();
    engine.PlayOn();
    ASSERT_EQ(engine.state().awaiting, Awaiting::Bet);
    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    int raises = 0;
    while (engine.state().awaiting == Awaiting::Bet && engine.state().firstRound) {
        if (engine.state().RaiseAllowed()) {
            ASSERT_TRUE(engine.Act(Move::Raise));
            engine.PlayOn();
            ++raises;
        } else {
            EXPECT_FALSE(engine.Act(Move::Raise));
            ASSERT_TRUE(engine.Act(Move::Call));
            engine.PlayOn();
        }
        ASSERT_LT(raises, 5);
    }
    EXPECT_LE(engine.state().betsThisRound, kStakes.raiseCap);
    EXPECT_EQ(engine.state().awaiting, Awaiting::Exchange);
}

// What the engine offers the player is exactly what its moves accept, at every point of many
// hands: each betting action with the money it moves, the exchange with its largest number of
// cards, the next deal and the deletion of the statistics. The player's choices come from a
// fixed generator, so every kind of decision is met.
TEST(RulesEngineOffer, IsExactlyWhatTheMovesAccept) {
    const std::array<Move, 5> kActions = {Move::Open, Move::Check, Move::Call, Move::Raise,
                                          Move::Fold};
    RulesEngine engine(11);
    Random choices(5);
    std::array<int, 5> taken{};  // how often each action was offered and taken
    int exchanges = 0;
    int deals = 0;
    engine.NewSession();
    for (int step = 0; step < 20000; ++step) {
        const TableState& s = engine.state();
        const PlayerOffer offer = engine.Offer();
        SCOPED_TRACE(step);

        EXPECT_EQ(offer.deal, s.awaiting == Awaiting::NextDeal);
        EXPECT_EQ(offer.exchange, s.awaiting == Awaiting::Exchange);
        EXPECT_EQ(offer.cardsToExchange, offer.exchange ? 3 : 0);
        {
            RulesEngine copy = engine;
            EXPECT_EQ(copy.DeleteStatistics(), offer.deleteStatistics);
        }
        for (const Move action : kActions) {
            RulesEngine copy = engine;
            const BetOffer* offered = offer.bets.Find(action);
            ASSERT_EQ(copy.Act(action), offered != nullptr) << WordOf(action);
            if (!offered) {
                EXPECT_EQ(copy.state().stake, s.stake);
                continue;
            }
            EXPECT_EQ(copy.state().stake[kPlayer] - s.stake[kPlayer], offered->amount)
                << WordOf(action);
        }
        if (s.awaiting == Awaiting::Exchange) {
            for (int count = 0; count <= 5; ++count) {
                RulesEngine copy = engine;
                std::array<bool, 5> marks{};
                for (int p = 0; p < count; ++p) marks[p] = true;
                EXPECT_EQ(copy.Exchange(marks), count <= offer.cardsToExchange) << count;
            }
        } else {
            RulesEngine copy = engine;
            EXPECT_FALSE(copy.Exchange({}));
        }

        switch (s.awaiting) {
            case Awaiting::Table:
                ASSERT_TRUE(engine.Advance());
                break;
            case Awaiting::Bet: {
                const BetOffer& chosen =
                    offer.bets.offers[choices.Below(static_cast<std::uint32_t>(offer.bets.count))];
                ++taken[static_cast<std::size_t>(chosen.action)];
                ASSERT_TRUE(engine.Act(chosen.action));
                break;
            }
            case Awaiting::Exchange: {
                std::array<bool, 5> marks{};
                for (int p = 0; p < 3; ++p) marks[choices.Below(5)] = true;
                ++exchanges;
                ASSERT_TRUE(engine.Exchange(marks));
                break;
            }
            case Awaiting::NextDeal:
                ++deals;
                ASSERT_TRUE(engine.Deal());
                break;
            case Awaiting::NewSession:
                engine.NewSession();
                break;
        }
    }
    for (int count : taken) EXPECT_GT(count, 0);
    EXPECT_GT(exchanges, 0);
    EXPECT_GT(deals, 0);
}

// A session taken from the file waits for the player to resume it or start another: the deal
// is not offered until then.
TEST(RulesEngineOffer, NoDealBeforeARestoredSessionIsResumed) {
    RulesEngine engine(3);
    SavedTable saved;
    saved.cash = {150, 210, 220, 220};
    saved.dealer = 1;
    saved.handNumber = 9;
    saved.sessionActive = true;
    engine.Restore(saved);
    EXPECT_FALSE(engine.Offer().deal);
    EXPECT_TRUE(engine.Offer().deleteStatistics);
    engine.ResumeSession(saved);
    engine.PlayOn();
    EXPECT_FALSE(engine.Offer().deal);  // the resumed session's hand is under way
    EXPECT_FALSE(engine.Offer().deleteStatistics);
    EXPECT_EQ(engine.state().handNumber, 10);
}

}  // namespace
}  // namespace zandrel::test
