// The player's view holds what the player can know and nothing hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "OddsFixture.h"
#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "evaluation/CardText.h"
#include "odds/Calibration.h"
#include "odds/ExchangeOdds.h"
#include "odds/OddsCalculator.h"

namespace zandrel::test {
namespace {

TEST(PlayerView, HiddenCardsAndPackOrderLeaveItAsItIs) {
    // The first decision of a session, before anyone has moved: two packs that deal the player
    // the same cards and differ in every other card give the same view, and the same figures.
    RulesEngine first(1);
    first.NewSession();
    first.PlayOn();
    const CardIds mine = first.state().cards[kPlayer];
    RulesEngine second(2);
    second.ArrangeNextPack({mine.begin(), mine.end()});
    second.NewSession();
    second.PlayOn();
    ASSERT_EQ(second.state().cards[kPlayer], mine);
    ASSERT_NE(first.state().cards[1], second.state().cards[1]);
    ASSERT_NE(first.pack(), second.pack());
    const PlayerView view = ViewOf(first.state());
    ASSERT_EQ(view, ViewOf(second.state()));
    const OddsFigures a = ComputeOdds(view, 9, 2);
    const OddsFigures b = ComputeOdds(ViewOf(second.state()), 9, 2);
    EXPECT_EQ(a.win.value, b.win.value);
    EXPECT_EQ(a.actionMoney[0].value, b.actionMoney[0].value);

    // At every later decision: the other seats' cards swapped round or replaced by cards nobody
    // holds change nothing in the view; the player's own cards and the pot do.
    for (const RulesEngine& at : Decisions(3, 40)) {
        const TableState& s = at.state();
        TableState hidden = s;
        std::swap(hidden.cards[1], hidden.cards[2]);
        std::uint64_t held = 0;
        for (const CardIds& cards : s.cards) held |= Bits(cards);
        int spare = 0;
        while (held >> spare & 1) ++spare;
        hidden.cards[3][0] = spare;
        EXPECT_EQ(ViewOf(hidden), ViewOf(s));

        TableState own = s;
        own.cards[kPlayer][4] = spare;
        EXPECT_NE(ViewOf(own), ViewOf(s));
        TableState pot = s;
        ++pot.pot;
        EXPECT_NE(ViewOf(pot), ViewOf(s));
    }
}

TEST(PlayerView, HoldsEveryMoveSeenAndThePlayersDiscards) {
    RulesEngine engine(3);
    engine.ArrangeNextPack(
        Pack({"AS AD AC KH KD", "QS QD 5C 5S 9D", "JS JD 4C 4S 8D", "TS TD 3C 3S 7D"}, "2H 6H KC"));
    engine.NewSession();
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Open));
    engine.PlayOn();
    ASSERT_TRUE(engine.Act(Move::Call));
    engine.PlayOn();
    ASSERT_TRUE(engine.Exchange({false, false, false, true, true}));  // the Kings go
    engine.PlayOn();
    const PlayerView view = ViewOf(engine.state());
    std::vector<std::string> words;
    std::vector<int> seats;
    for (int i = 0; i < view.moveCount; ++i) {
        words.push_back(MoveWord(view.moves[i]));
        seats.push_back(view.moves[i].seat);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"open", "raise", "raise", "raise", "call", "call",
                                               "call", "2", "1", "1", "1"}));
    EXPECT_EQ(seats, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 0, 1, 2, 3}));
    EXPECT_EQ(view.dealt, Hand("AS AD AC KH KD"));
    EXPECT_EQ(view.hand, Hand("AS AD AC 2H 6H"));
    EXPECT_TRUE(view.playerExchanged);
    EXPECT_EQ(view.seats[3].exchanged, 1);
    EXPECT_EQ(view.awaiting, Awaiting::Bet);
    EXPECT_FALSE(view.firstRound);
    EXPECT_EQ(view.pot, 36);
}

}  // namespace
}  // namespace zandrel::test
