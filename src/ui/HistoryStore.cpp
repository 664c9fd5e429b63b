#include "ui/HistoryStore.h"

#include <QAtomicInteger>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>

#include "evaluation/Evaluation.h"

namespace zandrel {

namespace {

constexpr int kApplicationId = 0x5A4E444C;  // "ZNDL"
constexpr qint64 kFullCheckBytes = 16 * 1024 * 1024;
constexpr int kOutcomeAbandoned = static_cast<int>(HandOutcome::Abandoned);
const char* const kSeatNames[4] = {nullptr, "Hector", "Nils", "Kurt"};

QAtomicInteger<quint64> connectionCount;

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// What stopped an attempt to open the file.
enum class Trouble { None, Locked, Damaged, Newer, Unavailable };

struct Attempt {
    Trouble trouble = Trouble::None;
    QString reason;
};

// SQLite's primary result code of a failed statement, as the Qt driver passes it on.
int SqliteCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

QString Reason(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

Attempt Classify(const QSqlError& error) {
    switch (SqliteCode(error)) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return {Trouble::Locked, Reason(error)};
        case kSqliteCorrupt:
        case kSqliteNotADatabase:
            return {Trouble::Damaged, Reason(error)};
        default:
            return {Trouble::Unavailable, Reason(error)};
    }
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QByteArray CardBytes(const std::array<int, 5>& cards) {
    QByteArray bytes(5, '\0');
    for (int i = 0; i < 5; ++i) bytes[i] = static_cast<char>(static_cast<signed char>(cards[i]));
    return bytes;
}

std::array<int, 5> CardsFrom(const QByteArray& bytes) {
    std::array<int, 5> cards{};
    for (int i = 0; i < 5 && i < bytes.size(); ++i) cards[i] = static_cast<signed char>(bytes[i]);
    return cards;
}

// The category of five dealt cards, or nothing when they are not five cards of one pack.
std::optional<int> StartingCategory(const std::array<int, 5>& dealt) {
    for (int i = 0; i < 5; ++i) {
        if (dealt[i] < 0 || dealt[i] > 51) return std::nullopt;
        for (int j = 0; j < i; ++j)
            if (dealt[j] == dealt[i]) return std::nullopt;
    }
    return static_cast<int>(CategoryOf(EvaluateCards(dealt)));
}

QDateTime FromMs(const QVariant& value) {
    if (value.isNull()) return {};
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

const char* ActionName(int kind) {
    static const char* const names[] = {"Ante",  "Open", "Check",   "Call",
                                        "Raise", "Fold", "Exchange"};
    return kind >= 0 && kind < 7 ? names[kind] : "?";
}

// The round of an action as the export names it: the antes and the exchange have their own.
const char* RoundName(int kind, int round) {
    if (kind == static_cast<int>(HandActionKind::Ante)) return "ante";
    if (kind == static_cast<int>(HandActionKind::Exchange)) return "draw";
    return round == 2 ? "second" : "first";
}

const char* OutcomeName(int outcome) {
    static const char* const names[] = {"showdown", "by default", "abandoned"};
    return outcome >= 0 && outcome < 3 ? names[outcome] : "?";
}

// One field of a CSV line by RFC 4180: quoted when it holds a comma, a quote or a line break,
// its quotes doubled.
void AppendCsvField(QByteArray& line, const QByteArray& field) {
    if (field.contains(',') || field.contains('"') || field.contains('\n') ||
        field.contains('\r')) {
        line += '"';
        for (const char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    } else {
        line += field;
    }
}

// A text field, made harmless first: a spreadsheet takes a cell that starts with =, +, -, @, a
// tab or a carriage return for a formula, so such a text is led by an apostrophe, which the
// spreadsheet shows as text. The numbers the export writes are not text and stay as they are.
void AppendCsvText(QByteArray& line, QByteArray field) {
    if (!field.isEmpty() && field.front() != '\0' &&
        std::strchr("=+-@\t\r", field.front()) != nullptr)
        field.prepend('\'');
    AppendCsvField(line, field);
}

// The schema, step by step: each step takes a file of version n to version n + 1.
//  1: the sessions, hands, seats, actions and the statistics' resets.
//  2: the summaries kept with each hand (per session and seat, the player's starting hands),
//     filled from the hands already there.
//  3: each action's time (left NULL in the hands already there).
//  4: the reviews of the player's decisions (none for the hands already there).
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

// Each seat's summary of its sessions, worked out from their hands by the same rules as
// HistoryStore::Impl::WriteHand applies hand by hand (the version 2 step adds the summaries of
// every session; resuming works out a session's again). `sessions` narrows the hands further:
// an SQL condition on the hand `h`, its values bound by the caller.
QString SessionSeatSummaries(const char* sessions = "") {
    return QStringLiteral(
               "INSERT INTO session_seat SELECT h.session, s.seat, count(*), "
               "sum(s.payout > 0 AND h.outcome = 0), sum(s.payout > 0 AND h.outcome = 1), "
               "sum(s.folded), sum(CASE WHEN s.payout > 0 THEN s.payout - s.stake ELSE 0 END), "
               "sum(CASE WHEN s.payout > 0 THEN 0 ELSE s.stake END), "
               "max(CASE WHEN s.payout > 0 THEN h.pot ELSE 0 END) "
               "FROM hand h JOIN seat s ON s.hand = h.id WHERE h.outcome != 2%1 "
               "GROUP BY h.session, s.seat")
        .arg(QLatin1String(sessions));
}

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

}  // namespace

struct HistoryStore::Impl {
    QString path;
    QString connection;
    QString notice;
    bool noticePending = false;
    QString setAside;
    Status status = Status::Unavailable;
    bool recording = false;
    bool open = false;
    std::optional<qint64> session;   // the session the next hands belong to
    std::optional<qint64> lastHand;  // the last hand written to the file open now
    qint64 writtenHand = 0;          // the hand the last WriteHand inserted
    int handsPerTransaction = 1;
    int handsInTransaction = 0;
    bool inTransaction = false;

    QSqlDatabase db;
    std::unique_ptr<QSqlQuery> insertSession, insertHand, insertSeat, insertAction, countHand,
        upsertSessionSeat, upsertStarting;

    void Tell(const QString& text) {
        notice = text;
        noticePending = true;
    }

    // ---- opening
    void Open();
    Attempt TryOpen();
    Attempt Exec(QSqlQuery& query, const QString& sql);
    Attempt Exec(const QString& sql) {
        QSqlQuery query(db);
        return Exec(query, sql);
    }
    Attempt Migrate(int from);
    Attempt FillStartingRecord();
    Attempt AddActionTimes();
    QString UnwritableReason() const;
    bool Prepare();
    void Close();
    QString SetAsideFiles();

    // ---- writing
    bool Write(const std::function<bool()>& work, int hands);
    bool TryWrite(const std::function<bool()>& work, int hands);
    bool StartAfresh(const QString& damage);
    bool Commit();
    void Flush();
    bool WriteHand(const HandRecord& hand);
    bool WriteReview(qint64 handId, const HandRecord& hand, const HandReview& review, bool& kept);
    bool StartSession(const QString& player, qint64 at);
    std::optional<qint64> SessionToResume(int lastHand);
    bool DropHandsAfter(qint64 id, int lastHand, std::optional<qint64> emptySession);
    void Stop(const QString& reason);
    QString lastError;
    int lastCode = -1;  // SQLite's primary result code of the statement that failed
    bool Run(QSqlQuery& query) {
        if (query.exec()) return true;
        lastError = Reason(query.lastError());
        lastCode = SqliteCode(query.lastError());
        return false;
    }
    bool Run(const QString& sql) {
        QSqlQuery query(db);
        if (query.exec(sql)) return true;
        lastError = Reason(query.lastError());
        lastCode = SqliteCode(query.lastError());
        return false;
    }

    // ---- reading
    QSqlQuery Select(const QString& sql, const QVariantList& values = {}) const {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) return query;
        for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
        query.exec();
        return query;
    }
    QList<std::array<int, 4>> Series(const QString& columns, qint64 first, qint64 last,
                                     std::optional<qint64> session, int maxPoints) const;
};

// ------------------------------------------------------------------------------------ opening

Attempt HistoryStore::Impl::Exec(QSqlQuery& query, const QString& sql) {
    if (query.exec(sql)) return {};
    return Classify(query.lastError());
}

void HistoryStore::Impl::Open() {
    if (path.isEmpty()) return;  // nowhere to keep it: the session file's notice says so
    const QString where = Native(path);
    const QFileInfo info(path);
    Attempt attempt;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        attempt = {Trouble::Unavailable, QStringLiteral("Qt's SQLite driver is not installed")};
    } else if (info.exists() && !info.isFile()) {
        attempt = {Trouble::Unavailable, QStringLiteral("it is not a regular file")};
    } else {
        attempt = TryOpen();
    }
    if (attempt.trouble == Trouble::Damaged || attempt.trouble == Trouble::Newer) {
        Close();
        const QString aside = SetAsideFiles();
        if (aside.isEmpty()) {
            attempt = {Trouble::Unavailable,
                       attempt.reason + QStringLiteral(", and it could not be set aside")};
        } else {
            const Attempt fresh = TryOpen();
            if (fresh.trouble == Trouble::None) {
                setAside = aside;
                status = Status::SetAside;
                recording = true;
                Tell(QStringLiteral("The hand history in %1 %2, so it was kept as %3 and a new "
                                    "one was started.")
                         .arg(where,
                              attempt.trouble == Trouble::Newer
                                  ? QStringLiteral("was written by a newer Zandrel")
                                  : QStringLiteral("was damaged (%1)").arg(attempt.reason),
                              Native(aside)));
                return;
            }
            attempt = fresh;
        }
    }
    switch (attempt.trouble) {
        case Trouble::None:
            status = Status::Open;
            recording = true;
            return;
        case Trouble::Locked:
            Close();
            status = Status::Locked;
            Tell(QStringLiteral("The hand history in %1 is in use by another copy of Zandrel, so "
                                "this game is played without it.")
                     .arg(where));
            return;
        default: {
            Close();
            status = Status::Unavailable;
            // SQLite says "disk I/O error" or "attempt to write a readonly database" of a file
            // it may read but not write; the player is told what is in the way.
            const QString unwritable = UnwritableReason();
            if (!unwritable.isEmpty()) {
                Tell(QStringLiteral("The hand history in %1 cannot be written (%2), so this game "
                                    "is played without it.")
                         .arg(where, unwritable));
                return;
            }
            Tell(QStringLiteral("The hand history in %1 could not be opened (%2), so this game is "
                                "played without it.")
                     .arg(where, attempt.reason));
            return;
        }
    }
}

// Why the file cannot be written, when that is so: it is read-only, or it is missing (or needs
// its log beside it) in a folder that is read-only; else empty.
QString HistoryStore::Impl::UnwritableReason() const {
    const auto denied = [](const QString& file) {
        if (::access(QFile::encodeName(file).constData(), W_OK) == 0) return false;
        return errno == EACCES || errno == EPERM || errno == EROFS;
    };
    const QFileInfo info(path);
    if (info.exists() && denied(path)) return QStringLiteral("the file is read-only");
    if (denied(info.absolutePath())) return QStringLiteral("its folder is read-only");
    return {};
}

Attempt HistoryStore::Impl::TryOpen() {
    connection = QStringLiteral("zandrel-history-%1").arg(connectionCount.fetchAndAddRelaxed(1));
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // A file held by another copy answers at once instead of after the driver's five seconds.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db.open()) return Classify(db.lastError());
    open = true;

    // Before the first read: the lock is then taken at once and held, and the write-ahead log
    // needs no shared memory file.
    if (Attempt a = Exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        a.trouble != Trouble::None)
        return a;
    QSqlQuery query(db);
    if (Attempt a = Exec(query, QStringLiteral("PRAGMA user_version")); a.trouble != Trouble::None)
        return a;
    const int version = query.next() ? query.value(0).toInt() : 0;
    if (Attempt a = Exec(query, QStringLiteral("PRAGMA application_id"));
        a.trouble != Trouble::None)
        return a;
    const int applicationId = query.next() ? query.value(0).toInt() : 0;
    if (applicationId != 0 && applicationId != kApplicationId)
        return {Trouble::Damaged, QStringLiteral("it is not a Zandrel hand history")};
    if (version > kSchemaVersion) return {Trouble::Newer, QString()};
    if (version < 0) return {Trouble::Damaged, QStringLiteral("unknown version %1").arg(version)};
    // SQLite's check reads the whole file, some 10 ms a megabyte. A larger history (more than
    // some 30,000 hands) is checked without the hands' own tables, so that the start stays
    // short; damage there shows later as a hand that cannot be read, or as a failed write, which
    // ends the recording with a notice.
    QStringList checks{QStringLiteral("PRAGMA quick_check")};
    if (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() >
        kFullCheckBytes) {
        if (Attempt a = Exec(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                   "'table' AND name NOT IN ('hand', 'seat', "
                                                   "'action')"));
            a.trouble != Trouble::None)
            return a;
        checks.clear();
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
    if (Attempt a = Exec(QStringLiteral("PRAGMA synchronous=NORMAL")); a.trouble != Trouble::None)
        return a;
    if (Attempt a = Exec(QStringLiteral("BEGIN IMMEDIATE")); a.trouble != Trouble::None) return a;
    Attempt migrated = Migrate(version);
    if (migrated.trouble == Trouble::None)
        migrated = Exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
    if (migrated.trouble == Trouble::None)
        migrated = Exec(QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId));
    if (migrated.trouble == Trouble::None) migrated = Exec(QStringLiteral("COMMIT"));
    if (migrated.trouble != Trouble::None) {
        Exec(QStringLiteral("ROLLBACK"));
        // A file that passed the check but cannot take its tables is not damaged, only out of
        // reach (read-only, full disk): it stays where it is.
        if (migrated.trouble == Trouble::Damaged) return migrated;
        return {migrated.trouble == Trouble::Locked ? Trouble::Locked : Trouble::Unavailable,
                migrated.reason};
    }
    if (!Prepare()) return {Trouble::Unavailable, lastError};
    return {};
}

Attempt HistoryStore::Impl::Migrate(int from) {
    for (int version = from; version < kSchemaVersion; ++version) {
        if (version == 0) {
            for (const char* sql : kVersion1)
                if (Attempt a = Exec(QString::fromLatin1(sql)); a.trouble != Trouble::None)
                    return a;
        } else if (version == 1) {
            for (const char* sql : kVersion2)
                if (Attempt a = Exec(QString::fromLatin1(sql)); a.trouble != Trouble::None)
                    return a;
            if (Attempt a = Exec(SessionSeatSummaries()); a.trouble != Trouble::None) return a;
            if (Attempt a = FillStartingRecord(); a.trouble != Trouble::None) return a;
        } else if (version == 2) {
            if (Attempt a = AddActionTimes(); a.trouble != Trouble::None) return a;
        } else if (version == 3) {
            for (const char* sql : kVersion4)
                if (Attempt a = Exec(QString::fromLatin1(sql)); a.trouble != Trouble::None)
                    return a;
        }
    }
    return {};
}

Attempt HistoryStore::Impl::AddActionTimes() {
    QSqlQuery query(db);
    if (Attempt a = Exec(query, QStringLiteral("SELECT count(*) FROM pragma_table_info('action') "
                                               "WHERE name = 'at'"));
        a.trouble != Trouble::None)
        return a;
    const bool there = query.next() && query.value(0).toInt() > 0;
    query.finish();
    if (there) return {};
    return Exec(QStringLiteral("ALTER TABLE action ADD COLUMN at INTEGER"));
}

// The player's starting categories need the evaluation, so they are counted here rather than
// in SQL.
Attempt HistoryStore::Impl::FillStartingRecord() {
    std::array<std::pair<qint64, qint64>, 10> counts{};
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (Attempt a = Exec(query, QStringLiteral("SELECT s.dealt, s.payout FROM seat s JOIN hand h "
                                               "ON h.id = s.hand WHERE s.seat = 0 AND "
                                               "h.outcome != 2"));
        a.trouble != Trouble::None)
        return a;
    while (query.next()) {
        const auto category = StartingCategory(CardsFrom(query.value(0).toByteArray()));
        if (!category) continue;
        ++counts[*category].first;
        if (query.value(1).toInt() > 0) ++counts[*category].second;
    }
    query.finish();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO starting (category, hands, won) VALUES (?, ?, ?)"));
    for (int category = 0; category < 10; ++category) {
        if (counts[category].first == 0) continue;
        insert.bindValue(0, category);
        insert.bindValue(1, counts[category].first);
        insert.bindValue(2, counts[category].second);
        if (!insert.exec()) return Classify(insert.lastError());
    }
    return {};
}

bool HistoryStore::Impl::Prepare() {
    const auto make = [this](std::unique_ptr<QSqlQuery>& query, const char* sql) {
        query = std::make_unique<QSqlQuery>(db);
        if (query->prepare(QString::fromLatin1(sql))) return true;
        lastError = Reason(query->lastError());
        return false;
    };
    return make(insertSession,
                "INSERT INTO session (player, started, ended, hands) VALUES (?, ?, NULL, 0)") &&
           make(insertHand,
                "INSERT INTO hand (session, number, ended, dealer, outcome, pot, player, actions, "
                "cash0, cash1, cash2, cash3, total0, total1, total2, total3) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") &&
           make(insertSeat, "INSERT INTO seat VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") &&
           make(insertAction,
                "INSERT INTO action (hand, seq, seat, kind, amount, round, at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)") &&
           make(countHand, "UPDATE session SET hands = hands + 1 WHERE id = ?") &&
           make(upsertSessionSeat,
                "INSERT INTO session_seat VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (session, seat) DO UPDATE SET hands_played = hands_played + 1, "
                "won_showdown = won_showdown + excluded.won_showdown, "
                "won_default = won_default + excluded.won_default, "
                "folded = folded + excluded.folded, "
                "money_won = money_won + excluded.money_won, "
                "money_lost = money_lost + excluded.money_lost, "
                "biggest_pot = max(biggest_pot, excluded.biggest_pot)") &&
           make(upsertStarting,
                "INSERT INTO starting VALUES (?, 1, ?) ON CONFLICT (category) DO UPDATE SET "
                "hands = hands + 1, won = won + excluded.won");
}

void HistoryStore::Impl::Close() {
    insertSession.reset();
    insertHand.reset();
    insertSeat.reset();
    insertAction.reset();
    countHand.reset();
    upsertSessionSeat.reset();
    upsertStarting.reset();
    lastHand.reset();
    if (!connection.isEmpty()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        connection.clear();
    }
    open = false;
}

// Renames the file, with its log beside it, to "History.db.damaged-YYYYMMDD-HHMMSS" (with
// "-1", "-2"... when taken). A log left beside a new file would be played into it.
QString HistoryStore::Impl::SetAsideFiles() {
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 1000; ++n) {
        const QString target = n == 0 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        if (!QDir().rename(path, target)) {
            if (QFileInfo::exists(target)) continue;
            return {};
        }
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const QString companion = path + QLatin1String(suffix);
            if (QFileInfo::exists(companion) &&
                !QDir().rename(companion, target + QLatin1String(suffix)))
                QFile::remove(companion);  // only when it cannot be kept beside the old file
        }
        return target;
    }
    return {};
}

