// The menu commands that manage sessions and settings, the welcome, the session menus and the
// end of a hand or of a session.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingSink.h"
#include "RulesAccess.h"
#include "TableFixture.h"
#include "session/SessionFile.h"

namespace zandrel::test {
namespace {

const Message kWelcome{
    "Welcome to another poker session with Zandrel. To start a new session click on 'Play New "
    "Session' on menu above or press Alt+P on keyboard. To load a saved session click on 'Load "
    "Last Session' or press Alt + L on keyboard",
    "Let's Go!",
    "",
    "",
    MessageIcon::Logo,
    "WELCOME TO ZANDREL"};
const Message kAskNewSession{
    "You are in the middle of a Session, are you sure you wish to start a new one?. If so click "
    "on Start New, or click on Exit and then 'Load Last Session in menu.",
    "Start New.",
    "",
    "Exit.",
    MessageIcon::Question,
    " Stop current Session and start new one?",
    2};  // the focus starts on Exit., which keeps the session
const Message kNothingToLoad{
    "You left the last game at the end of a session, so please go to 'New Session' Menu.",
    "Understood",
    "",
    "",
    MessageIcon::Information,
    " Come Back"};
const Message kStatsDuringHand{
    "If you delete the statistics now they will not be correct as you are in the middle of a "
    "game. Please come back and delete at the end of a Game, before you click the 'New Deal' "
    "Button.",
    "Understood",
    "",
    "",
    MessageIcon::Information,
    " Come Back"};
const Message kStatsConfirm{
    " This will delete all the statistics from past games in the upper right frame. Are you sure "
    "you wish to do this?",
    "Erase Statistics?",
    "Continue Game",
    "",
    MessageIcon::Question,
    " Middle of Game",
    1};  // the focus starts on Continue Game, which keeps the statistics
const Message kExit{
    "If you are in the middle of a Session it will automatically be saved and loaded next time "
    "you play. You will then be given the choice to play the saved Session or start a new one.",
    "O.K",
    "",
    "",
    MessageIcon::Logo,
    "Bye for Now"};
const Message kSessionOver{
    "As one of the players is out of money they call it a day and will come back for another "
    "session. If you wish to play another session then click on 'Play New Session'above or press "
    "Alt + P on keyboard. Click on Exit to leave.",
    "O.K",
    "",
    "",
    MessageIcon::Logo,
    "Play another Session or Exit"};

// Field n (1..12) of a session file line whose name holds no comma.
std::string Field(const std::string& line, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = line.find(',', start) + 1;
    std::size_t end = line.find_first_of(",\r", start);
    return line.substr(start, end - start);
}

bool MenusEnabled(const TableDisplay& d) {
    return d.menus.newSession && d.menus.loadSession && d.menus.changeName &&
           d.menus.deleteStatistics;
}
bool MenusDisabled(const TableDisplay& d) {
    return !d.menus.newSession && !d.menus.loadSession && !d.menus.changeName &&
           !d.menus.deleteStatistics;
}

// Every dialog comes with the ring just before it.
void ExpectRingBeforeEveryMessage(const ScriptedPlatform& p) {
    for (std::size_t i = 0; i < p.log.size(); ++i) {
        if (p.log[i].rfind("message ", 0) != 0) continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(p.log[i - 1], "sound ringout.wav") << p.log[i];
    }
}

class SessionCommands : public TableTest {
  protected:
    // The file says the last session ended (the player out of money at dealer 2); a new
    // session is under way, between its first and second hands.
    void PlayWithNothingSaved() {
        platform.file = "0,0,0,0,\"Player\",0,210,200,190,2,#FALSE#,40\r\n";
        NewSession();
        game.Do(Command::Fold);
        ASSERT_TRUE(D().newDealButton.visible);
    }
};

TEST_F(SessionCommands, StartUpWelcomesAndDealsNothing) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kWelcome);
    EXPECT_EQ(platform.log,
              (std::vector<std::string>{"sound ringout.wav", "message WELCOME TO ZANDREL"}));
    EXPECT_TRUE(D().surface.Paintings().empty());
    EXPECT_FALSE(T().handInProgress);
    EXPECT_EQ(S().gameSpeed, 600);
    EXPECT_EQ(S().pauseMs, 600);
    EXPECT_TRUE(MenusEnabled(D()));
    EXPECT_EQ(D().sessionNumber.caption,
              " You are playing a Session which ends when any player runs out of money.");
    EXPECT_FALSE(D().sessionNumber.visible);
}

