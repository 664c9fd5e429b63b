// Commands that arrive in the middle of a hand: those that replace the hand (a new or loaded
// session, leaving the program) abandon it without losing a dollar or corrupting the next one;
// the others run at once and the hand goes on.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "TableFixture.h"
#include "session/SessionFile.h"

namespace zandrel::test {
namespace {

// Hand 2 of a session, dealt by the player: Hector opens with a straight, everyone calls; Hector
// stands pat while Nils and Kurt draw three cards each; Hector opens the second round, Nils and
// Kurt fold, the player calls and Hector wins.
std::vector<int> SecondHandPack() {
    return Pack({"2C 4D 6S 8H TC", "9S TD JC QH KS", "3D 5S 7H 9C JD", "KD 3S 5H 7C 9D"},
                "2S 4H 6D AH JS QD");
}

// Where in hand 2 the command arrives: during a wait of a chain, or while the game waits for the
// player (no chain running).
enum class Point {
    Deal,
    FirstRound,
    Draw,
    SecondRound,
    WinnerMessage,
    PlayerFirstTurn,
    ExchangeOffer,
    PlayerSecondTurn,
};

const char* PointName(Point p) {
    switch (p) {
        case Point::Deal:
            return "Deal";
        case Point::FirstRound:
            return "FirstRound";
        case Point::Draw:
            return "Draw";
        case Point::SecondRound:
            return "SecondRound";
        case Point::WinnerMessage:
            return "WinnerMessage";
        case Point::PlayerFirstTurn:
            return "PlayerFirstTurn";
        case Point::ExchangeOffer:
            return "ExchangeOffer";
        case Point::PlayerSecondTurn:
            return "PlayerSecondTurn";
    }
    return "";
}

const char* CommandName(Command c) {
    switch (c.kind) {
        case CommandKind::NewSession:
            return "NewSession";
        case CommandKind::LoadSession:
            return "LoadSession";
        case CommandKind::Exit:
            return "Exit";
        case CommandKind::Terminate:
            return "Terminate";
        default:
            return "Other";
    }
}

class MidHand : public TableTest {
  protected:
    void SetUp() override {
        platform.file = EncodeSession(SavedSession());
        TableTest::SetUp();
        NewSession();            // at start-up: no question, Kurt deals hand 1
        game.Do(Command::Fold);  // hand 1 plays out
        ASSERT_TRUE(D().newDealButton.visible);
        cashBefore = T().cash;
        totalsBefore = T().totals;
        game.ArrangeNextDeck(SecondHandPack());
    }

    // For each seat, what it holds plus what it has in the pot is what it had before the hand.
    void ExpectNoMoneyLost() {
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            const int inPlay = T().stakesInPlay ? T().stake[seat] : 0;
            EXPECT_EQ(T().cash[seat] + inPlay, cashBefore[seat]);
            EXPECT_EQ(T().totals[seat] + inPlay, totalsBefore[seat]);
        }
    }

    // Arms `action` at a wait of the chain; false for the points where no chain runs.
    bool ArmAt(Point point, std::function<void()> action) {
        std::function<bool(const Moment&)> when;
        switch (point) {
            case Point::Deal:
                when = [](const Moment& m) { return m.ms == 250; };
                break;
            case Point::FirstRound:
                when = [this](const Moment& m) {
                    return m.kind == Moment::Kind::Pause && T().firstRound && T().roundOpened[0];
                };
                break;
            case Point::Draw:
                when = [](const Moment& m) { return m.ms == 50; };
                break;
            case Point::SecondRound:
                when = [this](const Moment& m) {
                    return m.kind == Moment::Kind::Pause && !T().firstRound && T().roundOpened[1];
                };
                break;
            case Point::WinnerMessage:
                when = [](const Moment& m) {
                    return m.kind == Moment::Kind::Message &&
                           m.message->title == "Hector on the straight";
                };
                break;
            default:
                return false;
        }
        platform.When(when, std::move(action));
        return true;
    }

