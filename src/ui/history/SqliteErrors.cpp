/*
 * Maps Qt SQL errors to SQLite primary result codes, and from those to the troubles the store acts
 * on: locked, damaged or unavailable. The Run helpers prepare a statement, bind it and execute it,
 * writing any error into a Failure and returning false, so that callers can chain steps with ||.
 */
#include "ui/history/SqliteErrors.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zandrel {

namespace {
// The values of SQLite's primary result codes.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
}  // namespace

int SqliteCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The native code may be an extended one, and its low byte is the primary code; for example,
    // 267 & 0xff gives 11. Text that is not a number gives -1, which Classify treats as
    // unavailable.
    return ok ? (code & 0xff) : -1;
}

bool IsDamage(int code) {
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

QString Reason(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    // The driver's own message is preferred, with Qt's combined text as the fallback.
    return text.isEmpty() ? error.text().trimmed() : text;
}

Attempt Classify(int code, const QString& reason) {
    if (code == kSqliteBusy || code == kSqliteLocked) return {Trouble::Locked, reason};
    if (IsDamage(code)) return {Trouble::Damaged, reason};
    return {Trouble::Unavailable, reason};
}

Attempt Classify(const QSqlError& error) {
    return Classify(SqliteCode(error), Reason(error));
}

Attempt Exec(QSqlQuery& query, const QString& sql) {
    if (query.exec(sql)) return {};
    return Classify(query.lastError());
}

// It always returns false, so a caller can `return failure.Note(...)`. A later failure overwrites
// an earlier one.
bool Failure::Note(const QSqlError& error) {
    reason = Reason(error);
    code = SqliteCode(error);
    return false;
}

bool Run(QSqlQuery& query, Failure& failure) {
    if (query.exec()) return true;
    return failure.Note(query.lastError());
}

bool Run(QSqlQuery& query, const QString& sql, const QVariantList& values, Failure& failure) {
    if (!query.prepare(sql)) return failure.Note(query.lastError());
    // Values bind by position, in the order of the statement's placeholders.
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    return Run(query, failure);
}

bool RunOnce(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
             Failure& failure) {
    QSqlQuery query(db);
    return Run(query, sql, values, failure);
}

}  // namespace zandrel
