// The odds beside the table: off by default, turned on and off from the History menu, beside
// the table at its scale and never over its hands, buttons or messages, following every decision
// of the player; and the game plays the same with them on or off.
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Answers.h"
#include "RulesAccess.h"
#include "ScriptedPlatform.h"
#include "SurfaceSize.h"
#include "WindowTable.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"
#include "evaluation/CardText.h"
#include "odds/DrawOuts.h"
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
// The panel's text once its figures have settled: the odds have stopped by themselves (within
// half a point, or at their CPU budget). The first figures come long before, on a few hands and
// wide errors, and a slow build on a busy machine can show them in any order.
QString SettledText(const OddsPanel& panel) {
    if (!QTest::qWaitFor(
            [&panel] { return !panel.Working() && panel.Text().contains(" hands played out"); },
            30000))
        qWarning("the odds did not settle");
    // Their last word is posted as they stop: it is shown once the event loop has taken it.
    QCoreApplication::processEvents();
    return panel.Text();
}

// Whether all five of the player's cards lie face up on the table as it is drawn now, read from
// the table's paintings: the last picture painted at each card's place since the table was last
// cleared. A card the player has marked for the exchange lies face down, but has been seen.
bool PlayerCardsSeen(const Game& game) {
    const SeatLayout& place = kTableLayout.seats[kPlayer];
    const PlayerCardAreas& areas = kTableLayout.playerCards;
    const std::vector<Painting>& paintings = game.display().surface.Paintings();
    for (int p = 0; p < 5; ++p) {
        // Where it was dealt, or where marking it (and taking the mark back) moved it.
        const int dealtX = place.hand.x + place.cardStep * p;
        const int markedX = areas.cards[p].left;
        int last = -1;
        for (const Painting& painting : paintings) {
            if ((painting.x == dealtX && painting.y == place.hand.y) ||
                (painting.x == markedX && painting.y == areas.top))
                last = painting.picture;
        }
        const bool marked = game.ExchangeOffered() && game.state().replaceMark[p];
        if (!marked && last != RulesOf(game).cards[kPlayer][p]) return false;
    }
    return true;
}

// Plays on from the player's opening turn to the exchange: opens, then calls.
void ToExchange(Table& t) {
    t.Run(Command::OpenBet);
    for (int move = 0; move < 10 && RulesOf(t.game).awaiting == Awaiting::Bet; ++move)
        t.Run(Command::Call);
    QCOMPARE(RulesOf(t.game).awaiting, Awaiting::Exchange);
}

// "+$6.93", "-$1.00", "$0.00" as dollars.
double MoneyOf(const QString& cell) {
    QString digits = cell;
    digits.remove('$').remove('+');
    return digits.toDouble();
}

QString Dollars(double money) {
    if (money == 0) return QStringLiteral("$0.00");
    return (money < 0 ? QStringLiteral("-$") : QStringLiteral("+$")) +
           QString::number(std::abs(money), 'f', 2);
}

// The rows of the choices (the actions, or the draws told in words): whether each is starred,
// and its money.
std::vector<std::pair<bool, double>> StarRows(const QString& text) {
    std::vector<std::pair<bool, double>> rows;
    for (const QString& line : text.split('\n')) {
        const QStringList cells = line.split('\t');
        if (cells.size() != 4 && cells.size() != 5) continue;
        rows.emplace_back(cells[0].startsWith('*'), MoneyOf(cells[cells.size() - 2]));
    }
    return rows;
}

double StarredMoney(const QString& text) {
    for (const auto& [star, money] : StarRows(text))
        if (star) return money;
    return -1e9;
}

