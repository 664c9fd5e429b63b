// The showdown: scoring, the single winner and the joint winners, the pot paid, the computer
// hands turned up and every announcement.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RulesAccess.h"
#include "TableFixture.h"

namespace zandrel::test {
namespace {

// The pot every showdown here pays unless Settle is given another: each seat holds $199 after the
// deal, so a lone winner ends at 199 + 28 = 227 cash and a total of -1 + 28 = 27, while a seat
// that loses keeps its 199.
constexpr int kPot = 28;
// Dealt to the player whenever a computer seat must win, so the player stays in, loses, and the
// winner's own hand is the one announced and turned up.
const char* const kLowHand = "2H 3C 4S 6H 7D";  // seven high: loses to every other hand here

// Cards dealt as arranged (Kurt deals, so nothing has happened yet), then the seats not listed
// as in fold and the showdown is held with a pot of $28.
class ShowdownTest : public TableTest {
  protected:
    // Each of the four strings goes to its seat, 0 to 3, through Pack, and a new session starts on
    // that deck; because Kurt deals, nothing is bet before Settle.
    void Deal(const std::array<std::string_view, 4>& hands) { NewSession(Pack(hands)); }
    // The order matters: the folds and pot are set first, then the paintings are counted and the
    // log cleared, so that NewPaintings and platform.messages hold only what the showdown itself
    // produces; last the showdown is made the table's due move and run.
    void Settle(const std::set<int>& in, int pot = kPot) {
        // A seat is in exactly when the set names it; every other seat, the player included, is
        // marked folded, so Settle({2}) leaves Nils alone at the table.
        for (int seat = 0; seat < 4; ++seat) T().folded[seat] = in.count(seat) == 0;
        T().pot = static_cast<Integer>(pot);
        painted = D().surface.Paintings().size();
        // Clearing drops the welcome message of the new session, which is why the tests below
        // expect exactly one message; the tests that skip Settle see two.
        platform.ClearLog();
        ArrangeRules(game).awaiting = Awaiting::Table;  // the showdown is due
        ArrangeRules(game).due = TableMove::Showdown;
        // Running the move inside game.Run means the cards turned up, the message and the payout
        // have all happened before Settle returns.
        game.Run(HandPlayOf(game).PlayTableMove());
    }
    // Only the paintings added since Settle counted them; before any Settle, painted is 0 and this
    // returns every painting.
    std::vector<Painting> NewPaintings() const {
        const std::vector<Painting>& p = game.display().surface.Paintings();
        return std::vector<Painting>(p.begin() + static_cast<long>(painted), p.end());
    }
    // The five cards of a computer seat, face up from its first place, 30 pixels apart.
    std::vector<Painting> FaceUp(int seat, const std::vector<int>& ids) const {
        // Seat 0 never has its cards turned up, so its entries are unused; for seat 2 the cards go
        // at x 250, 280, 310, 340 and 370 on y 40.
        const int firstX[4] = {0, 50, 250, 550};
        const int y[4] = {0, 200, 40, 200};
        std::vector<Painting> out;
        // The ids must hold at least five cards; only the first five are placed.
        for (int k = 0; k < 5; ++k)
            out.push_back(
                {std::int16_t(ids[k]), std::int16_t(firstX[seat] + 30 * k), std::int16_t(y[seat])});
        return out;
    }
    // The painting count taken by the last Settle; NewPaintings measures from it.
    std::size_t painted = 0;
};

// ---------------------------------------------------------------- single winner

struct Announcement {
    const char* category;
    const char* cards;
    int seat;
    const char* title;
    const char* button;
    const char* text;
};

// Lets googletest print a parameter as its category and seat when a case fails.
void PrintTo(const Announcement& a, std::ostream* out) {
    *out << a.category << " seat " << a.seat;
}

// One hand of each category, highest first; each beats kLowHand, so whichever seat holds one wins
// outright.
const char* const kRoyal = "TS JS QS KS AS";
const char* const kStraightFlush = "8C 9C TC JC QC";
const char* const kFour = "9S 9D 9C 9H KD";
const char* const kFullHouse = "KS KD KC 5S 5D";
const char* const kFlush = "2D 5D 8D JD KD";
const char* const kStraight = "8S 9D TC JH QS";
const char* const kThree = "QS QD QC 5S 9D";
const char* const kTwoPairs = "KS KD 5C 5D 9H";
const char* const kPair = "QS QD 5C 8H 9S";
const char* const kHighCard = "AS KD 9C 5D 3H";

// Ten categories for each of the four seats, forty cases in all.
const Announcement kAnnouncements[] = {
    {"RoyalFlush", kRoyal, 0, "Wonderful", "Thank You",
     " Congratulations - You won with a Royal Flush and take the Pot of $ "},
    {"RoyalFlush", kRoyal, 1, "Royal Flush", "Beats Me!",
     "Hector triumphs with a Royal Flush and takes the Pot of $ "},
    {"RoyalFlush", kRoyal, 2, "The Best", "Too Bad!",
     "Even Nils can't do better than a Royal Flush. He takes the Pot of $ "},
    {"RoyalFlush", kRoyal, 3, "Kurt Highest Possible", "Cor!",
     "Kurt over the moon with a Royal Flush and takes the Pot of $ "},
    {"StraightFlush", kStraightFlush, 0, "Straight Flush", "Thank You",
     " Congratulations - You won with a Straight Flush and take the Pot of $ "},
    {"StraightFlush", kStraightFlush, 1, "Straight Flush", "Beats Me!",
     "Hector actually got a Straight Flush and takes the Pot of $ "},
    {"StraightFlush", kStraightFlush, 2, "Well I Never!", "Too Bad!",
     "Nils at it again with a Straight Flush. He takes the Pot of $ "},
    {"StraightFlush", kStraightFlush, 3, "Kurt with Straight Flush", "Fancy That",
     "Kurt wins again with Straight Flush and takes the Pot of $ "},
    {"Four", kFour, 0, "My Favourite Number", "Thank You",
     " Congratulations - You won with Four of a Kind and take the Pot of $ "},
    {"Four", kFour, 1, "Hector with Four", "Beats Me!",
     "Hector actually got Four of a Kind and takes the Pot of $ "},
    {"Four", kFour, 2, "There he Goes Again", "Too Bad!",
     "Nils scoops again with Four of a Kind. He takes the Pot of $ "},
    {"Four", kFour, 3, "Kurt with Four of a Kind", "Oh Well!",
     "Kurt wins again with Four of a Kind and takes the Pot of $ "},
    {"FullHouse", kFullHouse, 0, "It All helps", "Thank You",
     " Congratulations - You won with a Full House and take the Pot of $ "},
    {"FullHouse", kFullHouse, 1, "Hector delighted", "Amazing",
     "Hector, would you believe it had a Full House and takes the Pot of $ "},
    {"FullHouse", kFullHouse, 2, "Getting to be a habit", "Fancy!",
     "Nils confidently wins with a Full House. He takes the Pot of $ "},
    {"FullHouse", kFullHouse, 3, "Kurt takes Pot for Full House", "My Goodness",
     "Kurt wins again with a Full House and takes the Pot of $ "},
    {"Flush", kFlush, 0, "Knew I'd win", "No Problem",
     " Congratulations - You won with a Flush and take the Pot of $ "},
    {"Flush", kFlush, 1, "Hector all Flushed", "Crumbs!",
     "Hector actually wins with a Flush and takes the Pot of $ "},
    {"Flush", kFlush, 2, "Nils wins with Flush", "Well, Well!",
     "Guess Nils at it again, wins with a Flush. He takes the Pot of $ "},
    {"Flush", kFlush, 3, "Kurt Takes Pot for Flush", "Typical",
     "Kurt won with a Flush and takes the Pot of $ "},
    {"Straight", kStraight, 0, "That'll teach 'em", "Great",
     " Congratulations - You won with a Straight and take the Pot of $ "},
    {"Straight", kStraight, 1, "Hector on the straight", "Amazing!",
     "By Jove,Hector made it again with a Straight and takes the Pot of $ "},
    {"Straight", kStraight, 2, "Nils wins with Straight", "Bah!!",
     " Nils won with a Straight. He takes the Pot of $ "},
    {"Straight", kStraight, 3, "Kurt Wins with Straight", "Huh!",
     "Kurt won with a Straight and takes the Pot of $ "},
    {"Three", kThree, 0, "Give me the money", "Great",
     " Congratulations - You won with a Three of a Kind and take the Pot of $ "},
    {"Three", kThree, 1, "Hector on the make", "Amazing!",
     "Good old Hector won with Three of a Kind and takes the Pot of $ "},
    {"Three", kThree, 2, "Nils wins with Three of a Kind", "Drat!!",
     "Well, well Nils had Three of a Kind. He takes the Pot of $ "},
    {"Three", kThree, 3, "Kurt Wins with Three of a Kind", "Pure Luck",
     "Kurt won with Three of a Kind and takes the Pot of $ "},
    {"TwoPairs", kTwoPairs, 0, "Give me the money", "Great",
     " Congratulations - You won with Two Pairs and take the Pot of $ "},
    {"TwoPairs", kTwoPairs, 1, "Hector on the make", "My Goodness!",
     "Somehow, Hector managed to win with Two Pairs and takes the Pot of $ "},
    {"TwoPairs", kTwoPairs, 2, "Nils Makes It", "Drat!!",
     "Nils does it again and wins with Two Pairs and takes the Pot of $ "},
    {"TwoPairs", kTwoPairs, 3, "Kurt Wins", "Fancy That",
     "Kurt won with Two Pairs and takes the Pot of $ "},
    {"Pair", kPair, 0, "Give me the money", "Fantastic",
     " Congratulations - You won with a Pair and take the Pot of $ "},
    {"Pair", kPair, 1, "Hector wins", "Pure Luck!",
     "Hector managed a win with a Pair and takes the Pot of $ "},
    {"Pair", kPair, 2, "Nils at it again", "Huh!!",
     "Can't keep Nils Down - wins again with a Pair and takes the Pot of $ "},
    {"Pair", kPair, 3, "Kurt wins", "Lucky Kurt",
     "Kurt - smirking to himself - wins with a Pair and grabs the Pot of $ "},
    {"HighCard", kHighCard, 0, "Give me the money", "Tee Hee",
     " Congratulations - you fooled 'em with just High Cards and take the Pot of $ "},
    {"HighCard", kHighCard, 1, "Hector wins", "Lucky Again",
     "Hector never though he would win with High Card but takes the Pot of $ "},
    {"HighCard", kHighCard, 2, "Nils at it again", "Huh!!",
     "Nils wins with just High Card!. He takes the Pot of $ "},
    {"HighCard", kHighCard, 3, "Kurt Wins", "As Usual",
     "Kurt in Luck with just High Card and takes the Pot of $ "},
};

class WinnerAnnouncement : public ShowdownTest,
                           public ::testing::WithParamInterface<Announcement> {};

// Checks the one message of a single winner, the payout to cash and totals, their captions, and
// which cards are turned up.
TEST_P(WinnerAnnouncement, NamesTheCategoryAndThePotAndPaysIt) {
    const Announcement& a = GetParam();
    // Seats left empty here hold whatever Pack gives them; they are folded by Settle in every
    // case.
    std::array<std::string_view, 4> hands = {"", "", "", ""};
    hands[a.seat] = a.cards;
    // A computer winner faces the player with a weaker hand; the player wins alone.
    if (a.seat != 0) hands[0] = kLowHand;
    Deal(hands);
    const std::vector<int> winnerCards = HandOf(a.seat);
    // When the player wins, every computer seat is folded; the player alone still gets the
    // category announcement, unlike a computer seat alone, which gets the default-win message
    // tested further down.
    Settle(a.seat == 0 ? std::set<int>{0} : std::set<int>{0, a.seat});

    ASSERT_EQ(platform.messages.size(), 1u);
    // For the Royal Flush at seat 0 this gives "Player Congratulations - You won with a Royal
    // Flush and take the Pot of $ 28", since the player's texts begin with a space; computer texts
    // get no prefix.
    const std::string text = (a.seat == 0 ? std::string("Player") : std::string()) + a.text + "28";
    // The message fields run text, button, two empty ones, icon and title; the icon is Happy when
    // the player wins and Sad when a computer seat does.
    EXPECT_EQ(platform.messages[0],
              (Message{text, a.button, "", "", a.seat == 0 ? MessageIcon::Happy : MessageIcon::Sad,
                       a.title}));
    // With kPot at 28 the winner's cash is 227 and its total 27.
    EXPECT_EQ(T().cash[a.seat], 199 + kPot);
    EXPECT_EQ(T().totals[a.seat], -1 + kPot);
    // The winner's total is captioned with "$ " here, where a shared pot shows the plain number.
    EXPECT_EQ(D().cash[a.seat].caption, "Cash $ " + std::to_string(199 + kPot));
    EXPECT_EQ(D().totals[a.seat].caption, "$ " + std::to_string(-1 + kPot));
    EXPECT_EQ(D().totals[a.seat].foreColor, kBlack);
    EXPECT_FALSE(T().handInProgress);
    // The player's cards are never turned up, so a win at seat 0 paints nothing new, while a
    // computer winner's five cards are painted.
    if (a.seat == 0) {
        EXPECT_TRUE(NewPaintings().empty());  // no computer seat is left to show its cards
    } else {
        EXPECT_EQ(NewPaintings().size(), 5u);  // the winner's cards turned up
    }
    // The end of the hand follows.
    EXPECT_TRUE(D().newDealButton.visible);
}

// Test names join category and seat, for example RoyalFlush_Seat3, which is unique across the
// forty rows.
INSTANTIATE_TEST_SUITE_P(Table, WinnerAnnouncement, ::testing::ValuesIn(kAnnouncements),
                         [](const ::testing::TestParamInfo<Announcement>& info) {
                             return std::string(info.param.category) + "_Seat" +
                                    std::to_string(info.param.seat);
                         });

TEST_F(ShowdownTest, ThePlayerBeatsHectorWithAPairOfQueens) {
    // Hector holds only King high against the player's pair of Queens.
    Deal({"QS QD 5C 8H 9S", "9D KS 4C 7D 2S", "", ""});
    bool seen = false;
    // The callback runs while the message with this title is up, so it sees the table as it stands
    // just before the player answers.
    platform.AtMessage("Give me the money", [&] {
        seen = true;
        // Hector's cards are up, sorted, before the message.
        EXPECT_EQ(NewPaintings(), FaceUp(1, Cards("2S 4C 7D 9D KS")));
    });
    // Nils and Kurt fold, so only Hector's cards can be turned.
    Settle({0, 1});
    EXPECT_TRUE(seen);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (Message{"Player Congratulations - You won with a Pair and take the Pot of $ 28",
                       "Fantastic", "", "", MessageIcon::Happy, "Give me the money"}));
    // Seats still in show their category, and the folded seats show their usual lines.
    EXPECT_EQ(D().move[0].caption, " A Pair of Queens");
    EXPECT_EQ(D().move[1].caption, " High Card Value King");
    EXPECT_EQ(D().move[2].caption, "You'll never know!");
    EXPECT_EQ(D().move[3].caption, "Guess what?");
    for (const Control& label : D().move) EXPECT_EQ(label.foreColor, kBrightGreen);
    // Folded seats get rank 0, and the player's pair ranks above Hector's high card.
    EXPECT_EQ(T().showdownRank[2], 0);
    EXPECT_EQ(T().showdownRank[3], 0);
    EXPECT_GT(T().showdownRank[0], T().showdownRank[1]);