TEST_F(SessionCommands, PlayNewSessionBetweenHandsAsksAndExitLeavesEverythingAsItWas) {
    NewSession();
    game.Do(Command::Fold);
    ASSERT_TRUE(D().newDealButton.visible);
    const TableState before = T();
    platform.ClearLog();
    platform.answers = {2};  // "Exit."
    game.Do(Command::NewSession);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kAskNewSession);
    EXPECT_EQ(T().cash, before.cash);
    EXPECT_EQ(T().totals, before.totals);
    EXPECT_EQ(T().dealer, before.dealer);
    EXPECT_EQ(T().handNumber, before.handNumber);
    EXPECT_TRUE(D().newDealButton.visible);
    EXPECT_TRUE(platform.pauses.empty());

    platform.answers = {0};  // "Start New."
    game.Do(Command::NewSession);
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(T().handNumber, 1);
    EXPECT_EQ(T().dealer, 3);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(T().cash[seat], 199);
        EXPECT_EQ(T().totals[seat], before.totals[seat] - 1);  // the statistics stay
    }
}

TEST_F(SessionCommands, LoadLastSessionWithNothingToLoadOnlyExplains) {
    const TableState before = T();
    platform.ClearLog();
    game.Do(Command::LoadSession);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kNothingToLoad);
    EXPECT_TRUE(platform.pauses.empty());
    EXPECT_FALSE(T().sessionActive);
    EXPECT_EQ(T().cash, before.cash);
    EXPECT_EQ(T().handNumber, before.handNumber);
    EXPECT_TRUE(D().surface.Paintings().empty());
    EXPECT_TRUE(MenusEnabled(D()));
}

TEST_F(SessionCommands, ChangeNameTakesTheAnswerAndSavesAtOnce) {
    platform.textAnswers = {std::string("Ann, the Bold")};
    game.Do(Command::ChangeName);
    ASSERT_EQ(platform.textTitles.size(), 1u);
    EXPECT_EQ(platform.textTitles[0], "New Name | Please Enter your Name Here | Player");
    EXPECT_EQ(PlayerNameOf(game), "Ann, the Bold");
    EXPECT_EQ(D().playerName.caption, "Ann, the Bold");
    EXPECT_EQ(D().playerTotalsName.caption, "Ann, the Bold");
    EXPECT_EQ(platform.writes, 1);
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(*platform.file, "0,0,0,0,\"Ann, the Bold\",200,200,200,200,2,#FALSE#,0\r\n");
}

TEST_F(SessionCommands, ChangeNameCancelledKeepsTheName) {
    platform.textAnswers = {std::string("Ann")};
    game.Do(Command::ChangeName);
    platform.textAnswers = {std::nullopt};
    game.Do(Command::ChangeName);
    EXPECT_EQ(PlayerNameOf(game), "Ann");
    EXPECT_EQ(D().playerName.caption, "Ann");
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(Field(*platform.file, 5), "\"Ann\"");
}

TEST_F(SessionCommands, ChangeNameToNothingSavesAnEmptyName) {
    platform.textAnswers = {std::string("")};
    game.Do(Command::ChangeName);
    EXPECT_EQ(PlayerNameOf(game), "");
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(Field(*platform.file, 5), "\"\"");
}

// A double quotation mark is kept: the name goes into the file in its UTF-8 form, where
// quotation marks are doubled.
TEST_F(SessionCommands, ANameKeepsItsDoubleQuotationMarks) {
    platform.textAnswers = {std::string("Al \"Ace\" Smith")};
    game.Do(Command::ChangeName);
    EXPECT_EQ(PlayerNameOf(game), "Al \"Ace\" Smith");
    EXPECT_EQ(D().playerName.caption, "Al \"Ace\" Smith");
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(*platform.file,
              "\xEF\xBB\xBF"
              "0,0,0,0,\"Al \"\"Ace\"\" Smith\",200,200,200,200,2,#FALSE#,0\r\n");
}

