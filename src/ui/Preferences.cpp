#include "ui/Preferences.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zandrel {

namespace {

// The settings file may be read when it is a regular file (a link to one included) or missing.
// Opening a FIFO would wait for a writer for ever; a device or a folder holds no settings.
bool Usable(const QString& path, const char* doing) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    if (info.isFile()) return true;
    std::fprintf(stderr,
                 "zandrel: %s is not a regular file; the settings are not %s (the defaults are "
                 "used)\n",
                 qUtf8Printable(QDir::toNativeSeparators(path)), doing);
    return false;
}

// The settings are a few lines: a larger file is no settings file of ours.
constexpr qint64 kLargestSettings = 1024 * 1024;

// Why an existing settings file cannot be read (or, when `writing`, written), said once on
// standard error; true when it can. A file that cannot be read is not written over either, so
// that whatever it holds is kept.
bool Accessible(const QString& path, bool writing) {
    const QFileInfo info(path);
    if (!info.exists()) return true;
    const QByteArray name = QFile::encodeName(path);
    const char* why = nullptr;
    char reason[256] = {};
    if (info.size() > kLargestSettings) {
        why = "is larger than 1 MiB";
    } else if (::access(name.constData(), writing ? (R_OK | W_OK) : R_OK) != 0) {
        std::snprintf(reason, sizeof reason, "cannot be %s (%s)",
                      writing && ::access(name.constData(), R_OK) == 0 ? "written" : "read",
                      std::strerror(errno));
        why = reason;
    }
    if (!why) return true;
    std::fprintf(stderr, "zandrel: %s %s; the settings are not %s%s\n",
                 qUtf8Printable(QDir::toNativeSeparators(path)), why, writing ? "saved" : "read",
                 writing ? " (the file is left as it is)" : " (the defaults are used)");
    return false;
}

}  // namespace

// ~/.config/zandrel/zandrel.conf: the program's own name, without an organisation (which would
// move the per-user data folder too).
QString Preferences::FilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("zandrel/zandrel.conf"));
}

Preferences Preferences::Load() {
    Preferences p;
    const QString path = FilePath();
    if (!Usable(path, "read") || !Accessible(path, false)) return p;
    const QSettings settings(path, QSettings::IniFormat);
    p.speedMs = settings.value(QStringLiteral("game/speed"), p.speedMs).toInt();
    p.sound = settings.value(QStringLiteral("game/sound"), p.sound).toBool();
    p.odds = settings.value(QStringLiteral("game/odds"), p.odds).toBool();
    // An unknown word keeps the table as written.
    const QByteArray opponents = settings.value(QStringLiteral("game/opponents")).toByteArray();
    p.opponents = OpponentsFromWord(std::string_view(opponents.constData(),
                                                     static_cast<std::size_t>(opponents.size())))
                      .value_or(Opponents::AsWritten);
    p.maximised = settings.value(QStringLiteral("window/maximised"), p.maximised).toBool();
    p.geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
    return p;
}

void Preferences::Save() const {
    const QString path = FilePath();
    if (!Usable(path, "saved") || !Accessible(path, true)) return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("game/speed"), speedMs);
    settings.setValue(QStringLiteral("game/sound"), sound);
    settings.setValue(QStringLiteral("game/odds"), odds);
    const std::string_view opponentsWord = OpponentsWord(opponents);
    settings.setValue(
        QStringLiteral("game/opponents"),
        QString::fromLatin1(opponentsWord.data(), static_cast<qsizetype>(opponentsWord.size())));
    settings.setValue(QStringLiteral("window/maximised"), maximised);
    if (!geometry.isEmpty()) settings.setValue(QStringLiteral("window/geometry"), geometry);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        std::fprintf(stderr, "zandrel: the settings could not be saved in %s\n",
                     qUtf8Printable(QDir::toNativeSeparators(path)));
}

// ---------------------------------------------------------------- the window's place

namespace {

// A whole number of at most seven digits (larger ones are not places on any screen).
bool ReadNumber(std::string_view& text, int& value) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits > 7) return false;
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return true;
}

bool ReadOffset(std::string_view& text, int& value, bool& negative) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
    negative = text[0] == '-';
    text.remove_prefix(1);
    return ReadNumber(text, value);
}

QRect AvailableArea(const QPoint& near) {
    QScreen* screen = QGuiApplication::screenAt(near);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameOf(const QWidget& window) {
    return QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0,
                    0);
}

}  // namespace

