/*
 * Builds the statistics window's three tabs (one session's cash chart and seat table; the totals
 * since the last deletion with per-table seat figures and the starting-hand record; the review of
 * the player's decisions) and fills them from a StatisticsSource. Nothing is read until Refresh,
 * which reloads the session list into sessionList_ and the session picker and then fills each tab;
 * ShowSession and ShowTables also run when their pickers change. Each chart is made once with four
 * series and two axes, and Chart only replaces points and ranges; a stacked widget puts a message
 * in a chart's place when there is nothing to chart.
 */
#include "ui/StatisticsWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "common/Seats.h"

namespace zandrel {

namespace {

// Indexed by seat, 0 being the player; MakeChartView gives series seat the colour at the same
// index.
const std::array<QColor, 4> kSeatColours{QColor(0, 90, 200), QColor(200, 40, 40),
                                         QColor(0, 140, 60), QColor(150, 100, 0)};

// Dollars and cents, as the hand log's review writes them.
QString Cents(double dollars) {
    // Rounds to whole cents before splitting: -1.237 gives -124 cents, so a minus sign, 1 dollar
    // and "24", as "−$1.24"; 0.05 gives "$0.05" thanks to the zero padding.
    const qint64 cents = qRound64(dollars * 100.0);
    return QStringLiteral("%1$%2.%3")
        .arg(cents < 0 ? QStringLiteral("\u2212") : QString())
        .arg(std::llabs(cents) / 100)
        .arg(std::llabs(cents) % 100, 2, 10, QLatin1Char('0'));
}

QString Money(qint64 dollars) {
    // Money(-7) is "-$ 7", Money(12) is "$ 12".
    return dollars < 0 ? QStringLiteral("-$ %1").arg(-dollars)
                       : QStringLiteral("$ %1").arg(dollars);
}

QString SeatName(const QString& player, int seat) {
    // Seat 0 is the player, "You" when no name is stored; the other seats take fixed names from
    // kSeatNames.
    if (seat == 0) return player.isEmpty() ? QStringLiteral("You") : player;
    return QString::fromLatin1(kSeatNames[seat]);
}

QString SessionText(const StoredSession& session) {
    // Start time in local time, the player's name or "You", then the hand count with "hand"
    // singular only for exactly one.
    return QStringLiteral("%1  %2  %3 hand%4")
        .arg(session.startedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
             session.playerName.isEmpty() ? QStringLiteral("You") : session.playerName)
        .arg(session.hands)
        .arg(session.hands == 1 ? "" : "s");
}

// "As Written", "Sharp".
QString Caption(Opponents opponents) {
    const std::string_view caption = OpponentsCaption(opponents);
    // Converted by length, as a string_view need not end in a null character.
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// A cell read with its column's head and its row's ("Hector, Money won: 12"), as a screen
// reader that reads a row at a time would otherwise say the figures alone.
class HeadedItem : public QTableWidgetItem {
  public:
    QVariant data(int role) const override {
        // Only the text given to a screen reader is changed; every other role is the item's own.
        if (role != Qt::AccessibleTextRole) return QTableWidgetItem::data(role);
        const QTableWidget* table = tableWidget();
        const QString text = QTableWidgetItem::data(Qt::DisplayRole).toString();
        // An item not yet placed in a table has no headers to add.
        if (!table) return text;
        const QTableWidgetItem* column = table->horizontalHeaderItem(this->column());
        const QTableWidgetItem* row = table->verticalHeaderItem(this->row());
        QStringList heads;
        if (column) heads << column->text();
        if (row) heads << row->text();
        // Column "Hector", row "Money won" and text "12" give "Hector, Money won: 12"; with no
        // header the figure alone.
        return heads.isEmpty()
                   ? text
                   : QStringLiteral("%1: %2").arg(heads.join(QStringLiteral(", ")), text);
    }
};

QTableWidget* MakeTable(const QString& name, const QStringList& rows, const QStringList& columns,
                        QWidget* parent) {
    // Each cell gets a HeadedItem here so fill code can call item() at once; a table made with no
    // rows gets its items later from the code that adds rows.
    auto* table =
        new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()), parent);
    table->setObjectName(name);
    table->setVerticalHeaderLabels(rows);
    table->setHorizontalHeaderLabels(columns);
    // Figures are shown, not edited or selected.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Reachable by Tab, so that a reader of the screen can go through the cells with the arrows.
    table->setFocusPolicy(Qt::StrongFocus);
    // Columns share the width evenly; rows grow to fit their text.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            auto* item = new HeadedItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    return table;
}

// The row order matches the order of the cells that FillSeatTable writes.
const QStringList kSeatRows{
    QStringLiteral("Hands played"),    QStringLiteral("Won at the showdown"),
    QStringLiteral("Won by default"),  QStringLiteral("Folded"),
    QStringLiteral("Money won"),       QStringLiteral("Money lost"),
    QStringLiteral("Biggest pot won"),
};

void FillSeatTable(QTableWidget* table, const std::array<SeatStatistics, 4>& seats,
                   const QString& player) {
    for (int seat = 0; seat < 4; ++seat) {
        // The tables are made with four empty column labels, so these header items exist to be
        // renamed by seat.
        table->horizontalHeaderItem(seat)->setText(SeatName(player, seat));
        const SeatStatistics& s = seats[seat];
        const QStringList cells{QString::number(s.handsPlayed),
                                QString::number(s.wonAtShowdown),
                                QString::number(s.wonByDefault),
                                QString::number(s.folded),
                                Money(s.moneyWon),
                                Money(s.moneyLost),
                                Money(s.biggestPot)};
        // A default-built array, as ShowSession passes with no session, fills every cell with zero
        // or "$ 0".
        for (int row = 0; row < cells.size(); ++row) table->item(row, seat)->setText(cells[row]);
    }
}

// Hand numbers for `count` points over `hands` hands: every hand when nothing was left out,
// else spread evenly from the first to the last (the series keeps both ends).
qreal HandAt(int point, int count, qint64 hands) {
    // Point i is hand i + 1 when every hand has a point; else 3 points over 101 hands sit at hands
    // 1, 51 and 101.
    if (count <= 1 || hands <= count) return point + 1;
    return 1 + point * qreal(hands - 1) / (count - 1);
}

// A step of 1, 2 or 5 times a power of ten that divides `span` into at most `parts` parts.
qreal NiceStep(qreal span, int parts) {
    // A floor of 1 keeps the step at least one hand; span 95 in 6 parts gives raw 15.8, power 10,
    // and 20 as the first factor reaching it.
    const qreal raw = std::max<qreal>(1, span / parts);
    const qreal power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const qreal factor : {1.0, 2.0, 5.0})
        if (factor * power >= raw) return factor * power;
    // Reached when even five times the power falls short: raw 6 gives power 1, 5 is too small, so
    // 10.
    return 10 * power;
}

