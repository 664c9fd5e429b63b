// The player's preferences come back as they were saved, and a first run gets the defaults. The
// desktop's settings are redirected to the test folder, never the user's own. A settings file
// that is not a regular file is neither read nor written over, and a window place from the
// settings or the command line always lands on the screen, whatever size it names.
#include "ui/Preferences.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <future>
#include <optional>

using zandrel::Preferences;
using zandrel::WindowPlaceRequest;

enum class Restored { Yes, No, Either };
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(Restored)

namespace {

// A window's place as saveGeometry writes it (the format of its version 3): what a settings
// file holds, here with any numbers at all.
QByteArray SavedPlace(const QRect& geometry, int screenWidth) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << geometry  // the frame
           << geometry                                                    // the normal place
           << qint32(0) << quint8(0) << quint8(0) << qint32(screenWidth) << geometry;
    return bytes;
}

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The part of the screen a window may take: below the room of its title bar.
QRect Room(const QWidget& window) {
    return Available().adjusted(
        0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0);
}

bool Fifo(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

class TestPreferences : public QObject {
    Q_OBJECT

  private:
    static QString SettingsFile() {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("zandrel/zandrel.conf"));
    }
    static void RemoveSettings() {
        QFile::remove(SettingsFile());
        QDir(SettingsFile()).removeRecursively();
    }

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(SettingsFile().contains(QStringLiteral("qttest")), qPrintable(SettingsFile()));
        QCOMPARE(Preferences::FilePath(), SettingsFile());
        QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    }
    void init() { RemoveSettings(); }
    void cleanupTestCase() { RemoveSettings(); }

    void aFirstRunGetsTheDefaults() {
        const Preferences p = Preferences::Load();
        QCOMPARE(p.speedMs, 600);
        QVERIFY(p.sound);
        QVERIFY(!p.odds);  // the table as it always was, and no review of the hands
        QVERIFY(p.opponents == zandrel::Opponents::AsWritten);
        QVERIFY(p.maximised);
        QVERIFY(p.geometry.isEmpty());
    }

    void whatIsSavedComesBack() {
        Preferences p;
        p.speedMs = 1000;
        p.sound = false;
        p.odds = true;
        p.opponents = zandrel::Opponents::Sharp;
        p.maximised = false;
        p.geometry = QByteArray("\x01\x02geometry", 10);
        p.Save();
        QVERIFY(QFile::exists(SettingsFile()));
        const Preferences back = Preferences::Load();
        QCOMPARE(back.speedMs, 1000);
        QVERIFY(!back.sound);
        QVERIFY(back.odds);
        QVERIFY(back.opponents == zandrel::Opponents::Sharp);
        QVERIFY(!back.maximised);
        QCOMPARE(back.geometry, p.geometry);

        // A maximised window keeps the place it had before it was maximised.
        Preferences maximised = back;
        maximised.maximised = true;
        maximised.geometry.clear();
        maximised.Save();
        QCOMPARE(Preferences::Load().geometry, p.geometry);

        // A word for the table that this program does not know keeps the table as written.
        {
            QSettings settings(SettingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("game/opponents"), QStringLiteral("Sharp; DROP"));
        }
        QVERIFY(Preferences::Load().opponents == zandrel::Opponents::AsWritten);
    }

    // Something other than a regular file where the settings belong: the start takes the
    // defaults at once (a FIFO would wait for a writer for ever), and leaving writes nothing
    // over it.
    void notARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
    }
    void notARegularFile() {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(SettingsFile());
        if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        else
            QVERIFY(QDir().mkpath(SettingsFile()));

        auto loading = std::async(std::launch::async, [] { return Preferences::Load(); });
        if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Lets the reader go before failing: it waits for a writer.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            QFAIL("reading the settings waited on the file");
        }
        const Preferences p = loading.get();
        QCOMPARE(p.speedMs, 600);
        QVERIFY(p.maximised);

        Preferences changed;
        changed.speedMs = 250;
        auto saving = std::async(std::launch::async, [&changed] { changed.Save(); });
        if (saving.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            QFAIL("saving the settings waited on the file");
        }
        if (kind == QLatin1String("fifo"))
            QVERIFY2(Fifo(SettingsFile()), "the FIFO was written over");
        else
            QVERIFY(QFileInfo(SettingsFile()).isDir());
    }

    // A settings file that cannot be read, or is far too large to be one, is not read (the
    // defaults are used) and not written over, and both are said on standard error.
    void aSettingsFileThatCannotBeRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("mode 000") << "unreadable";
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("2 MiB") << "large";
    }
    void aSettingsFileThatCannotBeRead() {
        QFETCH(QString, kind);
        QByteArray bytes = "[game]\nspeed=250\n";
        if (kind == "large") bytes += QByteArray(2 * 1024 * 1024, '#');
        {
            QFile file(SettingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        const QByteArray path = QFile::encodeName(SettingsFile());
        if (kind == "unreadable") QCOMPARE(::chmod(path.constData(), 0), 0);
        if (kind == "read-only") QCOMPARE(::chmod(path.constData(), 0444), 0);
        const auto restore = qScopeGuard([&] { ::chmod(path.constData(), 0600); });
        if (kind != "large" && ::access(path.constData(), W_OK) == 0)
            QSKIP("permissions do not bind this user (root); run as nobody too");

        const Preferences p = Preferences::Load();
        QCOMPARE(p.speedMs, kind == "read-only" ? 250 : 600);
        Preferences changed;
        changed.speedMs = 1000;
        changed.Save();
        ::chmod(path.constData(), 0600);
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == bytes);  // kept byte for byte
    }

    // A place from the settings file is fitted to the screen: never larger than its free area,
    // wholly on it, below the title bar's room. An ordinary place comes back as it was; bytes
    // that name no place are not restored (the window then opens maximised).
    void settingsPlaceOnTheScreen_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<Restored>("restored");
        QTest::addColumn<std::optional<QRect>>("exactly");
        const QRect a = Available();
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        const QRect ordinary(a.x() + 40, a.y() + 60, a.width() / 2, a.height() / 2);
        QTest::newRow("ordinary") << SavedPlace(ordinary, width) << Restored::Yes
                                  << std::optional<QRect>(ordinary);
        QTest::newRow("99999x99999") << SavedPlace(QRect(0, 0, 99999, 99999), width)
                                     << Restored::Yes << std::optional<QRect>();
        QTest::newRow("size near INT_MAX")
            << SavedPlace(QRect(0, 0, INT_MAX - 2, INT_MAX - 2), width) << Restored::Yes
            << std::optional<QRect>();
        QTest::newRow("place near INT_MAX")
            << SavedPlace(QRect(INT_MAX - 500, INT_MAX - 500, 400, 300), width) << Restored::Yes
            << std::optional<QRect>();
        QTest::newRow("negative place") << SavedPlace(QRect(-5000, -3000, 400, 300), width)
                                        << Restored::Yes << std::optional<QRect>();
        QTest::newRow("place near INT_MIN")
            << SavedPlace(QRect(INT_MIN + 10, INT_MIN + 10, 400, 300), width) << Restored::Yes
            << std::optional<QRect>();
        QTest::newRow("beyond the right and bottom edges")
            << SavedPlace(QRect(a.right() + 2000, a.bottom() + 1000, 400, 300), width)
            << Restored::Yes << std::optional<QRect>();
        // A large window saved on a larger screen, read on this one.
        QTest::newRow("3840x2160 from a larger screen")
            << SavedPlace(QRect(a.x() + 1280, a.y(), 3840, 2160), width) << Restored::Yes
            << std::optional<QRect>();
        QTest::newRow("negative size")
            << SavedPlace(QRect(QPoint(10, 10), QSize(-400, -300)), width) << Restored::No
            << std::optional<QRect>();
        QTest::newRow("not a place")
            << QByteArray("\x01\x02geometry", 10) << Restored::No << std::optional<QRect>();
        // Bytes cut short: the window system may fall back on a size of its own.
        QTest::newRow("cut short")
            << SavedPlace(ordinary, width).left(12) << Restored::Either << std::optional<QRect>();
    }
    void settingsPlaceOnTheScreen() {
        QFETCH(QByteArray, saved);
        QFETCH(Restored, restored);
        QFETCH(std::optional<QRect>, exactly);
        Preferences p;
        p.maximised = false;
        p.geometry = saved;
        p.Save();
        const Preferences back = Preferences::Load();
        QCOMPARE(back.geometry, saved);

        QWidget window;
        const QRect before = window.geometry();
        const bool done = zandrel::RestoreWindowPlace(window, back.geometry);
        if (restored != Restored::Either) QCOMPARE(done, restored == Restored::Yes);
        if (!done) {
            QCOMPARE(window.geometry(), before);
            return;
        }
        const QRect place = window.geometry();
        QVERIFY2(Room(window).contains(place), qPrintable(QStringLiteral("%1x%2%3%4%5%6")
                                                              .arg(place.width())
                                                              .arg(place.height())
                                                              .arg(place.x() < 0 ? "" : "+")
                                                              .arg(place.x())
                                                              .arg(place.y() < 0 ? "" : "+")
                                                              .arg(place.y())));
        if (exactly) QCOMPARE(place, *exactly);
    }

    // -geometry WIDTHxHEIGHT+X+Y as X11 programs read it.
    void commandLinePlaces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("fromRight");
        QTest::addColumn<bool>("fromBottom");
        QTest::newRow("size and place") << "100000x100000+0+0" << true << QSize(100000, 100000)
                                        << QPoint(0, 0) << false << false;
        QTest::newRow("size alone")
            << "800X600" << true << QSize(800, 600) << QPoint() << false << false;
        QTest::newRow("from the right and bottom")
            << "=640x480-10-20" << true << QSize(640, 480) << QPoint(10, 20) << true << true;
        QTest::newRow("place alone") << "+5-0" << true << QSize() << QPoint(5, 0) << false << true;
        for (const char* bad : {"", "=", "x", "800x", "x600", "800x600+", "800x600+1", "+1",
                                "800x600+1+2+3", "99999999x1", "-0x5", "800 x 600", "8e2x600"})
            QTest::newRow(bad) << bad << false << QSize() << QPoint() << false << false;
    }
    void commandLinePlaces() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const std::string bytes = text.toStdString();
        const std::optional<WindowPlaceRequest> request = zandrel::ParseWindowPlace(bytes);
        QCOMPARE(request.has_value(), valid);
        if (!valid) return;
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QFETCH(bool, fromRight);
        QFETCH(bool, fromBottom);
        QCOMPARE(request->size.value_or(QSize()), size);
        QCOMPARE(request->offset.value_or(QPoint()), offset);
        QCOMPARE(request->fromRight, fromRight);
        QCOMPARE(request->fromBottom, fromBottom);
    }

    // What the command line asks for is fitted to the screen like a restored place.
    void commandLinePlaceOnTheScreen() {
        for (const char* text : {"100000x100000+0+0", "9999999x9999999-9999999-9999999",
                                 "400x300+9999999+9999999", "400x300-0-0"}) {
            QWidget window;
            zandrel::PlaceWindow(window, *zandrel::ParseWindowPlace(text));
            QVERIFY2(Room(window).contains(window.geometry()), text);
        }
        QWidget window;
        zandrel::PlaceWindow(window, *zandrel::ParseWindowPlace("300x200+30+40"));
        const QRect room = Room(window);
        QCOMPARE(window.geometry(), QRect(30, std::max(40, room.y()), 300, 200));
    }

    // A window that cannot be as small as asked (its minimum size), or that grows once it is
    // placed (a panel beside the table), is fitted to the screen again: it ends wholly on it.
    void aWindowLargerThanAskedStaysOnTheScreen_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("grownBy");  // the width it takes on after it is shown
        const QRect a = Available();
        for (const int grown : {0, 150}) {
            const QString how = grown ? QStringLiteral(", then wider") : QString();
            QTest::newRow(qPrintable("100x100-0-0" + how)) << "100x100-0-0" << grown;
            QTest::newRow(qPrintable("1x1 in the last pixel" + how))
                << QStringLiteral("1x1+%1+%2").arg(a.right()).arg(a.bottom()) << grown;
            QTest::newRow(qPrintable("the minimum size in the corner" + how))
                << QStringLiteral("400x300-0-0") << grown;
        }
    }
    void aWindowLargerThanAskedStaysOnTheScreen() {
        QFETCH(QString, place);
        QFETCH(int, grownBy);
        // As the table's window: the smallest size comes from what the window holds.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* inside = new QWidget(&window);
        inside->setMinimumSize(400, 300);
        layout->addWidget(inside);
        zandrel::KeepWindowOnScreen(window);
        zandrel::PlaceWindow(window, *zandrel::ParseWindowPlace(place.toStdString()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QVERIFY2(Room(window).contains(window.geometry()), qPrintable(place));
        QCOMPARE(window.size(), QSize(400, 300));
        if (grownBy == 0) return;
        window.resize(window.width() + grownBy, window.height());
        QCoreApplication::processEvents();
        QCOMPARE(window.width(), 400 + grownBy);
        QVERIFY2(Room(window).contains(window.geometry()), qPrintable(place));
    }

    // The fitting itself, on a 1280x1024 screen (a second one to its right) with a 20-pixel
    // title bar.
    void fitting_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("fits as it is")
            << QRect(10, 30, 100, 100) << screen << QRect(10, 30, 100, 100);
        QTest::newRow("3840x2160 from a larger screen")
            << QRect(1280, 0, 3840, 2160) << screen << QRect(0, 20, 1280, 1004);
        QTest::newRow("off to the right and below")
            << QRect(3000, 2000, 800, 600) << screen << QRect(480, 424, 800, 600);
        QTest::newRow("above and to the left")
            << QRect(-300, -50, 800, 600) << screen << QRect(0, 20, 800, 600);
        QTest::newRow("under the title bar's room")
            << QRect(100, 5, 800, 600) << screen << QRect(100, 20, 800, 600);
        QTest::newRow("ends of the int range")
            << QRect(INT_MAX - 900, INT_MIN + 10, 800, 600) << screen << QRect(480, 20, 800, 600);
        QTest::newRow("no size: the whole room")
            << QRect(50, 50, 0, 0) << screen << QRect(0, 20, 1280, 1004);
        QTest::newRow("second screen")
            << QRect(0, 0, 800, 600) << QRect(1280, 0, 1920, 1080) << QRect(1280, 20, 800, 600);
    }
    void fitting() {
        QFETCH(QRect, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(zandrel::FitWindowToScreen(wanted, available, QMargins(0, 20, 0, 0)), fitted);
    }
};

QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
