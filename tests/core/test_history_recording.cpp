// What the hand history hears from the game: every hand that ends, played out, won by default,
// shared or abandoned, with its cards, actions and money, and the sessions around the hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "RecordingSink.h"
#include "RulesAccess.h"
#include "TableFixture.h"
#include "session/SessionFile.h"

namespace zandrel::test {
namespace {

std::array<int, 5> Slice(const std::vector<int>& pack, int seat) {
    std::array<int, 5> five{};
    std::copy_n(pack.begin() + 5 * seat, 5, five.begin());
    return five;
}

// Every seat's cash after the hand is what it had before, less its stake, plus its payout; the
// stakes make the pot and the payouts share it out.
void ExpectMoneyAddsUp(const HandRecord& hand, const std::array<Integer, 4>& cashBefore) {
    int stakes = 0;
    int payouts = 0;
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const SeatRecord& s = hand.seats[seat];
        EXPECT_EQ(s.cashAfter, cashBefore[seat] - s.stake + s.payout);
        int putIn = 0;
        for (const HandAction& a : hand.actions)
            if (a.seat == seat && a.move != Move::Exchange) putIn += a.amount;
        EXPECT_EQ(s.stake, putIn);
        stakes += s.stake;
        payouts += s.payout;
    }
    EXPECT_EQ(hand.pot, stakes);
    EXPECT_EQ(payouts, stakes);
}

// Ann's saved session is running; hand 1 of a new session is folded by the player, then hand 2
// (dealt by the player) is arranged: Hector opens with a straight and wins against the player.
class HistoryTest : public TableTest {
  protected:
    void SetUp() override {
        platform.file = EncodeSession(SavedSession());
        TableTest::SetUp();
        game.SetHistory(&sink);
        NewSession();
        game.Do(Command::Fold);
        ASSERT_TRUE(D().newDealButton.visible);
        cashBefore = T().cash;
    }

    static std::vector<int> Hand2Pack() {
        return Pack({"2C 4D 6S 8H TC", "9S TD JC QH KS", "3D 5S 7H 9C JD", "KD 3S 5H 7C 9D"},
                    "2S 4H 6D AH JS QD");
    }

    RecordingSink sink;
    std::array<Integer, 4> cashBefore{};
};

TEST_F(HistoryTest, APlayedHandIsHandedOverWhole) {
    const std::vector<int> pack = Hand2Pack();
    game.ArrangeNextDeck(pack);
    game.Do(Command::Deal);
    ASSERT_TRUE(CallDown());

    EXPECT_EQ(sink.calls, (std::vector<std::string>{"started Ann", "hand 1", "hand 2"}));
    ASSERT_EQ(sink.hands.size(), 2u);
    const HandRecord& hand = sink.hands[1];
    EXPECT_EQ(hand.handNumber, 2);
    EXPECT_EQ(hand.dealer, 0);
    EXPECT_EQ(hand.playerName, "Ann");
    EXPECT_EQ(hand.outcome, HandOutcome::Showdown);

    // The antes first, then the first round, the exchange (round 0) and the second round.
    ASSERT_GE(hand.actions.size(), 4u);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(hand.actions[seat], (HandAction{seat, kAnte, 1, 0}));
    int phase = 1;
    for (std::size_t i = 4; i < hand.actions.size(); ++i) {
        const HandAction& a = hand.actions[i];
        if (a.move == Move::Exchange) {
            phase = 2;
            EXPECT_EQ(a.round, 0);
        } else {
            EXPECT_EQ(a.round, phase) << "action " << i;
        }
    }
    EXPECT_EQ(hand.actions[4], (HandAction{1, Move::Open, 2, 1}));

    const std::array<int, 4> exchanged = {0, 0, 3, 3};
    const std::array<bool, 4> folded = {false, false, true, true};
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const SeatRecord& s = hand.seats[seat];
        EXPECT_EQ(s.dealt, Slice(pack, seat));
        const std::vector<int> held = HandOf(seat);
        EXPECT_EQ(std::vector<int>(s.held.begin(), s.held.end()), held);
        EXPECT_EQ(s.exchanged, exchanged[seat]);
        EXPECT_EQ(s.folded, folded[seat]);
        EXPECT_EQ(s.cashAfter, T().cash[seat]);
        EXPECT_EQ(s.totalAfter, T().totals[seat]);
        if (s.folded) {
            EXPECT_EQ(s.rank, 0);
            EXPECT_EQ(s.description, "");
        }
    }
    EXPECT_EQ(hand.seats[1].description, "A Staight High Card Value King");
    EXPECT_GT(hand.seats[1].rank, hand.seats[0].rank);
    EXPECT_EQ(hand.seats[1].payout, hand.pot);
    ExpectMoneyAddsUp(hand, cashBefore);
}

