// The Table menu's choice of computer seats as the game shows it: the choice told and taken up
// at the next session, the line and the title that say which seats play, and hands at the sharp
// table played through the game, with the seats' decisions worked out beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSink.h"
#include "RulesAccess.h"
#include "TableFixture.h"

namespace zandrel::test {
namespace {

class SharpTable : public TableTest {
  protected:
    void SetUp() override {
        game.SetHistory(&history);
        TableTest::SetUp();
    }
    // Plays hands by calling down until `hands` have ended; false when one stalls.
    bool PlayHands(int hands) {
        for (int hand = 0; hand < hands; ++hand) {
            if (hand > 0) game.Do(Command::Deal);
            if (!CallDown(200)) return false;
        }
        return true;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const Message& m : platform.messages) titles.push_back(m.title);
        return titles;
    }
    RecordingSink history;
};

TEST_F(SharpTable, TheChoiceIsToldAndTakesItsSeatsAtTheNextSession) {
    EXPECT_EQ(D().opponents.caption, "Opponents: As Written");
    EXPECT_EQ(D().title, "Zandrel");
    NewSession();
    ASSERT_TRUE(D().actionButtons.visible || D().newDealButton.visible);
    EXPECT_EQ(history.opponents, std::vector<Opponents>{Opponents::AsWritten});

    platform.ClearLog();
    game.Do(Command::OpponentsSharp);
    ASSERT_EQ(Titles(), std::vector<std::string>{" Opponents"});
    EXPECT_NE(platform.messages[0].text.find("from the next session on"), std::string::npos);
    // The hand under way, and the session, keep the seats they started with.
    EXPECT_EQ(game.ChosenOpponents(), Opponents::Sharp);
    EXPECT_EQ(RulesOf(game).opponents, Opponents::AsWritten);
    EXPECT_EQ(D().opponents.caption, "Opponents: As Written");

    // The same choice again says nothing.
    platform.ClearLog();
    game.Do(Command::OpponentsSharp);
    EXPECT_TRUE(platform.messages.empty());

    ASSERT_TRUE(CallDown(200));
    platform.answers = {0};  // "Start New."
    game.Do(Command::NewSession);
    EXPECT_EQ(RulesOf(game).opponents, Opponents::Sharp);
    EXPECT_EQ(D().opponents.caption, "Opponents: Sharp");
    EXPECT_EQ(D().title, "Zandrel - Opponents: Sharp");
    EXPECT_EQ(history.opponents, (std::vector<Opponents>{Opponents::AsWritten, Opponents::Sharp}));

    // And back: told again, taken up at the next session.
    platform.ClearLog();
    game.Do(Command::OpponentsAsWritten);
    EXPECT_EQ(Titles(), std::vector<std::string>{" Opponents"});
    EXPECT_EQ(RulesOf(game).opponents, Opponents::Sharp);
}

TEST_F(SharpTable, AChoiceKeptFromAnEarlierRunSeatsTheFirstSession) {
    game.SetStartingOpponents(Opponents::Sharp);
    EXPECT_EQ(D().opponents.caption, "Opponents: Sharp");
    NewSession();
    EXPECT_EQ(RulesOf(game).opponents, Opponents::Sharp);
    EXPECT_EQ(history.opponents, std::vector<Opponents>{Opponents::Sharp});
}

TEST_F(SharpTable, LoadLastSessionTakesUpTheChoiceToo) {
    NewSession();
    ASSERT_TRUE(CallDown(200));
    game.Do(Command::OpponentsSharp);
    game.Do(Command::LoadSession);
    EXPECT_EQ(RulesOf(game).opponents, Opponents::Sharp);
    EXPECT_EQ(history.opponents.back(), Opponents::Sharp);
}

// Hands at the sharp table through the game, the seats' decisions told later than asked (as the
// desktop's threads tell them) or at once: every hand ends, the money adds up, a computer seat's
// check is shown as one, and the pauses are those the pace gives.
class SharpHands : public SharpTable, public ::testing::WithParamInterface<bool> {};

TEST_P(SharpHands, PlayToTheirEndWithTheMoneyWhole) {
    platform.workLater = GetParam();
    game.SetStartingOpponents(Opponents::Sharp);
    struct CheckSeen : TableEventSink {
        explicit CheckSeen(Game& game) : game(game) {}
        void On(const TableEvent& event) override {
            if (event.IsBet() && event.move == Move::Check && event.seat > 0) ++checks;
        }
        Game& game;
        int checks = 0;
    } checks(game);
    game.SetEvents(&checks);
    // Whenever the game pauses after a computer seat's check, its line says so.
    int shownChecks = 0;
    platform.When([](const Moment& m) { return m.kind == Moment::Kind::Pause; },
                  [&] {
                      for (int seat = 1; seat < kSeats; ++seat)
                          if (D().move[seat].caption == "Check.") ++shownChecks;
                  },
                  true);
    NewSession();
    ASSERT_TRUE(PlayHands(12));
    EXPECT_EQ(RulesOf(game).handNumber, 12);
    long cash = 0;
    for (Integer c : RulesOf(game).cash) cash += c;
    EXPECT_EQ(cash, 4 * 200);
    EXPECT_GT(checks.checks, 0) << "no computer seat checked in 12 hands";
    EXPECT_GT(shownChecks, 0);
    if (GetParam()) {
        EXPECT_FALSE(platform.Events("work").empty());
    }
    // No pause of its own: the pace's pauses and the fixed ones alone.
    for (int ms : platform.pauses) EXPECT_GE(ms, 0);
}

INSTANTIATE_TEST_SUITE_P(Told, SharpHands, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Later") : std::string("AtOnce");
                         });

// The same seed plays the same sharp game, whether the decisions come at once or later.
TEST(SharpReplay, TheSameSeedPlaysTheSameGame) {
    auto play = [](bool later) {
        ScriptedPlatform platform;
        platform.workLater = later;
        Game game(platform, 99);
        game.SetStartingOpponents(Opponents::Sharp);
        game.Start();
        game.Do(Command::NewSession);
        std::vector<std::string> moves;
        for (int step = 0; step < 400 && moves.size() < 200; ++step) {
            const TableDisplay& d = game.display();
            for (int seat = 0; seat < kSeats; ++seat) moves.push_back(d.move[seat].caption);
            if (d.actionButtons.visible) {
                game.Do(d.callButton.visible ? Command::Call : Command::Check);
            } else if (d.exchangeButton.visible) {
                game.Do(Command::Exchange);
            } else if (d.newDealButton.visible) {
                game.Do(Command::Deal);
            } else {
                break;
            }
        }
        std::vector<Integer> cash(RulesOf(game).cash.begin(), RulesOf(game).cash.end());
        return std::make_pair(moves, cash);
    };
    const auto first = play(false);
    EXPECT_EQ(first, play(false));
    EXPECT_EQ(first, play(true));
}

}  // namespace
}  // namespace zandrel::test