    // Plays hand 2 with calls and no exchange until `fired` (or the hand's end); at a point where
    // the game waits for the player, runs `action` instead of the player's move.
    void PlayHand2(Point point, bool& fired, const std::function<void()>& action) {
        game.Do(Command::Deal);
        for (int step = 0; step < 10 && !fired && !game.Quitting(); ++step) {
            if (D().actionButtons.visible && T().firstRound) {
                if (point == Point::PlayerFirstTurn) {
                    action();
                    return;
                }
                game.Do(Command::Call);
            } else if (game.ExchangeOffered()) {
                if (point == Point::ExchangeOffer) {
                    action();
                    return;
                }
                game.Do(Command::Exchange);
            } else if (D().actionButtons.visible) {
                if (point == Point::PlayerSecondTurn) {
                    action();
                    return;
                }
                game.Do(Command::Call);
            } else {
                return;
            }
        }
    }

    std::array<Integer, 4> cashBefore{};
    std::array<Total, 4> totalsBefore{};
};

class ReplacingCommand : public MidHand,
                         public ::testing::WithParamInterface<std::tuple<Command, Point>> {};

TEST_P(ReplacingCommand, AbandonsTheHandWithoutLosingMoney) {
    // Plain variables, not a structured binding: the lambda below captures the command.
    const Command command = std::get<0>(GetParam());
    const Point point = std::get<1>(GetParam());
    bool fired = false;
    std::size_t logAtCommand = 0;
    auto arrive = [&] {
        fired = true;
        ExpectNoMoneyLost();
        logAtCommand = platform.log.size();
        game.Do(command);
    };
    ArmAt(point, arrive);
    PlayHand2(point, fired, arrive);
    ASSERT_TRUE(fired) << "the point was never reached";

    if (command == Command::Exit || command == Command::Terminate) {
        // Saved with the stakes back, and nothing more happens.
        EXPECT_TRUE(game.Quitting());
        EXPECT_TRUE(platform.quit);
        ASSERT_TRUE(platform.file);
        SessionRecord expected;
        expected.totals = totalsBefore;
        expected.playerName = "Ann";
        expected.cash = cashBefore;
        expected.dealer = 0;
        expected.sessionActive = true;
        expected.handNumber = 2;
        EXPECT_EQ(*platform.file, EncodeSession(expected));
        ASSERT_FALSE(platform.log.empty());
        EXPECT_EQ(platform.log.back(), "quit");
        const std::vector<std::string> tail(platform.log.begin() + static_cast<long>(logAtCommand),
                                            platform.log.end());
        const std::vector<std::string> leaving =
            command == Command::Exit
                ? std::vector<std::string>{"sound ringout.wav", "message Bye for Now", "write",
                                           "quit"}
                : std::vector<std::string>{"write", "quit"};
        EXPECT_EQ(tail, leaving);
        const std::size_t size = platform.log.size();
        game.Do(Command::Deal);
        game.Do(Command::Call);
        game.Do(Command::NewSession);
        game.MouseDown(270, 460);
        EXPECT_EQ(platform.log.size(), size);
        return;
    }

    // A new or loaded session has replaced the hand: its first hand waits for the player, clean.
    EXPECT_FALSE(game.Busy());
    EXPECT_TRUE(T().handInProgress);
    EXPECT_TRUE(T().firstRound);
    EXPECT_TRUE(T().stakesInPlay);
    EXPECT_FALSE(game.ExchangeOffered() || T().bettingClosed || T().roundStarting ||
                 T().roundOpened[1]);
    EXPECT_FALSE(D().exchangeButton.visible);
    EXPECT_FALSE(D().cardInFlight.visible);
    EXPECT_FALSE(D().newDealButton.visible);
    EXPECT_TRUE(D().actionButtons.visible);
    EXPECT_EQ(T().cards[kPlayer], T().dealt[kPlayer]);  // nothing exchanged yet
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(T().folded[seat]);
    EXPECT_FALSE(D().menus.newSession || D().menus.loadSession || D().menus.changeName ||
                 D().menus.deleteStatistics);
    std::array<Integer, 4> start{};  // what each seat had before the new first hand
    if (command == Command::NewSession) {
        EXPECT_EQ(T().handNumber, 1);
        EXPECT_EQ(T().dealer, 3);
        EXPECT_EQ(T().pot, 4);
        EXPECT_EQ(T().cash, (std::array<Integer, 4>{199, 199, 199, 199}));
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(T().totals[seat], totalsBefore[seat] - 1);
        start.fill(200);
    } else {
        // The file was saved at the end of hand 1: hand 2 is dealt again, by the same dealer.
        EXPECT_EQ(T().handNumber, 2);
        EXPECT_EQ(T().dealer, 0);
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(T().cash[seat] + T().stake[seat], cashBefore[seat]);
            EXPECT_EQ(T().totals[seat] + T().stake[seat], totalsBefore[seat]);
        }
        start = cashBefore;
    }
    // The new hand plays to its end and keeps every dollar; the statistics move with the cash.
    std::array<int, 4> gap{};
    for (int seat = 0; seat < 4; ++seat) gap[seat] = T().totals[seat] - T().cash[seat];
    ASSERT_TRUE(CallDown());
    long sum = 0;
    long startSum = 0;
    for (int seat = 0; seat < 4; ++seat) {
        sum += T().cash[seat];
        startSum += start[seat];
        EXPECT_EQ(T().totals[seat] - T().cash[seat], gap[seat]) << seat;
    }
    EXPECT_EQ(sum, startSum);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPoint, ReplacingCommand,
    ::testing::Combine(::testing::Values(Command::NewSession, Command::LoadSession, Command::Exit,
                                         Command::Terminate),
                       ::testing::Values(Point::Deal, Point::FirstRound, Point::Draw,
                                         Point::SecondRound, Point::WinnerMessage,
                                         Point::PlayerFirstTurn, Point::ExchangeOffer,
                                         Point::PlayerSecondTurn)),
    [](const ::testing::TestParamInfo<ReplacingCommand::ParamType>& info) {
        return std::string(CommandName(std::get<0>(info.param))) + "_" +
               PointName(std::get<1>(info.param));
    });

