// The hand log and the statistics window over a small history of two sessions: a showdown and a
// win by default, then a shared pot and an abandoned hand. What the windows say, stepping
// through the hands, the session pickers, the export, the statistics' numbers and series, how
// they close, their scale, and how the table opens them.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <QChartView>
#include <QValueAxis>
#include <memory>
#include <tuple>

#include "LargeScreen.h"
#include "SampleHands.h"
#include "ScriptedPlatform.h"
#include "SurfaceSize.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "engine/HouseRules.h"
#include "engine/RulesEngine.h"
#include "history/HandLog.h"
#include "odds/Review.h"
#include "ui/HandLogWindow.h"
#include "ui/HistoryWindows.h"
#include "ui/StatisticsWindow.h"
#include "ui/TableWindow.h"
#include "ui/history/HistoryStore.h"

using namespace zandrel;  // NOLINT

namespace {

HandAction Act(int seat, std::optional<Move> move, int amount = 0, int round = 1) {
    return {seat, move, amount, round};
}

// A hand of the player Anna with the antes and `actions`; the seats' money from their stakes
// (worked out from the actions), payouts and the cash and totals before the hand.
HandRecord Hand(int number, int dealer, HandOutcome outcome, std::vector<HandAction> actions,
                std::array<int, 4> payouts, std::array<int, 4>& cash, std::array<int, 4>& totals) {
    HandRecord hand;
    hand.handNumber = number;
    hand.dealer = dealer;
    hand.playerName = "Anna";
    hand.outcome = outcome;
    for (int seat = 0; seat < 4; ++seat) hand.actions.push_back(Act(seat, kAnte, 1, 0));
    hand.actions.insert(hand.actions.end(), actions.begin(), actions.end());
    for (int seat = 0; seat < 4; ++seat) {
        SeatRecord& record = hand.seats[seat];
        for (int k = 0; k < 5; ++k) record.dealt[k] = record.held[k] = seat * 13 + k * 2;
        for (const HandAction& action : hand.actions) {
            if (action.seat != seat) continue;
            if (action.move == Move::Fold) record.folded = true;
            if (action.move == Move::Exchange) {
                record.exchanged = action.amount;
                for (int k = 0; k < action.amount; ++k) record.held[k] = seat * 13 + 1 + k * 2;
            } else {
                record.stake += action.amount;
            }
        }
        hand.pot += record.stake;
        record.payout = payouts[seat];
        cash[seat] += record.payout - record.stake;
        if (outcome != HandOutcome::Abandoned) totals[seat] += record.payout - record.stake;
        record.cashAfter = cash[seat];
        record.totalAfter = totals[seat];
    }
    return hand;
}

// Two sessions of Anna's: a showdown Kurt wins and a pot Hector wins by default; then a pot
// Hector and Nils share and a hand abandoned after Kurt's bet.
void FillHistory(HistorySink& history) {
    std::array<int, 4> cash{200, 200, 200, 200};
    std::array<int, 4> totals{};
    history.SessionStarted("Anna");
    HandRecord showdown =
        Hand(1, 3, HandOutcome::Showdown,
             {Act(0, Move::Open, 2), Act(1, Move::Fold), Act(2, Move::Call, 2),
              Act(3, Move::Raise, 4), Act(0, Move::Call, 2), Act(2, Move::Call, 2),
              Act(0, Move::Exchange, 3, 0), Act(2, Move::Exchange, 1, 0),
              Act(3, Move::Exchange, 0, 0), Act(0, Move::Check, 0, 2), Act(2, Move::Check, 0, 2),
              Act(3, Move::Open, 4, 2), Act(0, Move::Call, 4, 2), Act(2, Move::Fold, 0, 2)},
             {0, 0, 0, 24}, cash, totals);
    showdown.seats[0].description = "Pair of Jacks";
    showdown.seats[3].description = "Two Pairs";
    // Anna was dealt a pair (the starting record counts it).
    showdown.seats[0].dealt = {10, 23, 27, 45, 16};
    history.HandEnded(showdown);
    history.HandEnded(
        Hand(2, 0, HandOutcome::ByDefault,
             {Act(1, Move::Open, 2), Act(2, Move::Fold), Act(3, Move::Fold), Act(0, Move::Fold)},
             {0, 6, 0, 0}, cash, totals));
    history.SessionEnded();

    cash = {200, 200, 200, 200};
    history.SessionStarted("Anna");
    HandRecord shared =
        Hand(1, 1, HandOutcome::Showdown,
             {Act(2, Move::Check), Act(3, Move::Check), Act(0, Move::Check), Act(1, Move::Check),
              Act(0, Move::Exchange, 2, 0), Act(1, Move::Exchange, 1, 0),
              Act(2, Move::Exchange, 1, 0), Act(3, Move::Exchange, 0, 0), Act(2, Move::Check, 0, 2),
              Act(3, Move::Check, 0, 2), Act(0, Move::Check, 0, 2), Act(1, Move::Check, 0, 2)},
             {0, 2, 2, 0}, cash, totals);
    shared.seats[0].description = "Ace High";
    shared.seats[1].description = "Two Pairs";
    shared.seats[2].description = "Two Pairs";
    shared.seats[3].description = "King High";
    history.HandEnded(shared);
    history.HandEnded(
        Hand(2, 2, HandOutcome::Abandoned, {Act(3, Move::Open, 2)}, {1, 1, 1, 3}, cash, totals));
}

const QString kShowdownEnd = "Kurt won the Pot of $ 24 with Two Pairs";
const QString kDefaultEnd = "Hector won the Pot of $ 6 by default";
const QString kSharedEnd = "Hector and Nils shared the Pot of $ 4 with Two Pairs";
const QString kAbandonedEnd = "The hand was abandoned; the stakes went back";

QString LastLine(const HandLogWindow& log) {
    const QStringList lines = log.Lines();
    return lines.isEmpty() ? QString() : lines.back();
}

QStringList Column(const QTableWidget* table, int column) {
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row) cells << table->item(row, column)->text();
    return cells;
}

