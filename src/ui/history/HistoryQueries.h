// What the windows read from the history: the sessions, a hand whole, the series the charts
// draw (downsampled by hand id, so a long history answers as fast as a short one) and the
// statistics from the summaries kept beside the hands.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>
#include <utility>

#include "history/HandReview.h"
#include "ui/history/StoredHistory.h"

class QSqlDatabase;
class QSqlQuery;

namespace zandrel {

// Runs `sql` with `values` bound in order, forward only; the rows or the error are in the query.
QSqlQuery SelectRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Reads an open history; see HistoryStore for what each answer holds.
class HistoryQueries {
  public:
    explicit HistoryQueries(const QSqlDatabase& db) : db_(db) {}

    QList<StoredSession> Sessions() const;
    QList<qint64> HandIds(qint64 session) const;
    std::optional<StoredHand> Hand(qint64 handId) const;
    QList<std::array<int, 4>> CashBySession(qint64 session, int maxPoints) const;
    QList<std::array<int, 4>> TotalsSinceReset(int maxPoints) const;
    qint64 HandsSinceReset() const;
    QDateTime StatisticsDeletedAt() const;
    std::array<SeatStatistics, 4> Statistics(std::optional<qint64> session) const;
    std::array<SeatStatistics, 4> TableStatistics(Opponents opponents) const;
    QList<StartingRecord> PlayerStartingRecord() const;
    QList<ReviewSummary> ReviewsBySession() const;

  private:
    QSqlQuery Select(const QString& sql, const QVariantList& values = {}) const;
    // Rows of `columns` (four of them) for the hands first..last, all of them or, beyond
    // `maxPoints`, every k-th and the last.
    QList<std::array<int, 4>> Series(const QString& columns, qint64 first, qint64 last,
                                     std::optional<qint64> session, int maxPoints) const;
    // The last hand before the statistics were last deleted (0: none), and the last hand.
    std::pair<qint64, qint64> ResetRange() const;

    const QSqlDatabase& db_;
};

}  // namespace zandrel