TEST_F(MidHand, PlayNewSessionAnsweredExitLetsTheHandGoOn) {
    bool fired = false;
    platform.answers = {2};  // "Exit."
    ArmAt(Point::Draw, [&] {
        fired = true;
        game.Do(Command::NewSession);
    });
    PlayHand2(Point::PlayerSecondTurn, fired, [] {});
    ASSERT_TRUE(fired);
    EXPECT_EQ(platform.messages.back().title, " Stop current Session and start new one?");
    EXPECT_EQ(T().handNumber, 2);
    EXPECT_TRUE(game.ExchangeOffered());  // the draw reached the player as usual
    ASSERT_TRUE(CallDown());
    EXPECT_EQ(platform.messages.back().title, "Hector on the straight");
}

TEST_F(MidHand, TheTableButtonsDoNothingDuringAWait) {
    bool fired = false;
    ArmAt(Point::FirstRound, [&] {
        fired = true;
        const std::size_t size = platform.log.size();
        for (Command c : {Command::Deal, Command::OpenBet, Command::Check, Command::Call,
                          Command::Raise, Command::Fold, Command::Exchange})
            game.Do(c);
        EXPECT_EQ(platform.log.size(), size);
    });
    game.Do(Command::Deal);
    ASSERT_TRUE(fired);
    EXPECT_FALSE(T().folded[0]);
    EXPECT_EQ(T().stake[0], 1);
    EXPECT_TRUE(D().callButton.visible);
}

TEST_F(MidHand, ChangeNameDuringAWaitSavesWithTheStakesBackAndTheHandGoesOn) {
    bool fired = false;
    platform.textAnswers = {std::string("Bo")};
    ArmAt(Point::Draw, [&] {
        fired = true;
        game.Do(Command::ChangeName);
    });
    PlayHand2(Point::PlayerSecondTurn, fired, [] {});
    ASSERT_TRUE(fired);
    ASSERT_TRUE(platform.file);
    SessionRecord expected;
    expected.totals = totalsBefore;
    expected.playerName = "Bo";
    expected.cash = cashBefore;
    // The table as before hand 2: hand 1 dealt by Kurt. Resumed, the file deals hand 2 again,
    // by the player.
    expected.dealer = 3;
    expected.sessionActive = true;
    expected.handNumber = 1;
    EXPECT_EQ(*platform.file, EncodeSession(expected));
    EXPECT_EQ(PlayerNameOf(game), "Bo");
    ASSERT_TRUE(CallDown());
    EXPECT_EQ(platform.messages.back().title, "Hector on the straight");
    long sum = 0;
    long before = 0;
    for (int seat = 0; seat < 4; ++seat) {
        sum += T().cash[seat];
        before += cashBefore[seat];
    }
    EXPECT_EQ(sum, before);
}

