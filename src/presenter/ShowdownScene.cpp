/*
 * Puts the showdown on the table. ShowHands labels each seat with its folded line or the words for
 * its hand. A single winner then goes to AnnounceWinner; joint winners get their hands turned up
 * and a shared-pot message. ShowPayout shows the money afterwards, and shown_ keeps the showdown
 * event for DescribeShownHand's ranks.
 */
#include "presenter/ShowdownScene.h"

#include <string>
#include <utility>
#include <vector>

#include "common/Seats.h"
#include "engine/RulesEngine.h"
#include "evaluation/Evaluation.h"

namespace zandrel {

namespace {
// One line per seat, indexed by seat number, shown in place of a folded seat's hand.
const char* const kFoldedLines[4] = {"Not your business!", "Guess what?", "You'll never know!",
                                     "Guess what?"};

struct TieMessage {
    const char* text;
    const char* title;
};

// The two-seat ties, by the pair of seats.
TieMessage PairTie(int a, int b) {
    // The pair is matched in the order the winners are listed. Any pair not matched above, seats 2
    // and 3 included, falls through to the last message.
    if (a == 0 && b == 1)
        return {" you and Hector have the same score and share the Pot of $ ",
                "Better than losing."};
    if (a == 0 && b == 2)
        return {" you and Nils have the same score and share the Pot of $ ", "Better than losing."};
    if (a == 0 && b == 3)
        return {" You and Kurt have the same score and share the Pot of $ ", "Better than losing"};
    if (a == 1 && b == 2)
        return {" Hector and Nils have the same score and share the Pot of $ ",
                "Nils & Hector joint winners."};
    if (a == 1 && b == 3)
        return {" Hector and Kurt have the same score and share the Pot of $ ",
                "Hector and Kurt joint winners"};
    return {" Kurt and Nils have the same score and share the Pot of $ ",
            "Nils & Kurt joint winners"};
}
}  // namespace

Task<> ShowdownScene::ShowHands(TableEvent shown) {
    shown_ = std::move(shown);
    const TableState& t = at_.table();
    for (int seat = 0; seat < kSeats; ++seat) {
        if (shown_.folded[seat]) {
            at_.display.move[seat].caption = kFoldedLines[seat];
        } else {
            DescribeShownHand(seat);
        }
    }
    const std::array<int, 4> winners = t.winners;
    const int count = t.winnerCount;
    if (count == 1) {
        co_await AnnounceWinner(winners[0]);
        co_return;
    }
    if (count == 0) co_return;

    // Joint winners share the pot (PotShares).
    co_await RevealHands();
    std::string text;
    std::string title;
    // The player's name leads the text only when the player is the first winner listed.
    const bool playerShares = winners[0] == kPlayer;
    if (count == 2) {
        const TieMessage m = PairTie(winners[0], winners[1]);
        text = (playerShares ? at_.PlayerName() : std::string()) + m.text;
        title = m.title;
    } else {
        std::vector<std::string> names;
        // For three winners the names join as "first, second and third": a comma goes before each
        // later name except the last, which takes " and ".
        for (int k = 0; k < count; ++k)
            names.push_back(winners[k] == kPlayer ? "you" : kSeatNames[winners[k]]);
        std::string joined;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) joined += i + 1 == names.size() ? " and " : ", ";
            joined += names[i];
        }
        text = (playerShares ? at_.PlayerName() : std::string()) + " " + joined +
               " have the same score and share the Pot of $ ";
        title = playerShares ? "Better than losing." : "Joint winners";
    }
    // The pot follows "$ ", so a pot of 120 ends the text with "$ 120".
    text += std::to_string(t.pot);
    co_await at_.runner.ShowMessage(text, "O.K", "", "", MessageIcon::Happy, title);
}

// A single winner's money is shown as every payment is; joint winners' totals lose their dollar
// sign and colour.
void ShowdownScene::ShowPayout() {
    const TableState& t = at_.table();
    if (t.winnerCount == 1) {
        at_.ShowMoney();
        return;
    }
    for (int k = 0; k < t.winnerCount; ++k) {
        const int seat = t.winners[k];
        at_.display.totals[seat].caption = std::to_string(t.totals[seat]);
    }
    at_.ShowCash();
}

// The words for a hand still in, from the rank the engine gave it.
void ShowdownScene::DescribeShownHand(int seat) {
    // Every seat's move label goes back to bright green, not only this seat's, before this caption
    // is set.
    for (Control& label : at_.display.move) label.foreColor = kBrightGreen;
    at_.display.move[seat].caption = DescribeRankText(shown_.ranks[seat], StandardRankNames());
}

}  // namespace zandrel