// The limit counts characters, not bytes: 60 of them are taken, however many bytes each needs;
// one more is refused with a message, and the box comes back with the first 60.
TEST_F(SessionCommands, ANameLongerThanTheLimitIsRefusedWithAMessage) {
    std::string sixty;
    for (int i = 0; i < 20; ++i) sixty += "a\xC3\xA9\xF0\x9F\x82\xA1";  // "aé🂡"
    ASSERT_EQ(NameLength(sixty), 60u);
    platform.messages.clear();
    platform.textAnswers = {sixty};
    game.Do(Command::ChangeName);
    EXPECT_EQ(PlayerNameOf(game), sixty);
    EXPECT_TRUE(platform.messages.empty());

    const std::string tooLong = "Z" + sixty;
    platform.textAnswers = {tooLong, std::string("Ann")};
    platform.textTitles.clear();
    game.Do(Command::ChangeName);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (Message{"A name can have at most 60 characters, and this one has 61. Please enter "
                       "a shorter one.",
                       "O.K", "", "", MessageIcon::Information, " Name too long"}));
    ASSERT_EQ(platform.textTitles.size(), 2u);
    EXPECT_EQ(platform.textTitles[1],
              "New Name | Please Enter your Name Here | " + tooLong.substr(0, tooLong.size() - 4));
    EXPECT_EQ(PlayerNameOf(game), "Ann");
    EXPECT_EQ(Field(*platform.file, 5), "\"Ann\"");

    // Cancelled after the message: the name stays as it was, and nothing is saved.
    const int writes = platform.writes;
    platform.textAnswers = {std::string(600000, 'x'), std::nullopt};
    game.Do(Command::ChangeName);
    EXPECT_EQ(PlayerNameOf(game), "Ann");
    EXPECT_EQ(platform.writes, writes);
}

// A name outside the code page comes back as typed after a restart: on the table, in the
// messages and in the history.
TEST(NameAcrossRuns, ComesBackAsTypedOnTheTableAndInTheHistory) {
    const std::string name = "\xC5\x81ukasz \xF0\x9F\x82\xA1";  // "Łukasz 🂡"
    ScriptedPlatform first;
    Game before(first, 1);
    before.Start();
    first.textAnswers = {name};
    before.Do(Command::ChangeName);
    before.Do(Command::Exit);
    ASSERT_TRUE(first.file);

    ScriptedPlatform second;
    second.file = first.file;
    Game after(second, 2);
    RecordingSink history;
    after.SetHistory(&history);
    after.Start();
    after.Do(Command::NewSession);
    EXPECT_EQ(after.display().playerName.caption, name);
    EXPECT_EQ(after.display().playerStakeName.caption, "Total Bet " + name);
    after.Do(Command::Fold);
    ASSERT_EQ(history.hands.size(), 1u);
    EXPECT_EQ(history.hands[0].playerName, name);
    EXPECT_EQ(history.calls.front(), "started " + name);
}

TEST_F(SessionCommands, DeleteStatisticsIsRefusedDuringAHand) {
    NewSession();
    platform.ClearLog();
    game.Do(Command::DeleteStatistics);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kStatsDuringHand);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(T().totals[seat], -1);
}

// The winner's message is still the hand: the pot is paid once it is read, so the statistics
// are not deleted under it (they would hold the whole pot for the winner and nothing else).
TEST_F(SessionCommands, DeleteStatisticsIsRefusedWhileTheWinnerIsAnnounced) {
    NewSession(Pack({"AS AD AC AH KD", "", "", ""}));
    bool asked = false;
    platform.AtMessage("My Favourite Number", [&] {
        asked = true;
        game.Do(Command::DeleteStatistics);
    });
    ASSERT_TRUE(CallDown());
    ASSERT_TRUE(asked);
    EXPECT_NE(std::find(platform.messages.begin(), platform.messages.end(), kStatsDuringHand),
              platform.messages.end());
    long sum = 0;
    for (Integer total : T().totals) sum += total;
    EXPECT_EQ(sum, 0);  // what one seat won the others lost
    EXPECT_GT(T().totals[0], 0);
}

