// The winner's announcements: the computer hands turned face up, the default wins and the
// message for each category and seat.
#include <array>
#include <string>

#include "evaluation/Evaluation.h"
#include "table/Game.h"
#include "table/TableLayout.h"

namespace zandrel {

namespace {
struct Announcement {
    const char* title;
    const char* button;
    const char* text;  // the pot follows directly
};

// By category (highest first) and seat.
constexpr Announcement kAnnouncements[10][4] = {
    // royal flush
    {{"Wonderful", "Thank You",
      " Congratulations - You won with a Royal Flush and take the Pot of $ "},
     {"Royal Flush", "Beats Me!", "Hector triumphs with a Royal Flush and takes the Pot of $ "},
     {"The Best", "Too Bad!",
      "Even Nils can't do better than a Royal Flush. He takes the Pot of $ "},
     {"Kurt Highest Possible", "Cor!",
      "Kurt over the moon with a Royal Flush and takes the Pot of $ "}},
    // straight flush
    {{"Straight Flush", "Thank You",
      " Congratulations - You won with a Straight Flush and take the Pot of $ "},
     {"Straight Flush", "Beats Me!",
      "Hector actually got a Straight Flush and takes the Pot of $ "},
     {"Well I Never!", "Too Bad!",
      "Nils at it again with a Straight Flush. He takes the Pot of $ "},
     {"Kurt with Straight Flush", "Fancy That",
      "Kurt wins again with Straight Flush and takes the Pot of $ "}},
    // four of a kind
    {{"My Favourite Number", "Thank You",
      " Congratulations - You won with Four of a Kind and take the Pot of $ "},
     {"Hector with Four", "Beats Me!",
      "Hector actually got Four of a Kind and takes the Pot of $ "},
     {"There he Goes Again", "Too Bad!",
      "Nils scoops again with Four of a Kind. He takes the Pot of $ "},
     {"Kurt with Four of a Kind", "Oh Well!",
      "Kurt wins again with Four of a Kind and takes the Pot of $ "}},
    // full house
    {{"It All helps", "Thank You",
      " Congratulations - You won with a Full House and take the Pot of $ "},
     {"Hector delighted", "Amazing",
      "Hector, would you believe it had a Full House and takes the Pot of $ "},
     {"Getting to be a habit", "Fancy!",
      "Nils confidently wins with a Full House. He takes the Pot of $ "},
     {"Kurt takes Pot for Full House", "My Goodness",
      "Kurt wins again with a Full House and takes the Pot of $ "}},
    // flush
    {{"Knew I'd win", "No Problem",
      " Congratulations - You won with a Flush and take the Pot of $ "},
     {"Hector all Flushed", "Crumbs!", "Hector actually wins with a Flush and takes the Pot of $ "},
     {"Nils wins with Flush", "Well, Well!",
      "Guess Nils at it again, wins with a Flush. He takes the Pot of $ "},
     {"Kurt Takes Pot for Flush", "Typical", "Kurt won with a Flush and takes the Pot of $ "}},
    // straight
    {{"That'll teach 'em", "Great",
      " Congratulations - You won with a Straight and take the Pot of $ "},
     {"Hector on the straight", "Amazing!",
      "By Jove,Hector made it again with a Straight and takes the Pot of $ "},
     {"Nils wins with Straight", "Bah!!", " Nils won with a Straight. He takes the Pot of $ "},
     {"Kurt Wins with Straight", "Huh!", "Kurt won with a Straight and takes the Pot of $ "}},
    // three of a kind
    {{"Give me the money", "Great",
      " Congratulations - You won with a Three of a Kind and take the Pot of $ "},
     {"Hector on the make", "Amazing!",
      "Good old Hector won with Three of a Kind and takes the Pot of $ "},
     {"Nils wins with Three of a Kind", "Drat!!",
      "Well, well Nils had Three of a Kind. He takes the Pot of $ "},
     {"Kurt Wins with Three of a Kind", "Pure Luck",
      "Kurt won with Three of a Kind and takes the Pot of $ "}},
    // two pairs
    {{"Give me the money", "Great",
      " Congratulations - You won with Two Pairs and take the Pot of $ "},
     {"Hector on the make", "My Goodness!",
      "Somehow, Hector managed to win with Two Pairs and takes the Pot of $ "},
     {"Nils Makes It", "Drat!!",
      "Nils does it again and wins with Two Pairs and takes the Pot of $ "},
     {"Kurt Wins", "Fancy That", "Kurt won with Two Pairs and takes the Pot of $ "}},
    // pair
    {{"Give me the money", "Fantastic",
      " Congratulations - You won with a Pair and take the Pot of $ "},
     {"Hector wins", "Pure Luck!", "Hector managed a win with a Pair and takes the Pot of $ "},
     {"Nils at it again", "Huh!!",
      "Can't keep Nils Down - wins again with a Pair and takes the Pot of $ "},
     {"Kurt wins", "Lucky Kurt",
      "Kurt - smirking to himself - wins with a Pair and grabs the Pot of $ "}},
    // high card
    {{"Give me the money", "Tee Hee",
      " Congratulations - you fooled 'em with just High Cards and take the Pot of $ "},
     {"Hector wins", "Lucky Again",
      "Hector never though he would win with High Card but takes the Pot of $ "},
     {"Nils at it again", "Huh!!", "Nils wins with just High Card!. He takes the Pot of $ "},
     {"Kurt Wins", "As Usual", "Kurt in Luck with just High Card and takes the Pot of $ "}},
};

struct DefaultWin {
    const char* title;
    const char* button;
    const char* text;
};
constexpr DefaultWin kDefaultWins[4] = {
    {"", "", ""},
    {"Wimps?!", "My Goodness",
     "Hector won by default as everybody else folded.He does not have to show his cards,but "
     "I'll tell you what he had - just for fun."},
    {"Fancy That!", "Clever?",
     "Nils won by default as everybody else folded. He does not have to show his cards,but "
     "I'll tell you what he had - naughty?."},
    {"Well, Well!", "Crafty?",
     "Kurt won by default as everybody folded.He does not have to show his cards,but I'll tell "
     "you what he had - tee hee."},
};
}  // namespace

Task<> Game::AnnounceWinner(int seat) {
    if (state_.announced) co_return;
    state_.announced = true;
    co_await RevealHands();
    if (state_.wonByDefault) {
        state_.wonByDefault = false;
        co_return;
    }
    const auto category = static_cast<int>(CategoryOf(state_.hand[seat]));
    const Announcement& a = kAnnouncements[category][seat];
    std::string text = seat == kPlayer ? state_.playerName + a.text : std::string(a.text);
    text += std::to_string(table().pot);
    co_await ShowMessage(text, a.button, "", "",
                         seat == kPlayer ? MessageIcon::Happy : MessageIcon::Sad, a.title);
}

Task<> Game::RevealHands() {
    int stillIn = -1;
    int computersIn = 0;
    for (int seat = 1; seat < kSeats; ++seat) {
        if (!table().folded[seat]) {
            ++computersIn;
            stillIn = seat;
        }
    }
    if (computersIn == 1 && table().folded[kPlayer]) {
        state_.wonByDefault = true;
        const DefaultWin& w = kDefaultWins[stillIn];
        co_await ShowMessage(w.text, w.button, "", "", MessageIcon::Happy, w.title);
        co_return;
    }
    for (int seat = 1; seat < kSeats; ++seat) ReadRanks(seat);
    for (int seat = 1; seat < kSeats; ++seat) {
        if (table().folded[seat]) continue;
        SortRanks(seat);
        const SeatLayout& place = kTableLayout.seats[seat];
        const std::array<Integer, 5> sorted = state_.hand[seat].rank;
        std::array<bool, 5> placed{};
        for (int k = 0; k < 5; ++k) {
            for (int i = 0; i < 5; ++i) {
                if (placed[i]) continue;
                if (deck_->GetCardValue(static_cast<Integer>(seat), static_cast<Integer>(i)) % 13 +
                        1 !=
                    sorted[k])
                    continue;
                deck_->MoveHandCard(static_cast<Integer>(seat), static_cast<Integer>(i),
                                    static_cast<Integer>(place.hand.x + place.faceUpStep * k),
                                    static_cast<Integer>(place.hand.y), Face::Up);
                placed[i] = true;
                break;
            }
        }
    }
}

}  // namespace zandrel
