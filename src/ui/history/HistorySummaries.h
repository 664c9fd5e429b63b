// The summaries kept beside the hands, so that the statistics window reads a few rows however
// long the history: each seat's record per session (session_seat), the player's starting hands
// (starting) and the reviews' sums per session (review_session). Each is worked out one way
// only, here, whether a hand has just been written, an older file takes the tables, or resuming
// drops hands and works a session's summaries out again.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

#include "ui/history/SqliteErrors.h"

namespace zandrel {

// The statement that adds the seats of the hands that `where` picks (an SQL condition on the
// hand `h`, its values bound in order) to their sessions' summaries. Abandoned hands count for
// nothing.
QString AddSessionSeatSummariesSql(const QString& where);

// The statement that adds the reviews of the hands that `where` picks (on the hand `h`) to
// their sessions' sums.
QString AddReviewSumsSql(const QString& where);

// The statement that adds to a category of the starting record: (category, hands, won).
QString AddStartingSql();

// The category (HandCategory as int) of the player's five cards as dealt, or nothing when they
// are not five different cards of one pack.
std::optional<int> StartingCategory(const std::array<int, 5>& dealt);

// How many hands the player started with each category, and won.
struct StartingCounts {
    std::array<qint64, 10> hands{};
    std::array<qint64, 10> won{};
};

// Counts a hand, not abandoned, in which the player was dealt `dealt` and took `payout`.
void CountStartingHand(const std::array<int, 5>& dealt, int payout, StartingCounts& counts);

// Counts the player's starting hands among the hands that `where` picks (on the hand `h`),
// abandoned ones left out.
bool CountStarting(const QSqlDatabase& db, const QString& where, const QVariantList& values,
                   StartingCounts& counts, Failure& failure);

// Adds `counts` to the starting record, or takes them off it with `sign` -1, through `upsert`
// (prepared with AddStartingSql). A category left with no hands is the caller's to drop.
bool AddStarting(QSqlQuery& upsert, const StartingCounts& counts, int sign, Failure& failure);

}  // namespace zandrel
