// Resuming the session file's session in the history. The session file is saved just after
// each hand is recorded here, so a program killed between the two leaves the history a hand
// (or a session's end) ahead of it; and a new session is recorded here just before the file
// saves it, so a kill between the two leaves an empty session here while the file still holds
// the one before. Resuming the file's session at `lastHand` puts the two in step again:
//  - the session resumed is the latest one; or, when that one is empty and still open while the
//    file's session has hands, the one before it if that reaches `lastHand` (the empty one is
//    then closed);
//  - its hands numbered beyond `lastHand` are dropped with everything kept about them, and a
//    session whose end was recorded with them is open again;
//  - a latest session that has ended and has no hands beyond `lastHand` is not resumed.
// The hands of the session resumed are the last ones in the file (every hand goes to the latest
// session), so dropping them leaves the hand ids without gaps.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

#include "ui/history/SqliteErrors.h"

namespace zandrel {

struct ResumePlan {
    QSqlError error;                     // the latest sessions could not be read
    std::optional<qint64> session;       // the session that goes on; none: the next hand
                                         // starts one
    bool drop = false;                   // DropHandsAfter must run first
    std::optional<qint64> emptySession;  // the empty session it closes
};

// Reads what resuming at `lastHand` takes; writes nothing.
ResumePlan PlanResume(const QSqlDatabase& db, int lastHand);

// Drops the hands of session `id` numbered beyond `lastHand` (the last hands of the file), with
// their seats, actions, reviews, the statistics' resets made after them and their part of the
// summaries; the session is open again. `emptySession`, a session with no hands after it, is
// closed. Within the caller's transaction.
bool DropHandsAfter(const QSqlDatabase& db, qint64 id, int lastHand,
                    std::optional<qint64> emptySession, Failure& failure);

}  // namespace zandrel
