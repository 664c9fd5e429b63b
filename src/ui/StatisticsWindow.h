// The statistics window: each seat's cash hand by hand through a session and the totals across
// sessions as line charts, the seats' records in tables, and the player's record with each
// starting category, and the expected money the player gave up in each session by the reviews
// of the decisions. Built into the statistics module (see StatisticsView.h).
#pragma once

#include <QFont>
#include <QWidget>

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

class StatisticsWindow : public QWidget, public StatisticsView {
    Q_OBJECT
  public:
    // The window's size at scale 1.
    static constexpr QSize kDesignSize{760, 600};

    explicit StatisticsWindow(const StatisticsSource& source, QWidget* parent = nullptr);

    // StatisticsView
    QWidget* Widget() override { return this; }
    void Refresh() override;
    void ApplyScale(qreal scale) override;

    qreal Scale() const { return scale_; }
    // The session whose cash is charted, 0 when none is recorded.
    qint64 ChosenSession() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;  // Escape closes

  private:
    void ShowSession();
    void ShowHistory();
    void ShowReviews();

    const StatisticsSource& source_;
    QFont designFont_;
    qreal scale_ = 1.0;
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
    QLabel* historyCaption_;  // what the tables below the totals count: the whole history
    QTableWidget* sessionTable_;
    QTableWidget* historyTable_;
    QTableWidget* startingTable_;
    QLabel* reviewCaption_;
    QTableWidget* reviewTable_;  // a row per session with reviewed hands, newest first
};

}  // namespace zandrel
