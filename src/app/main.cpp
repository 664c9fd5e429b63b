// Zandrel: five-card draw poker against Hector, Nils and Kurt.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/Fonts.h"
#include "dialogs/Pictures.h"
#include "evaluation/CardText.h"
#include "table/Game.h"
#include "ui/ArrowIconStyle.h"
#include "ui/HistoryStore.h"
#include "ui/HistoryWindows.h"
#include "ui/Preferences.h"
#include "ui/QtPlatform.h"
#include "ui/SessionStorage.h"
#include "ui/SoundPlayer.h"
#include "ui/TableWindow.h"

namespace {

constexpr const char* kUsage =
    "Usage: zandrel [--seed N]\n"
    "Five-card draw poker against Hector, Nils and Kurt.\n"
    "\n"
    "  --seed N   shuffle from seed N, a whole number from 0 to 18446744073709551615,\n"
    "             so that a session can be played again card for card\n"
    "  --version  show the version and leave\n"
    "  --help     show this help and leave\n";

// Options of the window system that are handed on to it, with whether each takes a value.
struct WindowSystemOption {
    std::string_view name;
    bool takesValue;
};
constexpr WindowSystemOption kWindowSystemOptions[] = {
    {"-platform", true}, {"-display", true},         {"-style", true},
    {"-geometry", true}, {"-qwindowgeometry", true}, {"-reverse", false},
};

struct Options {
    std::optional<std::uint64_t> seed;
    bool help = false;
    bool version = false;
};

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

[[noreturn]] void Refuse(const std::string& why) {
    std::fprintf(stderr, "zandrel: %s\nTry 'zandrel --help' for the options.\n", why.c_str());
    std::exit(2);
}

// Reads the options before anything else starts, so that a wrong one gets a clear line and
// exit status 2 whether or not there is a display.
Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        std::optional<std::string_view> seedText;
        if (arg == "--seed") {
            if (i + 1 >= argc) Refuse("--seed needs a number");
            seedText = argv[++i];
        } else if (arg.starts_with("--seed=")) {
            seedText = arg.substr(7);
        }
        if (seedText) {
            options.seed = ParseSeed(*seedText);
            if (!options.seed)
                Refuse("the seed must be a whole number from 0 to 18446744073709551615, not " +
                       zandrel::QuoteText(*seedText));
            continue;
        }
        const auto known =
            std::find_if(std::begin(kWindowSystemOptions), std::end(kWindowSystemOptions),
                         [&](const auto& option) { return option.name == arg; });
        if (known == std::end(kWindowSystemOptions))
            Refuse("unknown option " + zandrel::QuoteText(arg));
        if (known->takesValue && ++i >= argc) Refuse(std::string(arg) + " needs a value");
    }
    return options;
}

// While the application starts, the window system's messages are held back: when it cannot
// reach a display, one clear line is printed instead of its advice, and the program ends with
// status 1 instead of aborting.
bool startingUp = true;
std::vector<std::pair<QtMsgType, QString>> heldMessages;
QtMessageHandler defaultHandler = nullptr;

void OnStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!startingUp) {
        defaultHandler(type, context, text);
        return;
    }
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, text);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "zandrel: no display to show the table on (DISPLAY is %s, WAYLAND_DISPLAY is "
                 "%s)\n",
                 display.isEmpty() ? "not set" : ("'" + display + "'").constData(),
                 wayland.isEmpty() ? "not set" : ("'" + wayland + "'").constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void StartedUp() {
    startingUp = false;
    qInstallMessageHandler(defaultHandler);
    for (const auto& [type, text] : heldMessages) {
        if (type == QtWarningMsg || type == QtCriticalMsg) qWarning("%s", qUtf8Printable(text));
    }
    heldMessages.clear();
}

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// SIGTERM, SIGINT and SIGHUP (a closed terminal or session) end the program the orderly way, saving
// as Exit does: the handler only writes a byte into a pipe that the event loop watches.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool WatchSignals() {
    if (::pipe(signalPipe) != 0) return false;
    for (int fd : signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGHUP, &action, nullptr) == 0;
}

}  // namespace

// The sound module lies beside a program run from its own folder, or in the library folder of
// an installation. Without it the game plays in silence.
static std::unique_ptr<zandrel::SoundPlayer> LoadSoundPlayer(const QString& programDir,
                                                             const QString& soundDir) {
    for (const QString& dir :
         {programDir, QDir(programDir).filePath(QStringLiteral(ZANDREL_MODULE_DIR_FROM_BIN))}) {
        const QString path = QDir(dir).filePath(QStringLiteral("libzandrel-sound.so"));
        if (!QFileInfo::exists(path)) continue;
        // The module stays loaded to the end: a QLibrary never unloads on destruction.
        QLibrary module(path);
        const auto make =
            reinterpret_cast<zandrel::MakeSoundPlayer>(module.resolve(zandrel::kMakeSoundPlayer));
        if (!make) {
            std::fprintf(stderr, "zandrel: the sound module cannot be used: %s\n",
                         qUtf8Printable(module.errorString()));
            return nullptr;
        }
        return std::unique_ptr<zandrel::SoundPlayer>(make(soundDir.toUtf8().constData()));
    }
    std::fprintf(stderr, "zandrel: no sound module found; playing without sound\n");
    return nullptr;
}

