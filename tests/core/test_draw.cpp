// The draw: the player's marking and exchange, the computer seats' exchange rule with its
// animation, and the order of the draw by its leader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"

namespace zandrel::test {
namespace {

// The refusal expected when the fourth card clicked is the leftmost one (position 0); a fourth
// card at any other position expects kLimitOther, which has the same text and icon and differs
// only in the second and last strings.
const Message kLimitFirst{
    "You can only replace 3 cards. Click card backs to change cards to replace.",
    "Right!",
    "",
    "",
    MessageIcon::Logo,
    "Can only replace 3 cards."};
const Message kLimitOther{
    "You can only replace 3 cards. Click card backs to change cards to replace.",
    "Understood",
    "",
    "",
    MessageIcon::Logo,
    "Only 3 cards change"};

// The x at which a marked card's back is painted for each hand position, always at y 430; the
// marks tests compare paintings against these places.
constexpr int kRedrawX[5] = {250, 313, 375, 437, 499};
// One click point per hand position, each inside the rectangle the Bounds cases below map out:
// position 0 takes x 251..302, 1 takes 314..364, 2 takes 376..426, 3 takes 438..488 and 4 takes
// 500..550.
constexpr int kClickX[5] = {270, 330, 400, 460, 520};
// Inside the rows 431..506 that the Bounds cases accept, so a click here picks a card by its x
// alone.
constexpr int kClickY = 460;

// The player leads the draw (Kurt deals), opens, and everyone calls: the exchange is on offer.
class PlayerExchange : public TableTest {
  protected:
    // Every test starts with the exchange already on offer. The hand, the painting count and the
    // cleared log are taken after the offer opens, so each test sees only what it causes itself.
    void SetUp() override {
        TableTest::SetUp();
        // The pack's next three cards are 2S, 2H and KD; the replacement test expects them, in
        // that order, for the first cards the player exchanges.
        NewSession(Pack({"2C 4D 6S 8H TC", "", "", ""}, "2S 2H KD 3C 3H 3S 4S 4H 5S 5C 9S JS"));
        game.Do(Command::OpenBet);
        ASSERT_TRUE(game.ExchangeOffered());
        dealt = HandOf(0);
        // The baseline NewPaintings counts from; the opening's own paintings stay out of the
        // comparisons.
        painted = D().surface.Paintings().size();
        platform.ClearLog();
    }
    void Click(int pos) { game.MouseDown(kClickX[pos], kClickY); }
    // The player's line as the computer seats begin to draw after him (their turn to bet then
    // writes over it).
    void WatchExchangedCaption() {
        // The trigger runs at the moment whose ms is 50 and copies the player's caption there,
        // because by the end of the run the seats' betting has written over it.
        platform.When([](const Moment& m) { return m.ms == 50; },
                      [this] { exchangedCaption = D().move[0].caption; });
    }
    std::vector<Painting> NewPaintings() const {
        const std::vector<Painting>& p = game.display().surface.Paintings();
        // The cast turns the unsigned count into a signed iterator offset.
        return std::vector<Painting>(p.begin() + static_cast<long>(painted), p.end());
    }
    int Marked() const { return game.state().markedCount; }

