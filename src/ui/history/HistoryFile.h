// The history file on disk: opening it (SQLite's exclusive lock, the checks that tell a damaged
// file or another program's, the write-ahead log, the schema brought up to date), closing it,
// and setting a damaged file aside.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "ui/history/SqliteErrors.h"

namespace zandrel {

class HistoryFile {
  public:
    explicit HistoryFile(QString path) : path_(std::move(path)) {}
    ~HistoryFile() { Close(); }
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    const QString& path() const { return path_; }
    // The connection; valid while open.
    const QSqlDatabase& db() const { return db_; }
    bool open() const { return open_; }
    // True when the opening checked the whole file; a large one is checked there without the
    // hands' own tables (see WholeFileCheck for the rest).
    bool checkedWhole() const { return checkedWhole_; }

    // Opens the file (made when missing) on a new connection, checks it and brings its tables
    // up to date. After a failure the connection may still be there: Close it.
    Attempt Open();
    void Close();
    // Renames the file, with its log beside it, to "History.db.damaged-YYYYMMDD-HHMMSS" (with
    // "-1", "-2"... when taken); the new name, or empty when it could not be renamed. Closed
    // first by the caller.
    QString SetAside() const;
    // Why the file cannot be written, when that is so: it is read-only, or it is missing (or
    // needs its log beside it) in a folder that is read-only; else empty.
    QString UnwritableReason() const;

  private:
    QString path_;
    QString connection_;
    QSqlDatabase db_;
    bool open_ = false;
    bool checkedWhole_ = false;
};

}  // namespace zandrel
