// Writes what the game tells the history into the open file: sessions, hands with their seats
// and actions and the summaries kept beside them, the statistics' resets and the reviews of the
// player's decisions. Each call is one part of a transaction that the caller holds; a call that
// fails notes why in the caller's Failure and leaves the rollback to the caller.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/Opponents.h"
#include "history/HandRecord.h"
#include "history/HandReview.h"
#include "ui/history/SqliteErrors.h"
#include "ui/history/SqliteStatement.h"

namespace zandrel {

class HandWriter {
  public:
    HandWriter(const QSqlDatabase& db, Failure& failure) : db_(db), failure_(failure) {}

    // Prepares the statements every hand runs, once for the connection; false when the file
    // will not take them.
    bool Prepare();

    // The transaction of the calls below: begun, and committed.
    bool Begin() { return begin_.Run(failure_); }
    bool Commit() { return commit_.Run(failure_); }

    // A new session of `player` at the table of `opponents`, at `at` (ms since 1970): its id,
    // or nothing.
    std::optional<qint64> StartSession(const QString& player, Opponents opponents, qint64 at);
    // The hand, ended at `at`, into `session`: its id, or nothing.
    std::optional<qint64> WriteHand(qint64 session, const HandRecord& hand, qint64 at);
    bool EndSession(qint64 session, qint64 at);
    // The statistics deleted at `at`: the hands after the last one so far count for the totals.
    bool RecordReset(qint64 at);
    // Drops the last reset when nothing was recorded after it and `hand`, the next one, carries
    // the totals on from before it: the statistics were deleted here, but the session file,
    // whose totals the game goes on from, did not live to save it (the program was killed in
    // between). False only when a statement fails.
    bool DropResetTheTotalsMissed(const HandRecord& hand);
    // Keeps the review when the hand `handId` is `hand` and has none yet (`kept`); false only
    // when a statement fails.
    bool WriteReview(qint64 handId, const HandRecord& hand, const HandReview& review, bool& kept);

  private:
    QSqlDatabase db_;
    Failure& failure_;
    SqliteStatement begin_, commit_, insertSession_, insertHand_, insertSeat_, insertAction_,
        countHand_, addSessionSeats_, addStarting_;
};

}  // namespace zandrel
