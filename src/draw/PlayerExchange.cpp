// The player's exchange: marking up to three cards, the confirm button and the hand-over to the
// computer seats that draw after the player.
#include <string>

#include "table/Game.h"

namespace zandrel {

namespace {
struct CardSpot {
    // Spots do not overlap and have gaps between them: a click at x 303 or 308 lands in no spot,
    // while x 320 lands in position 1.
    int left, right, redrawX;  // a click counts strictly between left and right
};
constexpr CardSpot kSpots[5] = {
    {250, 303, 250}, {313, 365, 313}, {375, 427, 375}, {437, 489, 437}, {499, 551, 499}};
// Clicks count only strictly inside this vertical band; kTop is also the y that a marked or
// unmarked card is moved to.
constexpr int kTop = 430;
constexpr int kBottom = 507;
constexpr int kMarkLimit = 3;
}  // namespace

void Game::OfferExchange() {
    state_.exchanging = True;
    display_.CmdReplace.visible = true;
    display_.LblAction[0].caption =
        "You may now exchange up to 3 cards. Click on cards to replace and then Green button.";
}

void Game::MarkCard(int x, int y) {
    if (!state_.exchanging) return;
    // Clicks outside the band or between spots are ignored, as is any click while the exchange is
    // closed.
    if (y <= kTop || y >= kBottom) return;
    int p = -1;
    for (int i = 0; i < 5; ++i) {
        if (x > kSpots[i].left && x < kSpots[i].right) p = i;
    }
    if (p >= 0) MarkPosition(p);
}

void Game::MarkPosition(int p) {
    GameState& s = state_;
    if (!s.exchanging) return;
    const auto redrawX = static_cast<Integer>(kSpots[p].redrawX);
    const auto pos = static_cast<Integer>(p);
    // replaceMark is indexed from 1, so position p is entry p + 1, and markCount[1] holds the
    // player's marks. A marked card is unmarked and moved back to its spot.
    if (s.replaceMark[p + 1]) {
        --s.markCount[1];
        deck_->MoveHandCard(0, pos, redrawX, kTop, 1);
        deck_->ShowHandCard(0, pos, 1);
        s.replaceMark[p + 1] = False;
    } else if (s.markCount[1] == kMarkLimit) {
        const bool first = p == 0;
        ShowMessage("You can only replace 3 cards. Click card backs to change cards to replace.",
                    first ? "Right!" : "Understood", "", "", 5,
                    first ? "Can only replace 3 cards." : "Only 3 cards change");
    } else {
        ++s.markCount[1];
        deck_->MoveHandCard(0, pos, redrawX, kTop, 0);
        s.replaceMark[p + 1] = True;
    }
}

void Game::ConfirmExchange() {
    GameState& s = state_;
    s.pauseMs = s.gameSpeed;
    display_.CmdReplace.visible = false;
    s.exchanging = False;
    int count = 0;
    // replaceMark entries 1 to 5 map to hand positions 0 to 4, and each marked position is dealt a
    // replacement.
    for (int k = 1; k <= 5; ++k) {
        if (!s.replaceMark[k]) continue;
        deck_->DealReplace(0, static_cast<Integer>(k - 1), 1);
        PlayCardSound();
        ++count;
    }
    RecordAction(kPlayer, HandActionKind::Exchange, count);
    display_.LblAction[0].caption = " You exchanged " + std::to_string(count) + " Cards";
    display_.CmdReplace.visible = false;
    display_.LblPHasWhat.caption.clear();
    ClearEvaluation(kPlayer);
    EvaluateHand(kPlayer);
    DescribePlayerHand();
    s.pauseMs = s.gameSpeed;

    // Computer seats that draw after the player exchange here, in seat order, skipping any seat
    // that has folded.
    auto exchange = [this](std::initializer_list<int> seats) {
        for (int seat : seats) {
            if (state_.folded[seat]) continue;
            ReadRanks(seat);
            OpponentExchange(seat);
        }
    };
    // Which seats still draw depends on who leads the next round. If the player leads, seats 1, 2
    // and 3 draw; if seat 2 leads, only seat 1; if seat 3 leads, seats 1 and 2; if seat 1 leads
    // and is still in, nobody. The turn then goes to that leader.
    if (s.leadsNextRound[0]) {
        exchange({1, 2, 3});
        s.firstRound = False;
        NextTurn(0);
    } else if (s.leadsNextRound[1] && !s.folded[1]) {
        s.firstRound = False;
        NextTurn(1);
    } else if (s.leadsNextRound[2]) {
        exchange({1});
        s.firstRound = False;
        NextTurn(2);
    } else if (s.leadsNextRound[3]) {
        exchange({1, 2});
        s.firstRound = False;
        NextTurn(3);
    }
}

}  // namespace zandrel
