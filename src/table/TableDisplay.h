// The table window as plain data. The rules write only here; the Qt window draws it and the
// tests read it. Fixed things (places, fonts, tooltips) live with the window; this holds what
// changes during play.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "table/Types.h"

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

// Picture numbers of the drawing surface: 0..51 the card faces, then the back and the eraser.
inline constexpr int kPictureBack = 52;
inline constexpr int kPictureEraser = 53;

struct Painting {
    std::int16_t picture = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const Painting&) const = default;
};

// What has been painted on the table since it was last cleared, oldest first. Each painting lies
// over the ones before it.
class DrawingSurface {
  public:
    void Paint(int picture, int x, int y) {
        paintings_.push_back({static_cast<std::int16_t>(picture), static_cast<std::int16_t>(x),
                              static_cast<std::int16_t>(y)});
    }
    void Clear() {
        paintings_.clear();
        ++clears_;
    }
    const std::vector<Painting>& Paintings() const { return paintings_; }
    // Counts the clears, so a viewer can tell a fresh surface from one that only grew.
    std::uint64_t Clears() const { return clears_; }

  private:
    std::vector<Painting> paintings_;
    std::uint64_t clears_ = 0;
};

// A picture box that can be moved, lying over every other control (the card in flight).
struct MovablePicture {
    bool visible = false;
    int x = 320;
    int y = 432;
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
