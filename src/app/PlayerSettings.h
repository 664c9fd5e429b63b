// The player's own settings from the last run (the pace, the sound, the odds, the table's
// opponents, the window's place): given
// to the game, the window and the platform at start, and kept again when the program ends.
#pragma once

#include <optional>

#include "ui/Preferences.h"

namespace zandrel {

class Game;
class QtPlatform;
class TableWindow;

class PlayerSettings {
  public:
    // Reads the settings kept and gives them to the game, the window and the platform.
    PlayerSettings(Game& game, TableWindow& window, QtPlatform& platform);
    PlayerSettings(const PlayerSettings&) = delete;
    PlayerSettings& operator=(const PlayerSettings&) = delete;

    // Keeps this run's settings when the application quits.
    void KeepAtQuit();
    // Shows the window: at the place asked for on the command line, else at the place kept,
    // else maximised. Either place is kept within the screen.
    void ShowWindow(const std::optional<WindowPlaceRequest>& asked);
    // The settings as read at start.
    const Preferences& preferences() const { return preferences_; }

  private:
    Game& game_;
    TableWindow& window_;
    Preferences preferences_;
};

}  // namespace zandrel