// Up to this many points each point is marked: a single hand is then a dot, and a few hands
// show where each one lies.
constexpr int kMarkedPoints = 30;

// Gives the chart's four lines (one per seat) the points, and its axes their ranges. Without
// points there is nothing to chart: false.
bool Chart(QChartView* view, const QList<std::array<int, 4>>& points, qint64 hands,
           const QString& player) {
    QChart* chart = view->chart();
    const int count = static_cast<int>(points.size());
    // With no points the series keep their old points; the caller shows the message in the chart's
    // place.
    if (count == 0) return false;
    int low = INT_MAX, high = INT_MIN;
    // MakeChartView added exactly four line series in seat order, so index seat picks that seat's
    // line.
    const QList<QAbstractSeries*> series = chart->series();
    for (int seat = 0; seat < 4; ++seat) {
        QList<QPointF> line;
        line.reserve(count);
        for (int i = 0; i < count; ++i) {
            const int value = points[i][seat];
            low = std::min(low, value);
            high = std::max(high, value);
            line.append(QPointF(HandAt(i, count, hands), value));
        }
        auto* seatLine = static_cast<QLineSeries*>(series[seat]);
        seatLine->setName(SeatName(player, seat));
        // More than kMarkedPoints points are drawn as a bare line.
        seatLine->setPointsVisible(count <= kMarkedPoints);
        seatLine->setMarkerSize(7);
        seatLine->replace(line);
    }
    // MakeChartView gave the chart exactly one horizontal and one vertical axis.
    auto* x = static_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    const qreal last = HandAt(count - 1, count, hands);
    // Marked points keep half a hand clear of the edges, so that none is cut in half.
    const qreal pad = count <= kMarkedPoints ? 0.5 : 0;
    x->setRange(1 - pad, last + pad);
    // Spans under one hand count as one so a single hand still gets a step: last hand 120 gives
    // span 119, raw 19.8, step 20.
    x->setTickInterval(NiceStep(std::max<qreal>(last - 1, 1), 6));
    auto* y = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    // In 64 bits: totals at the ends of their 32-bit range must not wrap round.
    const qint64 margin = std::max<qint64>(5, (qint64{high} - low) / 10);
    y->setRange(static_cast<qreal>(low - margin), static_cast<qreal>(high + margin));
    // Widens the ends to round values, so the range may grow past the margin.
    y->applyNiceNumbers();
    // What the picture shows, in a line: where each seat's line ends.
    QStringList ends;
    for (int seat = 0; seat < 4; ++seat) {
        // The last point gives where each line ends.
        const int value = points.back()[seat];
        ends << (value < 0 ? QStringLiteral("%1 minus $%2").arg(SeatName(player, seat)).arg(-value)
                           : QStringLiteral("%1 $%2").arg(SeatName(player, seat)).arg(value));
    }
    // Something like "After hand 101: You $40, … minus $12." so a screen reader says what the
    // chart shows.
    view->setAccessibleDescription(QStringLiteral("After hand %1: %2.")
                                       .arg(qRound(last))
                                       .arg(ends.join(QStringLiteral(", "))));
    return true;
}

