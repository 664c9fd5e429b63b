// A statement prepared once on the history's connection and run many times, through SQLite
// itself rather than Qt SQL: the hand writes run a dozen statements per hand, and Qt's binding
// (a placeholder name made and looked up for every value, every value kept as a QVariant) cost
// more than SQLite's work on them.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include "ui/history/SqliteErrors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zandrel {

// The SQLite connection under a Qt SQL one of the QSQLITE driver; null for any other.
sqlite3* SqliteHandle(const QSqlDatabase& db);

class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepares `sql` for the connection `db`, noting why it failed.
    bool Prepare(sqlite3* db, const QString& sql, Failure& failure);

    // Values for the placeholders, from 1 as SQLite counts them; kept until the next run.
    void Bind(int index, qint64 value);
    void BindText(int index, const QByteArray& utf8);      // copied
    void BindBlob(int index, const char* data, int size);  // copied
    void BindNull(int index);

    // Runs the statement to its end with the values bound, noting why it failed; the values
    // are then cleared.
    bool Run(Failure& failure);
    // The rowid of the row the connection inserted last.
    qint64 LastInsertId() const;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace zandrel