// ------------------------------------------------------------------------------------ writing

void HistoryStore::Impl::Stop(const QString& reason) {
    recording = false;
    status = Status::Unavailable;
    session.reset();
    Tell(QStringLiteral("The hand history in %1 could not be written (%2), so the hands from now "
                        "on are not recorded.")
             .arg(Native(path), reason));
}

// Runs `work` in the transaction (one per hand as a rule; see SetHandsPerTransaction);
// anything that fails rolls the transaction back and ends the recording. A file found damaged
// on the way is set aside and the work done again in a fresh one.
bool HistoryStore::Impl::Write(const std::function<bool()>& work, int hands) {
    if (!recording) return false;
    if (TryWrite(work, hands)) return true;
    if ((lastCode == kSqliteCorrupt || lastCode == kSqliteNotADatabase) && StartAfresh(lastError) &&
        TryWrite(work, hands))
        return true;
    Stop(lastError.isEmpty() ? QStringLiteral("unknown error") : lastError);
    return false;
}

// Sets the damaged file aside and opens a fresh one in its place, as the opening does; the
// session under way goes on in the fresh file as a new one. False (lastError says why) when
// the file cannot be set aside or the fresh one opened.
bool HistoryStore::Impl::StartAfresh(const QString& damage) {
    Close();
    session.reset();
    const QString aside = SetAsideFiles();
    if (aside.isEmpty()) {
        lastError = damage + QStringLiteral(", and it could not be set aside");
        return false;
    }
    const Attempt fresh = TryOpen();
    if (fresh.trouble != Trouble::None) {
        Close();
        lastError = fresh.reason;
        return false;
    }
    setAside = aside;
    status = Status::SetAside;
    Tell(QStringLiteral("The hand history in %1 was damaged (%2), so it was kept as %3 and a new "
                        "one was started.")
             .arg(Native(path), damage, Native(aside)));
    return true;
}

