#include "ui/history/HistoryFile.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <unistd.h>

#include <cerrno>

#include "ui/history/HistorySchema.h"

namespace zandrel {

namespace {

// Beyond this size the file is checked without the hands' own tables.
constexpr qint64 kFullCheckBytes = 16 * 1024 * 1024;

QAtomicInteger<quint64> connectionCount;

}  // namespace

Attempt HistoryFile::Open() {
    connection_ = QStringLiteral("zandrel-history-%1").arg(connectionCount.fetchAndAddRelaxed(1));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(path_);
    // A file held by another copy answers at once instead of after the driver's five seconds.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db_.open()) return Classify(db_.lastError());
    open_ = true;

    // Before the first read: the lock is then taken at once and held, and the write-ahead log
    // needs no shared memory file.
    QSqlQuery query(db_);
    if (Attempt a = Exec(query, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        a.trouble != Trouble::None)
        return a;
    if (Attempt a = Exec(query, QStringLiteral("PRAGMA user_version")); a.trouble != Trouble::None)
        return a;
    const int version = query.next() ? query.value(0).toInt() : 0;
    if (Attempt a = Exec(query, QStringLiteral("PRAGMA application_id"));
        a.trouble != Trouble::None)
        return a;
    const int applicationId = query.next() ? query.value(0).toInt() : 0;
    if (applicationId != 0 && applicationId != kHistoryApplicationId)
        return {Trouble::Damaged, QStringLiteral("it is not a Zandrel hand history")};
    if (version > kHistorySchemaVersion) return {Trouble::Newer, QString()};
    if (version < 0) return {Trouble::Damaged, QStringLiteral("unknown version %1").arg(version)};
    // SQLite's check reads the whole file, some 10 ms a megabyte. A larger history (more than
    // some 30,000 hands) is checked here without the hands' own tables, so that the start stays
    // short; the store checks the whole of it in the background.
    QStringList checks{QStringLiteral("PRAGMA quick_check")};
    checkedWhole_ = true;
    if (QFileInfo(path_).size() + QFileInfo(path_ + QStringLiteral("-wal")).size() >
        kFullCheckBytes) {
        if (Attempt a = Exec(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                   "'table' AND name NOT IN ('hand', 'seat', "
                                                   "'action')"));
            a.trouble != Trouble::None)
            return a;
        checks.clear();
        checkedWhole_ = false;
        while (query.next())
            checks << QStringLiteral("PRAGMA quick_check(\"%1\")")
                          .arg(query.value(0).toString().replace('"', QStringLiteral("\"\"")));
    }
    for (const QString& sql : checks) {
        if (Attempt a = Exec(query, sql); a.trouble != Trouble::None) return a;
        const QString check = query.next() ? query.value(0).toString() : QString();
        if (check != QLatin1String("ok"))
            return {Trouble::Damaged, QStringLiteral("SQLite's check found: %1").arg(check)};
    }
    if (version == 0) {
        // A new file is empty; one with tables but no version is somebody else's.
        if (Attempt a = Exec(query, QStringLiteral("SELECT count(*) FROM sqlite_master"));
            a.trouble != Trouble::None)
            return a;
        if (query.next() && query.value(0).toInt() > 0)
            return {Trouble::Damaged, QStringLiteral("it is not a Zandrel hand history")};
    }

    if (Attempt a = Exec(query, QStringLiteral("PRAGMA journal_mode=WAL"));
        a.trouble != Trouble::None)
        return a;
    const QString mode = query.next() ? query.value(0).toString() : QString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return {
            Trouble::Unavailable,
            QStringLiteral("the write-ahead log cannot be used there (journal mode %1)").arg(mode)};
    query.finish();
    // In WAL mode NORMAL syncs at every checkpoint, not at every commit: a killed process loses
    // nothing committed, a power cut at most the last hands, never the file's consistency.
    if (Attempt a = Exec(query, QStringLiteral("PRAGMA synchronous=NORMAL"));
        a.trouble != Trouble::None)
        return a;
    if (Attempt a = Exec(query, QStringLiteral("BEGIN IMMEDIATE")); a.trouble != Trouble::None)
        return a;
    Attempt migrated = MigrateSchema(db_, version);
    if (migrated.trouble == Trouble::None)
        migrated = Exec(query, QStringLiteral("PRAGMA user_version=%1").arg(kHistorySchemaVersion));
    if (migrated.trouble == Trouble::None)
        migrated =
            Exec(query, QStringLiteral("PRAGMA application_id=%1").arg(kHistoryApplicationId));
    if (migrated.trouble == Trouble::None) migrated = Exec(query, QStringLiteral("COMMIT"));
    if (migrated.trouble != Trouble::None) {
        Exec(query, QStringLiteral("ROLLBACK"));
        // A file that passed the check but cannot take its tables is not damaged, only out of
        // reach (read-only, full disk): it stays where it is.
        if (migrated.trouble == Trouble::Damaged) return migrated;
        return {migrated.trouble == Trouble::Locked ? Trouble::Locked : Trouble::Unavailable,
                migrated.reason};
    }
    return {};
}

void HistoryFile::Close() {
    if (!connection_.isEmpty()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        connection_.clear();
    }
    open_ = false;
    checkedWhole_ = false;
}

// A log left beside a new file would be played into it, so it goes with the file.
QString HistoryFile::SetAside() const {
    const QString stem = path_ + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 1000; ++n) {
        const QString target = n == 0 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        if (!QDir().rename(path_, target)) {
            if (QFileInfo::exists(target)) continue;
            return {};
        }
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const QString companion = path_ + QLatin1String(suffix);
            if (QFileInfo::exists(companion) &&
                !QDir().rename(companion, target + QLatin1String(suffix)))
                QFile::remove(companion);  // only when it cannot be kept beside the old file
        }
        return target;
    }
    return {};
}

QString HistoryFile::UnwritableReason() const {
    const auto denied = [](const QString& file) {
        if (::access(QFile::encodeName(file).constData(), W_OK) == 0) return false;
        return errno == EACCES || errno == EPERM || errno == EROFS;
    };
    const QFileInfo info(path_);
    if (info.exists() && denied(path_)) return QStringLiteral("the file is read-only");
    if (denied(info.absolutePath())) return QStringLiteral("its folder is read-only");
    return {};
}

}  // namespace zandrel
