// A recorded hand in words: the betting, the exchange and every way a hand can end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/HandLog.h"

namespace zandrel {
namespace {

using Lines = std::vector<std::string>;

// Checks how a recorded hand is told in words. Most cases build a HandRecord whose first four
// actions are one-dollar antes, then add the betting and exchange moves, the fold flags, and the
// shown descriptions and payouts. Each record is passed to HandLogLines, and the exact lines that
// come back are compared. The cases run as a parameterized suite named after each case. Seat 0 is
// called by the record's player name, or "You" when that name is empty; seats 1 to 3 read as
// Hector, Nils and Kurt. A last test pins the wording of money, counts and titles.
HandAction Act(int seat, std::optional<Move> move, int amount = 0, int round = 1) {
    return {seat, move, amount, round};
}

// Four seats ante $ 1; `actions` follow.
HandRecord Hand(std::vector<HandAction> actions, HandOutcome outcome = HandOutcome::Showdown) {
    HandRecord hand;
    hand.handNumber = 3;
    hand.dealer = 2;
    hand.playerName = "Anna";
    hand.outcome = outcome;
    // Antes are round 0 with kAnte as the move. Because all four amounts are equal, the log joins
    // them into the single "Every seat" line.
    for (int seat = 0; seat < 4; ++seat) hand.actions.push_back(Act(seat, kAnte, 1, 0));
    hand.actions.insert(hand.actions.end(), actions.begin(), actions.end());
    return hand;
}

void Fold(HandRecord& hand, std::initializer_list<int> seats) {
    for (int seat : seats) hand.seats[seat].folded = true;
}

void Show(HandRecord& hand, int seat, const char* words, int payout = 0) {
    hand.seats[seat].description = words;
    hand.seats[seat].payout = payout;
}

struct Case {
    const char* name;
    HandRecord hand;
    Lines expected;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    {
        // Betting in both rounds, the exchange and a showdown of two seats.
        HandRecord hand = Hand(
            {Act(3, Move::Check), Act(0, Move::Open, 2), Act(1, Move::Fold), Act(2, Move::Call, 2),
             Act(3, Move::Raise, 4), Act(0, Move::Call, 2), Act(2, Move::Fold),
             Act(0, Move::Exchange, 3, 0), Act(3, Move::Exchange, 0, 0), Act(3, Move::Open, 4, 2),
             Act(0, Move::Raise, 8, 2), Act(3, Move::Raise, 8, 2), Act(0, Move::Call, 4, 2)});
        hand.pot = 46;
        Fold(hand, {1, 2});
        Show(hand, 0, "One Pair");
        Show(hand, 3, "Two Pairs", 46);
        // An action's amount is what the seat adds, and a raise is told as the seat's total for
        // the round. In round 2, Kurt opens with 4 and then adds 8, so the line reads "raised to $
        // 12". Anna adds 8 from nothing, so hers reads "raised to $ 8".
        cases.push_back(
            {"Showdown",
             hand,
             {"Every seat put in the ante of $ 1", "Kurt checked", "Anna opened with $ 2",
              "Hector folded", "Nils called $ 2", "Kurt raised to $ 4", "Anna called $ 2",
              "Nils folded", "Anna exchanged three cards", "Kurt stood pat", "Kurt opened with $ 4",
              "Anna raised to $ 8", "Kurt raised to $ 12", "Anna called $ 4",
              "Anna showed One Pair", "Kurt showed Two Pairs",
              "Kurt won the Pot of $ 46 with Two Pairs"}});
    }
    {
        HandRecord hand = Hand(
            {Act(3, Move::Open, 2), Act(0, Move::Fold), Act(1, Move::Fold), Act(2, Move::Fold)},
            HandOutcome::ByDefault);
        hand.pot = 6;
        Fold(hand, {0, 1, 2});
        // Only the payout is set here; no description is shown, so the winning line ends "by
        // default" instead of naming a hand.
        hand.seats[3].payout = 6;
        cases.push_back(
            {"WonByDefault",
             hand,
             {"Every seat put in the ante of $ 1", "Kurt opened with $ 2", "Anna folded",
              "Hector folded", "Nils folded", "Kurt won the Pot of $ 6 by default"}});
    }
    {
        // A shared pot; the exchange of one card and of two.
        HandRecord hand =
            Hand({Act(0, Move::Check), Act(1, Move::Check), Act(2, Move::Check),
                  Act(3, Move::Check), Act(0, Move::Exchange, 1, 0), Act(1, Move::Exchange, 2, 0),
                  Act(2, Move::Exchange, 5, 0), Act(3, Move::Exchange, 0, 0)});
        // For an exchange, the amount counts cards: 1, 2 and 5 are spelled out by CountWord, and 0
        // reads as standing pat.
        hand.pot = 4;
        Show(hand, 0, "Ace High");
        Show(hand, 1, "Pair of Nines", 2);
        Show(hand, 2, "Pair of Nines", 2);
        Show(hand, 3, "King High");
        cases.push_back(
            {"TwoShareThePot",
             hand,
             {"Every seat put in the ante of $ 1", "Anna checked", "Hector checked", "Nils checked",
              "Kurt checked", "Anna exchanged one card", "Hector exchanged two cards",
              "Nils exchanged five cards", "Kurt stood pat", "Anna showed Ace High",
              "Hector showed Pair of Nines", "Nils showed Pair of Nines", "Kurt showed King High",
              "Hector and Nils shared the Pot of $ 4 with Pair of Nines"}});
    }
    {
        HandRecord hand = Hand({});
        hand.pot = 5;
        hand.playerName.clear();  // a record without a name speaks of "You"
        // Seat 0 gets 3 and the others get 1 each, which sums to the pot of 5. The unequal shares
        // are still told as one shared pot.
        for (int seat = 0; seat < 3; ++seat) Show(hand, seat, "Flush", seat == 0 ? 3 : 1);
        Show(hand, 3, "Straight");
        cases.push_back({"ThreeShareThePot",
                         hand,
                         {"Every seat put in the ante of $ 1", "You showed Flush",
                          "Hector showed Flush", "Nils showed Flush", "Kurt showed Straight",
                          "You, Hector and Nils shared the Pot of $ 5 with Flush"}});
    }
    {
        HandRecord hand = Hand({Act(1, Move::Open, 2)}, HandOutcome::Abandoned);
        hand.pot = 6;
        // When a hand is abandoned, the payouts return each seat's stake. Hector's 3 is his ante
        // of 1 plus his open of 2, so the four payouts sum to the pot of 6.
        for (auto& seat : hand.seats) seat.payout = 1;
        hand.seats[1].payout = 3;
        cases.push_back({"Abandoned",
                         hand,
                         {"Every seat put in the ante of $ 1", "Hector opened with $ 2",
                          "The hand was abandoned; the stakes went back"}});
    }
    {
        // Antes of different sizes are told seat by seat.
        HandRecord hand;
        hand.playerName = "Anna";
        hand.outcome = HandOutcome::Abandoned;
        // Only two antes are recorded, and their amounts differ, so each one gets its own line.
        hand.actions = {Act(0, kAnte, 1, 0), Act(1, kAnte, 2, 0)};
        cases.push_back({"UnevenAntes",
                         hand,
                         {"Anna put in the ante of $ 1", "Hector put in the ante of $ 2",
                          "The hand was abandoned; the stakes went back"}});
    }
    return cases;
}

class HandLogTest : public ::testing::TestWithParam<Case> {};

TEST_P(HandLogTest, TellsTheHandLineByLine) {
    // The whole vector is compared, so both the order and the number of lines must match.
    EXPECT_EQ(HandLogLines(GetParam().hand), GetParam().expected);
}

// Each case's name becomes the test's name, so every name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Hands, HandLogTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandLogWords, MoneyCountsNamesAndTitle) {
    EXPECT_EQ(MoneyText(24), "$ 24");
    EXPECT_EQ(MoneyText(0), "$ 0");
    // For a negative amount, the minus sign comes before the dollar sign.
    EXPECT_EQ(MoneyText(-3), "-$ 3");
    EXPECT_EQ(CountWord(1), "one");
    EXPECT_EQ(CountWord(4), "four");
    // Counts past the spelled-out range come back as digits.
    EXPECT_EQ(CountWord(7), "7");
    HandRecord hand;
    hand.playerName = "Anna";
    hand.handNumber = 12;
    hand.dealer = 0;
    EXPECT_EQ(HandTitle(hand), "Hand 12, dealt by Anna");
    hand.dealer = 3;
    EXPECT_EQ(HandTitle(hand), "Hand 12, dealt by Kurt");
    EXPECT_EQ(SeatName(hand, 1), "Hector");
}

}  // namespace
}  // namespace zandrel