// Quits the program once the widget has been painted for the first time.
static void QuitAfterFirstPaint(QWidget* widget) {
    class Watcher : public QObject {
      public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override {
            // The paint under way still completes; the event loop ends as soon as it returns,
            // before anything queued after the first paint.
            if (event->type() == QEvent::Paint && !done_) {
                done_ = true;
                QCoreApplication::exit(0);
            }
            return false;
        }

      private:
        bool done_ = false;
    };
    widget->installEventFilter(new Watcher(widget));
}

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    if (options.help || options.version) {
        if (options.help) {
            std::fputs(kUsage, stdout);
        } else {
            std::printf("zandrel %d.%d.%d\n", ZANDREL_VERSION_MAJOR, ZANDREL_VERSION_MINOR,
                        ZANDREL_VERSION_PATCH);
        }
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }

    // The font configuration is read beside the application's start, which mostly waits for the
    // window system.
    zandrel::FontConfigurationLoad fontConfiguration;
    defaultHandler = qInstallMessageHandler(OnStartUpMessage);
    QApplication app(argc, argv);
    StartedUp();
    QApplication::setApplicationName("zandrel");
    QApplication::setApplicationVersion(QString("%1.%2.%3")
                                            .arg(ZANDREL_VERSION_MAJOR)
                                            .arg(ZANDREL_VERSION_MINOR)
                                            .arg(ZANDREL_VERSION_PATCH));
    zandrel::InstallFontSubstitutes();
    // Before any window: the style that spares the start the image format plugins.
    QApplication::setStyle(new zandrel::ArrowIconStyle);

    // The sounds lie beside the program, or in the data folder of an installed program (found
    // from the program's own place first, so an installation moved to another prefix works).
    const QString programDir = QCoreApplication::applicationDirPath();
    QString soundDir = QStringLiteral(ZANDREL_DATA_DIR);
    for (const QString& candidate :
         {programDir, QDir(programDir).filePath("../share/zandrel"), soundDir}) {
        if (QFile::exists(QDir(candidate).filePath("card.wav"))) {
            soundDir = QDir(candidate).absolutePath();
            break;
        }
    }
    std::unique_ptr<zandrel::SoundPlayer> sounds;  // loaded once the table is on the screen
    // Scores.dat lies beside a program that runs from its own folder (a build or a copied
    // folder) when it can be kept there; an installed program (bin/ beside share/zandrel) keeps
    // it in the per-user data folder, even for a user who could write to the installed folder.
    const bool installed = QFileInfo(programDir).fileName() == QLatin1String("bin") &&
                           QFileInfo(QDir(programDir).filePath("../share/zandrel")).isDir();
    zandrel::SessionStorage storage(programDir, installed,
                                    zandrel::SessionStorage::PerUserDataFolder());
    zandrel::QtPlatform platform(nullptr, &storage);
    fontConfiguration.Wait();
    if (!storage.Lock()) {
        // Two copies saving to one file would undo each other's saves.
        const std::optional<int> answer = platform.ShowMessage(
            {"Another copy of Zandrel is already playing with the statistics in " +
                 QDir::toNativeSeparators(QFileInfo(storage.FilePath()).absolutePath())
                     .toStdString() +
                 ". Please go on playing there.",
             "O.K", "", "", zandrel::MessageIcon::Information, " Already playing"},
            [](int) { QCoreApplication::quit(); });
        if (!answer) app.exec();
        std::fprintf(stderr, "zandrel: another copy is already playing with %s\n",
                     qUtf8Printable(storage.FilePath()));
        return 1;
    }
    // The hand history lies beside Scores.dat; it is opened once the table is on the screen, and
    // outlives the game, which tells it every hand.
    std::unique_ptr<zandrel::HistoryStore> history;
    zandrel::Game game(platform, options.seed ? *options.seed : SeedFromClock());
    zandrel::TableWindow window(game, zandrel::Pictures::Shared());
    platform.SetWindow(&window);
    // The hand log and the statistics window, made when first asked for. The game tells the
    // history through them, so that they follow it.
    zandrel::HistoryWindows historyWindows(nullptr, &window);
    window.onShowHandLog = [&historyWindows] { historyWindows.ShowHandLog(); };
    window.onShowStatistics = [&historyWindows] { historyWindows.ShowStatistics(); };

    // The player's own settings from the last run, kept again when the program ends.
    zandrel::Preferences preferences = zandrel::Preferences::Load();
    game.SetStartingSpeed(preferences.speedMs);
    window.SetSoundOn(preferences.sound);
    platform.SetSoundOn(preferences.sound);
    window.onSoundChanged = [&platform](bool on) { platform.SetSoundOn(on); };
    window.SetOddsOn(preferences.odds);
    // For the start-up benchmark: the program ends as soon as the table has been painted once,
    // and leaves the player's settings as they were.
    const bool quitWhenShown = qEnvironmentVariableIntValue("ZANDREL_QUIT_WHEN_SHOWN") == 1;
    if (!quitWhenShown)
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&] {
            preferences.speedMs = game.state().gameSpeed;
            preferences.sound = window.SoundOn();
            preferences.odds = window.OddsOn();
            preferences.maximised = window.isMaximized();
            if (!preferences.maximised) preferences.geometry = window.saveGeometry();
            preferences.Save();
        });

    if (WatchSignals()) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            char bytes[16];
            while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            window.Run(zandrel::Command::Terminate);
        });
    } else {
        std::fprintf(stderr, "zandrel: cannot watch for termination signals: %s\n",
                     std::strerror(errno));
    }

    // The window first, then the rest of the start-up from the event loop: the captions, the
    // session file, the speed and the welcome.
    if (!preferences.maximised && window.restoreGeometry(preferences.geometry)) {
        window.show();
    } else {
        window.showMaximized();
    }
    if (quitWhenShown) {
        QuitAfterFirstPaint(window.Surface());
        return app.exec();
    }
    QTimer::singleShot(0, &window, [&] {
        sounds = LoadSoundPlayer(programDir, soundDir);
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