TEST_F(MidHand, DeleteStatisticsDuringAWaitIsRefusedAndTheHandGoesOn) {
    bool fired = false;
    ArmAt(Point::SecondRound, [&] {
        fired = true;
        game.Do(Command::DeleteStatistics);
    });
    PlayHand2(Point::PlayerSecondTurn, fired, [] {});
    ASSERT_TRUE(fired);
    EXPECT_EQ(platform.messages.back().title, " Come Back");
    for (int seat = 0; seat < 4; ++seat) EXPECT_NE(T().totals[seat], 0);
    ASSERT_TRUE(CallDown());
    EXPECT_EQ(platform.messages.back().title, "Hector on the straight");
}

TEST_F(MidHand, ASpeedChosenDuringTheDealGovernsThePlayThatFollows) {
    bool fired = false;
    ArmAt(Point::Deal, [&] {
        fired = true;
        game.Do(Command::SpeedVeryFast);
    });
    platform.ClearLog();
    game.Do(Command::Deal);
    ASSERT_TRUE(fired);
    // The dealing keeps its own pace; Hector's opening and the calls go at the new speed.
    std::vector<int> after(platform.pauses.begin() + 34, platform.pauses.end());
    ASSERT_FALSE(after.empty());
    for (int ms : after) EXPECT_EQ(ms, 250);
    EXPECT_EQ(std::accumulate(platform.pauses.begin(), platform.pauses.begin() + 34, 0), 7450);
}

// While the limit message of the exchange is up.
TEST_F(MidHand, ExitWhileTheLimitMessageIsUpEndsAtOnce) {
    bool fired = false;
    PlayHand2(Point::ExchangeOffer, fired, [] {});
    ASSERT_TRUE(game.ExchangeOffered());
    for (int x : {270, 330, 400}) game.MouseDown(x, 460);
    platform.AtMessage("Only 3 cards change", [&] { game.Do(Command::Exit); });
    game.MouseDown(460, 460);
    EXPECT_TRUE(game.Quitting());
    EXPECT_EQ(platform.log.back(), "quit");
    ASSERT_TRUE(platform.file);
    const std::optional<SessionRecord> saved = DecodeSession(*platform.file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->sessionActive);
    EXPECT_EQ(saved->cash, cashBefore);
}

TEST_F(MidHand, PlayNewSessionWhileTheLimitMessageIsUpStartsOnceItIsClosed) {
    bool fired = false;
    PlayHand2(Point::ExchangeOffer, fired, [] {});
    ASSERT_TRUE(game.ExchangeOffered());
    for (int x : {270, 330, 400}) game.MouseDown(x, 460);
    platform.AtMessage("Only 3 cards change", [&] { game.Do(Command::NewSession); });
    game.MouseDown(460, 460);
    EXPECT_EQ(platform.messages.back().title, " Stop current Session and start new one?");
    EXPECT_FALSE(game.ExchangeOffered());
    EXPECT_FALSE(D().exchangeButton.visible);
    EXPECT_EQ(T().handNumber, 1);
    EXPECT_EQ(S().markedCount, 0);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(T().cash[seat], 199);
        EXPECT_EQ(T().totals[seat], totalsBefore[seat] - 1);
    }
    EXPECT_TRUE(D().actionButtons.visible);
}

TEST(StartUp, TheSystemEndingTheProgramDuringTheWelcomeSavesAndEnds) {
    ScriptedPlatform platform;
    Game game(platform, 1);
    platform.AtMessage("WELCOME TO ZANDREL", [&] { game.Do(Command::Terminate); });
    game.Start();
    EXPECT_TRUE(game.Quitting());
    EXPECT_EQ(platform.log,
              (std::vector<std::string>{"sound ringout.wav", "message WELCOME TO ZANDREL", "write",
                                        "quit"}));
    ASSERT_TRUE(platform.file);
    EXPECT_EQ(*platform.file, "0,0,0,0,\"Player\",200,200,200,200,2,#FALSE#,0\r\n");
}

}  // namespace
}  // namespace zandrel::test