bool HistoryStore::Impl::TryWrite(const std::function<bool()>& work, int hands) {
    const std::optional<qint64> sessionBefore = session;
    bool done = false;
    lastError.clear();
    lastCode = -1;
    try {
        if (!inTransaction) inTransaction = Run(QStringLiteral("BEGIN IMMEDIATE"));
        done = inTransaction && work();
        handsInTransaction += hands;
        if (done && (handsPerTransaction <= 1 || handsInTransaction >= handsPerTransaction))
            done = Commit();
    } catch (const std::exception& e) {
        lastError = QString::fromLocal8Bit(e.what());
    } catch (...) {
        lastError = QStringLiteral("unknown error");
    }
    if (done) return true;
    if (db.isOpen()) {
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
    inTransaction = false;
    handsInTransaction = 0;
    session = sessionBefore;
    return false;
}

// Commits the transaction under way, if any; a commit that fails ends the recording.
void HistoryStore::Impl::Flush() {
    if (!recording || !inTransaction || Commit()) return;
    QSqlQuery rollback(db);
    rollback.exec(QStringLiteral("ROLLBACK"));
    inTransaction = false;
    handsInTransaction = 0;
    Stop(lastError);
}

bool HistoryStore::Impl::Commit() {
    if (!inTransaction) return true;
    if (!Run(QStringLiteral("COMMIT"))) return false;
    inTransaction = false;
    handsInTransaction = 0;
    return true;
}

bool HistoryStore::Impl::StartSession(const QString& player, qint64 at) {
    insertSession->bindValue(0, player);
    insertSession->bindValue(1, at);
    if (!Run(*insertSession)) return false;
    session = insertSession->lastInsertId().toLongLong();
    return true;
}

bool HistoryStore::Impl::WriteHand(const HandRecord& hand) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString player = QString::fromStdString(hand.playerName);
    if (!session && !StartSession(player, now)) return false;

    QSqlQuery& h = *insertHand;
    int i = 0;
    h.bindValue(i++, *session);
    h.bindValue(i++, hand.handNumber);
    h.bindValue(i++, now);
    h.bindValue(i++, hand.dealer);
    h.bindValue(i++, static_cast<int>(hand.outcome));
    h.bindValue(i++, hand.pot);
    h.bindValue(i++, player);
    h.bindValue(i++, static_cast<qint64>(hand.actions.size()));
    for (const SeatRecord& seat : hand.seats) h.bindValue(i++, seat.cashAfter);
    for (const SeatRecord& seat : hand.seats) h.bindValue(i++, seat.totalAfter);
    if (!Run(h)) return false;
    const qint64 handId = h.lastInsertId().toLongLong();
    writtenHand = handId;

    QSqlQuery& s = *insertSeat;
    for (int seat = 0; seat < 4; ++seat) {
        const SeatRecord& r = hand.seats[seat];
        s.bindValue(0, handId);
        s.bindValue(1, seat);
        s.bindValue(2, CardBytes(r.dealt));
        s.bindValue(3, CardBytes(r.held));
        s.bindValue(4, r.exchanged);
        s.bindValue(5, r.folded ? 1 : 0);
        s.bindValue(6, r.rank);
        s.bindValue(7, QString::fromStdString(r.description));
        s.bindValue(8, r.stake);
        s.bindValue(9, r.payout);
        if (!Run(s)) return false;
    }
    QSqlQuery& a = *insertAction;
    for (std::size_t seq = 0; seq < hand.actions.size(); ++seq) {
        const HandAction& action = hand.actions[seq];
        a.bindValue(0, handId);
        a.bindValue(1, static_cast<qint64>(seq));
        a.bindValue(2, action.seat);
        a.bindValue(3, static_cast<int>(action.kind));
        a.bindValue(4, action.amount);
        a.bindValue(5, action.round);
        a.bindValue(6, action.at > 0 ? QVariant(static_cast<qint64>(action.at)) : QVariant());
        if (!Run(a)) return false;
    }
    countHand->bindValue(0, *session);
    if (!Run(*countHand)) return false;

    if (static_cast<int>(hand.outcome) == kOutcomeAbandoned) return true;
    // The summaries, by the same rules as the version 2 step fills them from the hands.
    QSqlQuery& u = *upsertSessionSeat;
    for (int seat = 0; seat < 4; ++seat) {
        const SeatRecord& r = hand.seats[seat];
        const bool won = r.payout > 0;
        u.bindValue(0, *session);
        u.bindValue(1, seat);
        u.bindValue(2, won && hand.outcome == HandOutcome::Showdown ? 1 : 0);
        u.bindValue(3, won && hand.outcome == HandOutcome::ByDefault ? 1 : 0);
        u.bindValue(4, r.folded ? 1 : 0);
        u.bindValue(5, won ? r.payout - r.stake : 0);
        u.bindValue(6, won ? 0 : r.stake);
        u.bindValue(7, won ? hand.pot : 0);
        if (!Run(u)) return false;
    }
    if (const auto category = StartingCategory(hand.seats[0].dealt)) {
        upsertStarting->bindValue(0, *category);
        upsertStarting->bindValue(1, hand.seats[0].payout > 0 ? 1 : 0);
        if (!Run(*upsertStarting)) return false;
    }
    return true;
}

