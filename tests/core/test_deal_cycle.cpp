// The deal: antes, the shuffle and dealing animations with their pauses, the real deal and the
// first turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesAccess.h"
#include "TableFixture.h"
#include "session/SessionFile.h"

namespace zandrel::test {
namespace {

using DealCycle = TableTest;

// The antes, the shuffle and the dealing: the same sounds and pauses at every speed.
std::vector<std::string> DealEvents() {
    std::vector<std::string> events;
    // Four antes at 500 ms, ten riffles at 45 ms and twenty cards at 250 ms make 2000 + 450 + 5000
    // = 7450 ms, the clock the test below expects.
    for (int i = 0; i < 4; ++i) events.insert(events.end(), {"sound coin2.wav", "pause 500"});
    for (int i = 0; i < 10; ++i) events.insert(events.end(), {"sound RIFFLE.wav", "pause 45"});
    for (int i = 0; i < 20; ++i) events.insert(events.end(), {"sound card.wav", "pause 250"});
    return events;
}

TEST_F(DealCycle, OneDealTakes7450MsOfPausesAtEverySpeed) {
    // speed is the menu command given before the session, none for the default; gameSpeed is the
    // pause the play after the deal must use.
    struct Case {
        std::optional<Command> speed;
        int gameSpeed;
    };
    // The default and each of the four speed commands, with the pause each leaves: 600, 250, 400,
    // 750 and 1000 ms.
    for (const Case c :
         {Case{std::nullopt, 600}, Case{Command::SpeedVeryFast, 250}, Case{Command::SpeedFast, 400},
          Case{Command::SpeedMedium, 750}, Case{Command::SpeedSlow, 1000}}) {
        SCOPED_TRACE(c.gameSpeed);
        ScriptedPlatform p;
        Game g(p, 11);
        g.Start();
        // The speed is set before the log is cleared, so the log holds only what NewSession
        // produces.
        if (c.speed) g.Do(*c.speed);
        p.ClearLog();
        g.Do(Command::NewSession);  // Kurt deals, so the player's turn follows the deal at once
        // The expected 7450 ms is exactly the sum of the DealEvents pauses, so no pause at the
        // chosen game speed comes into the deal.
        EXPECT_EQ(p.clock, 7450);
        std::vector<std::string> events = DealEvents();
        events.insert(events.begin(), "write");  // the new session is saved before its deal
        EXPECT_EQ(p.log, events);
        // The deal ran at its fixed pauses, yet the speed set before it is still the one kept for
        // play.
        EXPECT_EQ(g.state().pauseMs, c.gameSpeed);  // the play that follows goes at the speed set
    }
}

TEST_F(DealCycle, KurtDealsTheFirstHandOfANewSessionAndThePlayerOpens) {
    bool seen = false;
    // In DealEvents the first 250 ms moment is the pause after the first card dealt, so one back
    // is painted when this runs.
    platform.When([](const Moment& m) { return m.ms == 250; },
                  [&] {
                      seen = true;
                      EXPECT_TRUE(D().move[0].visible);
                      EXPECT_EQ(D().move[0].caption, " Kurt is dealing");
                      // The first card of the dealing animation goes to the player.
                      const std::vector<Painting> first = {{kPictureBack, 250, 430}};
                      EXPECT_EQ(D().surface.Paintings(), first);
                  });
    NewSession();
    EXPECT_TRUE(seen);
    // Seat 3 deals, so seat (3 + 1) % 4 = 0, the player, is the only one first to act.
    EXPECT_EQ(T().dealer, 3);
    EXPECT_EQ(T().handNumber, 1);
    EXPECT_EQ(D().handNumber.caption, " You are playing Hand Number 1 in this Session.");
    EXPECT_TRUE(T().firstToAct[0]);
    EXPECT_FALSE(T().firstToAct[1] || T().firstToAct[2] || T().firstToAct[3]);
    for (int seat = 0; seat < 4; ++seat) {
        // Each seat has paid its $1 ante before the first turn.
        EXPECT_EQ(T().cash[seat], 199);
        EXPECT_EQ(D().cash[seat].caption, "Cash $ 199");
    }
    // The player opens the first round.
    ExpectOpeningPrompt(
        "You are opening the first round. Click on red buttons to the right of your cards "
        "for the action you require.");
}

TEST_F(DealCycle, AfterTheAntesThePotIsFourAndEveryStakeOne) {
    bool seen = false;
    // The first 45 ms moment is the first riffle, which comes after all four 500 ms ante pauses.
    platform.When([](const Moment& m) { return m.ms == 45; },
                  [&] {
                      seen = true;
                      // Four antes of $1 each.
                      EXPECT_EQ(T().pot, 4);
                      EXPECT_EQ(D().pot.caption, "The Pot is now $ 4");
                      EXPECT_EQ(D().playerStakeName.caption, "Total Bet Player");
                      for (int seat = 0; seat < 4; ++seat) {
                          SCOPED_TRACE(seat);
                          EXPECT_EQ(T().stake[seat], 1);
                          EXPECT_EQ(D().stake[seat].caption, "1");
                          EXPECT_TRUE(D().stake[seat].visible);
                          EXPECT_TRUE(D().dealerMark[seat].visible);
                          // The statistics go down with the ante, before anyone bets.
                          EXPECT_EQ(T().totals[seat], -1);
                          EXPECT_EQ(D().totals[seat].caption, "$ -1");
                          EXPECT_EQ(D().totals[seat].foreColor, kRed);
                      }
                  });
    NewSession();
    EXPECT_TRUE(seen);
}

TEST_F(DealCycle, TheShuffleAnimationFansFiftyFiveBacks) {
    int riffles = 0;
    // The last argument lets the check run at every 45 ms moment, not only the first, so riffles
    // counts all ten.
    platform.When(
        [](const Moment& m) { return m.ms == 45; },
        [&] {
            // Only the tenth riffle, the end of the shuffle animation, is checked.
            if (++riffles < 10) return;
            const std::vector<Painting>& p = D().surface.Paintings();
            // All 55 paintings are backs; entries 45 to 54 lie at y 20 and run from x 20 to 74 in
            // steps of 6.
            ASSERT_EQ(p.size(), 55u);
            for (const Painting& painting : p) EXPECT_EQ(painting.picture, kPictureBack);
            for (int k = 0; k < 10; ++k)
                EXPECT_EQ(p[45 + k], (Painting{kPictureBack, std::int16_t(20 + 6 * k), 20}));
        },
        true);
    NewSession();
    EXPECT_EQ(riffles, 10);
}

TEST_F(DealCycle, TheDealingAnimationStartsLeftOfEveryDealer) {
    struct Place {
        int x, step, y;
    };
    // Where each seat's cards lie, by seat: first x, step between cards and y.
    const Place kPlaces[4] = {{250, 60, 430}, {50, 30, 200}, {250, 30, 40}, {550, 30, 200}};
    const char* const kCaptions[4] = {" You are Dealing", " Hector is Dealing", " Nils is Dealing",
                                      " Kurt is dealing"};
    for (int dealer = 0; dealer < 4; ++dealer) {
        SCOPED_TRACE(dealer);
        ScriptedPlatform p;
        Game g(p, 5);
        g.Start();
        // The deal passes to the seat after the arranged dealer, so arranging (dealer + 3) % 4
        // makes the seat under test deal; for dealer 0 the arranged one is 3.
        ArrangeRules(g).dealer = static_cast<Integer>((dealer + 3) % 4);
        ArrangeRules(g).awaiting = Awaiting::NextDeal;
        int cards = 0;
        p.When([](const Moment& m) { return m.ms == 250; },
               [&] {
                   // Only the twentieth card, the end of the dealing animation, is checked.
                   if (++cards < 20) return;
                   EXPECT_EQ(g.display().move[0].caption, kCaptions[dealer]);
                   std::vector<Painting> expected;
                   for (int k = 0; k < 5; ++k) {
                       // Each round of five gives one card to each seat, starting at the seat
                       // after the dealer; for dealer 0 that is seat 1 at (50, 200), then seats 2,
                       // 3 and 0.
                       for (int j = 1; j <= 4; ++j) {
                           const Place& place = kPlaces[(dealer + j) % 4];
                           expected.push_back({kPictureBack,
                                               static_cast<std::int16_t>(place.x + place.step * k),
                                               static_cast<std::int16_t>(place.y)});
                       }
                   }
                   EXPECT_EQ(g.display().surface.Paintings(), expected);
               },
               true);
        g.Do(Command::Deal);
        EXPECT_EQ(cards, 20);
        EXPECT_EQ(ArrangeRules(g).dealer, dealer);
        // The seat after the dealer opens the first round.
        EXPECT_TRUE(ArrangeRules(g).firstToAct[(dealer + 1) % 4]);
    }
}

TEST_F(DealCycle, TheRealDealGivesBlocksOfFiveInSeatOrderWhoeverDeals) {
    // Only the player's cards are named; the blank hands leave the other seats to the rest of the
    // pack.
    const std::vector<int> pack = Pack({"KS KD 9C 6H 2S", "", "", ""});
    for (int dealer : {3, 1}) {
        SCOPED_TRACE(dealer);
        ScriptedPlatform p;
        Game g(p, 5);
        g.Start();
        // As in the test above, the arranged seat is the one before the dealer under test.
        ArrangeRules(g).dealer = static_cast<Integer>((dealer + 3) % 4);
        ArrangeRules(g).awaiting = Awaiting::NextDeal;
        g.ArrangeNextDeck(pack);
        std::vector<Painting> dealt;  // the table as the deal leaves it, before anyone acts
        // The table is copied at the first 600 ms moment, the default play pause, before a
        // computer seat's turn can change it.
        p.When([](const Moment& m) { return m.ms == 600; },
               [&] { dealt = g.display().surface.Paintings(); });
        g.Do(Command::Deal);
        if (dealer == 3) dealt = g.display().surface.Paintings();  // the player acts first
        for (int seat = 0; seat < 4; ++seat) {
            for (int pos = 0; pos < 5; ++pos) {
                // Whoever deals, seat s gets pack positions 5s to 5s + 4, unlike the animation,
                // which starts after the dealer.
                EXPECT_EQ(RulesOf(g).cards[seat][pos], pack[seat * 5 + pos]);
            }
        }
        std::vector<Painting> expected;
        // Each card lies at firstX + step * pos; for seat 1, pos 4 that is 50 + 26 * 4 = 154.
        const int firstX[4] = {250, 50, 250, 550};
        const int step[4] = {62, 26, 26, 26};
        const int y[4] = {430, 200, 40, 200};
        for (int seat = 0; seat < 4; ++seat)
            for (int pos = 0; pos < 5; ++pos)
                expected.push_back({static_cast<std::int16_t>(seat == 0 ? pack[pos] : kPictureBack),
                                    static_cast<std::int16_t>(firstX[seat] + step[seat] * pos),
                                    static_cast<std::int16_t>(y[seat])});
        EXPECT_EQ(dealt, expected);
    }
}

TEST_F(DealCycle, TheDealLeavesAHandUnderWay) {
    NewSession(Pack({"KS KD 9C 6H 2S", "", "", ""}));
    EXPECT_TRUE(T().handInProgress);
    EXPECT_TRUE(T().firstRound);
    EXPECT_EQ(HandOf(kPlayer), Cards("KS KD 9C 6H 2S"));
    EXPECT_EQ(T().pot, 4);
    EXPECT_TRUE(D().sessionNumber.visible);
    EXPECT_TRUE(D().handNumber.visible);
    for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(D().move[seat].visible);
    // The player's hand holds the king of spades and the king of diamonds, so its words name the
    // pair.
    EXPECT_EQ(D().playerHandWords.caption, "A Pair of Kings");
}

TEST_F(DealCycle, ASeedReplaysTheDeal) {
    auto handsFor = [](std::uint64_t seed) {
        ScriptedPlatform p;
        Game g(p, seed);
        g.Start();
        g.Do(Command::NewSession);
        std::vector<int> ids;
        for (int seat = 0; seat < 4; ++seat)
            for (int pos = 0; pos < 5; ++pos) ids.push_back(RulesOf(g).cards[seat][pos]);
        return ids;
    };
    // The same seed gives the same twenty cards, and the next seed a different deal.
    EXPECT_EQ(handsFor(99), handsFor(99));
    EXPECT_NE(handsFor(99), handsFor(100));
}

TEST_F(DealCycle, ASeatWithOneDollarPaysTheAnteAndPlays) {
    NewSession();
    game.Do(Command::Fold);  // the hand plays out without the player
    ASSERT_TRUE(D().newDealButton.visible);
    // Seat 2 starts the deal with only the dollar its ante needs.
    T().cash[2] = 1;
    bool seen = false;
    platform.When([](const Moment&) { return true; },
                  [&] {
                      seen = true;
                      // The ante takes its last dollar: 1 - 1 = 0.
                      EXPECT_EQ(T().cash[2], 0);
                      EXPECT_EQ(D().cash[2].caption, "Cash $ 0");
                  });
    game.ArrangeNextDeck(Pack({"", "", "", ""}));
    game.Do(Command::Deal);  // dealt by the player: Hector opens, Nils and Kurt call
    EXPECT_TRUE(seen);
    EXPECT_EQ(D().move[2].caption, "Called.");
    // A stake of 3 is the $1 ante and the $2 call; the call is paid with no cash left, so cash
    // reaches 0 - 2 = -2 and the seat stays in the hand.
    EXPECT_EQ(T().stake[2], 3);
    EXPECT_EQ(T().cash[2], -2);
    EXPECT_TRUE(T().handInProgress);
    EXPECT_TRUE(D().callButton.visible);
}

// The words and marks of the last hand go as the next is dealt, before its antes; the name stays.
TEST_F(DealCycle, ANewDealClearsTheLastHandsWordsAndMarks) {
    NewSession();
    GameState& s = ArrangeState(game);
    // Marks, counters and captions are set by hand, as the last hand would leave them, so the
    // check sees the deal clear them.
    s.replaceMark.fill(true);
    s.markedCount = 3;
    for (int seat = 0; seat < 4; ++seat) {
        D().move[seat].caption = "x";
        D().stake[seat].caption = "7";
        D().stake[seat].visible = true;
        D().dealerMark[seat].visible = true;
    }
    D().sessionNumber.visible = true;
    D().handNumber.visible = true;
    ArrangeName(game, "Ann");
    bool seen = false;
    // The first moment of the deal: the first seat's ante is being put in.
    platform.When([&](const Moment&) { return !seen; },
                  [&] {
                      seen = true;
                      for (bool mark : S().replaceMark) EXPECT_FALSE(mark);
                      EXPECT_EQ(S().markedCount, 0);
                      for (int seat = 0; seat < 4; ++seat) {
                          SCOPED_TRACE(seat);
                          EXPECT_EQ(D().move[seat].caption, "");
                          // The caption is written again with the seat's new stake, its ante.
                          EXPECT_EQ(D().stake[seat].caption, std::to_string(T().stake[seat]));
                          if (seat == 0) continue;  // its ante is the one being put in
                          EXPECT_FALSE(D().stake[seat].visible);
                          EXPECT_FALSE(D().dealerMark[seat].visible);
                      }
                      EXPECT_FALSE(D().newDealButton.visible);
                      EXPECT_FALSE(D().sessionNumber.visible);
                      EXPECT_FALSE(D().handNumber.visible);
                      // The player's name is kept through the clearing.
                      EXPECT_EQ(PlayerNameOf(game), "Ann");
                  });
    DealBy(1);
    EXPECT_TRUE(seen);
}

TEST_F(DealCycle, ADealerOutsideTheTableDealsNothing) {
    NewSession();
    // The deal is made the table's due move, with no seat first to act, so a deal that ran would
    // set one of the flags.
    T().awaiting = Awaiting::Table;
    T().due = TableMove::Deal;
    T().firstToAct.fill(false);
    // Seat 5 is not one of the four seats 0 to 3.
    T().dealer = 5;
    // A copy of the hands, to show the move dealt no card.
    const std::array<CardIds, 4> cardsBefore = T().cards;
    platform.ClearLog();
    game.Run(HandPlayOf(game).PlayTableMove());  // the deal is the move due
    // No sound and no pause: the move did nothing at all.
    EXPECT_TRUE(platform.log.empty());
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(T().firstToAct[seat]);
    EXPECT_EQ(T().cards, cardsBefore);
}

// A saved session resumed with Load Last Session.
using ResumedSession = SavedSessionTest;

TEST_F(ResumedSession, TheSeatAfterTheSavedDealerDealsTheNextHandNumber) {
    bool seen = false;
    // The first 250 ms moment falls in the dealing animation, while the menus must be shut.
    platform.When([](const Moment& m) { return m.ms == 250; },
                  [&] {
                      seen = true;
                      EXPECT_EQ(D().move[0].caption, " Nils is Dealing");
                      EXPECT_FALSE(D().menus.newSession || D().menus.loadSession ||
                                   D().menus.changeName || D().menus.deleteStatistics);
                  });
    game.Do(Command::LoadSession);
    EXPECT_TRUE(seen);
    // Nils, seat 2, deals hand 18 of the resumed session.
    EXPECT_EQ(T().dealer, 2);
    EXPECT_EQ(T().handNumber, 18);
    EXPECT_EQ(D().handNumber.caption, " You are playing Hand Number 18 in this Session.");
    // The saved name comes back with the session and is shown in both name captions.
    EXPECT_EQ(PlayerNameOf(game), "Ann");
    EXPECT_EQ(D().playerTotalsName.caption, "Ann");
    EXPECT_EQ(D().playerName.caption, "Ann");
    // Kurt, left of the dealer, opened; the player is asked to respond.
    EXPECT_EQ(D().move[3].caption, "Betting Opened with $ 2");
    EXPECT_EQ(T().cash, (std::array<Integer, 4>{162, 211, 204, 217}));
    EXPECT_EQ(T().totals, (std::array<Total, 4>{-36, 11, -1, 20}));
    EXPECT_TRUE(D().callButton.visible);
    EXPECT_TRUE(D().raiseButton.visible);
    // The betting is open, so the player may call or raise but not open.
    EXPECT_FALSE(D().openButton.visible);
}

}  // namespace
}  // namespace zandrel::test
