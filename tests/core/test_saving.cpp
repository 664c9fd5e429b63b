// Saving and loading that never loses a session: a failed save is told to the player, who may try
// again; Load Last Session with nothing to load keeps the game as it is; the storage's word on
// where the statistics are kept is passed on; stakes given back restore totals exactly, even at
// the 16-bit limit.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RulesAccess.h"
#include "TableFixture.h"
#include "session/SessionFile.h"

namespace zandrel::test {
namespace {

const std::string kSaveFailed =
    "The statistics and session could not be saved in /home/ann/zandrel/Scores.dat (No space "
    "left on device).";

// How a save can come about, and what the player is offered when it fails.
struct SaveCase {
    const char* name;
    std::function<void(Game&)> save;  // the command that saves, from a hand in progress
    int failingWrites;
    std::vector<int> answers;  // to the failure dialogs, in order: 0 Try Again, 1 the other
    std::string secondButton;  // empty: no dialog at all
    bool savedInTheEnd;
    bool quits;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedSave : public TableTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(FailedSave, IsToldAndCanBeTriedAgain) {
    const SaveCase& c = GetParam();
    NewSession();  // hand 1, the player to act
    platform.ClearLog();
    platform.messages.clear();
    platform.file.reset();
    platform.failingWrites = c.failingWrites;
    std::vector<int> answers = c.answers;
    platform.When(
        [](const Moment& m) {
            return m.kind == Moment::Kind::Message && m.message->title == " Scores not saved";
        },
        [&] {
            ASSERT_FALSE(answers.empty()) << "asked more often than expected";
            platform.answers.push_front(answers.front());
            answers.erase(answers.begin());
        },
        true);
    c.save(game);

    EXPECT_TRUE(answers.empty()) << "asked less often than expected";
    for (const Message& m : platform.messages) {
        if (m.title != " Scores not saved") continue;
        EXPECT_FALSE(c.secondButton.empty()) << "told, although nobody can be asked";
        EXPECT_EQ(m, (Message{kSaveFailed, "Try Again", c.secondButton, "",
                              MessageIcon::Information, m.title}));
    }
    EXPECT_EQ(platform.file.has_value(), c.savedInTheEnd);
    EXPECT_EQ(platform.quit, c.quits);
    // Every dialog comes with its ring.
    for (std::size_t i = 0; i < platform.log.size(); ++i) {
        if (platform.log[i].rfind("message ", 0) == 0) {
            EXPECT_EQ(platform.log.at(i - 1), "sound ringout.wav") << platform.log[i];
        }
    }
}

void Leave(Game& g) {
    g.Do(Command::Exit);
}
void ChangeName(Game& g) {
    g.Do(Command::ChangeName);
}
// The player's last dollar went in the ante: folding ends the session, which is saved.
void LoseTheLastDollar(Game& g) {
    ArrangeRules(g).cash[0] = 0;
    g.Do(Command::Fold);
    EXPECT_FALSE(ArrangeRules(g).sessionActive);
}

// The hand in play and the next one end: the file is saved after each.
void PlayTwoHands(Game& g) {
    for (int hand = 0; hand < 2; ++hand) {
        if (hand > 0) g.Do(Command::Deal);
        g.Do(Command::Fold);
        EXPECT_TRUE(g.display().newDealButton.visible);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FailedSave,
    ::testing::Values(
        SaveCase{"ExitTriedAgain", Leave, 1, {0}, "Leave Unsaved", true, true},
        SaveCase{"ExitTriedTwiceThenLeft", Leave, 3, {0, 0, 1}, "Leave Unsaved", false, true},
        SaveCase{"ExitLeftUnsaved", Leave, 5, {1}, "Leave Unsaved", false, true},
        SaveCase{
            "TerminateOnlyLogs", [](Game& g) { g.Do(Command::Terminate); }, 1, {}, "", false, true},
        SaveCase{"ChangeNameGoesOn", ChangeName, 1, {1}, "Go On", false, false},
        SaveCase{"ChangeNameTriedAgain", ChangeName, 2, {0, 0}, "Go On", true, false},
        SaveCase{"EndOfSessionTriedAgain", LoseTheLastDollar, 1, {0}, "Go On", true, false},
        // Saved at the end of the hand and again after the message: told once.
        SaveCase{"EndOfSessionGoesOn", LoseTheLastDollar, 2, {1}, "Go On", false, false},
        // A full disk is told at the end of the first hand it spoils, not after every hand.
        SaveCase{"EveryHandToldOnce", PlayTwoHands, 5, {1}, "Go On", false, false},
        SaveCase{"EveryHandTriedAgain", PlayTwoHands, 1, {0}, "Go On", true, false}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// ---- Load Last Session with nothing to load

const Message kNoSavedSession{
    "There is no saved Session to load yet, so the game goes on as it is.",
    "Understood",
    "",
    "",
    MessageIcon::Information,
    " Come Back"};

class NothingToLoad : public TableTest {
  protected:
    // A fresh install: Play New Session, a few hands' worth of statistics, nothing saved yet.
    void SetUp() override {
        TableTest::SetUp();
        NewSession();
        game.Do(Command::Fold);
        ASSERT_TRUE(D().newDealButton.visible);
        platform.file.reset();  // the end of the hand saved it; gone since
        T().totals = {-1, -9, -9, 19};
        before = T();
        menusBefore = D().menus;
        platform.ClearLog();
        platform.messages.clear();
    }
    void ExpectNothingChanged() {
        EXPECT_EQ(T().totals, before.totals);
        EXPECT_EQ(T().cash, before.cash);
        EXPECT_EQ(T().handNumber, before.handNumber);
        EXPECT_EQ(T().dealer, before.dealer);
        EXPECT_TRUE(T().sessionActive);
        EXPECT_EQ(D().menus.newSession, menusBefore.newSession);
        EXPECT_EQ(D().menus.loadSession, menusBefore.loadSession);
        EXPECT_TRUE(D().newDealButton.visible);
    }
    TableState before;
    SessionMenus menusBefore;
};

TEST_F(NothingToLoad, NoFileSaysSoAndKeepsTheSession) {
    game.Do(Command::LoadSession);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kNoSavedSession);
    ExpectNothingChanged();
}

TEST_F(NothingToLoad, AnUnreadableFileIsKeptAsideAndTheSessionKept) {
    platform.file = "not a session file";
    game.Do(Command::LoadSession);
    EXPECT_EQ(platform.setAsides, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, " Scores not read");
    EXPECT_EQ(platform.messages[0].text,
              "The saved statistics and session could not be read, so there is nothing to load "
              "and the game goes on as it is. The old file was kept as "
              "Scores.dat.damaged-20261213-010000.");
    ExpectNothingChanged();
}

// During the first deal of a session the command arrives inside the chain: the hand goes on.
TEST(NothingToLoadMidHand, TheDealGoesOnUndisturbed) {
    ScriptedPlatform platform;
    Game game(platform, 3);
    game.Start();
    bool asked = false;
    platform.AtPause(3, [&] {
        asked = true;
        platform.file.reset();  // saved at the start of the session; gone since
        game.Do(Command::LoadSession);
    });
    game.Do(Command::NewSession);
    ASSERT_TRUE(asked);
    EXPECT_EQ(platform.interrupts, 0);
    EXPECT_EQ(platform.messages.back(), kNoSavedSession);
    EXPECT_TRUE(ArrangeRules(game).handInProgress);
    EXPECT_TRUE(game.display().actionButtons.visible) << "the deal went on to the player's turn";
    EXPECT_EQ(ArrangeRules(game).handNumber, 1);
}

// ---- where the statistics are kept

TEST(StorageNotice, IsShownOnceBeforeTheWelcome) {
    ScriptedPlatform platform;
    platform.notice =
        "The statistics in /opt/z/Scores.dat can only be read, so the game starts "
        "from them and saves them in /home/ann/.local/share/zandrel/Scores.dat "
        "from now on.";
    Game game(platform, 1);
    game.Start();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0], (Message{platform.notice, "O.K", "", "",
                                             MessageIcon::Information, " About your Scores"}));
    EXPECT_EQ(platform.messages[1].title, "WELCOME TO ZANDREL");
}

// ---- stakes given back restore the totals exactly

TEST(StakesReturned, AtTheLowestTotalTheTotalIsRestoredExactly) {
    for (const Command leave : {Command::Exit, Command::Terminate}) {
        SCOPED_TRACE(static_cast<int>(leave.kind));
        ScriptedPlatform platform;
        platform.file = "-32768,-32767,32767,0,\"Ann\",200,200,200,200,1,#TRUE#,3\r\n";
        Game game(platform, 5);
        game.Start();
        game.Do(Command::LoadSession);  // hand 4: the antes are in the pot
        ASSERT_TRUE(ArrangeRules(game).handInProgress);
        EXPECT_EQ(ArrangeRules(game).totals[0], -32769);  // past the old 16-bit limit
        EXPECT_EQ(ArrangeRules(game).totals[1], -32768);
        game.Do(Command::Check);  // the player checks; the others act
        platform.answers = {0};
        game.Do(leave);
        EXPECT_FALSE(ArrangeRules(game).stakesInPlay);
        EXPECT_EQ(ArrangeRules(game).totals[0], -32768);
        EXPECT_EQ(ArrangeRules(game).totals[1], -32767);
        EXPECT_EQ(ArrangeRules(game).totals[2], 32767);
        EXPECT_EQ(ArrangeRules(game).totals[3], 0);
        ASSERT_TRUE(platform.file);
        EXPECT_EQ(platform.file->substr(0, 24), "-32768,-32767,32767,0,\"A");
    }
}

// A save made while a hand is in play writes the table as it was before that hand.
TEST(StakesReturned, ASaveMidHandWritesTheTotalsAsBeforeTheHand) {
    ScriptedPlatform platform;
    platform.file = "-32768,5,0,0,\"Ann\",200,200,200,200,1,#TRUE#,3\r\n";
    Game game(platform, 5);
    game.Start();
    game.Do(Command::LoadSession);
    ASSERT_TRUE(ArrangeRules(game).handInProgress);
    game.Do(Command::ChangeName);
    ASSERT_TRUE(platform.file);
    // As the table was before hand 4, which a resumed session deals again.
    EXPECT_EQ(*platform.file, "-32768,5,0,0,\"Player\",200,200,200,200,1,#TRUE#,3\r\n");
}

}  // namespace
}  // namespace zandrel::test