// Keeps the review when the hand `handId` is `hand` and has none yet (`kept`); false only when
// a statement fails.
bool HistoryStore::Impl::WriteReview(qint64 handId, const HandRecord& hand,
                                     const HandReview& review, bool& kept) {
    kept = false;
    QSqlQuery which(db);
    which.prepare(
        QStringLiteral("SELECT h.session, s.dealt, (SELECT count(*) FROM review r WHERE r.hand = "
                       "h.id) FROM hand h JOIN seat s ON s.hand = h.id AND s.seat = 0 "
                       "WHERE h.id = ? AND h.number = ?"));
    which.bindValue(0, handId);
    which.bindValue(1, hand.handNumber);
    if (!Run(which)) return false;
    if (!which.next()) return true;  // not a hand of this file
    const qint64 handSession = which.value(0).toLongLong();
    if (CardsFrom(which.value(1).toByteArray()) != hand.seats[0].dealt) return true;
    if (which.value(2).toInt() > 0) return true;  // reviewed before
    which.finish();

    double givenUp = 0, variance = 0;
    for (const DecisionReview& d : review.decisions) {
        givenUp += d.givenUp;
        variance += d.givenUpError * d.givenUpError;
    }
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO review (hand, seed, decisions, given_up, variance) "
                       "VALUES (?, ?, ?, ?, ?)"));
    insert.bindValue(0, handId);
    insert.bindValue(1, static_cast<qint64>(review.seed));
    insert.bindValue(2, static_cast<int>(review.decisions.size()));
    insert.bindValue(3, givenUp);
    insert.bindValue(4, variance);
    if (!Run(insert)) return false;

    QSqlQuery decision(db);
    decision.prepare(QStringLiteral(
        "INSERT INTO review_decision VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (std::size_t seq = 0; seq < review.decisions.size(); ++seq) {
        const DecisionReview& d = review.decisions[seq];
        int i = 0;
        decision.bindValue(i++, handId);
        decision.bindValue(i++, static_cast<qint64>(seq));
        decision.bindValue(i++, d.round);
        for (const ReviewedChoice* choice : {&d.chosen, &d.best}) {
            decision.bindValue(i++, static_cast<int>(choice->kind));
            decision.bindValue(i++, choice->replace);
            decision.bindValue(i++, choice->money);
            decision.bindValue(i++, choice->error);
            decision.bindValue(i++, choice->better);
        }
        decision.bindValue(i++, d.givenUp);
        decision.bindValue(i++, d.givenUpError);
        decision.bindValue(i++, static_cast<qint64>(d.deals));
        if (!Run(decision)) return false;
    }

    QSqlQuery summary(db);
    summary.prepare(QStringLiteral(
        "INSERT INTO review_session VALUES (?, 1, ?, ?, ?) ON CONFLICT (session) DO UPDATE SET "
        "hands = hands + 1, decisions = decisions + excluded.decisions, "
        "given_up = given_up + excluded.given_up, variance = variance + excluded.variance"));
    summary.bindValue(0, handSession);
    summary.bindValue(1, static_cast<int>(review.decisions.size()));
    summary.bindValue(2, givenUp);
    summary.bindValue(3, variance);
    if (!Run(summary)) return false;
    kept = true;
    return true;
}

