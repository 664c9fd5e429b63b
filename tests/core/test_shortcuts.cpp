// The player's shortcuts: marking cards by their position (the keys 1 to 5) follows the very
// rules of a click, and hurrying plays the rest of a chain at the Very Fast pace until the
// player's next decision, leaving the default pace alone otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TableFixture.h"

namespace zandrel::test {
namespace {

constexpr int kClickX[5] = {270, 330, 400, 460, 520};
constexpr int kClickY = 460;

// The player leads the draw (Kurt deals), opens, and everyone calls: the exchange is on offer.
struct Marking {
    ScriptedPlatform platform;
    Game game{platform, 7};
    Marking() {
        game.Start();
        game.ArrangeNextDeck(
            Pack({"2C 4D 6S 8H TC", "", "", ""}, "2S 2H KD 3C 3H 3S 4S 4H 5S 5C 9S JS"));
        game.Do(Command::NewSession);
        game.Do(Command::OpenBet);
        platform.ClearLog();
    }
};

TEST(MarkingByPosition, FollowsTheRulesOfAClick) {
    // Sequences of positions, each played by clicks on one table and by position on another.
    const std::vector<std::vector<int>> sequences = {
        {0},
        {4, 4},           // marked and unmarked again
        {0, 1, 2, 3},     // the fourth gets the limit message
        {1, 2, 3, 0},     // the limit message of the first card has its own title
        {2, 2, 2, 0, 1},  // three marks in the end
    };
    for (const std::vector<int>& positions : sequences) {
        SCOPED_TRACE(::testing::PrintToString(positions));
        Marking byClick;
        Marking byKey;
        ASSERT_TRUE(byClick.game.ExchangeOffered());
        for (int p : positions) {
            byClick.game.MouseDown(kClickX[p], kClickY);
            byKey.game.MarkCardAt(p);
        }
        EXPECT_EQ(byKey.platform.log, byClick.platform.log);
        EXPECT_EQ(byKey.platform.messages, byClick.platform.messages);
        EXPECT_EQ(byKey.game.display().surface.Paintings(),
                  byClick.game.display().surface.Paintings());
        EXPECT_EQ(byKey.game.state().markedCount, byClick.game.state().markedCount);
        byClick.game.Do(Command::Exchange);
        byKey.game.Do(Command::Exchange);
        EXPECT_EQ(byKey.game.display().surface.Paintings(),
                  byClick.game.display().surface.Paintings());
    }
}

TEST(MarkingByPosition, DoesNothingOutsideTheExchangeOrOutsideTheHand) {
    Marking t;
    const auto paintings = t.game.display().surface.Paintings();
    for (int p : {-1, 5, 99}) t.game.MarkCardAt(p);
    EXPECT_EQ(t.game.display().surface.Paintings(), paintings);
    t.game.Do(Command::Exchange);
    t.game.MarkCardAt(0);
    EXPECT_TRUE(t.platform.messages.empty());
    EXPECT_EQ(t.game.state().markedCount, 0);
}

// The player's next move, whatever the table waits for.
void NextMove(Game& game) {
    const TableDisplay& d = game.display();
    if (game.ExchangeOffered()) {
        game.Do(Command::Exchange);
    } else if (d.actionButtons.visible) {
        game.Do(d.callButton.visible ? Command::Call : Command::Check);
    } else {
        game.Do(Command::Deal);
    }
}

// How a chain is hurried: by Space or a click on the table, from its given pause on (0: never),
// and whether a message comes up at a later pause (0: none). The message is Delete Statistics
// refused in the middle of a hand, which changes nothing else.
struct HurryCase {
    const char* name;
    int hurryAtPause;
    bool byClick;
    int messageAtPause;
};

// The pauses of two chains after the deal of a new session (-1 marks the player's decision
// between them), the first hurried as the case says.
std::vector<int> PausesOfTwoChains(const HurryCase& c) {
    ScriptedPlatform platform;
    Game game(platform, 11);
    game.Start();
    game.Do(Command::NewSession);
    platform.ClearLog();
    if (c.hurryAtPause > 0) {
        platform.AtPause(c.hurryAtPause, [&] {
            if (c.byClick) {
                game.MouseDown(10, 10);  // anywhere on the table
            } else {
                game.Hurry();
            }
        });
    }
    if (c.messageAtPause > 0)
        platform.AtPause(c.messageAtPause, [&] { game.Do(Command::DeleteStatistics); });
    NextMove(game);
    EXPECT_FALSE(Hurrying(game)) << "the hurry ends where the player decides";
    EXPECT_EQ(platform.Events("message ").size(), c.messageAtPause > 0 ? 1u : 0u);
    std::vector<int> pauses = platform.pauses;
    pauses.push_back(-1);
    platform.ClearLog();
    NextMove(game);
    pauses.insert(pauses.end(), platform.pauses.begin(), platform.pauses.end());
    return pauses;
}

TEST(Hurry, PlaysTheRestOfTheChainAtTheVeryFastPace) {
    const std::vector<int> normal = PausesOfTwoChains({"never", 0, false, 0});
    ASSERT_GT(normal.size(), 6u);
    for (const HurryCase& c : {
             HurryCase{"Space", 2, false, 0},
             HurryCase{"a click on the table", 2, true, 0},
             // A message is the player's to answer: the chain goes on at its own pace after it.
             HurryCase{"Space, then a message", 2, false, 5},
             HurryCase{"a click, then a message", 2, true, 5},
             // A message before the hurry takes nothing from it.
             HurryCase{"a message, then Space", 4, false, 2},
         }) {
        SCOPED_TRACE(c.name);
        const std::vector<int> hurried = PausesOfTwoChains(c);
        ASSERT_EQ(hurried.size(), normal.size()) << "nothing is skipped, only shortened";
        bool decided = false;
        int shortenedPauses = 0;
        int pacePausesAfterMessage = 0;
        for (std::size_t i = 0; i < normal.size(); ++i) {
            SCOPED_TRACE(i);
            decided |= normal[i] == -1;
            // The pace's pauses (600 ms here) from the hurry up to the decision, or to a message
            // that came after it, take 250 ms; fixed pauses and everything after stay as they
            // were. (A trigger at pause n runs while the n-th pause, index n - 1, is under way.)
            const std::size_t from = static_cast<std::size_t>(c.hurryAtPause);
            const bool messageAfter = c.messageAtPause > c.hurryAtPause;
            const bool beforeMessage =
                !messageAfter || i < static_cast<std::size_t>(c.messageAtPause);
            const bool shortened = i >= from && beforeMessage && !decided && normal[i] == 600;
            EXPECT_EQ(hurried[i], shortened ? 250 : normal[i]);
            shortenedPauses += shortened ? 1 : 0;
            pacePausesAfterMessage +=
                messageAfter && !beforeMessage && !decided && normal[i] == 600;
        }
        EXPECT_GT(shortenedPauses, 2) << "the chain has pauses of the pace to shorten";
        if (c.messageAtPause > c.hurryAtPause) {
            EXPECT_GT(pacePausesAfterMessage, 0) << "the chain goes on after the message";
        }
    }
}

TEST(Hurry, DoesNothingWhileTheGameWaitsForThePlayer) {
    ScriptedPlatform platform;
    Game game(platform, 11);
    game.Start();
    game.Do(Command::NewSession);
    game.Hurry();
    game.MouseDown(10, 10);
    EXPECT_FALSE(Hurrying(game));
    platform.ClearLog();
    game.Do(game.display().callButton.visible ? Command::Call : Command::Check);
    for (int ms : platform.pauses) EXPECT_NE(ms, 250);
}

TEST(StartingSpeed, OnlyTheGamesOwnSpeedsAreTaken) {
    struct Case {
        int asked;
        int inForce;
    };
    for (const Case c :
         {Case{250, 250}, Case{400, 400}, Case{600, 600}, Case{750, 750}, Case{1000, 1000},
          Case{0, 600}, Case{-5, 600}, Case{601, 600}, Case{100000, 600}}) {
        SCOPED_TRACE(c.asked);
        ScriptedPlatform platform;
        Game game(platform, 1);
        game.SetStartingSpeed(c.asked);
        game.Start();
        EXPECT_EQ(game.state().gameSpeed, c.inForce);
        EXPECT_EQ(game.state().pauseMs, c.inForce);
    }
}

}  // namespace
}  // namespace zandrel::test