    // With the hand over no move of the table is due: nothing more is shown or turned.
    const std::size_t paintings = D().surface.Paintings().size();
    // Calling the table move a second time, with the hand already over, must neither repeat the
    // message nor paint again.
    game.Run(HandPlayOf(game).PlayTableMove());
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(D().surface.Paintings().size(), paintings);
}

// The turned-up hand is sorted by rank with aces lowest; cards of equal rank keep the order in
// which they were dealt.
TEST_F(ShowdownTest, AComputerHandIsShownInAscendingRankAcesFirst) {
    struct Case {
        int seat;
        const char* dealt;
        const char* shown;
    };
    // AS 9D AC 3H 9S shows AS AC 3H 9D 9S: the aces come first, then the three, then the nines in
    // their dealt order; KH 2D KC 2C 5S shows 2D 2C 5S KH KC.
    for (const Case c :
         {Case{1, "AS 9D AC 3H 9S", "AS AC 3H 9D 9S"}, Case{2, "KH 2D KC 2C 5S", "2D 2C 5S KH KC"},
          Case{3, "7C 6C 5C 4C 3D", "3D 4C 5C 6C 7C"}}) {
        SCOPED_TRACE(c.seat);
        // Each case builds its own platform and game, so nothing carries over between cases or
        // from the fixture.
        ScriptedPlatform p;
        Game g(p, 1);
        g.Start();
        std::array<std::string_view, 4> hands = {"", "", "", ""};
        hands[c.seat] = c.dealt;
        hands[0] = kLowHand;  // the computer seat wins, and its hand is turned up
        g.ArrangeNextDeck(Pack(hands));
        g.Do(Command::NewSession);
        // Only the player and the case's seat stay in; no pot is set, since only the paintings and
        // the message count are checked.
        for (int seat = 0; seat < 4; ++seat)
            ArrangeRules(g).folded[seat] = seat != 0 && seat != c.seat;
        ArrangeRules(g).awaiting = Awaiting::Table;  // the showdown is due
        ArrangeRules(g).due = TableMove::Showdown;
        // Painting count before the showdown, so only the five turned cards are compared.
        const std::size_t before = g.display().surface.Paintings().size();
        g.Run(HandPlayOf(g).PlayTableMove());
        const std::vector<Painting>& all = g.display().surface.Paintings();
        EXPECT_EQ(std::vector<Painting>(all.begin() + static_cast<long>(before), all.end()),
                  FaceUp(c.seat, Cards(c.shown)));
        EXPECT_EQ(p.messages.size(), 2u);  // the welcome, and the winner's announcement
    }
}

// The winner by the usual order of poker hands, not by adding up card values.
TEST_F(ShowdownTest, TheUsualOrderOfPokerHandsDecides) {
    struct Case {
        const char* hector;
        const char* nils;
        int winner;
    };
    // Kings over Queens, four Aces over four Kings, the Six-high straight over the wheel, Aces
    // over Kings, and two pairs of nines decided by the fifth card, 3 against 2.
    for (const Case c :
         {Case{"KS KD 7C 4H 2S", "QS QD 7D 4C 2D", 1}, Case{"AS AD AC AH 2S", "KS KD KC KH 2D", 1},
          Case{"AS 2D 3C 4H 5S", "2S 3D 4C 5H 6D", 2}, Case{"AS AD 7C 4H 2S", "KS KD 7D 4C 2D", 1},
          Case{"9S 9D 7C 4H 3S", "9C 9H 7D 4C 2D", 1}}) {
        SCOPED_TRACE(c.hector);
        ScriptedPlatform p;
        Game g(p, 1);
        g.Start();
        g.ArrangeNextDeck(Pack({"", c.hector, c.nils, ""}));
        g.Do(Command::NewSession);
        // The player and Kurt fold, leaving Hector and Nils to settle it.
        ArrangeRules(g).folded = {true, false, false, true};
        ArrangeRules(g).pot = kPot;
        ArrangeRules(g).awaiting = Awaiting::Table;  // the showdown is due
        ArrangeRules(g).due = TableMove::Showdown;
        g.Run(HandPlayOf(g).PlayTableMove());
        EXPECT_EQ(ArrangeRules(g).cash[c.winner], 199 + kPot);
        // 3 - winner is the other of seats 1 and 2, which must keep its 199.
        EXPECT_EQ(ArrangeRules(g).cash[3 - c.winner], 199);
    }
}

// A-2-3-4-5 is called Five high at the table and loses to the Six-high straight.
TEST_F(ShowdownTest, TheWheelIsNamedFiveHighAndLosesToTheSixHighStraight) {
    // The wheel goes to Hector and the Six-high straight to Nils, with the player and Kurt folded
    // by Settle.
    Deal({"", "AS 2D 3C 4H 5S", "2S 3D 4C 5H 6D", ""});
    Settle({1, 2});
    EXPECT_EQ(D().move[1].caption, "A Staight High Card Value Five");
    EXPECT_EQ(D().move[2].caption, "A Staight High Card Value Six");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, " Nils won with a Straight. He takes the Pot of $ 28");
    EXPECT_EQ(T().cash[2], 199 + kPot);
}