int SeriesPoints(const QChartView* view, int seat) {
    const auto series = view->chart()->series();
    return seat < series.size() ? static_cast<int>(static_cast<QLineSeries*>(series[seat])->count())
                                : -1;
}

// With ZANDREL_SHOTS_DIR set, keeps a picture of the window there to look at.
void SaveShot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANDREL_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();  // the charts lay themselves out from posted events
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The next hand of the session on the engine, the player going by the house rules.
void PlayHand(RulesEngine& engine) {
    if (engine.state().awaiting == Awaiting::NextDeal) engine.Deal();
    for (int step = 0; step < 400; ++step) {
        const TableState& s = engine.state();
        if (s.awaiting == Awaiting::Table) {
            engine.Advance();
        } else if (s.awaiting == Awaiting::Bet) {
            engine.Act(HouseBet(engine, kPlayer));
        } else if (s.awaiting == Awaiting::Exchange) {
            engine.Exchange(HouseExchange(engine, kPlayer));
        } else {
            return;
        }
    }
}

// A game with its table window on the scripted platform.
struct Table {
    test::ScriptedPlatform platform;
    Game game{platform, 1};
    TableWindow window{game, Pictures::Shared()};
};

}  // namespace

class TestHistoryWindows : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    std::unique_ptr<HistoryStore> store_;
    std::unique_ptr<HistoryWindows> windows_;

    HandLogWindow& OpenLog() {
        windows_->ShowHandLog();
        HandLogWindow* log = windows_->HandLog();
        Q_ASSERT(log);
        return *log;
    }
    StatisticsWindow& OpenStatistics() {
        windows_->ShowStatistics();
        auto* window = dynamic_cast<StatisticsWindow*>(windows_->Statistics());
        Q_ASSERT(window);
        return *window;
    }
    static StatisticsView* MakeDirectly(const StatisticsSource* source) {
        return new StatisticsWindow(*source);
    }

  private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        QVERIFY(dir_.isValid());
        store_ = std::make_unique<HistoryStore>(dir_.filePath("history.sqlite"));
        QCOMPARE(store_->status(), HistoryStore::Status::Open);
        FillHistory(*store_);
        QCOMPARE(store_->Sessions().size(), 2);
    }
    void init() {
        windows_ = std::make_unique<HistoryWindows>(store_.get(), DialogPlacement());
        windows_->makeStatistics = MakeDirectly;
    }
    void cleanup() { windows_.reset(); }

    void handLogOpensOnTheLatestHand() {
        HandLogWindow& log = OpenLog();
        QVERIFY(log.isVisible());
        QVERIFY(!log.isModal());
        auto* picker = log.findChild<QComboBox*>("SessionPicker");
        QCOMPARE(picker->count(), 2);
        QVERIFY(picker->itemText(0).contains("Anna"));
        QVERIFY(picker->itemText(0).endsWith("2 hands"));
        QCOMPARE(log.ChosenSession(), store_->Sessions().back().id);
        QCOMPARE(log.Position(), 1);
        QCOMPARE(log.findChild<QLabel*>("HandCounter")->text(), QString("Hand 2 of 2"));
        QVERIFY(log.findChild<QLabel*>("HandTitle")->text().contains("Hand 2, dealt by Nils"));
        QCOMPARE(log.Lines(), QStringList({"Every seat put in the ante of $ 1",
                                           "Kurt opened with $ 2", kAbandonedEnd}));
        QVERIFY(!log.findChild<QPushButton*>("NextHand")->isEnabled());
    }

    void stepsWithButtonsAndKeys() {
        HandLogWindow& log = OpenLog();
        QVERIFY(QTest::qWaitForWindowActive(&log));  // the keys work in the active window
        auto* previous = log.findChild<QPushButton*>("PreviousHand");
        auto* next = log.findChild<QPushButton*>("NextHand");
        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(LastLine(log), kSharedEnd);
        QVERIFY(log.Lines().contains("Anna exchanged two cards"));
        QVERIFY(log.Lines().contains("Kurt stood pat"));
        QVERIFY(!previous->isEnabled());
        QVERIFY(!log.ShowPrevious());
        QTest::keyClick(&log, Qt::Key_Right);
        QCOMPARE(LastLine(log), kAbandonedEnd);
        QVERIFY(!log.ShowNext());
        QTest::keyClick(&log, Qt::Key_Left);
        QCOMPARE(LastLine(log), kSharedEnd);
        QTest::keyClick(&log, Qt::Key_End);
        QCOMPARE(log.Position(), 1);
        QTest::keyClick(&log, Qt::Key_Home);
        QCOMPARE(log.Position(), 0);
        QTest::keyClick(&log, Qt::Key_PageDown);
        QCOMPARE(log.Position(), 1);
        QTest::mouseClick(previous, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(LastLine(log), kAbandonedEnd);
    }

    void sessionPickerShowsTheOtherSession() {
        HandLogWindow& log = OpenLog();
        auto* picker = log.findChild<QComboBox*>("SessionPicker");
        picker->setCurrentIndex(1);  // the older session
        QCOMPARE(log.ChosenSession(), store_->Sessions().front().id);
        QCOMPARE(log.Position(), 1);
        QCOMPARE(LastLine(log), kDefaultEnd);
        QVERIFY(log.ShowPrevious());
        QCOMPARE(
            log.Lines(),
            QStringList({"Every seat put in the ante of $ 1", "Anna opened with $ 2",
                         "Hector folded", "Nils called $ 2", "Kurt raised to $ 4",
                         "Anna called $ 2", "Nils called $ 2", "Anna exchanged three cards",
                         "Nils exchanged one card", "Kurt stood pat", "Anna checked",
                         "Nils checked", "Kurt opened with $ 4", "Anna called $ 4", "Nils folded",
                         "Anna showed Pair of Jacks", "Kurt showed Two Pairs", kShowdownEnd}));
        // Every seat's cards as dealt; after the exchange only for those who reached it.
        for (int seat = 0; seat < 4; ++seat) {
            auto* dealt = log.findChild<QLabel*>(QString("Dealt_%1_0").arg(seat));
            auto* held = log.findChild<QLabel*>(QString("Held_%1_0").arg(seat));
            QVERIFY(!dealt->pixmap().isNull());
            QCOMPARE(held->pixmap().isNull(), seat == 1);  // Hector folded before the draw
        }
        SaveShot(&log, "hand-log");
        QCOMPARE(log.findChild<QLabel*>("SeatName_0")->text(), QString("Anna"));
        QCOMPARE(log.findChild<QLabel*>("SeatResult_3")->text(),
                 QString("put in $ 9, took $ 24; cash $ 215"));
        QCOMPARE(log.findChild<QLabel*>("SeatResult_1")->text(),
                 QString("folded; put in $ 1; cash $ 199"));
    }

    void followsTheGameWhileShowingTheLatestHand() {
        // A history of its own, so the shared one stays as it is.
        QTemporaryDir dir;
        HistoryStore store(dir.filePath("history.sqlite"));
        HistoryWindows windows(&store, DialogPlacement());
        windows.ShowHandLog();
        HandLogWindow* log = windows.HandLog();
        QCOMPARE(log->Position(), -1);
        QCOMPARE(log->findChild<QLabel*>("HandCounter")->text(), QString("No hands recorded"));
        FillHistory(windows);  // told through the windows, as the game tells them
        QCOMPARE(log->Position(), 1);
        QCOMPARE(LastLine(*log), kAbandonedEnd);
        // While an earlier hand is shown, a new hand does not take it away.
        QVERIFY(log->ShowPrevious());
        std::array<int, 4> cash{200, 200, 200, 200}, totals{};
        windows.HandEnded(Hand(
            3, 3, HandOutcome::ByDefault,
            {Act(0, Move::Open, 2), Act(1, Move::Fold), Act(2, Move::Fold), Act(3, Move::Fold)},
            {6, 0, 0, 0}, cash, totals));
        QCOMPARE(log->Position(), 0);
        QCOMPARE(log->HandCount(), 3);
        QCOMPARE(LastLine(*log), kSharedEnd);
        QVERIFY(QTest::qWaitForWindowActive(log));
        QTest::keyClick(log, Qt::Key_End);
        QCOMPARE(LastLine(*log), QString("Anna won the Pot of $ 6 by default"));
        // A new session is followed too.
        windows.SessionStarted("Anna");
        QCOMPARE(log->findChild<QComboBox*>("SessionPicker")->count(), 3);
        QCOMPARE(log->Position(), -1);
    }

    void exportsTheChosenSession() {
        HandLogWindow& log = OpenLog();
        const QString file = dir_.filePath("session.csv");
        QVERIFY(log.ExportTo(file));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = csv.readAll().trimmed().split('\n');
        // The header, then one row per action of the session's two hands, and one per payout:
        // the shared pot's two halves, the four stakes handed back in the abandoned hand.
        QCOMPARE(rows.size(), 1 + 16 + 2 + 5 + 4);
        QVERIFY(log.findChild<QLabel*>("ExportStatus")->text().contains("exported"));
        QVERIFY(!log.ExportTo(dir_.filePath("no-such-folder/session.csv")));
        QVERIFY(log.findChild<QLabel*>("ExportStatus")->text().contains("could not"));

        // Through the button: a file window that does not hold up the others.
        QTest::mouseClick(log.findChild<QPushButton*>("ExportCsv"), Qt::LeftButton);
        auto* dialog = log.findChild<QFileDialog*>("ExportDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        QVERIFY(log.isEnabled());
        const QString chosen = dir_.filePath("chosen.csv");
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();  // as its Save button does
        QVERIFY(QFile::exists(chosen));
    }

    void statisticsTablesAndSeries() {
        StatisticsWindow& window = OpenStatistics();
        QVERIFY(window.isVisible());
        auto* picker = window.findChild<QComboBox*>("SessionPicker");
        QCOMPARE(picker->count(), 2);
        QCOMPARE(window.ChosenSession(), store_->Sessions().back().id);
        auto* cash = window.findChild<QChartView*>("CashChart");
        auto* totals = window.findChild<QChartView*>("TotalsChart");
        QCOMPARE(cash->chart()->series().size(), 4);
        QCOMPARE(cash->chart()->series()[0]->name(), QString("Anna"));
        QCOMPARE(cash->chart()->series()[3]->name(), QString("Kurt"));
        for (int seat = 0; seat < 4; ++seat) {
            QCOMPARE(SeriesPoints(cash, seat), 2);
            QCOMPARE(SeriesPoints(totals, seat), static_cast<int>(store_->HandsSinceReset()));
        }
        auto* session = window.findChild<QTableWidget*>("SessionTable");
        QCOMPARE(session->horizontalHeaderItem(1)->text(), QString("Hector"));
        // Hands played, won at the showdown, by default, folded, money won, lost, biggest pot:
        // the abandoned hand counts for nobody.
        QCOMPARE(Column(session, 1), QStringList({"1", "1", "0", "0", "$ 1", "$ 0", "$ 4"}));
        QCOMPARE(Column(session, 0), QStringList({"1", "0", "0", "0", "$ 0", "$ 1", "$ 0"}));
        // A screen reader reads a cell with its heads, and the chart by its name and a line.
        QCOMPARE(session->item(4, 1)->data(Qt::AccessibleTextRole).toString(),
                 QString("Hector, Money won: $ 1"));
        QVERIFY(!cash->accessibleName().isEmpty());
        QVERIFY2(cash->accessibleDescription().contains("Hector $"),
                 qPrintable(cash->accessibleDescription()));

        picker->setCurrentIndex(1);  // the first session
        QCOMPARE(SeriesPoints(cash, 0), 2);
        QCOMPARE(Column(session, 3), QStringList({"2", "1", "0", "1", "$ 15", "$ 1", "$ 24"}));
        QCOMPARE(Column(session, 1), QStringList({"2", "0", "1", "1", "$ 3", "$ 1", "$ 6"}));

        SaveShot(&window, "statistics-session");
        window.findChild<QTabWidget*>("StatisticsTabs")->setCurrentIndex(1);
        SaveShot(&window, "statistics-history");
        auto* history = window.findChild<QTableWidget*>("HistoryTable");
        QCOMPARE(Column(history, 1), QStringList({"3", "1", "1", "1", "$ 4", "$ 1", "$ 6"}));
        QCOMPARE(Column(history, 0), QStringList({"3", "0", "0", "1", "$ 0", "$ 11", "$ 0"}));
        // Anna's starting hands: a pair of Jacks (lost); the made-up hands of one suit are
        // flushes.
        auto* starting = window.findChild<QTableWidget*>("StartingTable");
        QCOMPARE(starting->rowCount(), 10);
        QCOMPARE(starting->verticalHeaderItem(8)->text(), QString("One pair"));
        QCOMPARE(starting->item(8, 0)->text(), QString("1"));
        QCOMPARE(starting->item(8, 1)->text(), QString("0"));
        QCOMPARE(starting->item(0, 2)->text(), QString("-"));
    }

    // While the review is on, each hand played is reviewed in the background and kept with
    // it: the log shows each decision's review under it and the money given up at the end, and
    // the statistics the session's money given up. Off, nothing is reviewed.
    void reviewsOfThePlayersDecisions() {
        HistoryStore store(dir_.filePath("reviews.sqlite"));
        HistoryWindows windows(&store, DialogPlacement());
        windows.makeStatistics = MakeDirectly;
        QVERIFY(!windows.ReviewEnabled());
        RulesEngine engine(17, "Anna");
        engine.SetHistory(&windows);
        engine.NewSession();
        const auto reviewed = [&] {
            windows.Reviewer().WaitIdle();
            QCoreApplication::sendPostedEvents();  // the reviews come back as posted calls
            return store.Hand(*store.LastHandId())->review;
        };

        PlayHand(engine);
        QVERIFY(!reviewed());

        windows.SetReviewEnabled(true);
        windows.ShowHandLog();
        HandLogWindow& log = *windows.HandLog();
        PlayHand(engine);
        const auto review = reviewed();
        QVERIFY(review);
        QVERIFY(!review->decisions.empty());
        const QStringList lines = log.Lines();
        int reviewLines = 0;
        for (const QString& line : lines) reviewLines += line.startsWith("    You ") ? 1 : 0;
        QCOMPARE(reviewLines, static_cast<int>(review->decisions.size()));
        QVERIFY2(lines.back().startsWith("By the odds, your decisions gave up $"),
                 qPrintable(lines.back()));
        SaveShot(&log, "hand-log-review");

        PlayHand(engine);
        QVERIFY(reviewed());
        StatisticsWindow& statistics =
            dynamic_cast<StatisticsWindow&>((windows.ShowStatistics(), *windows.Statistics()));
        auto* table = statistics.findChild<QTableWidget*>("ReviewTable");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QString("2"));
        const auto sums = store.ReviewsBySession();
        QCOMPARE(sums.size(), 1);
        QVERIFY(table->item(0, 2)->text().startsWith(
            QString::fromStdString(CentsText(sums[0].givenUp)) + QString::fromUtf8(" \u00b1 $")));
        QVERIFY(!statistics.findChild<QLabel*>("ReviewCaption")->text().startsWith("No hand"));
        statistics.findChild<QTabWidget*>("StatisticsTabs")->setCurrentIndex(2);
        SaveShot(&statistics, "statistics-review");

        // Switched off again: the next hand has none.
        windows.SetReviewEnabled(false);
        PlayHand(engine);
        QVERIFY(!reviewed());
        QCOMPARE(store.ReviewsBySession()[0].hands, 2);
    }

    // The seats' records of the whole history, for every table by default and for one table
    // on request, chosen by keyboard; the chart of the totals and the starting hands stay the
    // whole history's.
    void statisticsForEachTableApart() {
        using zandrel::Opponents;
        HistoryStore store(dir_.filePath("tables.sqlite"));
        HistoryWindows windows(&store, DialogPlacement());
        windows.makeStatistics = MakeDirectly;
        zandrel::sample::HandMaker maker(21, "Anna");
        const auto session = [&](Opponents opponents, int hands) {
            windows.OpponentsSeated(opponents);
            maker.NewSession();
            windows.SessionStarted("Anna");
            for (int n = 0; n < hands; ++n) windows.HandEnded(maker.Next());
            windows.SessionEnded();
        };
        session(Opponents::AsWritten, 6);
        session(Opponents::Sharp, 3);
        session(Opponents::AsWritten, 2);

        windows.ShowStatistics();
        auto& window = *dynamic_cast<StatisticsWindow*>(windows.Statistics());
        auto* picker = window.findChild<QComboBox*>("TablePicker");
        auto* history = window.findChild<QTableWidget*>("HistoryTable");
        auto* caption = window.findChild<QLabel*>("HistoryCaption");
        auto* starting = window.findChild<QTableWidget*>("StartingTable");
        QVERIFY(picker && history && caption && starting);
        QCOMPARE(picker->accessibleName(), QString("Figures for"));
        QVERIFY(picker->focusPolicy() & Qt::TabFocus);
        const auto* label = [&]() -> QLabel* {
            for (QLabel* l : window.findChildren<QLabel*>())
                if (l->buddy() == picker) return l;
            return nullptr;
        }();
        QVERIFY(label && label->text().contains('&'));
        QCOMPARE(picker->count(), 3);
        QCOMPARE(picker->itemText(0), QString("All tables"));
        QCOMPARE(picker->itemText(1), QString("Opponents: As Written"));
        QCOMPARE(picker->itemText(2), QString("Opponents: Sharp"));

        const auto cells = [](const std::array<zandrel::SeatStatistics, 4>& seats, int seat) {
            const zandrel::SeatStatistics& s = seats[seat];
            return QStringList{
                QString::number(s.handsPlayed),          QString::number(s.wonAtShowdown),
                QString::number(s.wonByDefault),         QString::number(s.folded),
                QStringLiteral("$ %1").arg(s.moneyWon),  QStringLiteral("$ %1").arg(s.moneyLost),
                QStringLiteral("$ %1").arg(s.biggestPot)};
        };
        const QString startingBefore = starting->item(8, 0)->text();
        // By default every table, as the window always showed.
        QVERIFY(!window.ChosenTable());
        QCOMPARE(caption->text(),
                 QString("Below, the whole history: %1 hands played in 3 sessions.")
                     .arg(store.Statistics(std::nullopt)[0].handsPlayed));
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(Column(history, seat), cells(store.Statistics(std::nullopt), seat));

        // The arrows go from table to table.
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(window.ChosenTable(), std::optional<Opponents>(Opponents::AsWritten));
        const auto houses = store.TableStatistics(Opponents::AsWritten);
        for (int seat = 0; seat < 4; ++seat) QCOMPARE(Column(history, seat), cells(houses, seat));
        QVERIFY2(caption->text().contains(QString("Opponents: As Written: %1 hands played in 2 "
                                                  "sessions")
                                              .arg(houses[0].handsPlayed)),
                 qPrintable(caption->text()));
        QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(window.ChosenTable(), std::optional<Opponents>(Opponents::Sharp));
        const auto sharp = store.TableStatistics(Opponents::Sharp);
        QVERIFY(sharp[0].handsPlayed > 0 && sharp[0].handsPlayed < houses[0].handsPlayed);
        for (int seat = 0; seat < 4; ++seat) QCOMPARE(Column(history, seat), cells(sharp, seat));
        QVERIFY2(caption->text().contains("in 1 session;"), qPrintable(caption->text()));
        QCOMPARE(starting->item(8, 0)->text(), startingBefore);

        // The choice holds while the game goes on, and the figures follow it.
        session(Opponents::Sharp, 2);
        QCOMPARE(window.ChosenTable(), std::optional<Opponents>(Opponents::Sharp));
        QCOMPARE(Column(history, 0), cells(store.TableStatistics(Opponents::Sharp), 0));
        QVERIFY(history->item(0, 0)->text().toInt() > sharp[0].handsPlayed);
        QTest::keyClick(picker, Qt::Key_Home);
        QVERIFY(!window.ChosenTable());
        QCOMPARE(Column(history, 0), cells(store.Statistics(std::nullopt), 0));
    }

    // A store opened after the game seated its table records the sessions at that table.
    void aStoreSetLaterTakesTheTableSeated() {
        HistoryWindows windows(nullptr, DialogPlacement());
        windows.OpponentsSeated(zandrel::Opponents::Sharp);
        HistoryStore store(dir_.filePath("later.sqlite"));
        windows.SetStore(&store);
        windows.SessionStarted("Anna");
        QCOMPARE(store.Sessions().size(), 1);
        QCOMPARE(store.Sessions()[0].opponents, zandrel::Opponents::Sharp);
    }

    // Without a reviewed hand the statistics say how the review comes about.
    void statisticsWithoutReviews() {
        StatisticsWindow& window = OpenStatistics();
        QCOMPARE(window.findChild<QTableWidget*>("ReviewTable")->rowCount(), 0);
        QVERIFY(window.findChild<QLabel*>("ReviewCaption")->text().startsWith("No hand"));
    }

    // No hands, one hand, the statistics deleted: the charts show a message or what there is,
    // and the headings say what the totals count and what the tables do.
    void statisticsWithoutHandsWithOneAndAfterTheDeletion() {
        QTemporaryDir dir;
        HistoryStore store(dir.filePath("history.sqlite"));
        HistoryWindows windows(&store, DialogPlacement());
        windows.makeStatistics = MakeDirectly;
        windows.ShowStatistics();
        auto& window = *dynamic_cast<StatisticsWindow*>(windows.Statistics());
        auto* cash = window.findChild<QChartView*>("CashChart");
        auto* totals = window.findChild<QChartView*>("TotalsChart");
        auto* cashMessage = window.findChild<QLabel*>("CashMessage");
        auto* totalsMessage = window.findChild<QLabel*>("TotalsMessage");
        auto* totalsCaption = window.findChild<QLabel*>("TotalsCaption");
        auto* historyCaption = window.findChild<QLabel*>("HistoryCaption");
        auto* tabs = window.findChild<QTabWidget*>("StatisticsTabs");
        const auto shown = [&](QWidget* widget, int tab) {
            tabs->setCurrentIndex(tab);
            return widget->isVisible();
        };

        // Nothing recorded: a message in each chart's place, no empty axes.
        QVERIFY(shown(cashMessage, 0) && !cash->isVisible());
        QCOMPARE(cashMessage->text(), QString("No hands have been recorded yet."));
        QVERIFY(shown(totalsMessage, 1) && !totals->isVisible());
        QCOMPARE(totalsMessage->text(), QString("No hands have been recorded yet."));
        QVERIFY(!totalsCaption->isVisible());
        QCOMPARE(historyCaption->text(),
                 QString("Below, the whole history: 0 hands played in 0 sessions."));
        SaveShot(&window, "statistics-empty");

        // A session under way without a hand.
        windows.SessionStarted("Anna");
        QVERIFY(shown(cashMessage, 0));
        QCOMPARE(cashMessage->text(), QString("No hands have been played in this session yet."));

        // One hand: a dot for each seat, inside the axes, which hold its values.
        std::array<int, 4> money{200, 200, 200, 200}, sums{};
        windows.HandEnded(Hand(
            1, 3, HandOutcome::ByDefault,
            {Act(0, Move::Open, 2), Act(1, Move::Fold), Act(2, Move::Fold), Act(3, Move::Fold)},
            {6, 0, 0, 0}, money, sums));
        for (auto [view, tab, values] : {std::tuple{cash, 0, money}, std::tuple{totals, 1, sums}}) {
            QVERIFY(shown(view, tab));
            const auto* x = static_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).front());
            const auto* y = static_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).front());
            QVERIFY2(x->min() < 1 && x->max() > 1,
                     qPrintable(QString("%1..%2").arg(x->min()).arg(x->max())));
            for (int seat = 0; seat < 4; ++seat) {
                auto* line = static_cast<QLineSeries*>(view->chart()->series()[seat]);
                QCOMPARE(line->count(), 1);
                QVERIFY(line->pointsVisible());
                QCOMPARE(line->at(0), QPointF(1, values[seat]));
                QVERIFY(y->min() < values[seat] && values[seat] < y->max());
            }
        }
        QVERIFY(totalsCaption->isVisible());
        QVERIFY(totalsCaption->text().endsWith("(1 hand)."));
        SaveShot(&window, "statistics-one-hand");

        // After Delete Statistics: nothing counts for the totals yet; the tables still count the
        // whole history, and say so.
        windows.SessionEnded();
        windows.StatisticsDeleted();
        QVERIFY(shown(totalsMessage, 1) && !totals->isVisible());
        QVERIFY2(totalsMessage->text().startsWith(
                     "No hands have been played since the statistics were deleted on "),
                 qPrintable(totalsMessage->text()));
        QVERIFY(!totalsCaption->isVisible());
        QCOMPARE(historyCaption->text(),
                 QString("Below, the whole history, the hands before the statistics were deleted "
                         "included: 1 hand played in 1 session."));
        QCOMPARE(Column(window.findChild<QTableWidget*>("HistoryTable"), 0)[0], QString("1"));
        SaveShot(&window, "statistics-deleted");
        // The next hand counts again.
        windows.SessionStarted("Anna");
        windows.HandEnded(Hand(
            1, 0, HandOutcome::ByDefault,
            {Act(1, Move::Open, 2), Act(2, Move::Fold), Act(3, Move::Fold), Act(0, Move::Fold)},
            {0, 6, 0, 0}, money, sums));
        QVERIFY(shown(totals, 1));
        QVERIFY(totalsCaption->text().endsWith("(1 hand)."));
        QVERIFY(historyCaption->text().endsWith("2 hands played in 2 sessions."));
    }

    // Someone without a mouse, or with a reader of the screen, reaches the log's lines and the
    // statistics' tables by Tab, and the stepping keys still step from the lines.
    void tabReachesTheLinesAndTheTables() {
        const auto tabUntil = [](QWidget* target) {
            for (int step = 0; step < 20 && QApplication::focusWidget() != target; ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget() == target;
        };
        HandLogWindow& log = OpenLog();
        QVERIFY(QTest::qWaitForWindowActive(&log));
        log.findChild<QComboBox*>("SessionPicker")->setFocus();
        auto* lines = log.findChild<QListWidget*>("HandLines");
        QVERIFY(!lines->accessibleName().isEmpty());
        // The cards are read seat by seat: the five dealt, then the five held.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&log);
        const auto at = [&log, window](const char* name) {
            return window->indexOfChild(
                QAccessible::queryAccessibleInterface(log.findChild<QWidget*>(name)));
        };
        QVERIFY(at("Dealt_1_0") < at("Dealt_1_4"));
        QVERIFY(at("Dealt_1_4") < at("Held_1_0"));
        QVERIFY(at("Held_1_4") < at("Dealt_2_0"));
        QVERIFY(tabUntil(lines));
        QTest::keyClick(lines, Qt::Key_Left);
        QCOMPARE(log.Position(), 0);

        StatisticsWindow& statistics = OpenStatistics();
        QVERIFY(QTest::qWaitForWindowActive(&statistics));
        statistics.findChild<QComboBox*>("SessionPicker")->setFocus();
        QVERIFY(tabUntil(statistics.findChild<QTableWidget*>("SessionTable")));
    }

    void escapeClosesBoth() {
        HandLogWindow& log = OpenLog();
        StatisticsWindow& statistics = OpenStatistics();
        QTest::keyClick(&log, Qt::Key_Escape);
        QVERIFY(!log.isVisible());
        QVERIFY(statistics.isVisible());
        QTest::keyClick(statistics.findChild<QComboBox*>("SessionPicker"), Qt::Key_Escape);
        QVERIFY(!statistics.isVisible());
        // Opened again, the same windows come back.
        QCOMPARE(&OpenLog(), &log);
        QCOMPARE(&OpenStatistics(), &statistics);
    }

    void scaleWithTheTable() {
        for (const qreal scale : {1.0, 1.5}) {
            Table table;
            table.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&table.window));
            QVERIFY(
                ResizeForSurface(table.window, QSize(qRound(800 * scale), qRound(560 * scale))));
            QTRY_COMPARE(table.window.DialogScale(), scale);
            QCOMPARE(table.window.DialogScale(), scale);
            HistoryWindows windows(store_.get(), table.window.Dialogs());
            windows.makeStatistics = MakeDirectly;
            windows.ShowHandLog();
            HandLogWindow* log = windows.HandLog();
            QCOMPARE(log->Scale(), scale);
            QCOMPARE(log->font().pointSizeF(), TableFont(kSansFace, 9.75).pointSizeF() * scale);
            // The cards are their faces made smaller, 29 by 42 at the design size.
            QCOMPARE(log->findChild<QLabel*>("Dealt_0_0")->size(),
                     QSize(qRound(29 * scale), qRound(42 * scale)));
            QCOMPARE(log->size(), (QSizeF(HandLogWindow::kDesignSize) * scale).toSize());
            windows.ShowStatistics();
            auto* statistics = dynamic_cast<StatisticsWindow*>(windows.Statistics());
            QCOMPARE(statistics->Scale(), scale);
            QCOMPARE(statistics->size(), (QSizeF(StatisticsWindow::kDesignSize) * scale).toSize());
            QCOMPARE(statistics->font().pointSizeF(), QApplication::font().pointSizeF() * scale);
        }
    }

    void tableMenuAndTotalsFrameOpenThem() {
        Table table;
        table.window.show();
        HistoryWindows windows(store_.get(), table.window.Dialogs());
        windows.makeStatistics = MakeDirectly;
        table.window.onShowHandLog = [&] { windows.ShowHandLog(); };
        table.window.onShowStatistics = [&] { windows.ShowStatistics(); };
        // After every item of the bar there was before, and before the Table menu.
        const QList<QAction*> bar = table.window.menuBar()->actions();
        QCOMPARE(bar[bar.size() - 2]->text(), QString("H&istory"));
        QCOMPARE(bar[bar.size() - 3]->objectName(), QString("MnuAbout"));
        table.window.findChild<QAction*>("MnuHandLog")->trigger();
        QVERIFY(windows.HandLog() && windows.HandLog()->isVisible());
        QVERIFY(!windows.Statistics());
        // A click on a total in the statistics frame.
        QTest::mouseClick(table.window.findChild<QLabel*>("LblTotals_2"), Qt::LeftButton);
        QVERIFY(windows.Statistics() && windows.Statistics()->Widget()->isVisible());
        windows.Statistics()->Widget()->hide();
        table.window.findChild<QAction*>("MnuStatistics")->trigger();
        QVERIFY(windows.Statistics()->Widget()->isVisible());
    }

    void withoutHistoryAPlainMessage() {
        // No store at all, and a store whose file another copy holds.
        HistoryStore locked(dir_.filePath("history.sqlite"));
        QCOMPARE(locked.status(), HistoryStore::Status::Locked);
        for (HistoryStore* store : {static_cast<HistoryStore*>(nullptr), &locked}) {
            HistoryWindows windows(store, DialogPlacement());
            windows.makeStatistics = MakeDirectly;
            windows.ShowHandLog();
            QVERIFY(!windows.HandLog());
            auto* message = qobject_cast<QMessageBox*>(windows.Message());
            QVERIFY(message && message->isVisible());
            QVERIFY(!message->isModal());
            QVERIFY(message->text().startsWith("No hands are being recorded this time"));
            windows.ShowStatistics();
            QVERIFY(!windows.Statistics());
        }
    }

    void aMissingModuleIsSaidPlainly() {
        windows_->makeStatistics = [](const StatisticsSource*) -> StatisticsView* {
            return nullptr;
        };
        windows_->ShowStatistics();
        auto* message = qobject_cast<QMessageBox*>(windows_->Message());
        QVERIFY(message && message->text().contains("cannot be shown"));
    }
};

ZANDREL_TEST_MAIN_LARGE_SCREEN(TestHistoryWindows)
#include "test_history_windows.moc"