// The money of every row of the table of all the choices.
std::vector<double> TableMoney(const QString& text) {
    std::vector<double> money;
    for (const QString& line : text.split('\n')) {
        const QStringList cells = line.split('\t');
        if (cells.size() == 14 && cells[1] != "Keep") money.push_back(MoneyOf(cells[12]));
    }
    return money;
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
        // The headline first, then the best choice, for the eye and for screen readers alike.
        QVERIFY2(text.startsWith(QStringLiteral("Chance of winning if you play on well: ")),
                 qPrintable(text));
        QVERIFY2(text.section('\n', 1, 1).startsWith("Best: "), qPrintable(text));
        QCOMPARE(panel->TextLabel()->text(), text);
        for (const char* action : {"Open", "Check", "Fold"}) QVERIFY(text.contains(action));
        QVERIFY(!text.contains("+-"));
        QVERIFY(!panel->AllChoicesButton()->isVisible());
        QCOMPARE(panel->ThrowMarks(), (std::array<bool, 5>{}));

        // At the exchange: the best choices in words, the cards being marked, and all 26 on
        // request.
        ToExchange(*t);
        text = SettledText(*panel);
        QVERIFY2(text.section('\n', 1, 1).startsWith("Best: "), qPrintable(text));
        const int rows = StarRows(text).size();
        QVERIFY2(rows >= 3 && rows <= 6, qPrintable(text));
        QVERIFY(text.contains(">"));  // nothing marked: keeping all five
        QVERIFY(!text.contains("Roy"));
        QVERIFY(panel->AllChoicesButton()->isVisible());
        panel->AllChoicesButton()->click();
        text = panel->Text();
        QVERIFY2(text.contains("\tKeep\tRoy\tStF\t4K\tFH\tFl\tSt\t3K\t2P\t1P\tHi\t"),
                 qPrintable(text));
        QVERIFY(text.contains("Roy royal flush") && text.contains("1P a pair"));
        QCOMPARE(TableMoney(text).size(), std::size_t{26});
        const QString before = text;
        // A card marked lies face down, but the player has seen it: the figures stay.
        t->game.MarkCardAt(0);
        t->window.Sync();
        QVERIFY(panel->Text() != before);
        QVERIFY(panel->Text().section('\n', 1, 1).startsWith("Best: "));
        panel->AllChoicesButton()->click();
        QVERIFY(!panel->Text().contains("Roy"));

        // Off: the panel goes, and its work and its marks with it.
        t->Menu("MnuOdds")->trigger();
        QVERIFY(!t->window.OddsOn());
        QTRY_VERIFY(t->PanelGone());
        QVERIFY(t->window.findChild<QWidget*>("OddsCardMarks") == nullptr);
    }

    // No figure while one of the player's cards is face down (being dealt, or drawn), and the
    // choices of the draw only with the exchange button: at every pause of two hands, the
    // panel is checked against what the table shows then.
    void NothingBeforeItIsSeen() {
        Table t;
        t.game.Start();
        t.Menu("MnuOdds")->trigger();
        OddsPanel* panel = t.Panel();
        int faceDown = 0;       // pauses with a card of the player's face down in a hand
        int drawnFaceDown = 0;  // of them, while the player's new cards are turned up
        int beforeButton = 0;   // pauses at the exchange before its button
        int seen = 0;           // pauses in a hand with every card seen
        t.platform.When(
            [](const test::Moment& m) { return m.kind == test::Moment::Kind::Pause; },
            [&] {
                const PlayerView view = ViewOf(RulesOf(t.game));
                if (!view.StillIn()) return;
                t.window.Sync();  // as the window does at every pause
                if (!PlayerCardsSeen(t.game)) {
                    ++faceDown;
                    if (view.playerExchanged) ++drawnFaceDown;
                    QVERIFY(!panel->Working());
                    const QString text = panel->Text();
                    QVERIFY2(!text.contains('%') && !text.contains('$'), qPrintable(text));
                    QCOMPARE(panel->ThrowMarks(), (std::array<bool, 5>{}));
                    return;
                }
                ++seen;
                if (view.awaiting == Awaiting::Exchange &&
                    !t.game.display().exchangeButton.visible) {
                    ++beforeButton;
                    const QString text = SettledText(*panel);
                    QVERIFY2(text.contains("Chance of winning"), qPrintable(text));
                    QVERIFY2(!text.contains("Keep") && !text.contains("Best:"), qPrintable(text));
                    QCOMPARE(panel->ThrowMarks(), (std::array<bool, 5>{}));
                    QVERIFY(!panel->AllChoicesButton()->isVisible());
                }
            },
            true);
        t.Menu("MnuNew")->trigger();
        for (int hand = 0; hand < 2; ++hand) {
            for (int move = 0; move < 40; ++move) {
                const Awaiting awaiting = RulesOf(t.game).awaiting;
                if (awaiting == Awaiting::Bet) {
                    t.Run(RulesOf(t.game).RoundOpened() ? Command::Call : Command::OpenBet);
                } else if (awaiting == Awaiting::Exchange) {
                    // Two, so that a pause comes between the new cards turned up.
                    t.game.MarkCardAt(3);
                    t.game.MarkCardAt(4);
                    t.Run(Command::Exchange);
                } else {
                    break;
                }
            }
            if (hand == 0) t.Run(Command::Deal);
        }
        t.platform.ClearTriggers();
        QVERIFY2(faceDown >= 10, qPrintable(QString::number(faceDown)));
        QVERIFY2(drawnFaceDown >= 1, qPrintable(QString::number(drawnFaceDown)));
        QVERIFY2(beforeButton >= 1, qPrintable(QString::number(beforeButton)));
        QVERIFY2(seen >= 10, qPrintable(QString::number(seen)));
    }

    // Exactly one row starred, and it is the row with the most money: at a betting decision, at
    // the exchange among the choices told, and against every one of the 26.
    void TheStarIsOnTheMostMoney() {
        auto t = AtOpeningTurn();
        t->Menu("MnuOdds")->trigger();
        OddsPanel* panel = t->Panel();
        const auto check = [](const QString& text) {
            const std::vector<std::pair<bool, double>> rows = StarRows(text);
            QVERIFY2(rows.size() >= 2, qPrintable(text));
            int stars = 0;
            double starred = 0;
            double most = -1e9;
            for (const auto& [star, money] : rows) {
                stars += star ? 1 : 0;
                if (star) starred = money;
                most = std::max(most, money);
            }
            QVERIFY2(stars == 1, qPrintable(text));
            QVERIFY2(starred == most, qPrintable(text));
            QVERIFY2(text.section('\n', 1, 1).contains(Dollars(starred)), qPrintable(text));
        };
        check(SettledText(*panel));
        ToExchange(*t);
        const QString text = SettledText(*panel);
        check(text);
        panel->AllChoicesButton()->click();
        const double starred = StarredMoney(panel->Text());
        for (const double money : TableMoney(panel->Text())) QVERIFY(starred >= money);

        // The best choice's cards to throw are the ones crossed on the table, and its words are
        // those of the cards it keeps.
        const std::array<bool, 5> throws = panel->ThrowMarks();
        const QWidget* marks = t->window.findChild<QWidget*>("OddsCardMarks");
        QVERIFY(marks != nullptr);
        const bool any = std::any_of(throws.begin(), throws.end(), [](bool b) { return b; });
        QCOMPARE(marks->isVisible(), any);
        const QString words = QString::fromStdString(KeepWords(RulesOf(t->game).cards[0], throws));
        QVERIFY2(text.section('\n', 1, 1).startsWith("Best: " + words + ": "), qPrintable(text));
        // Off the exchange, no marks.
        t->Run(Command::Exchange);
        QVERIFY(!marks->isVisible());
    }

    // A flush draw told as a player says it, from the cards: its outs at the opening, and at
    // the exchange the choice that keeps the four spades, with its chance.
    void ADrawInWords() {
        Table t;
        t.game.Start();
        std::vector<int> deck;
        for (const char* card : {"2S", "7S", "JS", "QS", "4D"})
            deck.push_back(*ParseCardText(card));
        t.game.ArrangeNextDeck(deck);
        t.Menu("MnuNew")->trigger();
        QCOMPARE(RulesOf(t.game).awaiting, Awaiting::Bet);
        t.Menu("MnuOdds")->trigger();
        OddsPanel* panel = t.Panel();
        QString text = SettledText(*panel);
        // Nothing to call at the opening: no pot's odds.
        QVERIFY2(text.contains("\nDrawing one to the four spades: 9 outs, 19.1 %\n"),
                 qPrintable(text));
        ToExchange(t);
        text = SettledText(*panel);
        QVERIFY2(text.contains("\tKeep the four spades: flush 19.1 %\t"), qPrintable(text));
        const QString odds = QString::fromStdString(PotOdds(RulesOf(t.game).pot, 4));
        // Worth some $2 more than the next choice, many standard errors apart.
        QVERIFY2(text.section('\n', 1, 1).startsWith("Best: Keep the four spades: flush 19.1 %, "),
                 qPrintable(text));
        QVERIFY2(text.contains("The best is a one-card draw: 9 outs, 19.1 %; the pot pays " + odds +
                               " for $4 after the draw"),
                 qPrintable(text));
        QCOMPARE(panel->ThrowMarks(), (std::array<bool, 5>{false, false, false, false, true}));
    }

    // Nothing of the panel's text is cut, at a betting decision and at the exchange with every
    // choice shown, from the smallest screen to the largest; the text keeps its size where it
    // can.
    void NothingCut_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080),
                                 QSize(2560, 1440), QSize(3840, 2160)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
                << size;
    }
    void NothingCut() {
        QFETCH(QSize, size);
        auto t = AtOpeningTurn();
        t->window.resize(size);
        QTRY_COMPARE(t->window.size(), size);
        t->Menu("MnuOdds")->trigger();
        QApplication::processEvents();
        OddsPanel* panel = t->Panel();
        const auto whole = [&](const char* where) {
            QVERIFY2(panel->TextFits(), where);
            QVERIFY(t->window.Surface()->rect().contains(t->OnSurface(panel)));
            const QPushButton* button = panel->AllChoicesButton();
            for (const char* caption : {"All 26 choices", "Fewer choices"}) {
                QVERIFY2(button->fontMetrics().horizontalAdvance(caption) + 8 <=
                             button->contentsRect().width(),
                         caption);
            }
        };
        QVERIFY(!SettledText(*panel).isEmpty());
        whole("at the opening");
        QCOMPARE(panel->TextSize(), 1.0);
        ToExchange(*t);
        SettledText(*panel);
        whole("at the exchange");
        panel->AllChoicesButton()->click();
        whole("with all 26 choices");
        QVERIFY2(panel->TextSize() >= 0.8, qPrintable(QString::number(panel->TextSize())));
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
                const TableState& table = RulesOf(t->game);
                const PlayerView view = ViewOf(table);
                if (!view.StillIn() || view.AtDecision() || table.seenCount == lastMoves) return;
                lastMoves = table.seenCount;
                t->window.Sync();  // as the window does at every pause
                const QString text = SettledText(*panel);
                const QRegularExpression chance(QStringLiteral(
                    "Chance of winning if you play on well: ([0-9.]+) % \u00b1 ([0-9.]+)"));
                const QRegularExpressionMatch match = chance.match(text);
                QVERIFY2(match.hasMatch(), qPrintable(text));
                seen.push_back({table.seenCount, match.captured(1).toDouble() / 100,
                                match.captured(2).toDouble() / 100, ComputeOdds(view, 77, 40),
                                text});
            },
            true);
        t->Run(Command::OpenBet);
        for (int move = 0; move < 10 && RulesOf(t->game).awaiting == Awaiting::Bet; ++move)
            t->Run(Command::Call);
        QCOMPARE(RulesOf(t->game).awaiting, Awaiting::Exchange);
        t->game.MarkCardAt(0);
        t->Run(Command::Exchange);
        t->platform.ClearTriggers();

        // A figure after the player's opening and after every move of the others that followed.
        QVERIFY2(seen.size() >= 4, qPrintable(QString::number(seen.size())));
        for (const Seen& at : seen) {
            QVERIFY2(at.text.contains("What each choice is worth is shown at your decisions."),
                     qPrintable(at.text));
            QVERIFY(!at.text.contains("Best:"));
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
        if (RulesOf(t->game).awaiting == Awaiting::Bet) {
            t->Run(Command::Fold);
            QVERIFY(!panel->Working());
            QVERIFY(panel->Text().contains("The odds are shown while you are in a hand"));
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
                    const Awaiting awaiting = RulesOf(t->game).awaiting;
                    if (awaiting == Awaiting::Bet) {
                        t->Run(RulesOf(t->game).RoundOpened() ? Command::Call : Command::OpenBet);
                    } else if (awaiting == Awaiting::Exchange) {
                        t->Run(Command::Exchange);
                    } else if (awaiting == Awaiting::NextDeal) {
                        break;
                    }
                    QApplication::processEvents();
                }
                t->Run(Command::Deal);
            }
            cash[on] = RulesOf(t->game).cash;
            QVERIFY(RulesOf(t->game).handNumber >= 3);
        }
        QCOMPARE(cash[1], cash[0]);
        QVERIFY(cash[0] != (std::array<Integer, 4>{199, 199, 199, 199}));
    }
};

QTEST_MAIN(TestOddsPanel)
#include "test_odds_panel.moc"