    // The player's hand as it stood when the offer opened; later tests compare against it or take
    // faces from it.
    std::vector<int> dealt;
    std::size_t painted = 0;
    std::string exchangedCaption;
};

TEST_F(PlayerExchange, TheOfferWaitsForTheGreenButton) {
    EXPECT_TRUE(D().exchangeButton.visible);
    EXPECT_EQ(D().move[0].caption,
              "You may now exchange up to 3 cards. Click on cards to replace and then Green "
              "button.");
    EXPECT_FALSE(D().actionButtons.visible);
    // While the offer waits for the player, asking the table for its move must log nothing at all.
    game.Run(HandPlayOf(game).PlayTableMove());  // no move of the table is due
    EXPECT_TRUE(platform.log.empty());
}

struct ClickCase {
    int x, y;
    // The position expected to be marked; with -1 the click must leave marks and paintings
    // unchanged.
    int pos;  // the card selected, -1 for none
};

// Names each instance by its click point in gtest output, so a failing edge can be found at a
// glance.
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ")";
}

class ClickOnTheHand : public PlayerExchange, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickOnTheHand, SelectsACardOnlyStrictlyInsideItsRectangle) {
    const ClickCase c = GetParam();
    game.MouseDown(c.x, c.y);
    if (c.pos < 0) {
        EXPECT_EQ(Marked(), 0);
        for (bool mark : S().replaceMark) EXPECT_FALSE(mark);
        EXPECT_TRUE(NewPaintings().empty());
    } else {
        EXPECT_EQ(Marked(), 1);
        // Only the clicked position may be marked; every other mark must stay false.
        for (int p = 0; p < 5; ++p) EXPECT_EQ(S().replaceMark[p], p == c.pos);
        const std::vector<Painting> back = {{kPictureBack, std::int16_t(kRedrawX[c.pos]), 430}};
        EXPECT_EQ(NewPaintings(), back);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Worked edges for position 0: x 251 and 302 hit, while 250, 303 and 306 miss; y 431 and 506 hit,
// while 429, 430 and 507 miss. 312 and 365 fall in the gaps around position 1, and 551 lies past
// the last card.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ClickOnTheHand,
    ::testing::Values(ClickCase{251, 431, 0}, ClickCase{302, 506, 0}, ClickCase{250, 460, -1},
                      ClickCase{303, 460, -1}, ClickCase{306, 460, -1}, ClickCase{270, 430, -1},
                      ClickCase{270, 507, -1}, ClickCase{270, 429, -1}, ClickCase{312, 460, -1},
                      ClickCase{314, 460, 1}, ClickCase{364, 460, 1}, ClickCase{365, 460, -1},
                      ClickCase{376, 460, 2}, ClickCase{426, 460, 2}, ClickCase{438, 460, 3},
                      ClickCase{488, 460, 3}, ClickCase{500, 460, 4}, ClickCase{550, 460, 4},
                      ClickCase{551, 460, -1}));

// Marking and then unmarking the same card is expected to paint the back once and then the card's
// face twice at the same place.
TEST_F(PlayerExchange, ASecondClickUnmarksAndShowsTheFaceAgain) {
    Click(1);
    Click(1);
    EXPECT_EQ(Marked(), 0);
    EXPECT_FALSE(S().replaceMark[1]);
    // The card id of the dealt card is also the picture that shows its face.
    const auto face = static_cast<std::int16_t>(dealt[1]);
    const std::vector<Painting> expected = {
        {kPictureBack, 313, 430}, {face, 313, 430}, {face, 313, 430}};
    EXPECT_EQ(NewPaintings(), expected);
}

TEST_F(PlayerExchange, AFourthCardIsRefusedWithATitleByItsPlace) {
    struct Case {
        std::vector<int> marked;
        int fourth;
        Message message;
    };
    // Each case marks three cards and then clicks a fourth; only the case whose fourth is position
    // 0 expects the first title.
    const Case cases[] = {{{1, 2, 3}, 0, kLimitFirst},
                          {{0, 1, 2}, 3, kLimitOther},
                          {{0, 2, 3}, 4, kLimitOther},
                          {{0, 3, 4}, 1, kLimitOther}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fourth);
        for (int pos : c.marked) Click(pos);
        ASSERT_EQ(Marked(), 3);
        const std::size_t before = D().surface.Paintings().size();
        // The marks are copied before the refused click, so the test can show that the refusal
        // changes none of them.
        const auto marks = S().replaceMark;
        // The log is cleared so that log[0] is the refusal's own sound.
        platform.ClearLog();
        Click(c.fourth);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], c.message);
        EXPECT_EQ(platform.log[0], "sound ringout.wav");
        EXPECT_EQ(Marked(), 3);
        EXPECT_EQ(S().replaceMark, marks);
        EXPECT_EQ(D().surface.Paintings().size(), before);
        // Clicking the same positions again unmarks them, which gives the next case an empty hand
        // of marks.
        for (int pos : c.marked) Click(pos);  // unmark for the next case
        ASSERT_EQ(Marked(), 0);
    }
}

