// The statistics window: each seat's cash hand by hand through a session and the totals across
// sessions as line charts, the seats' records in tables, and the player's record with each
// starting category, and the expected money the player gave up in each session by the reviews
// of the decisions. Built into the statistics module (see StatisticsView.h).
#pragma once

#include <QFont>
#include <QWidget>
#include <optional>

#include "ui/HistoryWindow.h"
#include "ui/StatisticsView.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace zandrel {

class StatisticsWindow : public HistoryWindow, public StatisticsView {
    Q_OBJECT
  public:
    // The window's size at scale 1.
    static constexpr QSize kDesignSize{760, 600};

    explicit StatisticsWindow(const StatisticsSource& source, QWidget* parent = nullptr);

    // StatisticsView
    QWidget* Widget() override { return this; }
    void Refresh() override;
    void ApplyScale(qreal scale) override;

    // The session whose cash is charted, 0 when none is recorded.
    qint64 ChosenSession() const;
    // The table whose sessions the seats' records of the whole history count; none: every
    // table.
    std::optional<Opponents> ChosenTable() const;

  private:
    void ShowSession();
    void ShowHistory();
    void ShowTables();  // the seats' records below the totals, for the table chosen
    void ShowReviews();

    const StatisticsSource& source_;
    QList<StoredSession> sessionList_;  // as last read, oldest first
    QComboBox* sessions_;
    QTabWidget* tabs_;
    QChartView* cashView_;
    QChartView* totalsView_;
    // Each chart, or in its place a message when it has no hand to show.
    QStackedWidget* cashStack_;
    QStackedWidget* totalsStack_;
    QLabel* cashMessage_;
    QLabel* totalsMessage_;
    QLabel* totalsCaption_;
    QComboBox* tables_;       // the sessions the records below the totals count: every table's,
                              // or one table's
    QLabel* historyCaption_;  // what the tables below the totals count: the whole history
    QTableWidget* sessionTable_;
    QTableWidget* historyTable_;
    QTableWidget* startingTable_;
    QLabel* reviewCaption_;
    QTableWidget* reviewTable_;  // a row per session with reviewed hands, newest first
};

}  // namespace zandrel