// A message shown in a chart's place, centred in the space the chart would take.
QLabel* MakeChartMessage(const QString& name, QWidget* parent) {
    // Its text is set by ShowSession or ShowHistory each time a chart is filled.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The chart, or the message in its place.
QStackedWidget* MakeChartStack(QChartView* chart, QLabel* message, QWidget* parent) {
    // The chart is page 0 and the message page 1; callers pick one with setCurrentWidget.
    auto* stack = new QStackedWidget(parent);
    stack->addWidget(chart);
    stack->addWidget(message);
    return stack;
}

// A chart of four lines, one per seat, hand by hand.
QChartView* MakeChartView(const QString& name, QWidget* parent) {
    auto* chart = new QChart;
    // Without animation the replaced points appear at once on each refresh.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(QStringLiteral("Hand"));
    // Whole hands at round numbers.
    x->setTickType(QValueAxis::TicksDynamic);
    // Dynamic ticks anchored at 0 fall on multiples of the interval, as 20, 40, 60.
    x->setTickAnchor(0);
    auto* y = new QValueAxis;
    // Not %d, which would print a value beyond 32 bits (the margin above a total near its
    // limit) wrapped round.
    y->setLabelFormat(QStringLiteral("$ %.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (int seat = 0; seat < 4; ++seat) {
        // Added in seat order, which Chart's indexing into series() relies on.
        auto* series = new QLineSeries;
        series->setColor(kSeatColours[seat]);
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The view takes the chart and shows it.
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setAccessibleName(QStringLiteral("Chart of each seat's money, hand by hand"));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

// Widgets only; the source is first read in Refresh.
StatisticsWindow::StatisticsWindow(const StatisticsSource& source, QWidget* parent)
    : HistoryWindow(QStringLiteral("StatisticsWindow"), QStringLiteral("Zandrel Statistics"),
                    kDesignSize, parent),
      source_(source) {
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("StatisticsTabs"));
    layout->addWidget(tabs_);

    auto* sessionPage = new QWidget;
    auto* sessionLayout = new QVBoxLayout(sessionPage);
    auto* picker = new QHBoxLayout;
    auto* pickerLabel = new QLabel(QStringLiteral("S&ession:"), sessionPage);
    sessions_ = new QComboBox(sessionPage);
    sessions_->setObjectName(QStringLiteral("SessionPicker"));
    // The buddy makes Alt+E, from "S&ession", move focus to the picker.
    pickerLabel->setBuddy(sessions_);
    picker->addWidget(pickerLabel);
    picker->addWidget(sessions_, 1);
    sessionLayout->addLayout(picker);
    cashView_ = MakeChartView(QStringLiteral("CashChart"), sessionPage);
    cashView_->chart()->setTitle(QStringLiteral("Cash after each hand"));
    cashMessage_ = MakeChartMessage(QStringLiteral("CashMessage"), sessionPage);
    cashStack_ = MakeChartStack(cashView_, cashMessage_, sessionPage);
    sessionLayout->addWidget(cashStack_, 3);
    sessionTable_ = MakeTable(QStringLiteral("SessionTable"), kSeatRows,
                              {QString(), QString(), QString(), QString()}, sessionPage);
    sessionLayout->addWidget(sessionTable_, 2);
    tabs_->addTab(sessionPage, QStringLiteral("This &Session"));

    auto* historyPage = new QWidget;
    auto* historyLayout = new QVBoxLayout(historyPage);
    totalsCaption_ = new QLabel(historyPage);
    totalsCaption_->setObjectName(QStringLiteral("TotalsCaption"));
    historyLayout->addWidget(totalsCaption_);
    totalsView_ = MakeChartView(QStringLiteral("TotalsChart"), historyPage);
    totalsView_->chart()->setTitle(QStringLiteral("Totals won or lost"));
    totalsMessage_ = MakeChartMessage(QStringLiteral("TotalsMessage"), historyPage);
    totalsStack_ = MakeChartStack(totalsView_, totalsMessage_, historyPage);
    historyLayout->addWidget(totalsStack_, 3);
    auto* tablePicker = new QHBoxLayout;
    auto* tableLabel = new QLabel(QStringLiteral("&Figures for:"), historyPage);
    tables_ = new QComboBox(historyPage);
    tables_->setObjectName(QStringLiteral("TablePicker"));
    tables_->setAccessibleName(QStringLiteral("Figures for"));
    // "All tables" carries no data, so ChosenTable reads an invalid value and gives no table; each
    // other entry stores its Opponents as an int.
    tables_->addItem(QStringLiteral("All tables"));
    for (const Opponents opponents : {Opponents::AsWritten, Opponents::Sharp})
        tables_->addItem(QStringLiteral("Opponents: %1").arg(Caption(opponents)),
                         static_cast<int>(opponents));
    tableLabel->setBuddy(tables_);
    tablePicker->addWidget(tableLabel);
    tablePicker->addWidget(tables_, 1);
    historyLayout->addLayout(tablePicker);
    historyCaption_ = new QLabel(historyPage);
    historyCaption_->setObjectName(QStringLiteral("HistoryCaption"));
    historyCaption_->setWordWrap(true);
    historyLayout->addWidget(historyCaption_);
    auto* tables = new QHBoxLayout;
    historyTable_ = MakeTable(QStringLiteral("HistoryTable"), kSeatRows,
                              {QString(), QString(), QString(), QString()}, historyPage);
    tables->addWidget(historyTable_, 3);
    startingTable_ = MakeTable(
        QStringLiteral("StartingTable"), {},
        {QStringLiteral("Hands"), QStringLiteral("Won"), QStringLiteral("Won %")}, historyPage);
    tables->addWidget(startingTable_, 2);
    historyLayout->addLayout(tables, 2);
    tabs_->addTab(historyPage, QStringLiteral("&All Sessions"));

    auto* reviewPage = new QWidget;
    auto* reviewLayout = new QVBoxLayout(reviewPage);
    reviewCaption_ = new QLabel(reviewPage);
    reviewCaption_->setObjectName(QStringLiteral("ReviewCaption"));
    reviewCaption_->setWordWrap(true);
    reviewLayout->addWidget(reviewCaption_);
    reviewTable_ = MakeTable(QStringLiteral("ReviewTable"), {},
                             {QStringLiteral("Hands reviewed"), QStringLiteral("Decisions"),
                              QStringLiteral("Given up"), QStringLiteral("Per hand")},
                             reviewPage);
    reviewLayout->addWidget(reviewTable_, 1);
    tabs_->addTab(reviewPage, QStringLiteral("Your &Decisions"));

    // Each picker refills only the figures that depend on it.
    connect(sessions_, &QComboBox::currentIndexChanged, this, [this] { ShowSession(); });
    connect(tables_, &QComboBox::currentIndexChanged, this, [this] { ShowTables(); });
}

qint64 StatisticsWindow::ChosenSession() const {
    // An empty picker (index -1) gives 0, which ShowSession takes as no session.
    return sessions_->currentIndex() < 0 ? 0 : sessions_->currentData().toLongLong();
}

std::optional<Opponents> StatisticsWindow::ChosenTable() const {
    const QVariant table = tables_->currentData();
    if (!table.isValid()) return std::nullopt;
    // Turns the int stored by the constructor back into Opponents.
    return static_cast<Opponents>(table.toInt());
}

void StatisticsWindow::Refresh() {
    // The newest session first; the one chosen stays chosen, else the newest.
    const qint64 chosen = ChosenSession();
    // Kept for ShowSession, ShowTables and ShowReviews, which look names and counts up here
    // instead of asking the source again.
    sessionList_ = source_.Sessions();
    const QList<StoredSession>& sessions = sessionList_;
    {
        // Without blocking, clearing and refilling would fire currentIndexChanged and run
        // ShowSession for each step; it runs once below instead.
        const QSignalBlocker quiet(sessions_);
        sessions_->clear();
        for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
            sessions_->addItem(SessionText(*it), it->id);
        const int index = sessions_->findData(chosen);
        // A session no longer listed, or none chosen before, falls to index 0, the newest.
        sessions_->setCurrentIndex(index >= 0 ? index : 0);
    }
    // Runs after sessionList_ is replaced, as the Show methods read it; ShowHistory also runs
    // ShowTables.
    ShowSession();
    ShowHistory();
    ShowReviews();
}

void StatisticsWindow::ShowReviews() {
    const QList<ReviewSummary> reviews = source_.ReviewsBySession();
    reviewCaption_->setText(
        reviews.isEmpty()
            ? QStringLiteral("No hand has been reviewed yet. While the odds are on, each hand "
                             "you play is reviewed afterwards: for each of your decisions, the "
                             "expected money given up against the best choice.")
            : QStringLiteral("The expected money you gave up against the best choice at each "
                             "decision, by the odds of what you could see then (\u00b1 one "
                             "standard error), in each session with reviewed hands."));
    // One row per reviewed session; rows already there keep their items and get new text.
    reviewTable_->setRowCount(static_cast<int>(reviews.size()));
    int row = 0;
    // Newest first, as in the session picker.
    for (auto it = reviews.rbegin(); it != reviews.rend(); ++it, ++row) {
        const ReviewSummary& review = *it;
        QString name = QStringLiteral("Session %1").arg(review.session);
        // Falls back to "Session n" when the session is not in sessionList_.
        for (const StoredSession& s : sessionList_)
            if (s.id == review.session) name = SessionText(s);
        reviewTable_->setVerticalHeaderItem(row, new QTableWidgetItem(name));
        // The standard error is the root of the variance, clamped at zero so a slightly negative
        // variance gives 0, not NaN.
        const double error = std::sqrt(std::max(0.0, review.variance));
        const QStringList cells{
            QString::number(review.hands), QString::number(review.decisions),
            QStringLiteral("%1 \u00b1 %2").arg(Cents(review.givenUp), Cents(error)),
            review.hands ? Cents(review.givenUp / review.hands) : QStringLiteral("-")};
        for (int column = 0; column < cells.size(); ++column) {
            QTableWidgetItem* item = reviewTable_->item(row, column);
            // Rows added by setRowCount come without items, as MakeTable made this table with
            // none.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                reviewTable_->setItem(row, column, item);
            }
            item->setText(cells[column]);
        }
    }
}

void StatisticsWindow::ShowSession() {
    const qint64 session = ChosenSession();
    QString player;
    qint64 hands = 0;
    // A session not in the list, or none chosen, leaves an empty name and zero hands.
    for (const StoredSession& s : sessionList_) {
        if (s.id == session) {
            player = s.playerName;
            hands = s.hands;
        }
    }
    const bool charted =
        Chart(cashView_, session ? source_.CashBySession(session) : QList<std::array<int, 4>>(),
              hands, player);
    // Both texts are set each time but shown only when nothing was charted.
    cashMessage_->setText(session ? QStringLiteral("No hands have been played in this session yet.")
                                  : QStringLiteral("No hands have been recorded yet."));
    cashStack_->setCurrentWidget(charted ? static_cast<QWidget*>(cashView_) : cashMessage_);
    if (session) {
        FillSeatTable(sessionTable_, source_.Statistics(session), player);
    } else {
        FillSeatTable(sessionTable_, {}, player);
    }
}

void StatisticsWindow::ShowHistory() {
    // The newest session's name labels seat 0 for the whole history.
    const QString player = sessionList_.isEmpty() ? QString() : sessionList_.back().playerName;
    const qint64 hands = source_.HandsSinceReset();
    const bool deleted = source_.StatisticsDeletedAt().isValid();
    totalsCaption_->setText(
        QStringLiteral("Every seat's total after each hand since the statistics were last "
                       "deleted (%1 hand%2).")
            .arg(hands)
            .arg(hands == 1 ? "" : "s"));
    // The hand count lets HandAt spread the points over every hand when the list holds fewer
    // points than hands.
    const bool charted = Chart(totalsView_, source_.TotalsSinceReset(), hands, player);
    totalsMessage_->setText(
        deleted ? QStringLiteral("No hands have been played since the statistics were deleted "
                                 "on %1.")
                      .arg(source_.StatisticsDeletedAt().toLocalTime().toString(
                          QStringLiteral("yyyy-MM-dd 'at' hh:mm")))
                : QStringLiteral("No hands have been recorded yet."));
    totalsStack_->setCurrentWidget(charted ? static_cast<QWidget*>(totalsView_) : totalsMessage_);
    // Without hands the message says it all.
    totalsCaption_->setVisible(charted);

    ShowTables();

    // The ten categories, best first, with what the player made of each.
    const QList<StartingRecord> records = source_.PlayerStartingRecord();
    // Header items are replaced on each refresh; cell items are made only the first time.
    startingTable_->setRowCount(10);
    for (int category = 0; category < 10; ++category) {
        StartingRecord record;
        for (const StartingRecord& r : records)
            if (r.category == category) record = r;
        auto* header = new QTableWidgetItem(source_.CategoryName(category));
        startingTable_->setVerticalHeaderItem(category, header);
        const QStringList cells{QString::number(record.hands), QString::number(record.won),
                                record.hands
                                    ? QString::number(100.0 * record.won / record.hands, 'f', 1)
                                    : QStringLiteral("-")};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = startingTable_->item(category, column);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                startingTable_->setItem(category, column, item);
            }
            item->setText(cells[column]);
        }
    }
}

