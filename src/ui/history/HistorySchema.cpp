#include "ui/history/HistorySchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "ui/history/HistorySummaries.h"
#include "ui/history/StoredValues.h"

namespace zandrel {

namespace {

// The schema, step by step: each step takes a file of version n to version n + 1.
//  1: the sessions, hands, seats, actions and the statistics' resets.
//  2: the summaries kept with each hand (per session and seat, the player's starting hands),
//     filled from the hands already there.
//  3: each action's time (left NULL in the hands already there).
//  4: the reviews of the player's decisions (none for the hands already there).
//  5: the table each session was played at (the sessions already there were all played at the
//     house's table).
const char* const kVersion1[] = {
    "CREATE TABLE session (id INTEGER PRIMARY KEY, player TEXT NOT NULL, "
    "started INTEGER NOT NULL, ended INTEGER, hands INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE hand (id INTEGER PRIMARY KEY, session INTEGER NOT NULL REFERENCES session, "
    "number INTEGER NOT NULL, ended INTEGER NOT NULL, dealer INTEGER NOT NULL, "
    "outcome INTEGER NOT NULL, pot INTEGER NOT NULL, player TEXT NOT NULL, "
    "actions INTEGER NOT NULL, cash0 INTEGER NOT NULL, cash1 INTEGER NOT NULL, "
    "cash2 INTEGER NOT NULL, cash3 INTEGER NOT NULL, total0 INTEGER NOT NULL, "
    "total1 INTEGER NOT NULL, total2 INTEGER NOT NULL, total3 INTEGER NOT NULL)",
    "CREATE INDEX hand_by_session ON hand (session, id)",
    "CREATE TABLE seat (hand INTEGER NOT NULL, seat INTEGER NOT NULL, dealt BLOB NOT NULL, "
    "held BLOB NOT NULL, exchanged INTEGER NOT NULL, folded INTEGER NOT NULL, "
    "rank INTEGER NOT NULL, description TEXT NOT NULL, stake INTEGER NOT NULL, "
    "payout INTEGER NOT NULL, PRIMARY KEY (hand, seat)) WITHOUT ROWID",
    "CREATE TABLE action (hand INTEGER NOT NULL, seq INTEGER NOT NULL, seat INTEGER NOT NULL, "
    "kind INTEGER NOT NULL, amount INTEGER NOT NULL, round INTEGER NOT NULL, "
    "PRIMARY KEY (hand, seq)) WITHOUT ROWID",
    "CREATE TABLE reset (id INTEGER PRIMARY KEY, at INTEGER NOT NULL, "
    "after_hand INTEGER NOT NULL)",
};

const char* const kVersion2[] = {
    "CREATE TABLE session_seat (session INTEGER NOT NULL, seat INTEGER NOT NULL, "
    "hands_played INTEGER NOT NULL, won_showdown INTEGER NOT NULL, "
    "won_default INTEGER NOT NULL, folded INTEGER NOT NULL, money_won INTEGER NOT NULL, "
    "money_lost INTEGER NOT NULL, biggest_pot INTEGER NOT NULL, "
    "PRIMARY KEY (session, seat)) WITHOUT ROWID",
    "CREATE TABLE starting (category INTEGER PRIMARY KEY, hands INTEGER NOT NULL, "
    "won INTEGER NOT NULL)",
};

// Only where missing: a file can come to an earlier version with later tables in it (a copy
// the user stepped back by hand, the tests of the older steps).
const char* const kVersion4[] = {
    "CREATE TABLE IF NOT EXISTS review (hand INTEGER PRIMARY KEY, seed INTEGER NOT NULL, "
    "decisions INTEGER NOT NULL, given_up REAL NOT NULL, variance REAL NOT NULL)",
    "CREATE TABLE IF NOT EXISTS review_decision (hand INTEGER NOT NULL, seq INTEGER NOT NULL, "
    "round INTEGER NOT NULL, chosen_kind INTEGER NOT NULL, chosen_replace INTEGER NOT NULL, "
    "chosen_money REAL NOT NULL, chosen_error REAL NOT NULL, chosen_better REAL NOT NULL, "
    "best_kind INTEGER NOT NULL, best_replace INTEGER NOT NULL, best_money REAL NOT NULL, "
    "best_error REAL NOT NULL, best_better REAL NOT NULL, given_up REAL NOT NULL, "
    "given_up_error REAL NOT NULL, deals INTEGER NOT NULL, PRIMARY KEY (hand, seq)) "
    "WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS review_session (session INTEGER PRIMARY KEY, hands INTEGER NOT "
    "NULL, "
    "decisions INTEGER NOT NULL, given_up REAL NOT NULL, variance REAL NOT NULL)",
};

template <std::size_t N>
Attempt ExecAll(const QSqlDatabase& db, const char* const (&statements)[N]) {
    QSqlQuery query(db);
    for (const char* sql : statements)
        if (Attempt a = Exec(query, QString::fromLatin1(sql)); a.trouble != Trouble::None) return a;
    return {};
}

// The summaries of the hands already there, as each hand's transaction keeps them.
Attempt FillSummaries(const QSqlDatabase& db) {
    const QString all = QStringLiteral("1");
    Failure failure;
    StartingCounts starting;
    if (!RunOnce(db, AddSessionSeatSummariesSql(all), {}, failure) ||
        !CountStarting(db, all, {}, starting, failure))
        return failure.AsAttempt();
    QSqlQuery addStarting(db);
    if (!addStarting.prepare(AddStartingSql())) return Classify(addStarting.lastError());
    if (!AddStarting(addStarting, starting, 1, failure)) return failure.AsAttempt();
    return {};
}

// Adds `column` (its definition) to `table` where it is missing.
Attempt AddColumn(const QSqlDatabase& db, const QString& table, const QString& column,
                  const QString& definition) {
    QSqlQuery query(db);
    if (Attempt a = Exec(query, QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') "
                                               "WHERE name = '%2'")
                                    .arg(table, column));
        a.trouble != Trouble::None)
        return a;
    const bool there = query.next() && query.value(0).toInt() > 0;
    query.finish();
    if (there) return {};
    return Exec(query,
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, definition));
}

}  // namespace

Attempt MigrateSchema(const QSqlDatabase& db, int from) {
    for (int version = from; version < kHistorySchemaVersion; ++version) {
        Attempt step;
        if (version == 0) {
            step = ExecAll(db, kVersion1);
        } else if (version == 1) {
            step = ExecAll(db, kVersion2);
            if (step.trouble == Trouble::None) step = FillSummaries(db);
        } else if (version == 2) {
            step = AddColumn(db, QStringLiteral("action"), QStringLiteral("at"),
                             QStringLiteral("INTEGER"));
        } else if (version == 3) {
            step = ExecAll(db, kVersion4);
        } else if (version == 4) {
            step = AddColumn(db, QStringLiteral("session"), QStringLiteral("opponents"),
                             QStringLiteral("TEXT NOT NULL DEFAULT '%1'")
                                 .arg(OpponentsText(Opponents::AsWritten)));
        }
        if (step.trouble != Trouble::None) return step;
    }
    return {};
}

}  // namespace zandrel