// ------------------------------------------------------------------------------------ the store

HistoryStore::HistoryStore(const QString& path) : impl_(new Impl) {
    impl_->path = path;
    impl_->Open();
}

HistoryStore::~HistoryStore() {
    impl_->Flush();
    impl_->Close();
    delete impl_;
}

void HistoryStore::SetHandsPerTransaction(int hands) {
    impl_->handsPerTransaction = std::max(hands, 1);
    impl_->Flush();
}

HistoryStore::Status HistoryStore::status() const {
    return impl_->status;
}

bool HistoryStore::recording() const {
    return impl_->recording;
}

QString HistoryStore::notice() const {
    return impl_->notice;
}

QString HistoryStore::TakeNotice() {
    if (!impl_->noticePending) return {};
    impl_->noticePending = false;
    return impl_->notice;
}

QString HistoryStore::path() const {
    return impl_->path;
}

QString HistoryStore::setAsidePath() const {
    return impl_->setAside;
}

void HistoryStore::SessionStarted(const std::string& playerName) {
    if (!impl_->recording) return;
    const QString player = QString::fromStdString(playerName);
    impl_->Write([&] { return impl_->StartSession(player, QDateTime::currentMSecsSinceEpoch()); },
                 0);
}

void HistoryStore::SessionResumed(const std::string& playerName, int lastHand) {
    if (!impl_->recording) return;
    impl_->session.reset();
    if (const std::optional<qint64> resumed = impl_->SessionToResume(lastHand)) {
        impl_->session = resumed;
        return;
    }
    // Nothing to go on with (a new file, or the last session ended): the hands start one.
    SessionStarted(playerName);
}

void HistoryStore::HandEnded(const HandRecord& hand) {
    if (!impl_->recording) return;
    impl_->lastHand.reset();
    if (impl_->Write([&] { return impl_->WriteHand(hand); }, 1))
        impl_->lastHand = impl_->writtenHand;
}

std::optional<qint64> HistoryStore::LastHandId() const {
    return impl_->recording ? impl_->lastHand : std::nullopt;
}

bool HistoryStore::StoreReview(qint64 handId, const HandRecord& hand, const HandReview& review) {
    if (!impl_->recording) return false;
    bool kept = false;
    return impl_->Write([&] { return impl_->WriteReview(handId, hand, review, kept); }, 0) && kept;
}

void HistoryStore::SessionEnded() {
    if (!impl_->recording || !impl_->session) return;
    const qint64 id = *impl_->session;
    impl_->Write(
        [&] {
            QSqlQuery end(impl_->db);
            end.prepare(QStringLiteral("UPDATE session SET ended = ? WHERE id = ?"));
            end.bindValue(0, QDateTime::currentMSecsSinceEpoch());
            end.bindValue(1, id);
            return impl_->Run(end);
        },
        0);
    impl_->session.reset();
}

void HistoryStore::StatisticsDeleted() {
    if (!impl_->recording) return;
    impl_->Write(
        [&] {
            QSqlQuery reset(impl_->db);
            reset.prepare(
                QStringLiteral("INSERT INTO reset (at, after_hand) "
                               "VALUES (?, (SELECT ifnull(max(id), 0) FROM hand))"));
            reset.bindValue(0, QDateTime::currentMSecsSinceEpoch());
            return impl_->Run(reset);
        },
        0);
}

std::int64_t HistoryStore::Now() const {
    return impl_->recording ? QDateTime::currentMSecsSinceEpoch() : 0;
}

// ------------------------------------------------------------------------------------ resuming

