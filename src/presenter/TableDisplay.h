// The table window as plain data. The rules write only here; the Qt window draws it and the
// tests read it. Fixed things (the controls' places, fonts, tooltips) live with the window and
// the places the game draws its cards at in TableLayout; this holds what changes during play.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/DrawingSurface.h"
#include "common/Types.h"
#include "presenter/TableLayout.h"

namespace zandrel {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBrightGreen{0, 255, 0};

struct Control {
    std::string caption;
    bool visible = true;
    Rgb foreColor = kBlack;
};

// A picture box that can be moved, lying over every other control (the card in flight).
struct MovablePicture {
    bool visible = false;
    int x = kTableLayout.flightRest.x;
    int y = kTableLayout.flightRest.y;
};

struct SessionMenus {
    bool MnuNew = true;
    bool MnuSaved = true;
    bool MnuName = true;
    bool MnuStats = true;
    bool operator==(const SessionMenus&) const = default;
};

struct TableDisplay {
    TableDisplay();

    Control PicDeal;  // the New Deal button
    Control FramInstr;
    Control Picopen, PicFold, PicCheck, PicCall, PicRaise;
    Control CmdReplace;
    Control FramePot;
    Control LblSession, LblHands, LblPHasWhat;
    Control LblPlayer, LblTotP, LblPbet;
    std::array<Control, 4> LblCash, LblAction, LblBet, LblTotals, ShapeDlrs;
    MovablePicture PicDummy;
    SessionMenus menus;
    DrawingSurface surface;
};

}  // namespace zandrel