// ---------------------------------------------------------------- default wins

struct DefaultWin {
    int seat;
    Message message;
};

// Lets googletest name a failing case by its seat.
void PrintTo(const DefaultWin& d, std::ostream* out) {
    *out << "seat " << d.seat;
}

class WinByDefault : public ShowdownTest, public ::testing::WithParamInterface<DefaultWin> {};

// The lone seat is paid without a showdown of cards; only its line tells what it held.
TEST_P(WinByDefault, TellsThePlayerAndShowsNoCards) {
    const DefaultWin& d = GetParam();
    std::array<std::string_view, 4> hands = {"", "", "", ""};
    // A pair of Kings, so the winner's line reads " A Pair of Kings".
    hands[d.seat] = "KS KD 7C 4H 2S";
    Deal(hands);
    // Everyone else, the player included, is folded.
    Settle({d.seat});
    ASSERT_EQ(platform.messages.size(), 1u);  // no category message follows
    EXPECT_EQ(platform.messages[0], d.message);
    EXPECT_TRUE(NewPaintings().empty());
    EXPECT_FALSE(T().handInProgress);
    EXPECT_EQ(T().cash[d.seat], 199 + kPot);
    EXPECT_EQ(T().totals[d.seat], -1 + kPot);
    // What he had is written at his place; the others show their lines.
    const char* const lines[4] = {"Not your business!", "Guess what?", "You'll never know!",
                                  "Guess what?"};
    // The folded player's line reads "Not your business!", and folded computer seats show their
    // usual lines.
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(D().move[seat].caption, seat == d.seat ? " A Pair of Kings" : lines[seat]);
}