TEST_F(SessionCommands, DeleteStatisticsBetweenHandsAsksFirst) {
    NewSession();
    game.Do(Command::Fold);
    ASSERT_FALSE(T().handInProgress);
    const auto totals = T().totals;
    ASSERT_NE(totals, (std::array<Total, 4>{}));
    const int writes = platform.writes;
    platform.ClearLog();

    platform.answers = {1};  // "Continue Game"
    game.Do(Command::DeleteStatistics);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kStatsConfirm);
    EXPECT_EQ(T().totals, totals);

    platform.answers = {0};  // "Erase Statistics?"
    game.Do(Command::DeleteStatistics);
    EXPECT_EQ(T().totals, (std::array<Total, 4>{}));
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(D().totals[seat].caption, "0");
        EXPECT_EQ(D().totals[seat].foreColor, kBlack);
    }
    // Saved at once, as the history records the deletion at once.
    EXPECT_EQ(platform.writes, writes + 1);
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(platform.file->substr(0, 8), "0,0,0,0,");
}

TEST_F(SessionCommands, EachSpeedSetsTheGameSpeedOnly) {
    struct Case {
        Command command;
        int ms;
    };
    for (const Case c : {Case{Command::SpeedVeryFast, 250}, Case{Command::SpeedFast, 400},
                         Case{Command::SpeedMedium, 750}, Case{Command::SpeedSlow, 1000}}) {
        SCOPED_TRACE(c.ms);
        game.Do(c.command);
        EXPECT_EQ(S().gameSpeed, c.ms);
        EXPECT_EQ(S().pauseMs, 600);
    }
}

TEST_F(SessionCommands, ANewSpeedTakesEffectWhereThePauseIsNextSetFromIt) {
    NewSession(Pack({"", "", "", ""}, "2H 3H 4H 5H 6H 7H 8H 9H TH"));
    ASSERT_EQ(S().pauseMs, 600);
    game.Do(Command::SpeedSlow);
    platform.ClearLog();
    game.Do(Command::OpenBet);  // the first round runs to the draw at the old pace
    ASSERT_TRUE(game.ExchangeOffered());
    for (int ms : platform.pauses) EXPECT_EQ(ms, 600);
    platform.ClearLog();
    game.Do(Command::Exchange);  // the draw sets the pause from the new speed
    ASSERT_FALSE(platform.pauses.empty());
    for (int ms : platform.pauses) EXPECT_TRUE(ms == 50 || ms == 1000) << ms;
}

TEST_F(SessionCommands, ExitShowsItsDialogSavesAndEnds) {
    platform.ClearLog();
    game.Do(Command::Exit);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kExit);
    EXPECT_EQ(platform.log, (std::vector<std::string>{"sound ringout.wav", "message Bye for Now",
                                                      "write", "quit"}));
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(*platform.file, "0,0,0,0,\"Player\",200,200,200,200,2,#FALSE#,0\r\n");
    EXPECT_TRUE(game.Quitting());
    game.Do(Command::NewSession);
    game.Do(Command::Exit);
    EXPECT_EQ(platform.log.back(), "quit");
    EXPECT_EQ(platform.writes, 1);
}

TEST_F(SessionCommands, ExitBetweenHandsSavesASessionInProgress) {
    NewSession();
    game.Do(Command::Fold);
    game.Do(Command::Exit);
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(Field(*platform.file, 11), "#TRUE#");
    EXPECT_EQ(Field(*platform.file, 10), "3");
    EXPECT_EQ(Field(*platform.file, 12), "1");
    EXPECT_EQ(Field(*platform.file, 6), std::to_string(T().cash[0]));
}

TEST_F(SessionCommands, TheSessionMenusAreOffOnlyDuringTheFirstHandOfASession) {
    EXPECT_TRUE(MenusEnabled(D()));
    // Off from the first pause of the deal on, so that they look as they act.
    int waitsWithMenusOn = 0;
    platform.When([](const Moment&) { return true; },
                  [&] { waitsWithMenusOn += MenusDisabled(D()) ? 0 : 1; }, true);
    NewSession();
    EXPECT_EQ(waitsWithMenusOn, 0);
    platform.ClearTriggers();
    EXPECT_TRUE(MenusDisabled(D()));
    game.Do(Command::Fold);  // the rest of the hand plays out
    EXPECT_TRUE(MenusEnabled(D()));
    bool checked = false;
    platform.When([](const Moment&) { return true; },
                  [&] {
                      checked = true;
                      EXPECT_TRUE(MenusEnabled(D()));
                  });
    game.Do(Command::Deal);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(MenusEnabled(D()));  // a later hand keeps them on
}

