/*
 * Loads the kept preferences once and hands them to the game, the table window and the platform.
 * KeepAtQuit connects a handler to the application's aboutToQuit signal. That handler copies the
 * current pace, sound, odds, opponents and window state back into the preferences and saves them.
 * ShowWindow places the window in order: the command-line request, then the kept geometry, then
 * maximised.
 */
#include "app/PlayerSettings.h"

#include <QCoreApplication>

#include "presenter/Game.h"
#include "ui/QtPlatform.h"
#include "ui/TableWindow.h"

namespace zandrel {

// preferences_ is read once here; after that it changes only in the quit handler.
PlayerSettings::PlayerSettings(Game& game, TableWindow& window, QtPlatform& platform)
    : game_(game), window_(window), preferences_(Preferences::Load()) {
    game.SetStartingSpeed(preferences_.speedMs);
    game.SetStartingOpponents(preferences_.opponents);
    window.SetSoundOn(preferences_.sound);
    platform.SetSoundOn(preferences_.sound);
}

void PlayerSettings::KeepAtQuit() {
    // The window is the connection's context, so the handler is dropped if the window goes first.
    // Each call adds another connection, so another save.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &window_,
                     [this] {
                         preferences_.speedMs = game_.state().gameSpeed;
                         preferences_.sound = window_.SoundOn();
                         preferences_.odds = window_.OddsOn();
                         preferences_.opponents = game_.ChosenOpponents();
                         preferences_.maximised = window_.isMaximized();
                         // A maximised window leaves the kept geometry as it was, so the next
                         // unmaximised run gets the earlier normal place back.
                         if (!preferences_.maximised)
                             preferences_.geometry = window_.saveGeometry();
                         preferences_.Save();
                     });
}

void PlayerSettings::ShowWindow(const std::optional<WindowPlaceRequest>& asked) {
    // Set up before any placement, so that each of the three branches is kept on the screen.
    KeepWindowOnScreen(window_);
    if (asked) {
        PlaceWindow(window_, *asked);
        window_.show();
    } else if (!preferences_.maximised && RestoreWindowPlace(window_, preferences_.geometry)) {
        window_.show();
    } else {
        window_.showMaximized();
    }
}

}  // namespace zandrel