// Only computer seats are listed; a player left alone gets the category announcement instead, as
// the Seat0 cases of WinnerAnnouncement show.
INSTANTIATE_TEST_SUITE_P(
    EachComputerSeat, WinByDefault,
    ::testing::Values(
        DefaultWin{1,
                   {"Hector won by default as everybody else folded.He does not have to show his "
                    "cards,but I'll tell you what he had - just for fun.",
                    "My Goodness", "", "", MessageIcon::Happy, "Wimps?!"}},
        DefaultWin{2,
                   {"Nils won by default as everybody else folded. He does not have to show his "
                    "cards,but I'll tell you what he had - naughty?.",
                    "Clever?", "", "", MessageIcon::Happy, "Fancy That!"}},
        DefaultWin{3,
                   {"Kurt won by default as everybody folded.He does not have to show his "
                    "cards,but I'll tell you what he had - tee hee.",
                    "Crafty?", "", "", MessageIcon::Happy, "Well, Well!"}}));

// ---------------------------------------------------------------- shared pots

struct Tie {
    std::set<int> seats;
    const char* text;
    const char* title;
    std::array<int, 4> shares;
};

// Prints the tied seats as digits, for example 013, to name a failing case.
void PrintTo(const Tie& t, std::ostream* out) {
    for (int seat : t.seats) *out << seat;
}

