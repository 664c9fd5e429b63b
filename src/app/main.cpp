// Zandrel: five-card draw poker against Hector, Nils and Kurt. The program's wiring: the parts
// it is made of, in the order they start.
#include <QApplication>
#include <QDir>

#include <future>
#include <memory>

#include "app/AlreadyPlaying.h"
#include "app/CommandLine.h"
#include "app/FirstPaint.h"
#include "app/InstallPaths.h"
#include "app/ModuleLoader.h"
#include "app/PlayerSettings.h"
#include "app/QuitWhenShown.h"
#include "app/Signals.h"
#include "app/StartUpMessages.h"
#include "dialogs/AboutBox.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "presenter/Game.h"
#include "ui/ArrowIconStyle.h"
#include "ui/HistoryWindows.h"
#include "ui/QtPlatform.h"
#include "ui/SessionStorage.h"
#include "ui/SoundPlayer.h"
#include "ui/TableWindow.h"
#include "ui/history/HistoryStore.h"

int main(int argc, char** argv) {
    zandrel::IgnoreFileSizeLimitSignal();
    zandrel::CommandLine options = zandrel::ReadCommandLine(argc, argv);
    if (options.help || options.version) return zandrel::AnswerHelpOrVersion(options);

    // The font configuration is read beside the application's start, which mostly waits for the
    // window system.
    zandrel::FontConfigurationLoad fontConfiguration;
    zandrel::HoldStartUpMessages(options.display, options.platform);
    int windowSystemArgc = static_cast<int>(options.windowSystemArgs.size()) - 1;
    QApplication app(windowSystemArgc, options.windowSystemArgs.data());
    zandrel::ReleaseStartUpMessages();
    QApplication::setApplicationName("zandrel");
    QApplication::setApplicationVersion(zandrel::AboutBox::ReleaseText());
    zandrel::InstallFontSubstitutes();
    // Before any window: the style that spares the start the image format plugins.
    QApplication::setStyle(new zandrel::ArrowIconStyle);

    const zandrel::InstallPaths paths = zandrel::FindInstallPaths();
    std::unique_ptr<zandrel::SoundPlayer> sounds;  // loaded once the table is on the screen
    zandrel::SessionStorage storage(paths.programDir, paths.installed,
                                    zandrel::SessionStorage::PerUserDataFolder());
    zandrel::QtPlatform platform(nullptr, &storage);
    // The lock on Scores.dat is taken beside the building of the table: the lock file is written
    // through to the disk, which takes milliseconds of waiting. Nothing reads the lock meanwhile,
    // and the table is shown only once it is known to be ours.
    std::future<bool> locked =
        std::async(std::launch::async, [&storage] { return storage.Lock(); });
    fontConfiguration.Wait();
    // The hand history lies beside Scores.dat; it is opened once the table is on the screen, and
    // outlives the game, which tells it every hand.
    std::unique_ptr<zandrel::HistoryStore> history;
    zandrel::Game game(platform, zandrel::SessionSeed(options));
    zandrel::TableWindow window(game, zandrel::Pictures::Shared());
    if (!locked.get()) return zandrel::TellAlreadyPlaying(platform, storage);
    platform.SetWindow(&window);
    // The hand log and the statistics window, made when first asked for. The game tells the
    // history through them, so that they follow it.
    zandrel::HistoryWindows historyWindows(nullptr, window.Dialogs());
    window.onShowHandLog = [&historyWindows] { historyWindows.ShowHandLog(); };
    window.onShowStatistics = [&historyWindows] { historyWindows.ShowStatistics(); };

    zandrel::PlayerSettings settings(game, window, platform);
    window.onSoundChanged = [&platform](bool on) { platform.SetSoundOn(on); };
    // The odds beside the table and, while they are on, the review of each hand after it ends
    // (the Odds setting, off by default).
    window.onOddsChanged = [&historyWindows](bool on) { historyWindows.SetReviewEnabled(on); };
    window.SetOddsOn(settings.preferences().odds);
    historyWindows.SetReviewEnabled(settings.preferences().odds);
    const bool quitWhenShown = zandrel::QuitWhenShownAsked();
    if (!quitWhenShown) settings.KeepAtQuit();
    // The termination signals end the program the orderly way, saving as Exit does.
    zandrel::WatchTerminationSignals(&window,
                                     [&window] { window.Run(zandrel::Command::Terminate); });

    // The window first, then, once the table has been painted, the rest of the start-up: the
    // sound module, the hand history, the captions, the session file, the speed and the welcome.
    // (Queued at once, the rest would run before the window system asks for the first paint.)
    settings.ShowWindow(options.place);
    // The benchmark's start follows the player's to the first paint, and ends there.
    if (quitWhenShown) zandrel::QuitAfterFirstPaint(window.Surface());
    zandrel::AfterFirstPaint(window.Surface(), [&] {
        sounds = zandrel::LoadSoundPlayer(paths);
        platform.SetSounds(sounds.get());
        if (!storage.Folder().isEmpty()) {
            history = std::make_unique<zandrel::HistoryStore>(
                QDir(storage.Folder()).filePath(QStringLiteral("History.db")));
            platform.SetHistory(history.get());
            historyWindows.SetStore(history.get());
            if (history->recording()) game.SetHistory(&historyWindows);
        }
        game.Start();
        window.Sync();
    });
    return app.exec();
}
