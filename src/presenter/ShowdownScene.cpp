// The showdown as the table shows it: the words for the hands still in, the winner or the joint
// winners announced, then the pot paid (the engine's last move of the hand).
#include <string>
#include <vector>

#include "common/Seats.h"
#include "engine/RulesEngine.h"
#include "engine/TableRules.h"
#include "evaluation/Evaluation.h"
#include "presenter/Game.h"

namespace zandrel {

Task<> Game::Showdown() {
    if (table().awaiting != Awaiting::Table || table().due != TableMove::Showdown) co_return;
    BeginMove().Advance();  // the hands ranked and the winners known
    handsShown_ = TableEvent{};
    for (const TableEvent& event : events_.move)
        if (event.kind == TableEventKind::HandsShown) handsShown_ = event;
    co_await SettleShowdown();
    // The hand is over and in the history: the session file follows at once, so that a program
    // killed from here on loses nothing of it.
    co_await session_.Save(IfSaveFails::AskOnceThenGoOn);
    co_await TellHistoryNotice();
    co_await EndOfHandQuestion();
}

namespace {
const char* const kFoldedLines[4] = {"Not your business!", "Guess what?", "You'll never know!",
                                     "Guess what?"};

struct TieMessage {
    const char* text;
    const char* title;
};

// The two-seat ties, by the pair of seats.
TieMessage PairTie(int a, int b) {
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

Task<> Game::SettleShowdown() {
    const TableState& t = table();
    for (int seat = 0; seat < kSeats; ++seat) {
        if (t.folded[seat]) {
            display_.move[seat].caption = kFoldedLines[seat];
        } else {
            DescribeShownHand(seat);
        }
    }
    const std::array<int, 4> winners = t.winners;
    const int count = t.winnerCount;
    if (count == 1) {
        co_await AnnounceWinner(winners[0]);
        BeginMove().Advance();  // the pot paid
        ShowMoney();
        co_return;
    }
    if (count == 0) co_return;

    // Joint winners share the pot (PotShares).
    co_await RevealHands();
    std::string text;
    std::string title;
    const bool playerShares = winners[0] == kPlayer;
    if (count == 2) {
        const TieMessage m = PairTie(winners[0], winners[1]);
        text = (playerShares ? PlayerName() : std::string()) + m.text;
        title = m.title;
    } else {
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k)
            names.push_back(winners[k] == kPlayer ? "you" : kSeatNames[winners[k]]);
        std::string joined;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) joined += i + 1 == names.size() ? " and " : ", ";
            joined += names[i];
        }
        text = (playerShares ? PlayerName() : std::string()) + " " + joined +
               " have the same score and share the Pot of $ ";
        title = playerShares ? "Better than losing." : "Joint winners";
    }
    text += std::to_string(t.pot);
    co_await ShowMessage(text, "O.K", "", "", MessageIcon::Happy, title);

    BeginMove().Advance();  // the pot shared (PotShares)
    for (int k = 0; k < count; ++k) {
        const int seat = winners[k];
        display_.totals[seat].caption = std::to_string(table().totals[seat]);
    }
    ShowCash();
}

// The words for a hand still in, from the rank the engine gave it.
void Game::DescribeShownHand(int seat) {
    for (Control& label : display_.move) label.foreColor = kBrightGreen;
    display_.move[seat].caption = DescribeRankText(handsShown_.ranks[seat], StandardRankNames());
}

}  // namespace zandrel
