// The desktop platform: pauses that keep the window live and last as long as asked, interrupted
// pauses that never go on, the session file kept aside under a free name, and quitting, after
// which nothing waits.
#include "ui/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "Answers.h"
#include "RulesAccess.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "presenter/Game.h"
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

// Starts a pause and returns how long it took to go on; -1 when it never did (within 10 s).
qint64 TimePause(QtPlatform& platform, int ms) {
    QElapsedTimer timer;
    timer.start();
    bool over = false;
    if (!platform.Pause(ms, zandrel::test::Setting(over))) return timer.elapsed();
    if (!QTest::qWaitFor([&over] { return over; }, 10000)) return -1;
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

    // A click that arrives during a pause is carried out while it runs: the event loop goes on.
    void clickDuringPauseIsHandled() {
        QtPlatform platform(nullptr, nullptr);
        QPushButton button("New Deal");
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
        QueueClick(&button);
        bool over = false;
        QVERIFY(platform.Pause(50, zandrel::test::Setting(over)));
        QCOMPARE(clicks, 0);  // nothing runs inside the call that starts the pause
        QTRY_VERIFY(over);
        QCOMPARE(clicks, 1);
    }

    // A menu command during a pause runs at once, while the pause goes on and still lasts its
    // time.
    void commandDuringPauseRunsAtOnce() {
        QtPlatform platform(nullptr, nullptr);
        int pausingSeen = -1;
        QTimer::singleShot(10, [&] { pausingSeen = platform.Pausing() ? 1 : 0; });
        const qint64 took = TimePause(platform, 100);
        QCOMPARE(pausingSeen, 1);
        QVERIFY2(took >= 100, qPrintable(QString::number(took)));
        QVERIFY(!platform.Pausing());
    }

    void pauseLastsItsTime() {
        QtPlatform platform(nullptr, nullptr);
        const qint64 took = TimePause(platform, 200);
        QVERIFY2(took >= 200 && took < 1000, qPrintable(QString::number(took)));
    }

    // A pause of zero or less is over at once: no timer, no continuation, no events.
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
        bool over = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        QVERIFY(!platform.Pause(ms, zandrel::test::Setting(over)));
        QVERIFY(!platform.Pausing());
        QVERIFY(!ran);
        QTRY_VERIFY(ran);  // processed later, by the loop it belongs to
        QVERIFY(!over);
    }

    // An interrupted pause never goes on: its continuation is dropped with its timer.
    void interruptEndsThePauseEarly() {
        QtPlatform platform(nullptr, nullptr);
        bool over = false;
        QVERIFY(platform.Pause(5000, zandrel::test::Setting(over)));
        bool interrupted = false;
        QTimer::singleShot(20, [&] {
            platform.InterruptWait();
            interrupted = true;
        });
        QTRY_VERIFY(interrupted);
        QVERIFY(!platform.Pausing());
        QTest::qWait(100);
        QVERIFY(!over);
    }

    // After an interrupt the next pause keeps its own time and goes on with its own
    // continuation, never with the one interrupted.
    void pauseAfterAnInterruptKeepsItsTime() {
        QtPlatform platform(nullptr, nullptr);
        bool first = false;
        QVERIFY(platform.Pause(30, zandrel::test::Setting(first)));
        platform.InterruptWait();
        const qint64 took = TimePause(platform, 300);
        QVERIFY2(took >= 300 && took < 2000, qPrintable(QString::number(took)));
        QVERIFY(!first);
    }

    // A pause brings the window up to date with the game before it waits.
    void pauseShowsTheTable() {
        QtPlatform platform(nullptr, nullptr);
        zandrel::Game game(platform, 1);
        zandrel::TableWindow window(game, zandrel::Pictures::Shared());
        platform.SetWindow(&window);
        zandrel::ArrangeDisplay(game).move[1].caption = "Hector opens.";
        zandrel::ArrangeDisplay(game).move[1].visible = true;
        QVERIFY(platform.Pause(1, {}));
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

    // Quitting in the middle of a pause drops it; an open message gives up its wait; afterwards
    // every wait is over at once. (Last: the application's loops are told to end.)
    void quitEndsEveryWait() {
        QtPlatform platform(nullptr, nullptr);
        bool over = false;
        QVERIFY(platform.Pause(5000, zandrel::test::Setting(over)));
        QTimer::singleShot(20, [&platform] { platform.Quit(); });
        QTRY_VERIFY(platform.Quitting());
        QVERIFY(!platform.Pausing());
        QTest::qWait(50);
        QVERIFY(!over);

        QVERIFY(!platform.Pause(5000, zandrel::test::Setting(over)));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(platform.ShowMessage(
            {"Are you there?", "Yes", "", "No", zandrel::MessageIcon::Question, "Question"},
            [](int) {}));
        QVERIFY(timer.elapsed() < 50);
        const std::optional<zandrel::TextAnswer> text = platform.AskText(
            "Please Enter your Name Here", "New Name", "Player", [](zandrel::TextAnswer) {});
        QVERIFY(text.has_value());
        QCOMPARE(*text, std::nullopt);
    }

    // A paste longer than a line edit takes by default reaches the game whole, so that the
    // name's real length can be told.
    void aLongPasteIsTakenWhole() {
        QtPlatform platform(nullptr, nullptr);
        std::optional<zandrel::TextAnswer> got;
        QVERIFY(!platform
                     .AskText("Please Enter your Name Here", "New Name", "Player",
                              [&got](zandrel::TextAnswer answer) { got = std::move(answer); })
                     .has_value());
        QInputDialog* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QInputDialog*>(widget); found && found->isVisible())
                box = found;
        QVERIFY(box);
        auto* edit = box->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        edit->insert(QString(600000, QLatin1Char('x')));  // as a paste does
        box->accept();
        QTRY_VERIFY(got.has_value());
        QVERIFY(got->has_value());
        QCOMPARE((*got)->size(), std::size_t{600000});
    }

    void quitAbortsTheOpenMessage() {
        QtPlatform platform(nullptr, nullptr);
        QTimer::singleShot(50, [&platform] { platform.Quit(); });
        QElapsedTimer timer;
        timer.start();
        const std::optional<int> answer = zandrel::test::AnswerOf(
            platform, {"Leaving?", "Start New.", "", "Exit.", zandrel::MessageIcon::Question, "Q"});
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(answer, std::optional<int>(2));  // the rightmost button: the safe answer
        QVERIFY(!platform.Dialog().isVisible());
    }
};

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"