std::optional<WindowPlaceRequest> ParseWindowPlace(std::string_view text) {
    WindowPlaceRequest request;
    if (!text.empty() && text[0] == '=') text.remove_prefix(1);
    if (!text.empty() && text[0] != '+' && text[0] != '-') {
        int width = 0;
        int height = 0;
        if (!ReadNumber(text, width) || text.empty() || (text[0] != 'x' && text[0] != 'X'))
            return std::nullopt;
        text.remove_prefix(1);
        if (!ReadNumber(text, height)) return std::nullopt;
        request.size = QSize(width, height);
    }
    if (!text.empty()) {
        int x = 0;
        int y = 0;
        if (!ReadOffset(text, x, request.fromRight) || !ReadOffset(text, y, request.fromBottom) ||
            !text.empty())
            return std::nullopt;
        request.offset = QPoint(x, y);
    }
    if (!request.size && !request.offset) return std::nullopt;
    return request;
}

QRect FitWindowToScreen(QRect wanted, const QRect& available, const QMargins& frame) {
    const QRect room = available.marginsRemoved(frame);
    if (!room.isValid()) return wanted;
    const int width = wanted.width() > 0 ? std::min(wanted.width(), room.width()) : room.width();
    const int height =
        wanted.height() > 0 ? std::min(wanted.height(), room.height()) : room.height();
    // In 64 bits: a place near the ends of the int range must not wrap round.
    const auto fit = [](std::int64_t at, int low, int length, int span) {
        return static_cast<int>(
            std::clamp<std::int64_t>(at, low, std::int64_t{low} + span - length));
    };
    return QRect(fit(wanted.x(), room.x(), width, room.width()),
                 fit(wanted.y(), room.y(), height, room.height()), width, height);
}

bool RestoreWindowPlace(QWidget& window, const QByteArray& saved) {
    if (saved.isEmpty()) return false;
    // The bytes are read into a widget that is never shown, so that nothing of the window is
    // made at a size that no screen has.
    QWidget probe;
    if (!probe.restoreGeometry(saved)) return false;
    QRect place = probe.geometry();
    if (place.width() <= 0 || place.height() <= 0) return false;
    place.setSize(
        place.size().expandedTo(window.minimumSize()).expandedTo(window.minimumSizeHint()));
    const auto middle = [](int at, int length) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{at} + length / 2, INT_MIN, INT_MAX));
    };
    const QPoint centre(middle(place.x(), place.width()), middle(place.y(), place.height()));
    window.setGeometry(FitWindowToScreen(place, AvailableArea(centre), FrameOf(window)));
    return true;
}

void PlaceWindow(QWidget& window, const WindowPlaceRequest& request) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect whole = screen->geometry();
    // The size the window will take: never below its minimum, so that a place counted from the
    // right or bottom edge is counted from the window's real size.
    const QSize size = (request.size ? *request.size : window.size())
                           .expandedTo(window.minimumSize())
                           .expandedTo(window.minimumSizeHint());
    QRect wanted(window.pos(), size);
    if (request.offset) {
        const int x = request.fromRight ? whole.right() + 1 - size.width() - request.offset->x()
                                        : whole.x() + request.offset->x();
        const int y = request.fromBottom ? whole.bottom() + 1 - size.height() - request.offset->y()
                                         : whole.y() + request.offset->y();
        wanted.moveTo(x, y);
    }
    const QRect fitted = FitWindowToScreen(wanted, screen->availableGeometry(), FrameOf(window));
    if (request.offset)
        window.setGeometry(fitted);
    else
        window.resize(fitted.size());
}

namespace {

// Fits the window to its screen again, soon after each change of its size.
class OnScreenKeeper final : public QObject {
  public:
    explicit OnScreenKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show) && !queued_) {
            // After the change is whole (the layout, the window system told), not inside it.
            queued_ = true;
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                Fit();
            });
        }
        return false;
    }

  private:
    // By the window's frame as the window system has it (none without a window manager): a
    // window a manager keeps wholly on the screen is left to it.
    void Fit() {
        if (!window_.isWindow() || window_.isMaximized() || window_.isFullScreen() ||
            window_.isMinimized())
            return;
        const QRect place = window_.geometry();
        const QRect frame = window_.frameGeometry();
        const QRect area = AvailableArea(place.center());
        if (!area.isValid() || area.contains(frame)) return;
        const QRect fitted = FitWindowToScreen(frame, area);
        window_.setGeometry(QRect(place.topLeft() + (fitted.topLeft() - frame.topLeft()),
                                  place.size() - (frame.size() - fitted.size())));
    }

    QWidget& window_;
    bool queued_ = false;
};

}  // namespace

void KeepWindowOnScreen(QWidget& window) {
    static const char* const kKept = "zandrelKeptOnScreen";
    if (window.property(kKept).toBool()) return;
    window.setProperty(kKept, true);
    new OnScreenKeeper(window);
}

}  // namespace zandrel
