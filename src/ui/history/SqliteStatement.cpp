/*
 * Runs statements straight on the SQLite connection that Qt's QSQLITE driver holds. SqliteHandle
 * gets that connection out of a QSqlDatabase, and Prepare compiles a statement on it. The Bind
 * calls fill the placeholders, and Run steps the statement to its end, then resets it and clears
 * its values so it can be bound and run again. Each failure is written into a Failure as SQLite's
 * message and primary result code.
 */
#include "ui/history/SqliteStatement.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace zandrel {

sqlite3* SqliteHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver's handle is a QVariant that holds a sqlite3*; checking the type name keeps
    // another driver's handle from being read as one.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    // constData points at the stored pointer, hence the cast to a pointer to a pointer.
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

bool SqliteStatement::Prepare(sqlite3* db, const QString& sql, Failure& failure) {
    // Preparing again first finalizes the earlier statement; sqlite3_finalize accepts null, so a
    // new object can take this path too.
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    db_ = db;
    if (!db) {
        failure.reason = QStringLiteral("the hand history's connection is not SQLite's");
        failure.code = -1;
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (code == SQLITE_OK) return true;
    failure.reason = QString::fromUtf8(sqlite3_errmsg(db));
    // Masking with 0xff turns an extended result code into its primary code, the form that
    // IsDamage and Classify compare against.
    failure.code = code & 0xff;
    return false;
}

void SqliteStatement::Bind(int index, qint64 value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindText(int index, const QByteArray& utf8) {
    sqlite3_bind_text(statement_, index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

void SqliteStatement::BindBlob(int index, const char* data, int size) {
    sqlite3_bind_blob(statement_, index, data, size, SQLITE_TRANSIENT);
}

void SqliteStatement::BindNull(int index) {
    sqlite3_bind_null(statement_, index);
}

bool SqliteStatement::Run(Failure& failure) {
    int code = SQLITE_MISUSE;
    if (statement_) {
        // Any rows returned are stepped past and dropped; only reaching SQLITE_DONE counts as
        // success.
        do {
            code = sqlite3_step(statement_);
        } while (code == SQLITE_ROW);
    }
    bool done = code == SQLITE_DONE;
    if (!done) {
        // sqlite3_reset gives the error of the step again, with its message set.
        const int reset = statement_ ? sqlite3_reset(statement_) : code;
        failure.code = (reset != SQLITE_OK ? reset : code) & 0xff;
        failure.reason = db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                             : QStringLiteral("the statement was not prepared");
    } else {
        sqlite3_reset(statement_);
    }
    // The values are cleared on both paths, so a placeholder left unbound on the next run is NULL
    // rather than this run's value.
    if (statement_) sqlite3_clear_bindings(statement_);
    return done;
}

qint64 SqliteStatement::LastInsertId() const {
    // The rowid belongs to the connection, so it can come from another statement's insert on the
    // same connection.
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

}  // namespace zandrel
