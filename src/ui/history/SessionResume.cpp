/*
 * Decides which recorded session a resume continues and brings the history back in step with the
 * session file. PlanResume only reads the two newest sessions and returns a ResumePlan. When the
 * plan's drop flag is set, the caller runs DropHandsAfter inside its own transaction. That deletes
 * the hands numbered beyond lastHand along with every row that hangs on them, subtracts their
 * starting hands, rebuilds the session's summaries and reopens the session. Every failing step
 * leaves its reason in the shared Failure and returns false.
 */
#include "ui/history/SessionResume.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "ui/history/HistorySummaries.h"

namespace zandrel {

namespace {

// The first value of the one row `sql` gives, or NULL.
QVariant Single(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                Failure& failure) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed run (its reason then in `failure`) and a query with no row both give a null
    // QVariant.
    if (!Run(query, sql, values, failure) || !query.next()) return {};
    return query.value(0);
}

}  // namespace

ResumePlan PlanResume(const QSqlDatabase& db, int lastHand) {
    ResumePlan plan;
    QSqlQuery latest(db);
    latest.setForwardOnly(true);
    // Two sessions are enough: the latest, and the one before it for the case where the latest is
    // an empty session left behind by a kill. ifnull makes a session with no hands report last
    // number 0.
    latest.exec(QStringLiteral(
        "SELECT s.id, s.ended, (SELECT count(*) FROM hand WHERE session = s.id), (SELECT "
        "ifnull(max(number), 0) FROM hand WHERE session = s.id) FROM session s ORDER BY s.id DESC "
        "LIMIT 2"));
    struct Row {
        qint64 id;
        bool ended;
        qint64 hands;
        int lastNumber;
    };
    QList<Row> rows;
    while (latest.next())
        rows.append({latest.value(0).toLongLong(), !latest.value(1).isNull(),
                     latest.value(2).toLongLong(), latest.value(3).toInt()});
    // A read error is kept in the plan. With no rows the plan names no session, and the next hand
    // starts a new one.
    plan.error = latest.lastError();
    if (rows.isEmpty()) return plan;
    Row chosen = rows[0];
    // For example, suppose session 8 is open with no hands, lastHand is 12 and session 7 reached
    // hand 14. Then 8 becomes emptySession, 7 is resumed, and hands 13 and 14 are dropped. If 7
    // had only reached hand 10, session 8 itself would be resumed.
    if (!chosen.ended && chosen.hands == 0 && lastHand > 0 && rows.size() > 1 &&
        rows[1].lastNumber >= lastHand) {
        plan.emptySession = chosen.id;
        chosen = rows[1];
    }
    // Drop is set whenever an empty session has to be closed, even with no hands beyond lastHand,
    // because only DropHandsAfter closes it.
    plan.drop = chosen.lastNumber > lastHand || plan.emptySession;
    // A session is resumed if it is still open, or if it has something to drop even though it
    // ended, because its recorded end came with the dropped hands. An ended session with nothing
    // to drop is not resumed.
    if (plan.drop || !chosen.ended) plan.session = chosen.id;
    return plan;
}

bool DropHandsAfter(const QSqlDatabase& db, qint64 id, int lastHand,
                    std::optional<qint64> emptySession, Failure& failure) {
    // A null result means there are no hands beyond lastHand, so only the closing and reopening
    // below run.
    const QVariant firstDropped =
        Single(db, QStringLiteral("SELECT min(id) FROM hand WHERE session = ? AND number > ?"),
               {id, lastHand}, failure);
    if (!firstDropped.isNull()) {
        const qint64 from = firstDropped.toLongLong();
        const QVariant others =
            Single(db, QStringLiteral("SELECT count(*) FROM hand WHERE id >= ? AND session != ?"),
                   {from, id}, failure);
        // The deletes below remove every hand from `from` on, so any hand of another session in
        // that range, or a failed count, stops the drop.
        if (others.isNull() || others.toLongLong() != 0) {
            failure.reason = QStringLiteral("the hands to drop are not the last ones");
            failure.code = -1;
            return false;
        }
        const qint64 dropped =
            Single(db, QStringLiteral("SELECT count(*) FROM hand WHERE id >= ?"), {from}, failure)
                .toLongLong();
        // The player's starting hands among them leave the starting record.
        StartingCounts starting;
        QSqlQuery takeStarting(db);
        // The starting counts come from seat rows, so they must be read before those rows are
        // deleted.
        if (!CountStarting(db, QStringLiteral("h.id >= ?"), {from}, starting, failure))
            return false;
        if (!takeStarting.prepare(AddStartingSql())) return failure.Note(takeStarting.lastError());
        if (!AddStarting(takeStarting, starting, -1, failure)) return false;
        const QVariantList fromHand{from}, ofSession{id};
        // `kept` picks the hands the session keeps, bound as (session, from) in that order. The
        // review rows are deleted before the review sums are rebuilt from the rows that remain.
        // The actions and seats go before their hands. Starting rows brought to zero are removed,
        // and session_seat is rebuilt last from the hands that remain.
        const QString kept = QStringLiteral("h.session = ? AND h.id < ?");
        // The summaries of the session are worked out again from the hands it keeps.
        if (!RunOnce(db, QStringLiteral("DELETE FROM review_decision WHERE hand >= ?"), fromHand,
                     failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM review WHERE hand >= ?"), fromHand, failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM review_session WHERE session = ?"), ofSession,
                     failure) ||
            !RunOnce(db, AddReviewSumsSql(kept), {id, from}, failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM action WHERE hand >= ?"), fromHand, failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM seat WHERE hand >= ?"), fromHand, failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM hand WHERE id >= ?"), fromHand, failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM reset WHERE after_hand >= ?"), fromHand,
                     failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM starting WHERE hands <= 0"), {}, failure) ||
            !RunOnce(db, QStringLiteral("DELETE FROM session_seat WHERE session = ?"), ofSession,
                     failure) ||
            !RunOnce(db, AddSessionSeatSummariesSql(QStringLiteral("h.session = ?")), ofSession,
                     failure))
            return false;
        qWarning(
            "The hand history had %lld hands beyond hand %d of the session resumed; they "
            "were dropped",
            static_cast<long long>(dropped), lastHand);
    }
    // Setting ended to started closes the empty session with no duration.
    if (emptySession &&
        !RunOnce(db, QStringLiteral("UPDATE session SET ended = started WHERE id = ?"),
                 {*emptySession}, failure))
        return false;
    // This runs whether or not hands were dropped: the resumed session is reopened and its hand
    // count is taken again from the hand rows.
    return RunOnce(db,
                   QStringLiteral("UPDATE session SET ended = NULL, hands = (SELECT count(*) FROM "
                                  "hand WHERE session = ?) WHERE id = ?"),
                   {id, id}, failure);
}

}  // namespace zandrel
