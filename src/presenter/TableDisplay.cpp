/*
 * Sets the table before any play: the deal, betting and exchange controls and the numbers hidden,
 * with default captions.
 */
#include "presenter/TableDisplay.h"

namespace zandrel {

TableDisplay::TableDisplay() {
    newDealButton.visible = false;
    actionButtons.visible = false;
    exchangeButton.visible = false;
    pot.caption = "The Pot";
    sessionNumber.visible = false;
    handNumber.visible = false;
    playerHandWords.foreColor = kBrightGreen;
    playerName.caption = "Player";
    playerTotalsName.caption = "Player";
    playerStakeName.caption = "Total Bet Player";
    // Each seat starts with a hidden move and stake, a stake caption of 1 and a total of 0.
    for (int seat = 0; seat < kSeats; ++seat) {
        cash[seat].foreColor = kBrightGreen;
        move[seat].visible = false;
        move[seat].foreColor = kBrightGreen;
        stake[seat].caption = "1";
        stake[seat].visible = false;
        totals[seat].caption = "0";
        dealerMark[seat].visible = false;
    }
}

}  // namespace zandrel
