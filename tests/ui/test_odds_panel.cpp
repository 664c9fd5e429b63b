// The odds beside the table: off by default, turned on and off from the History menu, beside
// the table at its scale and never over its hands, buttons or messages, following every decision
// of the player; and the game plays the same with them on or off.
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Answers.h"
#include "ScriptedPlatform.h"
#include "SurfaceSize.h"
#include "WindowTable.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/Pictures.h"
#include "dialogs/Scaling.h"
#include "presenter/TableLayout.h"
#include "ui/OddsPanel.h"
#include "ui/TableWindow.h"

using namespace zandrel;  // NOLINT

namespace {

struct Table : test::WindowTable {
    QAction* Menu(const char* name) const { return window.findChild<QAction*>(name); }
    void Run(Command command) { window.Run(command); }
    OddsPanel* Panel() const { return window.oddsPanel(); }
    // Whether any panel is left in the window.
    bool PanelGone() const { return window.findChild<QWidget*>("OddsPanel") == nullptr; }
    // A widget's rectangle on the table's surface.
    QRect OnSurface(const QWidget* widget) const {
        return QRect(widget->mapTo(window.Surface(), QPoint(0, 0)), widget->size());
    }
};

QRect Design(const TableRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

// The surface as the player sees it.
QImage Shot(const Table& t) {
    return t.window.Surface()->grab().toImage();
}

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
        QVERIFY(t.PanelGone());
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
        QTRY_VERIFY(t->PanelGone());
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

    // Beside the table at the table's scale: in the margin of a wide window, with the table
    // moved left in a narrower one, and with the table drawn smaller where even that leaves too
    // little room. Never over a hand, a button or a message, and its text scales with the table.
    void BesideTheTableAtItsScale_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tableStays");  // where it is drawn without the panel
        QTest::addColumn<bool>("sameScale");
        QTest::newRow("wide: in the margin") << QSize(2500, 700) << true << true;
        QTest::newRow("the table moves left") << QSize(2000, 700) << false << true;
        QTest::newRow("the table is drawn smaller") << QSize(1100, 900) << false << false;
    }
    void BesideTheTableAtItsScale() {
        QFETCH(QSize, size);
        QFETCH(bool, tableStays);
        QFETCH(bool, sameScale);
        auto t = AtOpeningTurn();
        QVERIFY(ResizeForSurface(t->window, size));
        TableSurface* surface = t->window.Surface();
        QTRY_COMPARE(surface->size(), size);
        const qreal scaleOff = surface->Scale();
        const QRect tableOff = surface->TableRect();

        t->Menu("MnuOdds")->trigger();
        QApplication::processEvents();
        OddsPanel* panel = t->Panel();
        QVERIFY(panel != nullptr && panel->isVisible());
        QCOMPARE(panel->parentWidget(), surface);
        const qreal s = surface->Scale();
        const QRect table = surface->TableRect();
        QCOMPARE(table == tableOff, tableStays);
        QCOMPARE(s == scaleOff, sameScale);
        QVERIFY(s <= scaleOff);
        // The window did not grow: the table made the room.
        QCOMPARE(surface->width(), size.width());

        // At its design place beside the table, at the table's scale, whole on the surface.
        const QRect place = t->OnSurface(panel);
        QCOMPARE(place, surface->Layout().ToRoot(Design(kTableLayout.odds.panel)));
        QVERIFY(surface->rect().contains(place));
        QVERIFY(place.left() > table.right());
        const QLabel* text = panel->TextLabel();
        QCOMPARE(text->font().pointSizeF(), 8.25 * s);
        QCOMPARE(panel->font().pointSizeF(), 8.25 * s);
        QCOMPARE(t->OnSurface(text),
                 surface->Layout().ToRoot(
                     Design(kTableLayout.odds.text)
                         .translated(kTableLayout.odds.panel.x, kTableLayout.odds.panel.y)));

        // Clear of every hand at its widest, every button and the player's hand in words.
        for (const SeatLayout& seat : kTableLayout.seats)
            QVERIFY(!place.intersects(surface->Layout().ToRoot(Design(seat.reach))));
        for (const char* name : {"PicDeal", "FramInstr", "CmdReplace", "FramePot", "LblPHasWhat"}) {
            const QWidget* control = t->window.findChild<QWidget*>(name);
            QVERIFY2(!place.intersects(t->OnSurface(control)), name);
        }
        // And clear of a message over the table.
        const QRect onScreen(surface->mapToGlobal(place.topLeft()), place.size());
        MessageDialog dialog({}, &t->window, t->window.Dialogs());
        QRect message;
        QTimer::singleShot(0, &dialog, [&] {
            message = dialog.frameGeometry();
            dialog.reject();
        });
        test::AnswerOf(dialog, {"Hector won with a Pair of Kings and takes the Pot of $ 12.", "O.K",
                                "", "", MessageIcon::Sad, "Hector wins"});
        QVERIFY(message.isValid());
        QVERIFY(!message.intersects(onScreen));
    }

    // With the panel off again the table is drawn exactly as before it was turned on.
    void TheTableIsAsBeforeOnceThePanelIsOff() {
        auto t = AtOpeningTurn();
        QVERIFY(ResizeForSurface(t->window, QSize(1100, 700)));
        QApplication::processEvents();
        const QSize window = t->window.size();
        const QImage before = Shot(*t);
        const QRect table = t->window.Surface()->TableRect();
        t->Menu("MnuOdds")->trigger();
        QApplication::processEvents();
        QVERIFY(t->window.Surface()->TableRect() != table);  // it made room
        t->Menu("MnuOdds")->trigger();
        QApplication::processEvents();
        QCOMPARE(t->window.size(), window);
        QCOMPARE(t->window.Surface()->TableRect(), table);
        QCOMPARE(Shot(*t), before);
    }

    // A maximised window cannot grow: the table makes the room.
    void TakesItsRoomInAMaximisedWindow() {
        auto t = AtOpeningTurn();
        t->window.showMaximized();
        QApplication::processEvents();
        const qreal before = t->window.Surface()->Scale();
        t->Menu("MnuOdds")->trigger();
        QApplication::processEvents();
        const TableSurface* surface = t->window.Surface();
        QVERIFY(surface->Scale() <= before);
        QVERIFY(surface->rect().contains(t->OnSurface(t->Panel())));
        QVERIFY(surface->TableRect().right() < t->OnSurface(t->Panel()).left());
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
