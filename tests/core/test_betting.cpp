// Whose turn it is, the player's choices, the five actions with their money, the end of each
// betting round and the raise cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSink.h"
#include "RulesAccess.h"
#include "TableFixture.h"
#include "cards/Random.h"
#include "engine/PlayerView.h"

namespace zandrel::test {
namespace {

const char* const kOpeningFirst =
    "You are opening the first round. Click on red buttons to the right of your cards for the "
    "action you require.";
const char* const kOpeningSecond =
    "You are opening the second round. Click on red buttons to the right of your cards for the "
    "action you require.";
const char* const kResponse = "Betting not finished. Make your choice from red buttons.";

class Betting : public TableTest {
  protected:
    void ExpectResponsePrompt(bool raise = true) {
        EXPECT_TRUE(D().actionButtons.visible);
        EXPECT_TRUE(D().callButton.visible);
        EXPECT_EQ(D().raiseButton.visible, raise);
        EXPECT_TRUE(D().foldButton.visible);
        EXPECT_FALSE(D().openButton.visible);
        EXPECT_FALSE(D().checkButton.visible);
        EXPECT_EQ(D().move[0].caption, kResponse);
    }
    // From now on the player must never be asked anything.
    void ExpectPlayerNeverAsked() {
        platform.When([](const Moment&) { return true; },
                      [this] {
                          EXPECT_FALSE(D().actionButtons.visible);
                          EXPECT_FALSE(D().exchangeButton.visible);
                      },
                      true);
    }
    std::array<Integer, 4> Stakes() { return T().stake; }
    // What the seat paid in its last bet, open, call or raise.
    int Paid(int seat) const {
        for (auto e = events.events.rbegin(); e != events.events.rend(); ++e) {
            if (e->seat != seat) continue;
            if (e->kind == TableEventKind::Moved &&
                (e->move == Move::Open || e->move == Move::Call || e->move == Move::Raise))
                return e->amount;
        }
        return 0;
    }
    void SetUp() override {
        TableTest::SetUp();
        game.SetEvents(&events);
    }
    EventLog events;
};

TEST_F(Betting, AnOpenCostsTwoAndCallsMatchIt) {
    NewSession(Pack({"", "", "", ""}));
    platform.ClearLog();
    platform.AtPause(1, [this] {  // the stake blinks while the money moves
        EXPECT_EQ(D().move[0].caption, "Betting Opened with $ 2");
        EXPECT_EQ(Paid(0), 2);
        EXPECT_EQ(T().stake[0], 3);
        EXPECT_EQ(T().currentBet, 3);
        EXPECT_EQ(T().cash[0], 197);
        EXPECT_EQ(T().totals[0], -3);
        EXPECT_EQ(D().cash[0].caption, "Cash $ 197");
        EXPECT_EQ(D().totals[0].caption, "$ -3");
        EXPECT_EQ(D().stake[0].caption, "3");
        EXPECT_FALSE(D().stake[0].visible);
        EXPECT_FALSE(D().dealerMark[0].visible);
        EXPECT_FALSE(D().actionButtons.visible);
    });
    platform.AtPause(2, [this] {  // the coin cue of the pot
        EXPECT_EQ(T().pot, 6);
        EXPECT_EQ(D().pot.caption, "The Pot is now $ 6");
        EXPECT_TRUE(D().stake[0].visible);
        EXPECT_TRUE(D().dealerMark[0].visible);
    });
    game.Do(Command::OpenBet);
    EXPECT_EQ(platform.log[0], "pause 600");
    EXPECT_EQ(platform.log[1], "sound coin2.wav");
    for (int seat = 1; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(D().move[seat].caption, "Called.");
        EXPECT_EQ(Paid(seat), 2);
        EXPECT_EQ(T().cash[seat], 197);
        EXPECT_EQ(T().totals[seat], -3);
    }
    // All stakes at $3 complete the round; the player, left of the dealer, leads the draw.
    EXPECT_EQ(Stakes(), (std::array<Integer, 4>{3, 3, 3, 3}));
    EXPECT_EQ(T().pot, 12);
    EXPECT_FALSE(T().firstRound);
    EXPECT_TRUE(T().leadsSecondRound[0]);
    EXPECT_TRUE(game.ExchangeOffered());
}

TEST_F(Betting, ThePlayerRaisesAfterAnOpenAndTwoCalls) {
    DealBy(0, Pack({"", "", "", ""}));
    EXPECT_EQ(D().move[1].caption, "Betting Opened with $ 2");
    EXPECT_EQ(D().move[2].caption, "Called.");
    EXPECT_EQ(D().move[3].caption, "Called.");
    ExpectResponsePrompt();
    // The round ends only when the last seat has matched the raise.
    platform.When([](const Moment&) { return true; },
                  [this] {
                      if (!T().firstRound) {
                          EXPECT_EQ(Stakes(), (std::array<Integer, 4>{5, 5, 5, 5}));
                      }
                  },
                  true);
    game.Do(Command::Raise);
    EXPECT_EQ(Paid(0), 4);
    EXPECT_EQ(D().cash[0].caption, "Cash $ 195");
    EXPECT_EQ(D().totals[0].caption, "$ -5");
    EXPECT_EQ(D().totals[0].foreColor, kRed);
    for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(Paid(seat), 2);
    EXPECT_EQ(Stakes(), (std::array<Integer, 4>{5, 5, 5, 5}));
    EXPECT_EQ(T().pot, 20);
    // Hector, left of the dealer, led the draw; the player's exchange is now on offer.
    EXPECT_TRUE(T().leadsSecondRound[1]);
    EXPECT_TRUE(game.ExchangeOffered());
}

TEST_F(Betting, TheFirstComputerSeatAfterTheDealerOpens) {
    for (int dealer : {0, 1, 2}) {
        SCOPED_TRACE(dealer);
        ScriptedPlatform p;
        Game g(p, 3);
        g.Start();
        ArrangeRules(g).dealer = static_cast<Integer>((dealer + 3) % 4);
        ArrangeRules(g).awaiting = Awaiting::NextDeal;
        g.Do(Command::Deal);
        const int opener = dealer + 1;
        EXPECT_EQ(g.display().move[opener].caption, "Betting Opened with $ 2");
        for (int seat = opener + 1; seat < 4; ++seat)
            EXPECT_EQ(ArrangeRules(g).stake[seat] >= 3, true) << seat;  // called or raised
        EXPECT_TRUE(g.display().callButton.visible);
        EXPECT_FALSE(g.display().openButton.visible);
        EXPECT_EQ(g.display().move[0].caption, kResponse);
    }
}

TEST_F(Betting, ACheckMovesNoMoneyAndHectorOpens) {
    NewSession(Pack({"", "", "", ""}));
    ExpectOpeningPrompt(kOpeningFirst);
    platform.ClearLog();
    platform.AtPause(1, [this] {
        EXPECT_EQ(D().move[0].caption, "Check.");
        EXPECT_FALSE(D().actionButtons.visible);
        EXPECT_EQ(T().stake[0], 1);
        EXPECT_EQ(T().pot, 4);
    });
    game.Do(Command::Check);
    EXPECT_EQ(platform.log[0], "sound CHECK1.wav");
    EXPECT_EQ(platform.log[1], "pause 600");
    EXPECT_EQ(T().cash[0], 199);
    EXPECT_EQ(D().move[1].caption, "Betting Opened with $ 2");
    ExpectResponsePrompt();
}

TEST_F(Betting, ThePlayerFoldsAfterTheOpeningAndTheHandPlaysOutWithoutHim) {
    DealBy(0, Pack({"", "", "", ""}));
    const std::size_t before = D().surface.Paintings().size();
    platform.ClearLog();
    platform.AtPause(1, [&] {
        const std::vector<Painting>& p = D().surface.Paintings();
        ASSERT_EQ(p.size(), before + 5);
        for (int pos = 0; pos < 5; ++pos)
            EXPECT_EQ(p[before + pos],
                      (Painting{kPictureEraser, std::int16_t(250 + 62 * pos), 430}));
        EXPECT_EQ(D().move[0].caption, "Folded.");
        EXPECT_EQ(D().playerHandWords.caption, "");
    });
    ExpectPlayerNeverAsked();
    game.Do(Command::Fold);
    EXPECT_EQ(std::vector<std::string>(platform.log.begin(), platform.log.begin() + 3),
              (std::vector<std::string>{"sound down.wav", "pause 600", "pause 600"}));
    EXPECT_TRUE(T().folded[0]);
    EXPECT_EQ(T().stake[0], 1);  // the ante stays in the pot
    EXPECT_FALSE(T().handInProgress);
    EXPECT_TRUE(D().newDealButton.visible);
    EXPECT_EQ(T().cash[0], 199);
}

TEST_F(Betting, ThePlayerFoldingFirstLetsHectorLeadTheDrawAndTheSecondRound) {
    NewSession(Pack({"", "", "", ""}));
    ExpectPlayerNeverAsked();
    std::string secondRoundFirstAction;
    platform.When([this](const Moment&) { return !T().firstRound && T().roundOpened[1]; },
                  [&] { secondRoundFirstAction = D().move[1].caption; });
    game.Do(Command::Fold);
    EXPECT_EQ(T().stake[1] >= 3, true);
    EXPECT_TRUE(T().leadsSecondRound[1]);
    // Someone has folded, so Hector (not left of the dealer) opens the second round.
    EXPECT_EQ(secondRoundFirstAction, "Betting Opened with $ 4");
    EXPECT_FALSE(T().handInProgress);
}

// Dealt by the player: Hector, left of the dealer, ends the first round's betting with the
// player's call and leads the draw; after it nobody holds a pair.
const std::array<std::string_view, 4> kNoPairsHands = {"2C 4D 6S 8H TC", "3D 5S 7H 9C JD",
                                                       "KD 3S 5H 7C 9D", "QS 8D 2H TD 4C"};
const char* const kNoPairsDraw = "QC 2S 4H AH JS 6D KS 3C 9H";

TEST_F(Betting, SecondRoundTheDealtToSeatWithoutAPairFoldsAndTheNextOpens) {
    DealBy(0, Pack(kNoPairsHands, kNoPairsDraw));
    game.Do(Command::Call);  // all stakes $3: the draw, led by Hector
    ASSERT_TRUE(game.ExchangeOffered());
    game.Do(Command::Exchange);
    EXPECT_EQ(D().move[1].caption, "Folded.");
    EXPECT_EQ(D().move[2].caption, "Betting Opened with $ 4");
    EXPECT_EQ(Paid(2), 4);
    EXPECT_EQ(D().move[3].caption, "Folded.");  // no pair against an opening
    ExpectResponsePrompt();

    // A seat with $1 calls $4 and goes below zero; the call ends the betting and the
    // showdown follows at once.
    T().cash[0] = 1;
    platform.ClearLog();
    game.Do(Command::Call);
    EXPECT_EQ(Paid(0), 4);
    ASSERT_GE(platform.log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(platform.log.begin(), platform.log.begin() + 5),
              (std::vector<std::string>{"pause 600", "sound coin2.wav", "pause 600",
                                        "sound ringout.wav", "message Nils at it again"}));
    EXPECT_EQ(platform.messages[0].text,
              "Nils wins with just High Card!. He takes the Pot of $ 20");
    EXPECT_EQ(T().cash[0], -3);
    EXPECT_EQ(T().cash[2], 200 - 7 + 20);
    // The session ends after the hand.
    EXPECT_FALSE(T().sessionActive);
}

TEST_F(Betting, SecondRoundEveryoneFoldsToTheOpenerWhoTakesThePot) {
    NewSession(Pack(kNoPairsHands, kNoPairsDraw));  // the player leads; nobody draws a pair
    game.Do(Command::OpenBet);
    ASSERT_TRUE(game.ExchangeOffered());
    game.Do(Command::Exchange);
    ExpectOpeningPrompt(kOpeningSecond);
    platform.ClearLog();
    game.Do(Command::OpenBet);
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_EQ(D().move[seat].caption,
                  seat == 1 || seat == 3 ? "Guess what?" : "You'll never know!");
        EXPECT_TRUE(T().folded[seat]);
    }
    // The pass after the last fold ends the betting: the player alone takes the pot.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Give me the money");
    EXPECT_EQ(platform.messages[0].button1, "Tee Hee");
    EXPECT_EQ(T().pot, 16);
    EXPECT_EQ(T().cash[0], 200 + 9);  // the others' $3 each
    EXPECT_EQ(T().totals[0], 9);
}

TEST_F(Betting, TwoRaisesInARowInTheSecondRoundAndTheCap) {
    // After the draw Hector and Nils hold two pairs and Kurt nothing; the player three Aces.
    NewSession(Pack({"AS AD AC 7S 2D", "2C 7D 9S KH 5D", "3C 8D TS QH 4D", "4S 9D JC 2S 7H"},
                    "KS 5C 9H QS 4C JH 3D 8H TC"));
    game.Do(Command::OpenBet);
    EXPECT_EQ(Stakes(), (std::array<Integer, 4>{3, 3, 3, 3}));
    game.Do(Command::Exchange);
    game.Do(Command::OpenBet);  // the player opens the second round: $4
    EXPECT_EQ(Paid(0), 4);
    EXPECT_EQ(Paid(1), 8);   // what Hector lacks of the bet, plus $4
    EXPECT_EQ(Paid(2), 12);  // what Nils lacks of Hector's raise, plus $4
    EXPECT_EQ(D().move[1].caption, "Raised.");
    EXPECT_EQ(D().move[2].caption, "Raised.");
    EXPECT_EQ(D().move[3].caption, "Folded.");
    EXPECT_EQ(Stakes(), (std::array<Integer, 4>{7, 11, 15, 3}));
    ExpectResponsePrompt(true);  // an open and two raises: one raise left

    game.Do(Command::Call);
    // Hector raises the last time allowed; Nils's rule says raise, but at the cap he calls.
    EXPECT_EQ(Paid(1), 8);
    EXPECT_EQ(D().move[2].caption, "Called.");
    EXPECT_EQ(Paid(2), 4);
    EXPECT_EQ(T().betsThisRound, kStakes.raiseCap);
    ExpectResponsePrompt(false);
    platform.ClearLog();
    game.Do(Command::Raise);  // the hidden button does nothing
    EXPECT_TRUE(platform.log.empty());
    game.Do(Command::Call);
    EXPECT_EQ(Stakes(), (std::array<Integer, 4>{19, 19, 19, 3}));
    EXPECT_EQ(T().cash[0], 200 - 19 + 60);
    EXPECT_FALSE(T().handInProgress);
}

TEST_F(Betting, TheCapStopsTheFirstRoundRaisingOfTwoFlushes) {
    DealBy(0, Pack({"", "", "2S 5S 8S JS KS", "3H 6H 9H QH 4H"}));
    // Hector opened; Nils and Kurt raised with their flushes; the player may still raise.
    EXPECT_EQ(Stakes(), (std::array<Integer, 4>{1, 3, 5, 7}));
    ExpectResponsePrompt(true);
    game.Do(Command::Call);
    // Hector called; Nils raised to the cap; Kurt's rule says raise, but he only calls, and
    // the player may only call.
    EXPECT_EQ(Stakes(), (std::array<Integer, 4>{7, 7, 9, 9}));
    EXPECT_EQ(D().move[1].caption, "Called.");
    EXPECT_EQ(D().move[2].caption, "Raised.");
    EXPECT_EQ(D().move[3].caption, "Called.");
    ExpectResponsePrompt(false);
    game.Do(Command::Call);
    EXPECT_FALSE(T().firstRound);
    EXPECT_EQ(T().pot, 36);
}

TEST_F(Betting, TheCapEndsTheRaisingWhenThePlayerHasFolded) {
    NewSession(Pack({"", "2D 5D 8D JD KD", "2S 5S 8S JS KS", "3H 6H 9H QH 4H"}));
    int firstRoundBets = 0;
    platform.When([](const Moment&) { return true; },
                  [&] {
                      if (T().firstRound) firstRoundBets = T().betsThisRound;
                  },
                  true);
    game.Do(Command::Fold);
    EXPECT_EQ(firstRoundBets, kStakes.raiseCap);
    EXPECT_FALSE(T().handInProgress);
}

// At every point of a session played through the table the buttons shown are the engine's offer,
// and a table command that the engine does not offer does nothing at all: no sound, no pause,
// no money moved, no caption changed.
TEST_F(Betting, TheButtonsShownAreTheEnginesOfferAndNothingElseActs) {
    struct Button {
        Command command;
        Move action;
        const Control& shown;
    };
    const std::array<Button, 5> buttons = {Button{Command::OpenBet, Move::Open, D().openButton},
                                           Button{Command::Check, Move::Check, D().checkButton},
                                           Button{Command::Call, Move::Call, D().callButton},
                                           Button{Command::Raise, Move::Raise, D().raiseButton},
                                           Button{Command::Fold, Move::Fold, D().foldButton}};
    const auto refused = [this](Command command) {
        const TableState before = T();
        const std::string caption = D().move[0].caption;
        platform.ClearLog();
        game.Do(command);
        EXPECT_TRUE(platform.log.empty()) << platform.log.front();
        EXPECT_EQ(T().stake, before.stake);
        EXPECT_EQ(T().awaiting, before.awaiting);
        EXPECT_EQ(D().move[0].caption, caption);
    };
    Random choices(9);
    std::array<int, 5> taken{};
    NewSession();
    for (int step = 0; step < 600 && T().sessionActive; ++step) {
        SCOPED_TRACE(step);
        const BetsOffered bets =
            T().awaiting == Awaiting::Bet ? T().BetsOf(kPlayer) : BetsOffered{};
        EXPECT_EQ(D().actionButtons.visible, bets.count > 0);
        EXPECT_EQ(D().exchangeButton.visible, T().awaiting == Awaiting::Exchange);
        EXPECT_EQ(D().newDealButton.visible, T().awaiting == Awaiting::NextDeal);
        for (const Button& b : buttons) {
            if (bets.count > 0) {
                EXPECT_EQ(b.shown.visible, bets.Has(b.action)) << WordOf(b.action);
            }
            if (!bets.Has(b.action)) refused(b.command);
        }
        if (T().awaiting != Awaiting::Exchange) refused(Command::Exchange);
        if (T().awaiting != Awaiting::NextDeal) refused(Command::Deal);

        if (bets.count > 0) {
            const BetOffer& chosen =
                bets.offers[choices.Below(static_cast<std::uint32_t>(bets.count))];
            ++taken[static_cast<std::size_t>(chosen.action)];
            game.Do(buttons[static_cast<std::size_t>(chosen.action)].command);
        } else if (T().awaiting == Awaiting::Exchange) {
            game.MarkCardAt(static_cast<int>(choices.Below(5)));
            game.Do(Command::Exchange);
        } else {
            ASSERT_EQ(T().awaiting, Awaiting::NextDeal);
            game.Do(Command::Deal);
        }
    }
    for (int count : taken) EXPECT_GT(count, 0);
}

// No table move is made or shown while the player's exchange is awaited, once the betting has
// closed and after the hand is over.
enum class Guard { ExchangeAwaited, BettingClosed, HandOver };

class TableMoveGuards : public TableTest, public ::testing::WithParamInterface<Guard> {};

TEST_P(TableMoveGuards, NoMoveIsMade) {
    NewSession(Pack({"", "", "", ""}));
    switch (GetParam()) {
        case Guard::ExchangeAwaited:
            game.Do(Command::OpenBet);  // everyone calls: the player's exchange is offered
            ASSERT_TRUE(game.ExchangeOffered());
            break;
        case Guard::BettingClosed:
            T().bettingClosed = true;
            break;
        case Guard::HandOver:
            game.Do(Command::Fold);
            ASSERT_FALSE(T().handInProgress);
            break;
    }
    const TableState before = T();
    const bool buttons = D().actionButtons.visible;
    platform.ClearLog();
    game.Run(HandPlayOf(game).PlayTableMove());
    EXPECT_TRUE(platform.log.empty());
    EXPECT_EQ(D().actionButtons.visible, buttons);
    EXPECT_EQ(T().stake, before.stake);
    EXPECT_EQ(T().cash, before.cash);
}

INSTANTIATE_TEST_SUITE_P(Guards, TableMoveGuards,
                         ::testing::Values(Guard::ExchangeAwaited, Guard::BettingClosed,
                                           Guard::HandOver));

}  // namespace
}  // namespace zandrel::test
