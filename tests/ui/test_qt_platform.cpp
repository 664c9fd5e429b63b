// The desktop platform: pauses that keep the window live and last as long as asked, interrupted
// waits, the session file kept aside under a free name, and quitting, after which nothing waits.
#include "ui/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "dialogs/MessageDialog.h"
#include "table/Game.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/SessionStorage.h"
#include "ui/TableWindow.h"

using zandrel::QtPlatform;

namespace {

// Queues a press and a release of the left button in the middle of a widget, as a click that
// arrives while the program is busy.
void QueueClick(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}

qint64 TimePause(QtPlatform& platform, int ms) {
    QElapsedTimer timer;
    timer.start();
    platform.Pause(ms);
    return timer.elapsed();
}

}  // namespace

class TestQtPlatform : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        zandrel::InstallFontSubstitutes();
        qputenv("ZANDREL_NO_SOUND", "1");
    }

    // A click that arrives during a pause is carried out before the pause returns.
    void clickDuringPauseIsHandled() {
        QtPlatform platform(nullptr, nullptr);
        QPushButton button("New Deal");
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
        QueueClick(&button);
        platform.Pause(50);
        QCOMPARE(clicks, 1);
    }

    // A menu command during a pause runs nested inside it, and the pause still lasts its time.
    void commandDuringPauseRunsNested() {
        QtPlatform platform(nullptr, nullptr);
        int depthSeen = -1;
        QTimer::singleShot(10, [&] { depthSeen = platform.PauseDepth(); });
        const qint64 took = TimePause(platform, 100);
        QCOMPARE(depthSeen, 1);
        QVERIFY2(took >= 100, qPrintable(QString::number(took)));
        QCOMPARE(platform.PauseDepth(), 0);
    }

    void pauseLastsItsTime() {
        QtPlatform platform(nullptr, nullptr);
        const qint64 took = TimePause(platform, 200);
        QVERIFY2(took >= 200 && took < 1000, qPrintable(QString::number(took)));
    }

    // No time and no events for a pause of zero or less.
    void nothingToWait_data() {
        QTest::addColumn<int>("ms");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("-600") << -600;
    }
    void nothingToWait() {
        QFETCH(int, ms);
        QtPlatform platform(nullptr, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        QVERIFY(TimePause(platform, ms) < 50);
        QVERIFY(!ran);
        QTRY_VERIFY(ran);  // processed later, by the loop it belongs to
    }

    void interruptEndsThePauseEarly() {
        QtPlatform platform(nullptr, nullptr);
        QTimer::singleShot(20, [&platform] { platform.InterruptWait(); });
        const qint64 took = TimePause(platform, 5000);
        QVERIFY2(took < 1000, qPrintable(QString::number(took)));
    }

    // Only the innermost pause ends; the one around it keeps its own time.
    void interruptEndsOnlyTheInnermostPause() {
        QtPlatform platform(nullptr, nullptr);
        qint64 inner = -1;
        QTimer::singleShot(10, [&] {
            QTimer::singleShot(20, [&platform] { platform.InterruptWait(); });
            inner = TimePause(platform, 5000);
        });
        const qint64 outer = TimePause(platform, 300);
        QVERIFY2(inner >= 0 && inner < 1000, qPrintable(QString::number(inner)));
        QVERIFY2(outer >= 300 && outer < 2000, qPrintable(QString::number(outer)));
    }

    // A pause brings the window up to date with the game before it waits.
    void pauseShowsTheTable() {
        QtPlatform platform(nullptr, nullptr);
        zandrel::Game game(platform, 1);
        zandrel::FrmTable window(game, zandrel::Pictures::Shared());
        platform.SetWindow(&window);
        game.display().LblAction[1].caption = "Hector opens.";
        game.display().LblAction[1].visible = true;
        platform.Pause(1);
        auto* label = window.findChild<QLabel*>("LblAction_1");
        QCOMPARE(label->text(), QString("Hector opens."));
        QVERIFY(!label->isHidden());
    }

    // An unreadable session file is renamed out of the way; the platform tells the new name.
    void setAsideTellsTheName() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath("Scores.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a session\r\n");
        file.close();
        zandrel::SessionStorage storage(dir.path(), false, QString());
        QCOMPARE(storage.FilePath(), dir.filePath("Scores.dat"));
        QtPlatform platform(nullptr, &storage);
        QCOMPARE(platform.ReadSessionFile(), std::optional<std::string>("not a session\r\n"));

        const QString kept = QString::fromStdString(platform.SetAsideSessionFile());
        QVERIFY2(kept.startsWith(dir.filePath("Scores.dat.damaged-")), qPrintable(kept));
        QVERIFY(QFile::exists(kept));
        QVERIFY(!QFile::exists(dir.filePath("Scores.dat")));
        QCOMPARE(platform.ReadSessionFile(), std::nullopt);
        // Nothing left to set aside: no name.
        QCOMPARE(platform.SetAsideSessionFile(), std::string());

        const zandrel::SaveResult saved = platform.WriteSessionFile("fresh\r\n");
        QVERIFY(saved.saved);
        QCOMPARE(QString::fromStdString(saved.where), dir.filePath("Scores.dat"));
        QCOMPARE(platform.ReadSessionFile(), std::optional<std::string>("fresh\r\n"));

        // A directory under the file's name is kept aside too, and its new name told.
        QVERIFY(QDir(dir.path()).mkdir("Scores.dat.tmp"));
        QVERIFY(QFile::remove(dir.filePath("Scores.dat")));
        QVERIFY(QDir(dir.path()).rename("Scores.dat.tmp", "Scores.dat"));
        QCOMPARE(platform.ReadSessionFile(), std::optional<std::string>(""));
        const QString keptDir = QString::fromStdString(platform.SetAsideSessionFile());
        QVERIFY2(keptDir.startsWith(dir.filePath("Scores.dat.damaged-")), qPrintable(keptDir));
        QVERIFY(QFileInfo(keptDir).isDir());
    }

    // A save that fails says where and why, for the player.
    void aFailedSaveSaysWhereAndWhy() {
        QTemporaryDir dir;
        zandrel::SessionStorage storage(dir.path(), false, QString());
        QtPlatform platform(nullptr, &storage);
        storage.FailAt(zandrel::SessionStorage::SaveStep::Write);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save the session file"));
        const zandrel::SaveResult result = platform.WriteSessionFile("x\r\n");
        QVERIFY(!result.saved);
        QCOMPARE(QString::fromStdString(result.where), dir.filePath("Scores.dat"));
        QCOMPARE(QString::fromStdString(result.why), QString::fromLocal8Bit(strerror(ENOSPC)));
    }

    // Quitting in the middle of a pause ends it; an open message gives up its wait; afterwards
    // nothing waits. (Last: the application's loops are told to end.)
    void quitEndsEveryWait() {
        QtPlatform platform(nullptr, nullptr);
        QTimer::singleShot(20, [&platform] { platform.Quit(); });
        qint64 took = TimePause(platform, 5000);
        QVERIFY2(took < 1000, qPrintable(QString::number(took)));
        QVERIFY(platform.Quitting());

        took = TimePause(platform, 5000);
        QVERIFY2(took < 50, qPrintable(QString::number(took)));

        QElapsedTimer timer;
        timer.start();
        platform.ShowMessage({"Are you there?", "Yes", "", "No", 1, "Question"});
        QVERIFY(timer.elapsed() < 50);
        QCOMPARE(platform.AskText("Please Enter your Name Here", "New Name", "Player"),
                 std::nullopt);
    }

    void quitAbortsTheOpenMessage() {
        QtPlatform platform(nullptr, nullptr);
        QTimer::singleShot(50, [&platform] { platform.Quit(); });
        QElapsedTimer timer;
        timer.start();
        const int answer = platform.ShowMessage({"Leaving?", "Start New.", "", "Exit.", 1, "Q"});
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(answer, 2);  // the rightmost button: the safe answer
        QVERIFY(!platform.Dialog().isVisible());
    }
};

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"
