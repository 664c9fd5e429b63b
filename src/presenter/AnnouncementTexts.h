// The winners' announcements: the message for each hand category and seat, and for a computer
// seat's win by default.
#pragma once

namespace zandrel {

// One entry of kAnnouncements, indexed first by hand category from royal flush (0) down to high
// card (9), then by seat with the player at 0: Kurt's full house is kAnnouncements[3][3].
struct Announcement {
    // Points to a string literal, so it stays valid for the program's whole run and is never
    // freed.
    const char* title;
    // Every entry in kAnnouncements holds a non-empty label here.
    const char* button;
    // Each text ends in "$ " with the space already in place, so the amount is appended with
    // nothing between. The player's texts begin with a space because they follow the player's name
    // directly.
    const char* text;  // the pot follows directly
};

// By category (highest first) and seat; the player's text follows the player's name.
inline constexpr Announcement kAnnouncements[10][4] = {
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

// A computer seat's win when every other seat folded, by seat (none for the player).
struct DefaultWin {
    // Same layout as Announcement, but these texts end in a complete sentence rather than "$ ", so
    // nothing is appended after them.
    const char* title;
    const char* button;
    const char* text;
};
// Indexed by seat like the second index of kAnnouncements; entry 0 holds only empty strings so
// that seats 1 to 3 keep their numbers: kDefaultWins[2] is Nils's message.
inline constexpr DefaultWin kDefaultWins[4] = {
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

}  // namespace zandrel