// The end of a hand: the player, with the given cash after the ante, folds at once and the rest
// of the hand plays out without him.
class EndOfHand : public TableTest {
  protected:
    void PlayWithPlayerCash(Integer cash) {
        NewSession(Pack({"", "", "", ""}));
        T().cash[0] = cash;
        T().totals[0] = Integer(cash - 200);
        game.Do(Command::Fold);
        ASSERT_FALSE(T().handInProgress);
        ASSERT_EQ(T().cash[0], cash);
    }
};

TEST_F(EndOfHand, EverySeatWithMoneyGetsTheNextDeal) {
    const int writes = platform.writes + 1;  // the new session is saved before its deal
    PlayWithPlayerCash(1);
    EXPECT_TRUE(T().sessionActive);
    EXPECT_TRUE(D().newDealButton.visible);
    EXPECT_EQ(D().playerHandWords.caption, " Click Button Above for next Deal");
    EXPECT_TRUE(MenusEnabled(D()));
    // The file is saved at the end of every hand.
    EXPECT_EQ(platform.writes, writes + 1);
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(*platform.file, EncodeSession(DecodeSession(*platform.file).value()));
    EXPECT_EQ(Field(*platform.file, 6), "1");
    EXPECT_EQ(Field(*platform.file, 11), "#TRUE#");
    // The last dollar pays the next ante and the player plays on.
    game.Do(Command::Deal);
    EXPECT_EQ(T().cash[0], 0);
    EXPECT_EQ(D().cash[0].caption, "Cash $ 0");
    EXPECT_TRUE(D().actionButtons.visible);
}

TEST_F(EndOfHand, ASeatWithNothingLeftEndsTheSession) {
    PlayWithPlayerCash(0);
    EXPECT_EQ(platform.messages.back(), kSessionOver);
    EXPECT_FALSE(T().sessionActive);
    EXPECT_FALSE(T().handInProgress);
    EXPECT_FALSE(D().newDealButton.visible);
    EXPECT_TRUE(MenusEnabled(D()));
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(Field(*platform.file, 11), "#FALSE#");
    EXPECT_EQ(Field(*platform.file, 6), "0");
    ExpectRingBeforeEveryMessage(platform);

    // The next start has nothing to resume.
    ScriptedPlatform next;
    next.file = platform.file;
    Game again(next, 3);
    again.Start();
    EXPECT_EQ(next.messages.back(), kWelcome);
    again.Do(Command::LoadSession);
    EXPECT_EQ(next.messages.back(), kNothingToLoad);

    // Play New Session now starts at once.
    const std::size_t shown = platform.messages.size();
    game.Do(Command::NewSession);
    EXPECT_EQ(platform.messages.size(), shown);
    EXPECT_TRUE(T().sessionActive);
    EXPECT_EQ(T().handNumber, 1);
}

// A session saved in the file, not finished.
using SavedSessionFile = SavedSessionTest;

TEST_F(SavedSessionFile, PlayNewSessionAtStartUpDoesNotAskAndOverwritesAtTheNextSave) {
    platform.ClearLog();
    game.Do(Command::NewSession);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(T().handNumber, 1);
    EXPECT_EQ(T().dealer, 3);
    EXPECT_EQ(T().cash, (std::array<Integer, 4>{199, 199, 199, 199}));
    EXPECT_EQ(T().totals, (std::array<Total, 4>{-36, 11, -1, 22}));
    EXPECT_EQ(PlayerNameOf(game), "Ann");
    game.Do(Command::Exit);
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(*platform.file, "-35,12,0,23,\"Ann\",200,200,200,200,3,#TRUE#,1\r\n");
}