void StatisticsWindow::ShowTables() {
    const QString player = sessionList_.isEmpty() ? QString() : sessionList_.back().playerName;
    const bool deleted = source_.StatisticsDeletedAt().isValid();
    // The tables count every hand recorded, those before the statistics were deleted too; of
    // every table, or of the one chosen.
    const std::optional<Opponents> table = ChosenTable();
    const std::array<SeatStatistics, 4> statistics =
        table ? source_.TableStatistics(*table) : source_.Statistics(std::nullopt);
    // Seat 0's hands played is the count given in the caption.
    const int played = statistics[0].handsPlayed;
    const int sessions = static_cast<int>(
        std::count_if(sessionList_.begin(), sessionList_.end(),
                      [&](const StoredSession& s) { return !table || s.opponents == *table; }));
    const QString counted = QStringLiteral("%1 hand%2 played in %3 session%4")
                                .arg(played)
                                .arg(played == 1 ? "" : "s")
                                .arg(sessions)
                                .arg(sessions == 1 ? "" : "s");
    if (table) {
        historyCaption_->setText(
            QStringLiteral("Below, the sessions played at Opponents: %1%2: %3; your starting "
                           "hands count every table.")
                .arg(Caption(*table),
                     deleted ? QStringLiteral(", the hands before the statistics were deleted "
                                              "included")
                             : QString(),
                     counted));
    } else {
        historyCaption_->setText(
            deleted ? QStringLiteral("Below, the whole history, the hands before the statistics "
                                     "were deleted included: %1.")
                          .arg(counted)
                    : QStringLiteral("Below, the whole history: %1.").arg(counted));
    }
    FillSeatTable(historyTable_, statistics, player);
}

void StatisticsWindow::ApplyScale(qreal scale) {
    // ScaleWindow gives the scaled font the window now uses.
    const QFont font = ScaleWindow(scale);
    // The headers may have a font of their own from the desktop's theme.
    for (QTableWidget* table : {sessionTable_, historyTable_, startingTable_, reviewTable_}) {
        table->horizontalHeader()->setFont(font);
        table->verticalHeader()->setFont(font);
    }
    for (QChartView* view : {cashView_, totalsView_}) {
        QFont title = font;
        // Chart and axis titles are bold at the scaled size.
        title.setBold(true);
        view->chart()->setTitleFont(title);
        view->chart()->legend()->setFont(font);
        for (QAbstractAxis* axis : view->chart()->axes()) {
            axis->setLabelsFont(font);
            axis->setTitleFont(title);
        }
    }
}

}  // namespace zandrel
