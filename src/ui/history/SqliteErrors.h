// What SQLite's errors mean for the hand history: a file held by another program, a damaged
// file, or one out of reach for any other reason; and statements run so that the failure of
// the last one is kept.
#pragma once

#include <QString>
#include <QVariantList>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace zandrel {

// What stopped an attempt to open the file or to take its tables.
enum class Trouble { None, Locked, Damaged, Newer, Unavailable };

struct Attempt {
    Trouble trouble = Trouble::None;
    QString reason;
};

// SQLite's primary result code of a failed statement, as the Qt driver passes it on (-1 when
// it passes none).
int SqliteCode(const QSqlError& error);

// True for the codes that say the file itself is damaged (SQLITE_CORRUPT, SQLITE_NOTADB).
bool IsDamage(int code);

// SQLite's own words for the error, else Qt's.
QString Reason(const QSqlError& error);

// Locked (SQLITE_BUSY, SQLITE_LOCKED), damaged, or out of reach.
Attempt Classify(int code, const QString& reason);
Attempt Classify(const QSqlError& error);

// Runs `sql` on `query`: an empty Attempt when it went through.
Attempt Exec(QSqlQuery& query, const QString& sql);

// The statement that failed last: why, and SQLite's code for it.
struct Failure {
    QString reason;
    int code = -1;

    void Clear() {
        reason.clear();
        code = -1;
    }
    // Notes `error`; false, for the caller to return.
    bool Note(const QSqlError& error);
    bool Damage() const { return IsDamage(code); }
    Attempt AsAttempt() const { return Classify(code, reason); }
};

// Runs the prepared `query`, noting in `failure` why it failed; true when it went through.
bool Run(QSqlQuery& query, Failure& failure);

// Prepares `sql`, binds `values` in order and runs it, noting why it failed.
bool Run(QSqlQuery& query, const QString& sql, const QVariantList& values, Failure& failure);

// Runs the statement `sql` once with `values`.
bool RunOnce(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
             Failure& failure);

}  // namespace zandrel
