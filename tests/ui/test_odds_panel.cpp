// The odds beside the table: off by default, turned on and off from the History menu, beside
// the table and never over it, following every decision of the player; and the game plays the
// same with them on or off.
#include <QAction>
#include <QDockWidget>
#include <QKeySequence>
#include <QMenuBar>
#include <QtTest>

#include <memory>

#include "ScriptedPlatform.h"
#include "WindowTable.h"
#include "dialogs/Pictures.h"
#include "ui/OddsPanel.h"
#include "ui/TableWindow.h"

using namespace zandrel;  // NOLINT

namespace {

struct Table : test::WindowTable {
    QAction* Menu(const char* name) const { return window.findChild<QAction*>(name); }
    void Run(Command command) { window.Run(command); }
};

// A table at the player's first turn of a new session (Kurt deals, the player opens first).
std::unique_ptr<Table> AtOpeningTurn() {
    auto t = std::make_unique<Table>();
    t->game.Start();
    t->Menu("MnuNew")->trigger();
    return t;
}

// The panel's text once its figures have come in (as they are after ten seconds at most).
QString SettledText(const OddsPanel& panel) {
    if (!QTest::qWaitFor([&panel] { return panel.Text().contains(" hands simulated"); }, 10000))
        qWarning("the odds did not come in");
    return panel.Text();
}

}  // namespace

class TestOddsPanel : public QObject {
    Q_OBJECT

  private slots:
    void OffByDefaultWithAKeyOfItsOwn() {
        Table t;
        QAction* odds = t.Menu("MnuOdds");
        QVERIFY(odds != nullptr);
        QVERIFY(odds->isCheckable());
        QVERIFY(!odds->isChecked());
        QVERIFY(!t.window.OddsOn());
        QVERIFY(t.window.findChild<QDockWidget*>("OddsDock") == nullptr);
        QVERIFY(!odds->shortcut().isEmpty());
        for (QAction* other : t.window.findChildren<QAction*>()) {
            if (other != odds) QVERIFY(other->shortcut() != odds->shortcut());
        }
    }

    void FollowsEveryDecisionBesideTheTable() {
        auto t = AtOpeningTurn();
        t->Menu("MnuOdds")->trigger();
        QVERIFY(t->window.OddsOn());
        OddsPanel* panel = t->window.oddsPanel();
        QVERIFY(panel != nullptr);
        QString text = SettledText(*panel);
        QVERIFY2(text.contains("Chance of winning: "), qPrintable(text));
        for (const char* action : {"Open", "Check", "Fold"}) QVERIFY(text.contains(action));
        QVERIFY(text.contains("* "));
        QVERIFY(text.contains("Assumes the others play by the house rules"));

        // Never over the table, at three sizes of the window.
        for (const QSize size : {QSize(900, 700), QSize(1400, 800), QSize(1200, 1000)}) {
            t->window.resize(size);
            QApplication::processEvents();
            const QWidget* dock = t->window.findChild<QDockWidget*>("OddsDock");
            const QWidget* table = t->window.Surface();
            const QRect tableRect(table->mapTo(&t->window, table->rect().topLeft()), table->size());
            QVERIFY(dock->isVisible());
            QVERIFY(dock->width() >= panel->minimumWidth());
            QVERIFY(!tableRect.intersects(dock->geometry()));
        }

        // At the exchange: the 26 choices, and the cards being marked.
        t->Run(Command::OpenBet);
        for (int move = 0; move < 10 && t->game.table().awaiting == Awaiting::Bet; ++move)
            t->Run(Command::Call);
        QCOMPARE(t->game.table().awaiting, Awaiting::Exchange);
        text = SettledText(*panel);
        QVERIFY2(text.contains("Keep"), qPrintable(text));
        QCOMPARE(text.count('\n'), 3 + 1 + 26 + 2 + 1);
        QVERIFY(text.contains(">"));  // nothing marked: keeping all five
        const QString before = text;
        t->game.MarkCardAt(0);
        t->window.Sync();
        QVERIFY(panel->Text() != before);

        // Off: the panel goes, and its work with it.
        t->Menu("MnuOdds")->trigger();
        QVERIFY(!t->window.OddsOn());
        QTRY_VERIFY(t->window.findChild<QDockWidget*>("OddsDock") == nullptr);
    }

    void TakesItsRoomInAMaximisedWindow() {
        auto t = AtOpeningTurn();
        t->window.showMaximized();
        QApplication::processEvents();
        t->Menu("MnuOdds")->trigger();
        QApplication::processEvents();
        const QWidget* dock = t->window.findChild<QDockWidget*>("OddsDock");
        QVERIFY(dock->width() >= t->window.oddsPanel()->minimumWidth());
        const QWidget* table = t->window.Surface();
        QVERIFY(table->geometry().right() < dock->geometry().left());
    }

    void TheGamePlaysTheSameWithTheOddsOnOrOff() {
        std::array<std::array<Integer, 4>, 2> cash{};
        for (int on = 0; on < 2; ++on) {
            auto t = AtOpeningTurn();
            if (on) t->Menu("MnuOdds")->trigger();
            for (int hand = 0; hand < 3; ++hand) {
                for (int move = 0; move < 40; ++move) {
                    const Awaiting awaiting = t->game.table().awaiting;
                    if (awaiting == Awaiting::Bet) {
                        t->Run(t->game.table().RoundOpened() ? Command::Call : Command::OpenBet);
                    } else if (awaiting == Awaiting::Exchange) {
                        t->Run(Command::Exchange);
                    } else if (awaiting == Awaiting::NextDeal) {
                        break;
                    }
                    QApplication::processEvents();
                }
                t->Run(Command::Deal);
            }
            cash[on] = t->game.table().cash;
            QVERIFY(t->game.table().handNumber >= 3);
        }
        QCOMPARE(cash[1], cash[0]);
        QVERIFY(cash[0] != (std::array<Integer, 4>{199, 199, 199, 199}));
    }
};

QTEST_MAIN(TestOddsPanel)
#include "test_odds_panel.moc"
