#include "presenter/TableDisplay.h"

namespace zandrel {

TableDisplay::TableDisplay() {
    PicDeal.visible = false;
    FramInstr.visible = false;
    CmdReplace.visible = false;
    FramePot.caption = "The Pot";
    LblSession.visible = false;
    LblHands.visible = false;
    LblPHasWhat.foreColor = kBrightGreen;
    LblPlayer.caption = "Player";
    LblTotP.caption = "Player";
    LblPbet.caption = "Total Bet Player";
    for (int seat = 0; seat < kSeats; ++seat) {
        LblCash[seat].foreColor = kBrightGreen;
        LblAction[seat].visible = false;
        LblAction[seat].foreColor = kBrightGreen;
        LblBet[seat].caption = "1";
        LblBet[seat].visible = false;
        LblTotals[seat].caption = "0";
        ShapeDlrs[seat].visible = false;
    }
}

}  // namespace zandrel
