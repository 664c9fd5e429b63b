// The statistics window draws its charts with Qt Charts, which brings the OpenGL libraries with
// it; it lives in a module that the program loads the first time the window is asked for, so
// that none of those libraries is loaded at start-up. The program and the module meet only
// through the two interfaces here: what the window reads, and the window itself.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "ui/history/StoredHistory.h"

class QWidget;

namespace zandrel {

// What the statistics window reads: the history, with the names it needs.
class StatisticsSource {
  public:
    virtual ~StatisticsSource() = default;
    virtual QList<StoredSession> Sessions() const = 0;  // oldest first
    // Each seat's cash after each hand of the session; at most a few thousand points.
    virtual QList<std::array<int, 4>> CashBySession(qint64 session) const = 0;
    // Each seat's total after each hand since the statistics were last deleted; at most a few
    // thousand points.
    virtual QList<std::array<int, 4>> TotalsSinceReset() const = 0;
    // How many hands the totals cover.
    virtual qint64 HandsSinceReset() const = 0;
    // When the statistics were last deleted; invalid when they never were.
    virtual QDateTime StatisticsDeletedAt() const = 0;
    virtual std::array<SeatStatistics, 4> Statistics(std::optional<qint64> session) const = 0;
    // Per seat over the sessions played at the table of `opponents`.
    virtual std::array<SeatStatistics, 4> TableStatistics(Opponents opponents) const = 0;
    virtual QList<StartingRecord> PlayerStartingRecord() const = 0;
    // The expected money the player gave up by the reviews of the decisions, per session with
    // a review, oldest first.
    virtual QList<ReviewSummary> ReviewsBySession() const = 0;
    // "Royal flush" ... "High card" for a starting category.
    virtual QString CategoryName(int category) const = 0;
};

class StatisticsView {
  public:
    virtual ~StatisticsView() = default;
    virtual QWidget* Widget() = 0;
    // Reads the history again (a hand was recorded, the statistics were deleted).
    virtual void Refresh() = 0;
    // Fonts and the window's size at the table's scale.
    virtual void ApplyScale(qreal scale) = 0;
};

// The module's one entry point: a window reading from `source`, which outlives it.
using MakeStatisticsView = StatisticsView* (*)(const StatisticsSource* source);
inline constexpr const char* kMakeStatisticsView = "zandrel_make_statistics_view";

}  // namespace zandrel
