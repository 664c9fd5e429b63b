// What a player sets once and expects to find again next time, kept per user in the desktop's
// settings (never in the session file): the pace, the sound, the odds, and where the window was.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <optional>
#include <string_view>

#include "common/Opponents.h"

class QWidget;

namespace zandrel {

struct Preferences {
    int speedMs = 600;  // the pause of the pace chosen last
    bool sound = true;
    bool odds = false;  // the odds beside the table, and the review of the player's decisions
    Opponents opponents = Opponents::AsWritten;  // the Table menu's choice
    bool maximised = true;
    QByteArray geometry;  // the window's place and size when it is not maximised

    // The settings are read and written only when their file is a regular file (or missing):
    // anything else there (a FIFO, a device, a folder) is left alone and the defaults are used,
    // with a line on standard error.
    static Preferences Load();
    void Save() const;
    // ~/.config/zandrel/zandrel.conf, or where XDG_CONFIG_HOME puts it.
    static QString FilePath();
};

// A window's place asked for on the command line, as X11 programs take it:
// [=][WIDTHxHEIGHT][{+-}X{+-}Y], a negative offset counted from the right or bottom edge.
struct WindowPlaceRequest {
    std::optional<QSize> size;
    std::optional<QPoint> offset;
    bool fromRight = false;
    bool fromBottom = false;
};
// std::nullopt when `text` is not such a place.
std::optional<WindowPlaceRequest> ParseWindowPlace(std::string_view text);

// Where a window may stand on `available` (a screen's area without its panels): no larger than
// that area and wholly on it, so that its title bar, menus and buttons are within reach. A
// window that must be larger than the area (its minimum size) keeps its top-left corner on it.
// `frame` is the room the window system's title bar and borders take around the window.
QRect FitWindowToScreen(QRect wanted, const QRect& available, const QMargins& frame = {});

// Restores the window's place from `saved` (saveGeometry's bytes), fitted to the screen it comes
// back on. False when the bytes give no usable place (the window is then left as it was).
bool RestoreWindowPlace(QWidget& window, const QByteArray& saved);
// Puts the window where the command line asked, fitted to its screen.
void PlaceWindow(QWidget& window, const WindowPlaceRequest& request);
// Fits the window to its screen again whenever its size changes (its minimum size, a panel
// that widens it) while it is neither maximised nor full screen.
void KeepWindowOnScreen(QWidget& window);

}  // namespace zandrel