// Equal hands in other suits, one for each seat, and a weaker one.
const std::array<std::string_view, 4> kEqualHands = {"AS KD 9C 5H 3S", "AD KC 9S 5D 3H",
                                                     "AC KH 9D 5S 3D", "AH KS 9H 5C 3C"};
// Eight high, below the ace-high equal hands, so a player outside the tie loses to it.
const char* const kBelowEqualHands = "2H 4C 6S 7H 8D";

class SharedPot : public ShowdownTest, public ::testing::WithParamInterface<Tie> {};

// Tied seats split the pot, their cards are turned before the message, and each seat's cash and
// total move by its share.
TEST_P(SharedPot, TheTiedSeatsShareThePot) {
    const Tie& t = GetParam();
    std::array<std::string_view, 4> hands = kEqualHands;
    // Seats outside the tie hold less, and stay in where they can.
    for (int seat = 0; seat < 4; ++seat)
        if (!t.seats.count(seat)) hands[seat] = seat == 0 ? kBelowEqualHands : "";
    Deal(hands);
    std::set<int> in = t.seats;
    if (!t.seats.count(0)) in.insert(0);  // the player stays in with his weaker hand
    bool shownBefore = false;
    // Checked at the message, before anyone answers it.
    platform.When([](const Moment& m) { return m.kind == Moment::Kind::Message; },
                  [&] {
                      // Every computer seat still in shows its cards before the message; no money
                      // has moved yet.
                      std::size_t expected = 0;
                      // The player's own cards are never painted; a tie of Hector and Nils, with
                      // the player in, expects 10 new paintings.
                      for (int seat : in) expected += seat == 0 ? 0 : 5;
                      // The player's cash still at 199 shows that no money moves before the
                      // message.
                      shownBefore = NewPaintings().size() == expected && T().cash[0] == 199;
                  });
    Settle(in);
    ASSERT_EQ(platform.messages.size(), 1u);
    // Every tie uses the button "O.K" and the Happy icon; only the text and title differ.
    EXPECT_EQ(platform.messages[0], (Message{t.text, "O.K", "", "", MessageIcon::Happy, t.title}));
    EXPECT_TRUE(shownBefore);
    int paid = 0;
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(T().cash[seat], 199 + t.shares[seat]);
        EXPECT_EQ(T().totals[seat], -1 + t.shares[seat]);
        paid += t.shares[seat];
        if (t.shares[seat] > 0) {
            // The statistics label shows the plain number until the next deal.
            EXPECT_EQ(D().totals[seat].caption, std::to_string(-1 + t.shares[seat]));
        }
        EXPECT_EQ(D().cash[seat].caption, "Cash $ " + std::to_string(199 + t.shares[seat]));
    }
    // The shares together must pay out the whole pot, no dollar more or less.
    EXPECT_EQ(paid, kPot);
    EXPECT_FALSE(T().handInProgress);
    EXPECT_TRUE(D().newDealButton.visible);
}