// Marks are counted, not used up: after one of the three is unmarked, a new card can be marked
// without a refusal.
TEST_F(PlayerExchange, UnmarkingOneOfThreeLetsAnotherBeMarked) {
    Click(0);
    Click(1);
    Click(2);
    Click(1);
    EXPECT_EQ(Marked(), 2);
    Click(4);
    EXPECT_EQ(Marked(), 3);
    EXPECT_EQ(S().replaceMark, (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PlayerExchange, MarkedCardsAreReplacedLeftToRightWithASoundAndAPauseEach) {
    game.Do(Command::SpeedFast);
    // The marks are made out of order (4, 1, 3), yet the replacements come in position order:
    // position 1 gets 2S, 3 gets 2H and 4 gets KD.
    Click(4);
    Click(1);
    Click(3);
    const std::size_t before = D().surface.Paintings().size();
    WatchExchangedCaption();
    game.Do(Command::Exchange);
    // The next cards of the pack, in position order, at the places the marks redrew them.
    EXPECT_EQ(HandOf(0),
              (std::vector<int>{dealt[0], Card("2S"), dealt[2], Card("2H"), Card("KD")}));
    const std::vector<Painting>& p = D().surface.Paintings();
    // This guard keeps the three indexed reads below inside the vector.
    ASSERT_GE(p.size(), before + 3);
    EXPECT_EQ(p[before], (Painting{std::int16_t(Card("2S")), 313, 430}));
    EXPECT_EQ(p[before + 1], (Painting{std::int16_t(Card("2H")), 437, 430}));
    EXPECT_EQ(p[before + 2], (Painting{std::int16_t(Card("KD")), 499, 430}));
    EXPECT_EQ(std::vector<std::string>(platform.log.begin(), platform.log.begin() + 6),
              (std::vector<std::string>{"sound card.wav", "pause 400", "sound card.wav",
                                        "pause 400", "sound card.wav", "pause 400"}));
    EXPECT_EQ(exchangedCaption, " You exchanged 3 Cards");
    // The new hand is 2C 2S 6S 2H KD: the three twos come from the original 2C plus the 2S and 2H
    // just drawn.
    EXPECT_EQ(D().playerHandWords.caption, "Three of a Kind value of Twos");
    EXPECT_FALSE(D().exchangeButton.visible);
    EXPECT_FALSE(game.ExchangeOffered());
    // Once the exchange is done the table leaves its first round.
    EXPECT_FALSE(T().firstRound);
}

TEST_F(PlayerExchange, ConfirmingWithNothingMarkedKeepsTheHand) {
    const std::string described = D().playerHandWords.caption;
    WatchExchangedCaption();
    game.Do(Command::Exchange);
    EXPECT_EQ(HandOf(0), dealt);
    // The count is still printed when nothing is exchanged, and no card sound is made.
    EXPECT_EQ(exchangedCaption, " You exchanged 0 Cards");
    EXPECT_TRUE(platform.Events("sound card").empty());
    EXPECT_EQ(D().playerHandWords.caption, described);
    // TC is the highest card of 2C 4D 6S 8H TC, so the hand kept is described by its Ten.
    EXPECT_EQ(described, "High Card value Ten");
}

TEST_F(PlayerExchange, OneCardIsCountedWithThePluralCards) {
    WatchExchangedCaption();
    Click(2);
    game.Do(Command::Exchange);
    // The word stays "Cards" even for a single card.
    EXPECT_EQ(exchangedCaption, " You exchanged 1 Cards");
    EXPECT_EQ(platform.Events("sound card").size(), 1u);
}

TEST_F(PlayerExchange, ClicksCountOnlyWhileTheOfferIsOpen) {
    game.Do(Command::Exchange);
    const std::size_t before = D().surface.Paintings().size();
    Click(0);
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(D().surface.Paintings().size(), before);
    // With the offer closed, a second Exchange command leaves the caption at the second-round
    // prompt.
    game.Do(Command::Exchange);  // the button is gone
    EXPECT_EQ(D().move[0].caption,
              "You are opening the second round. Click on red buttons to the right of your cards "
              "for the action you require.");
}

using BeforeTheOffer = TableTest;

// Before anyone opens, no exchange is on offer, so a click on a card neither marks it nor paints
// anything.
TEST_F(BeforeTheOffer, ClicksAreIgnored) {
    NewSession();
    const std::size_t before = D().surface.Paintings().size();
    game.MouseDown(kClickX[0], kClickY);
    EXPECT_EQ(S().markedCount, 0);
    EXPECT_EQ(D().surface.Paintings().size(), before);
}

// ---------------------------------------------------------------- the draw order

struct DrawCase {
    const char* name;
    int dealer;
    bool playerFolds;
    // Example: "23|01" means seats 2 and 3 drew before the player's offer opened, and seats 0 and
    // 1 drew after it.
    std::string order;  // seats in the order they drew; '|' where the player's offer waited
};

class DrawWatch : public TableTest {
  protected:
    // Notes each seat when its cards first change.
    void WatchHands() {
        // These are the hands the first change is measured against.
        for (int seat = 0; seat < 4; ++seat) seen[seat] = HandOf(seat);
        // The predicate accepts every moment, so the action checks all four hands each time.
        platform.When([](const Moment&) { return true; },
                      [this] {
                          for (int seat = 0; seat < 4; ++seat) {
                              if (HandOf(seat) == seen[seat]) continue;
                              seen[seat] = HandOf(seat);
                              // Only a seat's first change is recorded, so a seat that replaces
                              // several cards still appears once.
                              if (order.find(char('0' + seat)) == std::string::npos)
                                  order += char('0' + seat);
                          }
                      },
                      true);
    }
    std::array<std::vector<int>, 4> seen;
    std::string order;
};

class DrawOrder : public DrawWatch, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawOrder, RunsClockwiseFromTheSeatLeftOfTheDealer) {
    const DrawCase c = GetParam();
    DealBy(c.dealer, Pack({"", "", "", ""}));
    WatchHands();
    if (c.playerFolds) {
        game.Do(Command::Fold);
        EXPECT_FALSE(T().handInProgress);
    } else {
        // The player opens when the open button is offered and calls otherwise, since a seat ahead
        // of him may already have opened.
        game.Do(D().openButton.visible ? Command::OpenBet : Command::Call);
        ASSERT_TRUE(game.ExchangeOffered());
        // Marks the point where the draw stopped to wait for the player.
        order += '|';
        // Marking the first card makes the player's hand change, so seat 0 is recorded when he
        // exchanges.
        game.MouseDown(kClickX[0], kClickY);
        game.Do(Command::Exchange);
    }
    EXPECT_EQ(order, c.order);
    // The leader is the first seat to draw, and a leading '|' means the player. For example
    // "3|012" gives seat 3.
    const int leader = c.order[0] == '|' ? 0 : c.order[0] - '0';
    EXPECT_TRUE(T().leadsSecondRound[leader]);
}

// The draw starts at the seat after the dealer: dealer 1 gives "23|01". When the player has
// folded, seat 0 is skipped, so dealer 3 gives "123" with seat 1 leading.
INSTANTIATE_TEST_SUITE_P(
    ByLeader, DrawOrder,
    ::testing::Values(DrawCase{"PlayerLeads", 3, false, "|0123"},
                      DrawCase{"HectorLeads", 0, false, "123|0"},
                      DrawCase{"NilsLeads", 1, false, "23|01"},
                      DrawCase{"KurtLeads", 2, false, "3|012"},
                      DrawCase{"PlayerFoldedHectorLeadsInstead", 3, true, "123"},
                      DrawCase{"PlayerFoldedHectorLeads", 0, true, "123"},
                      DrawCase{"PlayerFoldedNilsLeads", 1, true, "231"},
                      DrawCase{"PlayerFoldedKurtLeads", 2, true, "312"}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST_F(DrawWatch, APlayerWhoLedDrawsThenTheSeatsStillIn) {
    NewSession(Pack({"", "", "", ""}));
    WatchHands();
    game.Do(Command::OpenBet);
    ASSERT_TRUE(game.ExchangeOffered());
    // The fold is set directly on the table after the offer opens, so seat 2 is left out of the
    // draw.
    T().folded[2] = true;
    game.MouseDown(kClickX[0], kClickY);
    game.Do(Command::Exchange);
    EXPECT_EQ(order, "013");
    // The second round begins with the player.
    EXPECT_EQ(D().move[0].caption,
              "You are opening the second round. Click on red buttons to the right of your cards "
              "for the action you require.");
}

// ---------------------------------------------------------------- the computer seats' rule

struct ExchangeCase {
    const char* name;
    const char* cards;
    // The hand positions that are replaced; the i-th position listed gets the i-th card of
    // kReplacements.
    std::vector<int> replaced;  // positions, in order
    const char* caption;
};

// The next cards of the pack after the deal, handed out in order to each position the seat
// replaces.
const char* const kReplacements = "2H 3C 4S";

// Each exchange case runs once for every computer seat, 1 through 3.
class OpponentExchange : public TableTest,
                         public ::testing::WithParamInterface<std::tuple<ExchangeCase, int>> {};

void PrintTo(const ExchangeCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_P(OpponentExchange, ReplacesByCategory) {
    const auto& [c, seat] = GetParam();
    std::array<std::string_view, 4> hands = {"", "", "", ""};
    hands[seat] = c.cards;
    NewSession(Pack(hands, kReplacements));  // the player acts first: nobody has evaluated yet
    const std::vector<int> before = HandOf(seat);
    const std::size_t painted = D().surface.Paintings().size();
    platform.ClearLog();

    // The seat's exchange is the table's move due.
    T().awaiting = Awaiting::Table;
    T().due = TableMove::Exchange;
    T().dueSeat = seat;
    game.Run(HandPlayOf(game).PlayTableMove());

    EXPECT_EQ(D().move[seat].caption, c.caption);
    std::vector<int> expected = before;
    const std::vector<int> pack = Cards(kReplacements);
    // Example: ThreeOfAKind "7S 7D KC 7H 2D" replaces positions 2 and 4, so KC becomes 2H and 2D
    // becomes 3C.
    for (std::size_t i = 0; i < c.replaced.size(); ++i) expected[c.replaced[i]] = pack[i];
    EXPECT_EQ(HandOf(seat), expected);

    // The flight length grows with the seat: 4 steps for seat 1, 5 for seat 2 and 6 for seat 3,
    // which matches the paths in the Flight test.
    const int flightSteps = seat + 3;  // 4, 5 or 6 points on the way to the seat
    std::vector<int> pauses;
    for (std::size_t i = 0; i < c.replaced.size(); ++i) {
        // Each replaced card expects one 50 ms pause per flight step and then a 600 ms pause.
        pauses.insert(pauses.end(), static_cast<std::size_t>(flightSteps), 50);
        pauses.push_back(600);
    }
    if (c.replaced.empty()) pauses.push_back(600);  // standing pat waits once
    EXPECT_EQ(platform.pauses, pauses);
    EXPECT_EQ(platform.Sounds(), std::vector<std::string>(c.replaced.size(), "down.wav"));

    // Each card: the eraser and the new back at its place, then the whole hand face down.
    const int firstX[4] = {0, 50, 250, 550};
    const int y[4] = {0, 200, 40, 200};
    std::vector<Painting> paintings;
    for (int pos : c.replaced) {
        const auto x = static_cast<std::int16_t>(firstX[seat] + 26 * pos);
        paintings.push_back({kPictureEraser, x, std::int16_t(y[seat])});
        paintings.push_back({kPictureBack, x, std::int16_t(y[seat])});
        // After each replaced card, all five backs of the seat's hand are painted again.
        for (int k = 0; k < 5; ++k)
            paintings.push_back(
                {kPictureBack, std::int16_t(firstX[seat] + 26 * k), std::int16_t(y[seat])});
    }
    const std::vector<Painting>& all = D().surface.Paintings();
    EXPECT_EQ(std::vector<Painting>(all.begin() + static_cast<long>(painted), all.end()),
              paintings);
    EXPECT_FALSE(D().cardInFlight.visible);
    EXPECT_EQ(S().pauseMs, 600);
}

// The rule shown by these cases: three of a kind throws the two other cards; two pairs throw the
// odd card; one pair throws the three others; no pair throws positions 0 to 2 and keeps the last
// two whatever their ranks; a straight or better stands pat. Note that "No Cards" has a leading
// space.
const ExchangeCase kExchangeCases[] = {
    {"ThreeOfAKind", "7S 7D KC 7H 2D", {2, 4}, "Two Cards Exchanged."},
    {"TwoPairsOddFirst", "9S KS KD 5C 5H", {0}, "One Card Exchanged."},
    {"TwoPairsOddSecond", "KS 9S KD 5C 5H", {1}, "One Card Exchanged."},
    {"TwoPairsOddMiddle", "KS KD 9S 5C 5H", {2}, "One Card Exchanged."},
    {"TwoPairsOddFourth", "KS 5C KD 9S 5H", {3}, "One Card Exchanged."},
    {"TwoPairsOddLast", "KS KD 5C 5H 9S", {4}, "One Card Exchanged."},
    {"TwoPairsWithAces", "AS 9S AD 5C 5H", {1}, "One Card Exchanged."},
    {"PairOfAces", "AS 4D AC 9H JS", {1, 3, 4}, "Three Cards Exchanged."},
    {"PairOfKings", "2S KD 9C KH 5S", {0, 2, 4}, "Three Cards Exchanged."},
    {"NoPairKeepsTheLastTwo", "KS QD 2C 5H 9S", {0, 1, 2}, "Three Cards Exchanged."},
    {"Straight", "9S TD JC QH KS", {}, " No Cards Exchanged."},
    {"Flush", "2D 5D 8D JD KD", {}, " No Cards Exchanged."},
    {"FullHouse", "KS KD KC 5S 5D", {}, " No Cards Exchanged."},
    {"FourOfAKind", "9S 9D 9C 9H KD", {}, " No Cards Exchanged."},
    {"StraightFlush", "5H 6H 7H 8H 9H", {}, " No Cards Exchanged."},
    {"RoyalFlush", "TS JS QS KS AS", {}, " No Cards Exchanged."},
};

// This makes 16 cases times 3 seats, 48 tests in all, named like "PairOfAces_Seat2".
INSTANTIATE_TEST_SUITE_P(Rule, OpponentExchange,
                         ::testing::Combine(::testing::ValuesIn(kExchangeCases),
                                            ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<OpponentExchange::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_Seat" +
                                    std::to_string(std::get<1>(info.param));
                         });

using Flight = TableTest;

TEST_F(Flight, TheCardBackFliesFromTheDeckToTheSeat) {
    struct Step {
        int x, y;
        bool visible;
        bool operator==(const Step&) const = default;
    };
    // Each path starts at the deck (16, 16) and ends at the seat: (88, 200), (264, 40) or (600,
    // 200). Its length equals the seat's flight step count.
    const std::vector<std::vector<Step>> paths = {
        {},
        {{16, 16, true}, {40, 72, true}, {72, 144, true}, {88, 200, true}},
        {{16, 16, true}, {40, 32, true}, {112, 48, true}, {176, 48, true}, {264, 40, true}},
        {{16, 16, true},
         {120, 96, true},
         {232, 168, true},
         {352, 200, true},
         {488, 200, true},
         {600, 200, true}},
    };
    NewSession();
    for (int seat = 1; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        // Two pairs: the seat exchanges one card, the table's move due.
        T().cards[seat] = Five("KS KD 5C 5H 9S");
        T().awaiting = Awaiting::Table;
        T().due = TableMove::Exchange;
        T().dueSeat = seat;
        std::vector<Step> steps;
        platform.When([](const Moment&) { return true; },
                      [&] {
                          const MovablePicture& d = D().cardInFlight;
                          // Only the steps where the card is visible are recorded, so the start
                          // and end states that hide the card are left out.
                          if (d.visible) steps.push_back({d.x, d.y, d.visible});
                      },
                      true);
        game.Run(HandPlayOf(game).PlayTableMove());
        // The trigger holds a reference to the loop-local steps, so it has to be removed before
        // that vector goes out of scope at the end of the iteration.
        platform.ClearTriggers();
        ASSERT_EQ(D().move[seat].caption, "One Card Exchanged.");
        EXPECT_EQ(steps, paths[seat]);
        EXPECT_FALSE(D().cardInFlight.visible);
        // After the flight, the pause is expected to be back at the game speed.
        EXPECT_EQ(S().pauseMs, S().gameSpeed);
    }
    // No card flies to the player's own seat: MarkedCardsAreReplacedLeftToRight... sees the
    // player's exchange make its sounds and pauses, and paint its faces, and nothing else.
}

}  // namespace
}  // namespace zandrel::test
