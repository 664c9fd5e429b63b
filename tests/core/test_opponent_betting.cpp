// How Hector, Nils and Kurt bet: one table of situations, decided by the rule alone and shown
// at the table the same way for all three seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "TableFixture.h"
#include "engine/SeatRules.h"
#include "evaluation/Evaluation.h"

namespace zandrel::test {
namespace {

const std::string kOpen2 = "Betting Opened with $ 2";
const std::string kOpen4 = "Betting Opened with $ 4";
const std::string kRaise = "Raised.";
const std::string kCall = "Called.";
const std::string kFold = "Folded.";

const char* const kRoyal = "TS JS QS KS AS";
const char* const kStraightFlush = "5H 6H 7H 8H 9H";
const char* const kFour = "9S 9D 9C 9H KD";
const char* const kFullHouse = "KS KD KC 5S 5D";
const char* const kFlush = "2D 5D 8D JD KD";
const char* const kStraight = "8S 9D TC JH QS";
const char* const kThree = "QS QD QC 5S 9D";
const char* const kTwoPairs = "KS KD 5C 5H 9S";
const char* const kNothing = "";  // no pair, flush or straight

struct Situation {
    const char* name;
    int round;
    bool opened;
    const char* cards;
    int pot;
    std::string action;
    bool dealtTo = false;        // the seat sits left of the dealer
    bool someoneFolded = false;  // the player has folded this hand
    bool atCap = false;          // a bet and three raises made this round
};

const Situation kSituations[] = {
    // First round, unopened: always open.
    {"R1NothingOpens", 1, false, kNothing, 4, kOpen2},
    {"R1LeftOfDealerOpens", 1, false, kNothing, 4, kOpen2, true},
    // First round, opened: never fold.
    {"R1RoyalFlushRaises", 1, true, kRoyal, 200, kRaise},
    {"R1StraightFlushRaises", 1, true, kStraightFlush, 200, kRaise},
    {"R1FourRaises", 1, true, kFour, 500, kRaise},
    {"R1FullHouseRaisesAt94", 1, true, kFullHouse, 94, kRaise},
    {"R1FullHouseCallsAt96", 1, true, kFullHouse, 96, kCall},
    {"R1FlushRaisesAnyPot", 1, true, kFlush, 300, kRaise},
    {"R1StraightRaisesAt65", 1, true, kStraight, 65, kRaise},
    {"R1StraightCallsAt66", 1, true, kStraight, 66, kCall},
    {"R1ThreeRaisesAt50", 1, true, kThree, 50, kRaise},
    {"R1ThreeCallsAt52", 1, true, kThree, 52, kCall},
    {"R1TwoPairsRaisesAt40", 1, true, kTwoPairs, 40, kRaise},
    {"R1TwoPairsCallsAt42", 1, true, kTwoPairs, 42, kCall},
    {"R1EightsRaiseAt30", 1, true, "8S 8D KC 4H 2S", 30, kRaise},
    {"R1EightsCallAt32", 1, true, "8S 8D KC 4H 2S", 32, kCall},
    {"R1SevensRaiseAt30", 1, true, "7S 7D KC 4H 2S", 30, kRaise},
    {"R1KingsRaiseAt30", 1, true, "KS KD 7C 4H 2S", 30, kRaise},
    {"R1SixesCall", 1, true, "6S 6D KC 4H 2S", 4, kCall},
    {"R1AcesCall", 1, true, "AS AD 7C 4H 2S", 4, kCall},
    {"R1NothingCalls", 1, true, kNothing, 200, kCall},
    {"R1FlushCallsAtTheCap", 1, true, kFlush, 30, kCall, false, false, true},
    // Second round, unopened.
    {"R2LeftOfDealerNothingFolds", 2, false, kNothing, 12, kFold, true},
    {"R2LeftOfDealerPairOpens", 2, false, "2S 2D 7C 9H KS", 12, kOpen4, true},
    {"R2LeftOfDealerNothingFoldsEvenAfterAFold", 2, false, kNothing, 12, kFold, true, true},
    {"R2AfterAFoldNothingOpens", 2, false, kNothing, 12, kOpen4, false, true},
    {"R2NobodyFoldedNothingFolds", 2, false, kNothing, 12, kFold},
    {"R2NobodyFoldedPairOpens", 2, false, "2S 2D 7C 9H KS", 12, kOpen4},
    // Second round, opened.
    {"R2RoyalFlushRaisesAt200", 2, true, kRoyal, 200, kRaise},
    {"R2RoyalFlushCallsAt201", 2, true, kRoyal, 201, kCall},
    {"R2StraightFlushRaisesAt200", 2, true, kStraightFlush, 200, kRaise},
    {"R2FourCallsAt201", 2, true, kFour, 201, kCall},
    {"R2FullHouseRaisesAt200", 2, true, kFullHouse, 200, kRaise},
    {"R2FullHouseCallsAt201", 2, true, kFullHouse, 201, kCall},
    {"R2FlushRaisesAt175", 2, true, kFlush, 175, kRaise},
    {"R2FlushCallsAt176", 2, true, kFlush, 176, kCall},
    {"R2StraightRaisesAt175", 2, true, kStraight, 175, kRaise},
    {"R2StraightCallsAt176", 2, true, kStraight, 176, kCall},
    {"R2ThreeRaisesAt150", 2, true, kThree, 150, kRaise},
    {"R2ThreeCallsAt151", 2, true, kThree, 151, kCall},
    {"R2TwoPairsRaisesAt125", 2, true, kTwoPairs, 125, kRaise},
    {"R2TwoPairsCallsAt126", 2, true, kTwoPairs, 126, kCall},
    {"R2PairCallsAt50", 2, true, "8S 8D KC 4H 2S", 50, kCall},
    {"R2PairFoldsAt52", 2, true, "8S 8D KC 4H 2S", 52, kFold},
    {"R2AcesFoldAt52", 2, true, "AS AD 7C 4H 2S", 52, kFold},
    {"R2NothingFolds", 2, true, kNothing, 10, kFold},
    {"R2FullHouseCallsAtTheCap", 2, true, kFullHouse, 100, kCall, false, false, true},
};

void PrintTo(const Situation& c, std::ostream* out) {
    *out << c.name;
}

// The table at the seat's first wait, which every action reaches right after choosing: the
// action's caption and the count of bets and raises.
struct Chosen {
    std::string action;
    int betsThisRound = 0;
};

// The rule alone: the move from the hand's facts and what the seat knows of the betting.
class SeatRule : public ::testing::TestWithParam<Situation> {};

Move ActionShown(const std::string& caption) {
    if (caption == kOpen2 || caption == kOpen4) return Move::Open;
    if (caption == kRaise) return Move::Raise;
    if (caption == kCall) return Move::Call;
    return Move::Fold;
}

TEST_P(SeatRule, DecidesFromTheHandAndTheBetting) {
    const Situation& c = GetParam();
    const std::vector<int> ids = Cards(*c.cards ? c.cards : "2C 5D 9H JS KD");
    CardIds cards{};
    std::copy(ids.begin(), ids.end(), cards.begin());
    std::array<bool, 4> folded{};
    folded[0] = c.someoneFolded;
    const int bets = c.opened ? (c.atCap ? kStakes.raiseCap : 1) : 0;
    const BettingSituation situation =
        BettingSituation::Of(c.round == 1, c.opened, c.dealtTo, folded, c.pot, bets);
    EXPECT_EQ(BettingMove(FactsForRules(cards), situation), ActionShown(c.action));
}

INSTANTIATE_TEST_SUITE_P(Table, SeatRule, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             return std::string(info.param.name);
                         });

// The same situations at the table: each seat's move shown by its caption.
class OpponentBetting : public TableTest,
                        public ::testing::WithParamInterface<std::tuple<Situation, int>> {
  protected:
    // Deals the cards (the player acts first, so nothing else has happened) and sets the
    // betting situation around the seat.
    void Arrange(const Situation& c, int seat) {
        std::array<std::string_view, 4> hands = {"", "", "", ""};
        hands[seat] = c.cards;
        NewSession(Pack(hands));
        TableState& s = T();
        s.firstRound = c.round == 1;
        s.roundOpened = {c.round == 1 && c.opened, c.round == 2 && c.opened};
        s.pot = static_cast<Integer>(c.pot);
        s.firstToAct.fill(false);
        s.firstToAct[c.dealtTo ? seat : 0] = true;
        s.folded.fill(false);
        if (c.someoneFolded) s.folded[0] = true;
        s.betsThisRound = c.opened ? (c.atCap ? kStakes.raiseCap : 1) : 0;
        s.currentBet = static_cast<Integer>(c.opened ? 3 : 0);
        // The seat's turn is the table's move due.
        s.awaiting = Awaiting::Table;
        s.due = TableMove::Bet;
        s.dueSeat = seat;
        D().move[seat].caption.clear();
    }
};

TEST_P(OpponentBetting, ActsByTheRules) {
    const auto& [c, seat] = GetParam();
    Arrange(c, seat);
    std::optional<Chosen> chosen;
    platform.When([&](const Moment&) { return !chosen; },
                  [&] {
                      chosen = Chosen{D().move[seat].caption, T().betsThisRound};
                  });
    game.Run(HandPlayOf(game).PlayTableMove());
    ASSERT_TRUE(chosen) << "the seat never waited";
    EXPECT_EQ(chosen->action, c.action);
    if (c.action == kRaise) {
        EXPECT_EQ(chosen->betsThisRound, 2);  // the bet and this raise
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OpponentBetting,
                         ::testing::Combine(::testing::ValuesIn(kSituations),
                                            ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<OpponentBetting::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_Seat" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace zandrel::test