// A hand abandoned by Play New Session at different points: recorded as abandoned with every
// stake given back, and the new session starts after it.
class AbandonedHand : public HistoryTest, public ::testing::WithParamInterface<int> {};

TEST_P(AbandonedHand, GivesTheStakesBack) {
    const int pauseIndex = GetParam();
    const std::vector<int> pack = Hand2Pack();
    game.ArrangeNextDeck(pack);
    bool fired = false;
    bool dealt = false;
    platform.AtPause(pauseIndex, [&] {
        fired = true;
        // The cards are dealt once the deal is no longer the table's move to come.
        dealt = T().handInProgress && T().firstRound &&
                !(T().awaiting == Awaiting::Table && T().due == TableMove::Deal);
        dealt = dealt && std::equal(T().cards[0].begin(), T().cards[0].end(), pack.begin());
        game.Do(Command::NewSession);
    });
    game.Do(Command::Deal);
    for (int step = 0; step < 10 && !fired; ++step) {
        if (D().actionButtons.visible) {
            game.Do(D().callButton.visible ? Command::Call : Command::Check);
        } else if (game.ExchangeOffered()) {
            game.Do(Command::Exchange);
        }
    }
    ASSERT_TRUE(fired);

    ASSERT_GE(sink.calls.size(), 4u);
    EXPECT_EQ(sink.calls[2], "hand 2");
    EXPECT_EQ(sink.calls[3], "started Ann");
    const HandRecord& hand = sink.hands.at(1);
    EXPECT_EQ(hand.outcome, HandOutcome::Abandoned);
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(hand.seats[seat].payout, hand.seats[seat].stake);
        EXPECT_EQ(hand.seats[seat].cashAfter, cashBefore[seat]);
        EXPECT_EQ(hand.seats[seat].rank, 0);
        if (dealt) {
            EXPECT_EQ(hand.seats[seat].dealt, Slice(pack, seat));
        }
    }
    ExpectMoneyAddsUp(hand, cashBefore);
}

// From the shuffle (before any card is dealt) to the second betting round.
INSTANTIATE_TEST_SUITE_P(AtPause, AbandonedHand, ::testing::Values(1, 12, 40, 60, 75));

TEST_F(HistoryTest, AHandAbandonedBeforeTheDealHasNoCards) {
    platform.AtPause(1, [&] { game.Do(Command::NewSession); });
    game.Do(Command::Deal);
    const HandRecord& hand = sink.hands.at(1);
    EXPECT_EQ(hand.outcome, HandOutcome::Abandoned);
    for (const SeatRecord& s : hand.seats)
        EXPECT_EQ(s.dealt, (std::array<int, 5>{-1, -1, -1, -1, -1}));
}

// The showdown's settlements, held directly with some seats in: the outcome and who takes what
// of the antes' $4 pot.
struct Settlement {
    const char* name;
    std::array<std::string_view, 4> hands;
    std::set<int> in;
    HandOutcome outcome;
    std::array<int, 4> payouts;
};

class SettlementTest : public TableTest, public ::testing::WithParamInterface<Settlement> {};

