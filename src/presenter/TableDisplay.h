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
    bool newSession = true;
    bool loadSession = true;
    bool changeName = true;
    bool deleteStatistics = true;
    bool operator==(const SessionMenus&) const = default;
};

// What the table shows, by meaning. The window maps each onto its control (TableWindowBinding);
// the controls keep their traditional object names (TableWindowControls), and the transcripts
// name them by those.
struct TableDisplay {
    TableDisplay();

    Control newDealButton;
    Control actionButtons;  // the frame of the betting buttons, shown at the player's turn
    Control openButton, foldButton, checkButton, callButton, raiseButton;  // the buttons offered
    Control exchangeButton;
    Control pot;
    Control sessionNumber, handNumber;
    Control playerHandWords;   // the words for the player's hand
    Control playerName;        // the player's name plate
    Control playerTotalsName;  // the player's name over the statistics' totals
    Control playerStakeName;   // the caption beside the player's stake
    // Each seat's cash, move, stake, statistics total and dealer's mark.
    std::array<Control, 4> cash, move, stake, totals, dealerMark;
    Control opponents;  // which computer seats play: "Opponents: As Written" or "Opponents: Sharp"
    std::string title = "Zandrel";  // the window's
    MovablePicture cardInFlight;
    SessionMenus menus;
    DrawingSurface surface;
};

}  // namespace zandrel