// The session file is saved just after each hand is recorded here, so a program killed between
// the two leaves this file a hand (or a session's end) ahead of it; and a new session is recorded
// here just before the file saves it, so a kill between the two leaves an empty session here
// while the file still holds the one before. Resuming the file's session at `lastHand` puts the two
// in step again:
//  - the session resumed is the latest one; or, when that one is empty and still open while the
//    file's session has hands, the one before it if that reaches `lastHand` (the empty one is
//    then closed);
//  - its hands numbered beyond `lastHand` are dropped with everything kept about them, and a
//    session whose end was recorded with them is open again;
//  - a latest session that has ended and has no hands beyond `lastHand` is not resumed.
// The hands of the session resumed are the last ones in the file (every hand goes to the latest
// session), so dropping them leaves the hand ids without gaps.
std::optional<qint64> HistoryStore::Impl::SessionToResume(int lastHand) {
    QSqlQuery latest = Select(QStringLiteral(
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
    const QSqlError failed = latest.lastError();
    latest.finish();
    // A file whose hands cannot be read is damaged (a large file is checked at the start
    // without them): it is set aside before anything is written to it, and the session goes on
    // as a new one in the fresh file.
    const int code = SqliteCode(failed);
    if (code == kSqliteCorrupt || code == kSqliteNotADatabase) {
        if (!StartAfresh(Reason(failed))) Stop(lastError);
        return std::nullopt;
    }
    if (rows.isEmpty()) return std::nullopt;
    Row chosen = rows[0];
    std::optional<qint64> emptySession;
    if (!chosen.ended && chosen.hands == 0 && lastHand > 0 && rows.size() > 1 &&
        rows[1].lastNumber >= lastHand) {
        emptySession = chosen.id;
        chosen = rows[1];
    }
    if (chosen.lastNumber > lastHand || emptySession) {
        const qint64 id = chosen.id;
        if (!Write([&] { return DropHandsAfter(id, lastHand, emptySession); }, 0))
            return std::nullopt;
        return id;
    }
    if (chosen.ended) return std::nullopt;
    return chosen.id;
}

// Drops the hands of session `id` numbered beyond `lastHand` (the last hands of the file), with
// their seats, actions, the statistics' resets made after them and their part of the summaries;
// the session is open again. `emptySession`, a session with no hands after it, is closed.
bool HistoryStore::Impl::DropHandsAfter(qint64 id, int lastHand,
                                        std::optional<qint64> emptySession) {
    const auto run = [this](const QString& sql, const QVariantList& values) {
        QSqlQuery query(db);
        if (!query.prepare(sql)) {
            lastError = Reason(query.lastError());
            return false;
        }
        for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
        return Run(query);
    };
    QSqlQuery first =
        Select(QStringLiteral("SELECT min(id) FROM hand WHERE session = ? AND number > ?"),
               {id, lastHand});
    const QVariant firstDropped = first.next() ? first.value(0) : QVariant();
    first.finish();
    if (!firstDropped.isNull()) {
        const qint64 from = firstDropped.toLongLong();
        QSqlQuery others = Select(
            QStringLiteral("SELECT count(*) FROM hand WHERE id >= ? AND session != ?"), {from, id});
        if (!others.next() || others.value(0).toLongLong() != 0) {
            lastError = QStringLiteral("the hands to drop are not the last ones");
            return false;
        }
        others.finish();
        QSqlQuery count = Select(QStringLiteral("SELECT count(*) FROM hand WHERE id >= ?"), {from});
        const qint64 dropped = count.next() ? count.value(0).toLongLong() : 0;
        count.finish();
        // The player's starting hands among them leave the starting record.
        QSqlQuery starting = Select(QStringLiteral("SELECT s.dealt, s.payout FROM seat s JOIN hand "
                                                   "h ON h.id = s.hand WHERE s.seat = 0 AND h.id "
                                                   ">= ? AND h.outcome != 2"),
                                    {from});
        std::array<std::pair<qint64, qint64>, 10> counts{};
        while (starting.next()) {
            const auto category = StartingCategory(CardsFrom(starting.value(0).toByteArray()));
            if (!category) continue;
            ++counts[*category].first;
            if (starting.value(1).toInt() > 0) ++counts[*category].second;
        }
        starting.finish();
        for (int category = 0; category < 10; ++category) {
            if (counts[category].first == 0) continue;
            if (!run(QStringLiteral("UPDATE starting SET hands = hands - ?, won = won - ? WHERE "
                                    "category = ?"),
                     {counts[category].first, counts[category].second, category}))
                return false;
        }
        if (!run(QStringLiteral("DELETE FROM review_decision WHERE hand >= ?"), {from}) ||
            !run(QStringLiteral("DELETE FROM review WHERE hand >= ?"), {from}) ||
            !run(QStringLiteral("DELETE FROM review_session WHERE session = ?"), {id}) ||
            // The reviews of the hands kept, summed again as StoreReview sums them.
            !run(QStringLiteral(
                     "INSERT INTO review_session SELECT h.session, count(*), sum(r.decisions), "
                     "sum(r.given_up), sum(r.variance) FROM review r JOIN hand h ON h.id = r.hand "
                     "WHERE h.session = ? AND h.id < ? GROUP BY h.session"),
                 {id, from}) ||
            !run(QStringLiteral("DELETE FROM action WHERE hand >= ?"), {from}) ||
            !run(QStringLiteral("DELETE FROM seat WHERE hand >= ?"), {from}) ||
            !run(QStringLiteral("DELETE FROM hand WHERE id >= ?"), {from}) ||
            !run(QStringLiteral("DELETE FROM reset WHERE after_hand >= ?"), {from}) ||
            !run(QStringLiteral("DELETE FROM starting WHERE hands <= 0"), {}) ||
            !run(QStringLiteral("DELETE FROM session_seat WHERE session = ?"), {id}) ||
            !run(SessionSeatSummaries(" AND h.session = ?"), {id}))
            return false;
        qWarning(
            "The hand history had %lld hands beyond hand %d of the session resumed; they "
            "were dropped",
            static_cast<long long>(dropped), lastHand);
    }
    if (emptySession &&
        !run(QStringLiteral("UPDATE session SET ended = started WHERE id = ?"), {*emptySession}))
        return false;
    return run(QStringLiteral("UPDATE session SET ended = NULL, hands = (SELECT count(*) FROM hand "
                              "WHERE session = ?) WHERE id = ?"),
               {id, id});
}

// ------------------------------------------------------------------------------------ reading

QList<StoredSession> HistoryStore::Sessions() const {
    QList<StoredSession> sessions;
    if (!impl_->open) return sessions;
    QSqlQuery q = impl_->Select(
        QStringLiteral("SELECT id, player, started, ended, hands FROM session ORDER BY id"));
    while (q.next()) {
        StoredSession s;
        s.id = q.value(0).toLongLong();
        s.playerName = q.value(1).toString();
        s.startedAt = FromMs(q.value(2));
        s.endedAt = FromMs(q.value(3));
        s.hands = q.value(4).toInt();
        sessions.append(s);
    }
    return sessions;
}

QList<qint64> HistoryStore::HandIds(qint64 session) const {
    QList<qint64> ids;
    if (!impl_->open) return ids;
    QSqlQuery q = impl_->Select(QStringLiteral("SELECT id FROM hand WHERE session = ? ORDER BY id"),
                                {session});
    while (q.next()) ids.append(q.value(0).toLongLong());
    return ids;
}

std::optional<StoredHand> HistoryStore::Hand(qint64 handId) const {
    if (!impl_->open) return std::nullopt;
    QSqlQuery q = impl_->Select(
        QStringLiteral("SELECT session, number, ended, dealer, outcome, pot, player, cash0, cash1, "
                       "cash2, cash3, total0, total1, total2, total3 FROM hand WHERE id = ?"),
        {handId});
    if (!q.next()) return std::nullopt;
    StoredHand stored;
    stored.id = handId;
    stored.session = q.value(0).toLongLong();
    stored.endedAt = FromMs(q.value(2));
    HandRecord& hand = stored.hand;
    hand.handNumber = q.value(1).toInt();
    hand.dealer = q.value(3).toInt();
    hand.outcome = static_cast<HandOutcome>(q.value(4).toInt());
    hand.pot = q.value(5).toInt();
    hand.playerName = q.value(6).toString().toStdString();
    for (int seat = 0; seat < 4; ++seat) {
        hand.seats[seat].cashAfter = q.value(7 + seat).toInt();
        hand.seats[seat].totalAfter = q.value(11 + seat).toInt();
    }
    QSqlQuery seats = impl_->Select(
        QStringLiteral("SELECT seat, dealt, held, exchanged, folded, rank, description, stake, "
                       "payout FROM seat WHERE hand = ?"),
        {handId});
    while (seats.next()) {
        const int seat = seats.value(0).toInt();
        if (seat < 0 || seat > 3) continue;
        SeatRecord& r = hand.seats[seat];
        r.dealt = CardsFrom(seats.value(1).toByteArray());
        r.held = CardsFrom(seats.value(2).toByteArray());
        r.exchanged = seats.value(3).toInt();
        r.folded = seats.value(4).toInt() != 0;
        r.rank = seats.value(5).toInt();
        r.description = seats.value(6).toString().toStdString();
        r.stake = seats.value(7).toInt();
        r.payout = seats.value(8).toInt();
    }
    QSqlQuery actions = impl_->Select(
        QStringLiteral(
            "SELECT seat, kind, amount, round, at FROM action WHERE hand = ? ORDER BY seq"),
        {handId});
    while (actions.next()) {
        HandAction action;
        action.seat = actions.value(0).toInt();
        action.kind = static_cast<HandActionKind>(actions.value(1).toInt());
        action.amount = actions.value(2).toInt();
        action.round = actions.value(3).toInt();
        action.at = actions.value(4).isNull() ? 0 : actions.value(4).toLongLong();
        hand.actions.push_back(action);
    }
    QSqlQuery review =
        impl_->Select(QStringLiteral("SELECT seed FROM review WHERE hand = ?"), {handId});
    if (review.next()) {
        HandReview& r = stored.review.emplace();
        r.seed = static_cast<std::uint64_t>(review.value(0).toLongLong());
        QSqlQuery decisions = impl_->Select(
            QStringLiteral("SELECT round, chosen_kind, chosen_replace, chosen_money, chosen_error, "
                           "chosen_better, best_kind, best_replace, best_money, best_error, "
                           "best_better, given_up, given_up_error, deals FROM review_decision "
                           "WHERE hand = ? ORDER BY seq"),
            {handId});
        while (decisions.next()) {
            DecisionReview d;
            int i = 0;
            d.round = decisions.value(i++).toInt();
            for (ReviewedChoice* choice : {&d.chosen, &d.best}) {
                const int kind = decisions.value(i++).toInt();
                choice->kind = kind >= 0 && kind <= static_cast<int>(HandActionKind::Exchange)
                                   ? static_cast<HandActionKind>(kind)
                                   : HandActionKind::Fold;
                choice->replace = decisions.value(i++).toInt();
                choice->money = decisions.value(i++).toDouble();
                choice->error = decisions.value(i++).toDouble();
                choice->better = decisions.value(i++).toDouble();
            }
            d.givenUp = decisions.value(i++).toDouble();
            d.givenUpError = decisions.value(i++).toDouble();
            d.deals = decisions.value(i++).toLongLong();
            r.decisions.push_back(d);
        }
    }
    return stored;
}

// Rows of `columns` (four of them) for the hands first..last, all of them or, when there are
// more than `maxPoints`, every k-th and the last. Hand ids go up by one per hand, so the k-th
// hands are found by id, one lookup each, however long the history.
QList<std::array<int, 4>> HistoryStore::Impl::Series(const QString& columns, qint64 first,
                                                     qint64 last, std::optional<qint64> session,
                                                     int maxPoints) const {
    QList<std::array<int, 4>> points;
    if (!open || last < first) return points;
    maxPoints = std::max(maxPoints, 2);
    const qint64 span = last - first + 1;
    const QString inSession =
        session ? QStringLiteral(" AND session = %1").arg(*session) : QString();
    const qint64 step = (span + maxPoints - 2) / (maxPoints - 1);
    QSqlQuery q =
        span <= maxPoints
            ? Select(QStringLiteral("SELECT %1 FROM hand WHERE id BETWEEN ? AND ?%2 ORDER BY id")
                         .arg(columns, inSession),
                     {first, last})
            : Select(
                  QStringLiteral("WITH RECURSIVE k(id) AS (SELECT ? UNION ALL SELECT id + ? FROM "
                                 "k WHERE id + ? <= ?), wanted(id) AS (SELECT id FROM k UNION "
                                 "SELECT ?) SELECT %1 FROM wanted CROSS JOIN hand USING (id) "
                                 "WHERE 1%2 ORDER BY id")
                      .arg(columns, inSession),
                  {first, step, step, last, last});
    points.reserve(static_cast<int>(std::min<qint64>(span, maxPoints)));
    while (q.next())
        points.append(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return points;
}

QList<std::array<int, 4>> HistoryStore::CashBySession(qint64 session, int maxPoints) const {
    if (!impl_->open) return {};
    QSqlQuery q = impl_->Select(
        QStringLiteral("SELECT min(id), max(id) FROM hand WHERE session = ?"), {session});
    if (!q.next() || q.value(0).isNull()) return {};
    return impl_->Series(QStringLiteral("cash0, cash1, cash2, cash3"), q.value(0).toLongLong(),
                         q.value(1).toLongLong(), session, maxPoints);
}

namespace {
// The last hand before the statistics were last deleted (0: none), and the last hand.
std::pair<qint64, qint64> ResetRange(const QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(
        QStringLiteral("SELECT (SELECT after_hand FROM reset ORDER BY id DESC LIMIT 1), "
                       "(SELECT max(id) FROM hand)"));
    if (!q.next()) return {0, 0};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}
}  // namespace

QList<std::array<int, 4>> HistoryStore::TotalsSinceReset(int maxPoints) const {
    if (!impl_->open) return {};
    const auto [after, last] = ResetRange(impl_->db);
    return impl_->Series(QStringLiteral("total0, total1, total2, total3"), after + 1, last,
                         std::nullopt, maxPoints);
}

qint64 HistoryStore::HandsSinceReset() const {
    if (!impl_->open) return 0;
    const auto [after, last] = ResetRange(impl_->db);
    return std::max<qint64>(0, last - after);
}

QDateTime HistoryStore::StatisticsDeletedAt() const {
    if (!impl_->open) return {};
    QSqlQuery q = impl_->Select(QStringLiteral("SELECT at FROM reset ORDER BY id DESC LIMIT 1"));
    return q.next() ? FromMs(q.value(0)) : QDateTime();
}

std::array<SeatStatistics, 4> HistoryStore::Statistics(std::optional<qint64> session) const {
    std::array<SeatStatistics, 4> statistics{};
    if (!impl_->open) return statistics;
    QSqlQuery q =
        session ? impl_->Select(QStringLiteral("SELECT seat, hands_played, won_showdown, "
                                               "won_default, folded, money_won, money_lost, "
                                               "biggest_pot FROM session_seat WHERE session = ?"),
                                {*session})
                : impl_->Select(QStringLiteral(
                      "SELECT seat, sum(hands_played), sum(won_showdown), sum(won_default), "
                      "sum(folded), sum(money_won), sum(money_lost), max(biggest_pot) "
                      "FROM session_seat GROUP BY seat"));
    while (q.next()) {
        const int seat = q.value(0).toInt();
        if (seat < 0 || seat > 3) continue;
        SeatStatistics& s = statistics[seat];
        s.handsPlayed = q.value(1).toInt();
        s.wonAtShowdown = q.value(2).toInt();
        s.wonByDefault = q.value(3).toInt();
        s.folded = q.value(4).toInt();
        s.moneyWon = q.value(5).toLongLong();
        s.moneyLost = q.value(6).toLongLong();
        s.biggestPot = q.value(7).toInt();
    }
    return statistics;
}

QList<ReviewSummary> HistoryStore::ReviewsBySession() const {
    QList<ReviewSummary> summaries;
    if (!impl_->open) return summaries;
    QSqlQuery q = impl_->Select(
        QStringLiteral("SELECT session, hands, decisions, given_up, variance FROM review_session "
                       "ORDER BY session"));
    while (q.next()) {
        ReviewSummary s;
        s.session = q.value(0).toLongLong();
        s.hands = q.value(1).toInt();
        s.decisions = q.value(2).toInt();
        s.givenUp = q.value(3).toDouble();
        s.variance = q.value(4).toDouble();
        summaries.append(s);
    }
    return summaries;
}

QList<StartingRecord> HistoryStore::PlayerStartingRecord() const {
    QList<StartingRecord> records;
    if (!impl_->open) return records;
    QSqlQuery q = impl_->Select(
        QStringLiteral("SELECT category, hands, won FROM starting ORDER BY category"));
    while (q.next()) records.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    return records;
}

namespace {

// Writes the export a block at a time, unbuffered, so that a full disk fails the write that
// meets it rather than a flush that the commit might not report.
class CsvOut {
  public:
    explicit CsvOut(const QString& file) : out_(file) { out_.setDirectWriteFallback(false); }
    bool Open() { return Check(out_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)); }
    QByteArray& Line() { return buffer_; }
    // Writes what is buffered once it is large, or whatever there is when `all`.
    bool Send(bool all = false) {
        if (buffer_.isEmpty() || (!all && buffer_.size() < (1 << 20))) return true;
        // A write may take only part of the bytes (the disk filled up on the way): the rest is
        // written again, which then fails with the reason.
        for (qint64 done = 0; done < buffer_.size();) {
            const qint64 written = out_.write(buffer_.constData() + done, buffer_.size() - done);
            if (!Check(written > 0)) return false;
            done += written;
        }
        buffer_.clear();
        return true;
    }
    // The last bytes, then on the disk, then under the file's name.
    bool Finish() {
        if (!Send(true)) return false;
        if (::fsync(out_.handle()) != 0) {
            why_ = QString::fromLocal8Bit(std::strerror(errno));
            out_.cancelWriting();
            return false;
        }
        return Check(out_.commit());
    }
    void Cancel(const QString& why) {
        why_ = why;
        out_.cancelWriting();
    }
    QString Why() const { return why_; }

  private:
    bool Check(bool ok) {
        if (ok) return true;
        why_ = out_.errorString();
        out_.cancelWriting();
        return false;
    }
    QSaveFile out_;
    QByteArray buffer_;
    QString why_;
};

// The rows of one query in the order of their first column (a hand id), read a hand at a time.
class RowsByHand {
  public:
    explicit RowsByHand(QSqlQuery query) : query_(std::move(query)) { more_ = query_.next(); }
    // Skips the rows of hands before `hand`; true while the current row is one of `hand`'s.
    bool At(qint64 hand) {
        while (more_ && query_.value(0).toLongLong() < hand) more_ = query_.next();
        return more_ && query_.value(0).toLongLong() == hand;
    }
    QVariant Value(int column) const { return query_.value(column); }
    void Next() { more_ = query_.next(); }
    QSqlError Error() const { return query_.lastError(); }

  private:
    QSqlQuery query_;
    bool more_ = false;
};

}  // namespace

bool HistoryStore::ExportCsv(const QString& file, std::optional<qint64> session,
                             QString* why) const {
    const auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!impl_->open) return fail(QStringLiteral("there is no hand history to export"));
    CsvOut out(file);
    if (!out.Open()) return fail(out.Why());
    out.Line() = "session,hand,time,seat,name,action,amount,round,outcome,cash\r\n";

    // Three readers side by side in hand order: the hands, their actions, their seats' stakes
    // and payouts.
    const QString inSession = session ? QStringLiteral(" WHERE h.session = ?") : QString();
    const auto select = [&](const char* sql) {
        return impl_->Select(QString::fromLatin1(sql).arg(inSession),
                             session ? QVariantList{*session} : QVariantList());
    };
    QSqlQuery hands = select(
        "SELECT h.id, h.session, h.number, h.ended, h.player, h.outcome, h.cash0, h.cash1, "
        "h.cash2, h.cash3 FROM hand h%1 ORDER BY h.id");
    RowsByHand actions(
        select("SELECT a.hand, a.seat, a.kind, a.amount, a.round, a.at FROM "
               "action a JOIN hand h ON h.id = a.hand%1 ORDER BY a.hand, a.seq"));
    RowsByHand seats(
        select("SELECT s.hand, s.seat, s.stake, s.payout FROM seat s JOIN hand h "
               "ON h.id = s.hand%1 ORDER BY s.hand, s.seat"));
    for (const QSqlError& error : {hands.lastError(), actions.Error(), seats.Error()}) {
        if (error.isValid()) {
            out.Cancel(Reason(error));
            return fail(out.Why());
        }
    }
    const QByteArray exchange = ActionName(static_cast<int>(HandActionKind::Exchange));
    while (hands.next()) {
        const qint64 id = hands.value(0).toLongLong();
        const QByteArray sessionField = hands.value(1).toByteArray();
        const QByteArray number = hands.value(2).toByteArray();
        const QByteArray ended = FromMs(hands.value(3)).toString(Qt::ISODateWithMs).toUtf8();
        const QByteArray player = hands.value(4).toString().toUtf8();
        const int outcome = hands.value(5).toInt();
        std::array<qint64, 4> cash{}, payout{};
        for (int seat = 0; seat < 4; ++seat) cash[seat] = hands.value(6 + seat).toLongLong();
        // Each seat's cash before the hand: after it, less what it took, plus what it put in.
        for (; seats.At(id); seats.Next()) {
            const int seat = seats.Value(1).toInt();
            if (seat < 0 || seat > 3) continue;
            payout[seat] = seats.Value(3).toLongLong();
            cash[seat] += seats.Value(2).toLongLong() - payout[seat];
        }
        const auto row = [&](int seat, const QByteArray& time, const QByteArray& action,
                             qint64 amount, const char* round) {
            QByteArray& line = out.Line();
            line += sessionField + ',' + number + ',' + time + ',' + QByteArray::number(seat) + ',';
            AppendCsvText(line, seat == 0              ? player
                                : seat > 0 && seat < 4 ? QByteArray(kSeatNames[seat])
                                                       : QByteArray());
            line += ',';
            AppendCsvText(line, action);
            line += ',' + QByteArray::number(amount) + ',';
            AppendCsvText(line, round);
            line += ',';
            AppendCsvText(line, OutcomeName(outcome));
            line += ',';
            line += seat >= 0 && seat < 4 ? QByteArray::number(cash[seat]) : QByteArray();
            line += "\r\n";
        };
        for (; actions.At(id); actions.Next()) {
            const int seat = actions.Value(1).toInt();
            const int kind = actions.Value(2).toInt();
            const qint64 amount = actions.Value(3).toLongLong();
            const QByteArray action = ActionName(kind);
            if (action != exchange && seat >= 0 && seat < 4) cash[seat] -= amount;
            const QVariant at = actions.Value(5);
            row(seat, at.isNull() ? ended : FromMs(at).toString(Qt::ISODateWithMs).toUtf8(), action,
                amount, RoundName(kind, actions.Value(4).toInt()));
        }
        for (int seat = 0; seat < 4; ++seat) {
            if (payout[seat] == 0) continue;
            cash[seat] += payout[seat];
            row(seat, ended, outcome == kOutcomeAbandoned ? "Refund" : "Win", payout[seat], "end");
        }
        if (!out.Send()) return fail(out.Why());
    }
    for (const QSqlError& error : {hands.lastError(), actions.Error(), seats.Error()}) {
        if (error.isValid()) {
            out.Cancel(Reason(error));
            return fail(out.Why());
        }
    }
    if (!out.Finish()) return fail(out.Why());
    return true;
}

}  // namespace zandrel