TEST_P(SettlementTest, RecordsWhoTookThePot) {
    const Settlement& c = GetParam();
    RecordingSink sink;
    game.SetHistory(&sink);
    NewSession(Pack(c.hands));
    const std::array<Integer, 4> cashBefore = {200, 200, 200, 200};
    for (int seat = 0; seat < 4; ++seat) T().folded[seat] = c.in.count(seat) == 0;
    ArrangeRules(game).awaiting = Awaiting::Table;  // the showdown is due
    ArrangeRules(game).due = TableMove::Showdown;
    game.Run(HandPlayOf(game).PlayTableMove());

    ASSERT_EQ(sink.hands.size(), 1u);
    const HandRecord& hand = sink.hands[0];
    EXPECT_EQ(hand.outcome, c.outcome);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(hand.seats[seat].payout, c.payouts[seat]) << seat;
    ExpectMoneyAddsUp(hand, cashBefore);
}

const char* const kLow = "2H 3C 4S 6H 7D";
INSTANTIATE_TEST_SUITE_P(
    Showdowns, SettlementTest,
    ::testing::Values(Settlement{"SingleWinner",
                                 {"KS KD 5C 5D 9H", kLow, "", ""},
                                 {0, 1, 2, 3},
                                 HandOutcome::Showdown,
                                 {4, 0, 0, 0}},
                      Settlement{"ByDefault",
                                 {kLow, "", "QS QD 5C 8H 9S", ""},
                                 {2},
                                 HandOutcome::ByDefault,
                                 {0, 0, 4, 0}},
                      Settlement{"SplitPot",
                                 {"AS KD 9C 5D 3H", "AD KS 9H 5C 3S", kLow, ""},
                                 {0, 1, 2},
                                 HandOutcome::Showdown,
                                 {2, 2, 0, 0}},
                      Settlement{"ThreeWayTie",
                                 {kLow, "AS KD 9C 5D 3H", "AD KS 9H 5C 3S", "AC KH 9D 5S 3D"},
                                 {1, 2, 3},
                                 HandOutcome::Showdown,
                                 {0, 2, 1, 1}}),
    [](const ::testing::TestParamInfo<Settlement>& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, TheSessionCommandsReachTheHistory) {
    platform.answers = {0};  // "Erase Statistics?"
    game.Do(Command::DeleteStatistics);
    platform.file = EncodeSession(SavedSession());
    game.Do(Command::LoadSession);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"started Ann", "hand 1", "deleted",
                                                    "resumed Ann after 17"}));
}

TEST_F(HistoryTest, ASessionThatEndsIsToldAfterItsLastHand) {
    game.ArrangeNextDeck(Hand2Pack());
    T().cash[3] = 1;  // Kurt's ante is his last dollar; he calls on credit, folds and is out
    cashBefore = T().cash;
    game.Do(Command::Deal);
    ASSERT_TRUE(CallDown());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"started Ann", "hand 1", "hand 2", "ended"}));
    EXPECT_EQ(sink.hands[1].seats[3].cashAfter, T().cash[3]);
    EXPECT_LE(T().cash[3], 0);
    ExpectMoneyAddsUp(sink.hands[1], cashBefore);
}

TEST_F(HistoryTest, TheHistorysNoticeIsShownOnceAfterAHand) {
    platform.historyNotice = "The hand history could not be kept.";
    platform.messages.clear();
    game.ArrangeNextDeck(Hand2Pack());
    game.Do(Command::Deal);
    ASSERT_TRUE(CallDown());
    game.Do(Command::Deal);
    ASSERT_TRUE(CallDown());
    int shown = 0;
    for (const Message& m : platform.messages) {
        if (m.title != " About your History") continue;
        ++shown;
        EXPECT_EQ(m.text, "The hand history could not be kept.");
        EXPECT_EQ(m.button1, "O.K");
    }
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace zandrel::test