// Two tied seats take 14 each; three take 28 / 3 = 9 with 1 left over, which goes to the first
// tied seat, giving 10, 9, 9.
INSTANTIATE_TEST_SUITE_P(
    Ties, SharedPot,
    ::testing::Values(
        Tie{{0, 1},
            "Player you and Hector have the same score and share the Pot of $ 28",
            "Better than losing.",
            {14, 14, 0, 0}},
        Tie{{0, 2},
            "Player you and Nils have the same score and share the Pot of $ 28",
            "Better than losing.",
            {14, 0, 14, 0}},
        Tie{{0, 3},
            "Player You and Kurt have the same score and share the Pot of $ 28",
            "Better than losing",
            {14, 0, 0, 14}},
        Tie{{1, 2},
            " Hector and Nils have the same score and share the Pot of $ 28",
            "Nils & Hector joint winners.",
            {0, 14, 14, 0}},
        Tie{{1, 3},
            " Hector and Kurt have the same score and share the Pot of $ 28",
            "Hector and Kurt joint winners",
            {0, 14, 0, 14}},
        Tie{{2, 3},
            " Kurt and Nils have the same score and share the Pot of $ 28",
            "Nils & Kurt joint winners",
            {0, 0, 14, 14}},
        // Three or four tied seats share equally; odd dollars go one each from seat 0 on.
        Tie{{0, 1, 2},
            "Player you, Hector and Nils have the same score and share the Pot of $ 28",
            "Better than losing.",
            {10, 9, 9, 0}},
        Tie{{1, 2, 3},
            " Hector, Nils and Kurt have the same score and share the Pot of $ 28",
            "Joint winners",
            {0, 10, 9, 9}},
        Tie{{0, 1, 2, 3},
            "Player you, Hector, Nils and Kurt have the same score and share the Pot of $ 28",
            "Better than losing.",
            {7, 7, 7, 7}}));

// A pot of 32 over seats 1 to 3 gives 10 each with 2 left over, one to seat 1 and one to seat 2;
// the folded player gets nothing.
TEST_F(ShowdownTest, APotOfThirtySplitThreeWaysGivesTheOddDollarsFromSeatZero) {
    Deal(kEqualHands);
    Settle({1, 2, 3}, 32);  // with the player folded: 11, 11, 10
    EXPECT_EQ(T().cash[1], 199 + 11);
    EXPECT_EQ(T().cash[2], 199 + 11);
    EXPECT_EQ(T().cash[3], 199 + 10);
}

}  // namespace
}  // namespace zandrel::test
