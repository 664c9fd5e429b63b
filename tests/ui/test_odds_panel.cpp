// The odds beside the table: off by default, turned on and off from the History menu, beside
// the table and never over it, following every decision of the player; and the game plays the
// same with them on or off.
#include <QAction>
#include <QDockWidget>
#include <QKeySequence>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

    // While the others move, the chance of winning is worked out again after each of their
    // moves, from what is seen then; what each choice is worth waits for the player's turn.
    void FollowsTheOthersMoves() {
        auto t = AtOpeningTurn();
        t->Menu("MnuOdds")->trigger();
        OddsPanel* panel = t->window.oddsPanel();
        struct Seen {
            int moves;
            double chance, error;     // as the panel shows them
            OddsFigures independent;  // worked out apart from the panel
            QString text;
        };
        std::vector<Seen> seen;
        int lastMoves = -1;
        t->platform.When(
            [](const test::Moment& m) { return m.kind == test::Moment::Kind::Pause; },
            [&] {
                const TableState& table = t->game.table();
                const PlayerView view = ViewOf(table);
                if (!view.StillIn() || view.AtDecision() || table.seenCount == lastMoves) return;
                lastMoves = table.seenCount;
                t->window.Sync();  // as the window does at every pause
                const QString text = SettledText(*panel);
                const QRegularExpression chance("Chance of winning: ([0-9.]+) % \\+- ([0-9.]+)");
                const QRegularExpressionMatch match = chance.match(text);
                QVERIFY2(match.hasMatch(), qPrintable(text));
                seen.push_back({table.seenCount, match.captured(1).toDouble() / 100,
                                match.captured(2).toDouble() / 100, ComputeOdds(view, 77, 40),
                                text});
            },
            true);
        t->Run(Command::OpenBet);
        for (int move = 0; move < 10 && t->game.table().awaiting == Awaiting::Bet; ++move)
            t->Run(Command::Call);
        QCOMPARE(t->game.table().awaiting, Awaiting::Exchange);
        t->game.MarkCardAt(0);
        t->Run(Command::Exchange);
        t->platform.ClearTriggers();

        // A figure after the player's opening and after every move of the others that followed.
        QVERIFY2(seen.size() >= 4, qPrintable(QString::number(seen.size())));
        for (const Seen& at : seen) {
            QVERIFY2(at.text.contains("What each choice is worth is shown at your decisions."),
                     qPrintable(at.text));
            QVERIFY(!at.text.contains("* the best"));
            const double allowed =
                4 * std::hypot(at.error, at.independent.win.error) + 0.0005 + 1e-9;
            QVERIFY2(std::abs(at.chance - at.independent.win.value) <= allowed,
                     qPrintable(QStringLiteral("after %1 moves: %2 shown, %3 worked out")
                                    .arg(at.moves)
                                    .arg(at.chance)
                                    .arg(at.independent.win.value)));
        }
        // The figures followed the view: the chance of winning changed over the hand.
        QVERIFY(std::any_of(seen.begin(), seen.end(), [&](const Seen& at) {
            return std::abs(at.independent.win.value - seen.front().independent.win.value) > 0.01;
        }));

        // Folded, the player has no more odds, and nothing is worked out.
        if (t->game.table().awaiting == Awaiting::Bet) {
            t->Run(Command::Fold);
            QVERIFY(!panel->Working());
            QVERIFY(panel->Text().contains("The odds are shown while you are in a hand."));
        }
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