TEST_F(SavedSessionFile, LoadLastSessionBetweenHandsGoesBackToTheFile) {
    game.Do(Command::LoadSession);
    EXPECT_TRUE(MenusDisabled(D()));
    game.Do(Command::Fold);
    ASSERT_TRUE(D().newDealButton.visible);
    EXPECT_TRUE(MenusEnabled(D()));
    // The file was saved at the end of hand 18.
    game.Do(Command::LoadSession);
    EXPECT_EQ(T().handNumber, 19);
    EXPECT_EQ(T().dealer, 3);
    EXPECT_EQ(T().cash[0], 161);
    EXPECT_EQ(T().totals[0], -37);
    EXPECT_TRUE(MenusDisabled(D()));
}

TEST_F(SessionCommands, LoadingAFileThatHoldsNoSessionStartsOneAtHandOne) {
    // The file was last saved at the end of a session; a new one is being played.
    PlayWithNothingSaved();
    // The end of the hand saved the session under way; the file is put back as it was.
    platform.file = "0,0,0,0,\"Player\",0,210,200,190,2,#FALSE#,40\r\n";
    game.Do(Command::LoadSession);
    EXPECT_EQ(T().handNumber, 1);
    EXPECT_TRUE(T().sessionActive);
    EXPECT_EQ(T().cash[0], -1);  // the file's cash, less the ante
    EXPECT_EQ(T().dealer, 3);
}

TEST(StartUpFile, AnUnreadableFileIsKeptAsideAndTheGameStartsAfresh) {
    // Damaged, or a session under way that no play can have left behind (every seat at $0, the
    // player in debt): neither can be played on.
    for (const char* file : {"not a session file", "0,0,0,0,\"Ann\",0,0,0,0,2,#TRUE#,5\r\n",
                             "-50,0,0,50,\"Ann\",-50,300,300,250,2,#TRUE#,5\r\n"}) {
        SCOPED_TRACE(file);
        ScriptedPlatform platform;
        platform.file = file;
        Game game(platform, 1);
        game.Start();
        EXPECT_EQ(platform.setAsides, 1);
        ASSERT_EQ(platform.messages.size(), 2u);
        // The player is told, before the welcome, under which name the old file lies beside the
        // new one (the folder would not fit the dialog).
        EXPECT_EQ(platform.messages[0].title, " Scores not read");
        EXPECT_EQ(platform.messages[0].text,
                  "The saved statistics and session could not be read, so the game starts afresh. "
                  "The old file was kept as Scores.dat.damaged-20261213-010000.");
        EXPECT_EQ(platform.messages[1], kWelcome);
        EXPECT_EQ(PlayerNameOf(game), "Player");
        EXPECT_EQ(ArrangeRules(game).cash, (std::array<Integer, 4>{200, 200, 200, 200}));
        EXPECT_FALSE(ArrangeRules(game).sessionActive);
        EXPECT_EQ(ArrangeRules(game).dealer, 2);
        // Nothing to resume: Load Last Session says so.
        game.Do(Command::LoadSession);
        EXPECT_EQ(platform.messages.back().title, " Come Back");
        EXPECT_FALSE(ArrangeRules(game).handInProgress);
    }
}

TEST_F(SessionCommands, AWholeSessionPlaysToItsEnd) {
    NewSession();
    int hands = 1;
    while (T().sessionActive && hands < 3000) {
        ASSERT_TRUE(CallDown()) << "hand " << hands << " stalled";
        if (!T().sessionActive) break;
        ASSERT_TRUE(D().newDealButton.visible);
        game.Do(Command::Deal);
        ++hands;
    }
    ASSERT_FALSE(T().sessionActive) << "no seat ran out of money in " << hands << " hands";
    long cash = 0;
    long totals = 0;
    bool someoneBroke = false;
    for (int seat = 0; seat < 4; ++seat) {
        cash += T().cash[seat];
        totals += T().totals[seat];
        someoneBroke |= T().cash[seat] <= 0;
    }
    EXPECT_EQ(cash, 800);
    EXPECT_EQ(totals, 0);
    EXPECT_TRUE(someoneBroke);
    EXPECT_EQ(platform.messages.back(), kSessionOver);
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(Field(*platform.file, 11), "#FALSE#");
    ExpectRingBeforeEveryMessage(platform);
}

}  // namespace
}  // namespace zandrel::test
