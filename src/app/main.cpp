// Zandrel: five-card draw poker against Hector, Nils and Kurt.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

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

#include "table/Game.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/QtPlatform.h"
#include "ui/SessionStorage.h"
#include "ui/SoundBank.h"
#include "ui/TableWindow.h"

namespace {

constexpr const char* kUsage =
    "Usage: zandrel [--seed N]\n"
    "Five-card draw poker against Hector, Nils and Kurt.\n"
    "\n"
    "  --seed N   shuffle from seed N, a whole number from 0 to 18446744073709551615,\n"
    "             so that a session can be played again card for card\n"
    "  --help     show this help and leave\n";

struct Options {
    std::optional<std::uint64_t> seed;
    bool help = false;
};

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Reads our own options; anything else is left for Qt or refused later. Exits with a message
// for a bad seed.
Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        std::optional<std::string_view> seedText;
        if (arg == "--seed") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zandrel: --seed needs a number\n");
                std::exit(2);
            }
            seedText = argv[++i];
        } else if (arg.starts_with("--seed=")) {
            seedText = arg.substr(7);
        }
        if (!seedText) continue;
        options.seed = ParseSeed(*seedText);
        if (!options.seed) {
            std::fprintf(stderr,
                         "zandrel: the seed must be a whole number from 0 to "
                         "18446744073709551615, not '%.*s'\n",
                         static_cast<int>(seedText->size()), seedText->data());
            std::exit(2);
        }
    }
    return options;
}

// Arguments that neither Qt nor we know.
bool OnlyKnownArguments(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == "--help" || arg == "-h" || arg.startsWith("--seed=")) continue;
        if (arg == "--seed") {
            ++i;
            continue;
        }
        std::fprintf(stderr, "zandrel: unknown argument '%s'\n%s", qPrintable(arg), kUsage);
        return false;
    }
    return true;
}

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// SIGTERM and SIGINT end the program the orderly way, saving as Exit does: the handler only
// writes a byte into a pipe that the event loop watches.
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
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace

// Quits the program once the widget has been painted for the first time.
static void QuitAfterFirstPaint(QWidget* widget) {
    class Watcher : public QObject {
      public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !done_) {
                done_ = true;
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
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
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("zandrel");
    QApplication::setApplicationVersion(QString("%1.%2.%3")
                                            .arg(ZANDREL_VERSION_MAJOR)
                                            .arg(ZANDREL_VERSION_MINOR)
                                            .arg(ZANDREL_VERSION_PATCH));
    if (!OnlyKnownArguments(QApplication::arguments())) return 2;
    zandrel::InstallFontSubstitutes();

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
    std::unique_ptr<zandrel::SoundBank> sounds;  // loaded once the table is on the screen
    // Scores.dat lies beside a program that runs from its own folder (a build or a copied
    // folder, with the sounds beside it); an installed program keeps it in the per-user data
    // folder, even for a user who could write to the installed folder.
    const bool ownFolder = QDir(soundDir) == QDir(programDir);
    zandrel::SessionStorage storage(ownFolder ? programDir : QString());
    zandrel::QtPlatform platform(nullptr, &storage);
    zandrel::Game game(platform, options.seed ? *options.seed : SeedFromClock());
    zandrel::FrmTable window(game, zandrel::Pictures::Shared());
    platform.SetWindow(&window);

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
    window.showMaximized();
    if (qEnvironmentVariableIntValue("ZANDREL_QUIT_WHEN_SHOWN") == 1) {
        // For the start-up benchmark: end as soon as the table has been painted once.
        QuitAfterFirstPaint(window.Surface());
        return app.exec();
    }
    QTimer::singleShot(0, &window, [&] {
        sounds = std::make_unique<zandrel::SoundBank>(soundDir);
        platform.SetSounds(sounds.get());
        game.Start();
        window.Sync();
    });
    return app.exec();
}
