#include "ui/history/HistoryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/resource.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/history/CsvExport.h"
#include "ui/history/HandWriter.h"
#include "ui/history/HistoryFile.h"
#include "ui/history/HistoryQueries.h"
#include "ui/history/SessionResume.h"
#include "ui/history/SqliteErrors.h"
#include "ui/history/StoredValues.h"
#include "ui/history/WholeFileCheck.h"

namespace zandrel {

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// SQLite tells a write refused by the file-size limit (EFBIG) as a "disk I/O error"; under such
// a limit the player is told of it instead.
QString Plainly(const QString& reason) {
    rlimit limit{};
    if (!reason.contains(QLatin1String("disk I/O error")) ||
        ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return reason;
    return QStringLiteral("the file-size limit of %1 bytes (ulimit -f) was reached")
        .arg(static_cast<qulonglong>(limit.rlim_cur));
}

}  // namespace

struct HistoryStore::Impl {
    explicit Impl(const QString& path) : file(path) {}

    HistoryFile file;
    std::unique_ptr<HandWriter> writer;  // while the file is open
    Failure failure;                     // the statement that failed last
    QString notice;
    bool noticePending = false;
    QString setAside;
    Status status = Status::Unavailable;
    bool recording = false;
    std::optional<qint64> session;               // the session the next hands belong to
    Opponents opponents = Opponents::AsWritten;  // the table of the sessions started next
    std::optional<qint64> lastHand;              // the last hand written to the file open now
    int handsPerTransaction = 1;
    int handsInTransaction = 0;
    bool inTransaction = false;

    // SQLite's check of the whole of a large file, in the background (see WholeFileCheck).
    // Nothing is written to the file before the check has passed it: the sink's calls wait
    // here meanwhile (the table does not wait for them), and are then made on the file, or on a
    // fresh one when the check found the file damaged, which is then kept aside as it was.
    std::unique_ptr<WholeFileCheck> check;
    bool checking = false;  // the check is of the file open now, and its outcome not yet taken
    std::vector<std::function<void()>> waiting;
    // A hand that waits has a stand-in id (below 0) until it is written: its review is kept
    // under the id the hand then gets.
    qint64 lastStandIn = 0;
    std::map<qint64, qint64> written;  // stand-in -> the id in the file
    // The first hand of a run tells whether the session file followed the last deletion of the
    // statistics of the run before (see HandWriter::DropResetTheTotalsMissed).
    bool firstHand = true;

    const QString& path() const { return file.path(); }
    bool open() const { return file.open(); }

    void Tell(const QString& text) {
        notice = text;
        noticePending = true;
    }

    // ---- opening
    void Open();
    Attempt TryOpen();
    void Close();
    void StartCheck();
    void Settle();
    // True when `call` must wait for the check; it is then kept, to be made once it has ended.
    bool Later(std::function<void()> call) {
        Settle();
        if (!checking) return false;
        waiting.push_back(std::move(call));
        return true;
    }

    // ---- writing
    bool Write(const std::function<bool()>& work, int hands);
    bool TryWrite(const std::function<bool()>& work, int hands);
    bool StartAfresh(const QString& damage);
    bool Commit();
    void Flush();
    void Stop(const QString& reason);
    bool RunSql(const QString& sql) { return RunOnce(file.db(), sql, {}, failure); }
    std::optional<qint64> SessionToResume(int lastHand);
    bool KeepToOneTable(const QString& player);
};

// ------------------------------------------------------------------------------------ opening

void HistoryStore::Impl::Open() {
    if (path().isEmpty()) return;  // nowhere to keep it: the session file's notice says so
    const QString where = Native(path());
    const QFileInfo info(path());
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
        const QString aside = file.SetAside();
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
            StartCheck();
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
            const QString unwritable = file.UnwritableReason();
            if (!unwritable.isEmpty()) {
                Tell(QStringLiteral("The hand history in %1 cannot be written (%2), so this game "
                                    "is played without it.")
                         .arg(where, unwritable));
                return;
            }
            Tell(QStringLiteral("The hand history in %1 could not be opened (%2), so this game is "
                                "played without it.")
                     .arg(where, Plainly(attempt.reason)));
            return;
        }
    }
}

// The file opened and brought up to date, with the writer's statements ready.
Attempt HistoryStore::Impl::TryOpen() {
    if (Attempt a = file.Open(); a.trouble != Trouble::None) return a;
    writer = std::make_unique<HandWriter>(file.db(), failure);
    if (!writer->Prepare()) return {Trouble::Unavailable, failure.reason};
    return {};
}

void HistoryStore::Impl::Close() {
    writer.reset();
    lastHand.reset();
    file.Close();
}

// A file the opening did not check whole is checked in the background. Its log is first moved
// into it, so that the check reads the file as it stands; nothing is written to it until the
// check has ended.
void HistoryStore::Impl::StartCheck() {
    if (file.checkedWhole()) return;
    QSqlQuery query(file.db());
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !query.next() ||
        query.value(0).toInt() != 0)
        return;  // the log is not in the file: damage is left for the reads and writes to find
    check = std::make_unique<WholeFileCheck>(path());
    checking = true;
}

// Takes the background check's outcome once it has come. A damaged file is set aside and a
// fresh one started, as at the opening; then the calls that waited are made.
void HistoryStore::Impl::Settle() {
    if (!checking || !check->Done()) return;
    checking = false;
    std::vector<std::function<void()>> calls;
    calls.swap(waiting);
    if (const std::optional<QString> damage = check->Damage(); damage && recording) {
        if (!StartAfresh(*damage)) {
            Stop(failure.reason);
            return;
        }
    }
    for (const std::function<void()>& call : calls) call();
}

// ------------------------------------------------------------------------------------ writing

void HistoryStore::Impl::Stop(const QString& reason) {
    recording = false;
    status = Status::Unavailable;
    session.reset();
    Tell(QStringLiteral("The hand history in %1 could not be written (%2), so the hands from now "
                        "on are not recorded.")
             .arg(Native(path()), Plainly(reason)));
}

// Runs `work` in the transaction (one per hand as a rule; see SetHandsPerTransaction);
// anything that fails rolls the transaction back and ends the recording. A file found damaged
// on the way is set aside and the work done again in a fresh one.
bool HistoryStore::Impl::Write(const std::function<bool()>& work, int hands) {
    if (!recording) return false;
    if (TryWrite(work, hands)) return true;
    if (failure.Damage() && StartAfresh(failure.reason) && TryWrite(work, hands)) return true;
    Stop(failure.reason.isEmpty() ? QStringLiteral("unknown error") : failure.reason);
    return false;
}

// Sets the damaged file aside and opens a fresh one in its place, as the opening does; the
// session under way goes on in the fresh file as a new one. False (the failure says why) when
// the file cannot be set aside or the fresh one opened.
bool HistoryStore::Impl::StartAfresh(const QString& damage) {
    Close();
    session.reset();
    const QString aside = file.SetAside();
    if (aside.isEmpty()) {
        failure.reason = damage + QStringLiteral(", and it could not be set aside");
        return false;
    }
    const Attempt fresh = TryOpen();
    if (fresh.trouble != Trouble::None) {
        Close();
        failure.reason = fresh.reason;
        return false;
    }
    setAside = aside;
    status = Status::SetAside;
    Tell(QStringLiteral("The hand history in %1 was damaged (%2), so it was kept as %3 and a new "
                        "one was started.")
             .arg(Native(path()), damage, Native(aside)));
    return true;
}

bool HistoryStore::Impl::TryWrite(const std::function<bool()>& work, int hands) {
    const std::optional<qint64> sessionBefore = session;
    bool done = false;
    failure.Clear();
    try {
        if (!inTransaction) inTransaction = writer->Begin();
        done = inTransaction && work();
        handsInTransaction += hands;
        if (done && (handsPerTransaction <= 1 || handsInTransaction >= handsPerTransaction))
            done = Commit();
    } catch (const std::exception& e) {
        failure.reason = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure.reason = QStringLiteral("unknown error");
    }
    if (done) return true;
    if (file.db().isOpen()) {
        QSqlQuery rollback(file.db());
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
    QSqlQuery rollback(file.db());
    rollback.exec(QStringLiteral("ROLLBACK"));
    inTransaction = false;
    handsInTransaction = 0;
    Stop(failure.reason);
}

bool HistoryStore::Impl::Commit() {
    if (!inTransaction) return true;
    if (!(writer ? writer->Commit() : RunSql(QStringLiteral("COMMIT")))) return false;
    inTransaction = false;
    handsInTransaction = 0;
    return true;
}

std::optional<qint64> HistoryStore::Impl::SessionToResume(int lastHand) {
    const ResumePlan plan = PlanResume(file.db(), lastHand);
    // A file whose hands cannot be read is damaged (a large file is checked at the start
    // without them): it is set aside before anything is written to it, and the session goes on
    // as a new one in the fresh file.
    if (IsDamage(SqliteCode(plan.error))) {
        if (!StartAfresh(Reason(plan.error))) Stop(failure.reason);
        return std::nullopt;
    }
    if (!plan.session) return std::nullopt;
    if (plan.drop && !Write(
                         [&] {
                             return DropHandsAfter(file.db(), *plan.session, lastHand,
                                                   plan.emptySession, failure);
                         },
                         0))
        return std::nullopt;
    return plan.session;
}

// The session just resumed, when it was recorded at another table than the one seated now: an
// empty one takes the table seated now; one with hands ends, and the hands go on in a new
// session of the table seated now. False when a write failed (the recording has then stopped).
bool HistoryStore::Impl::KeepToOneTable(const QString& player) {
    QSqlQuery q = SelectRows(
        file.db(), QStringLiteral("SELECT opponents, hands FROM session WHERE id = ?"), {*session});
    if (!q.next() || OpponentsFrom(q.value(0)) == opponents) return true;
    const qint64 id = *session;
    const bool empty = q.value(1).toLongLong() == 0;
    q.finish();
    return Write(
        [&] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (empty)
                return RunOnce(file.db(),
                               QStringLiteral("UPDATE session SET opponents = ? WHERE id = ?"),
                               {OpponentsText(opponents), id}, failure);
            if (!writer->EndSession(id, now)) return false;
            session = writer->StartSession(player, opponents, now);
            return session.has_value();
        },
        0);
}

// ------------------------------------------------------------------------------------ the store

HistoryStore::HistoryStore(const QString& path) : impl_(new Impl(path)) {
    impl_->Open();
}

HistoryStore::~HistoryStore() {
    WaitForCheck();  // the calls that wait for it are made first
    impl_->Flush();
    impl_->Close();
    delete impl_;
}

void HistoryStore::SetHandsPerTransaction(int hands) {
    impl_->handsPerTransaction = std::max(hands, 1);
    impl_->Flush();
}

HistoryStore::Status HistoryStore::status() const {
    impl_->Settle();
    return impl_->status;
}

bool HistoryStore::recording() const {
    impl_->Settle();
    return impl_->recording;
}

QString HistoryStore::notice() const {
    impl_->Settle();
    return impl_->notice;
}

void HistoryStore::WaitForCheck() {
    if (impl_->check) impl_->check->Wait();
    impl_->Settle();
}

QString HistoryStore::TakeNotice() {
    impl_->Settle();
    if (!impl_->noticePending) return {};
    impl_->noticePending = false;
    return impl_->notice;
}

QString HistoryStore::path() const {
    return impl_->path();
}

QString HistoryStore::setAsidePath() const {
    return impl_->setAside;
}

void HistoryStore::SessionStarted(const std::string& playerName) {
    if (impl_->Later([this, playerName] { SessionStarted(playerName); })) return;
    if (!impl_->recording) return;
    const QString player = QString::fromStdString(playerName);
    impl_->Write(
        [&] {
            impl_->session = impl_->writer->StartSession(player, impl_->opponents,
                                                         QDateTime::currentMSecsSinceEpoch());
            return impl_->session.has_value();
        },
        0);
}

void HistoryStore::SessionResumed(const std::string& playerName, int lastHand) {
    if (impl_->Later([this, playerName, lastHand] { SessionResumed(playerName, lastHand); }))
        return;
    if (!impl_->recording) return;
    impl_->session.reset();
    if (const std::optional<qint64> resumed = impl_->SessionToResume(lastHand)) {
        impl_->session = resumed;
        impl_->KeepToOneTable(QString::fromStdString(playerName));
        return;
    }
    // Nothing to go on with (a new file, or the last session ended): the hands start one.
    SessionStarted(playerName);
}

void HistoryStore::HandEnded(const HandRecord& hand) {
    const qint64 standIn = impl_->lastStandIn - 1;
    if (impl_->Later([this, hand, standIn] {
            HandEnded(hand);
            if (impl_->lastHand) impl_->written[standIn] = *impl_->lastHand;
        })) {
        impl_->lastStandIn = standIn;
        impl_->lastHand = standIn;
        return;
    }
    if (!impl_->recording) return;
    impl_->lastHand.reset();
    std::optional<qint64> written;
    const bool done = impl_->Write(
        [&] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (!impl_->session)
                impl_->session = impl_->writer->StartSession(
                    QString::fromStdString(hand.playerName), impl_->opponents, now);
            if (!impl_->session) return false;
            if (impl_->firstHand && !impl_->writer->DropResetTheTotalsMissed(hand)) return false;
            written = impl_->writer->WriteHand(*impl_->session, hand, now);
            return written.has_value();
        },
        1);
    if (done) {
        impl_->lastHand = written;
        impl_->firstHand = false;
    }
}

std::optional<qint64> HistoryStore::LastHandId() const {
    impl_->Settle();
    return impl_->recording ? impl_->lastHand : std::nullopt;
}

bool HistoryStore::StoreReview(qint64 handId, const HandRecord& hand, const HandReview& review) {
    if (impl_->Later([this, handId, hand, review] { StoreReview(handId, hand, review); }))
        return false;  // not yet in the file
    if (handId < 0) {
        const auto found = impl_->written.find(handId);
        if (found == impl_->written.end()) return false;
        handId = found->second;
    }
    if (!impl_->recording) return false;
    bool kept = false;
    return impl_->Write([&] { return impl_->writer->WriteReview(handId, hand, review, kept); },
                        0) &&
           kept;
}

void HistoryStore::SessionEnded() {
    if (impl_->Later([this] { SessionEnded(); })) return;
    if (!impl_->recording || !impl_->session) return;
    const qint64 id = *impl_->session;
    impl_->Write([&] { return impl_->writer->EndSession(id, QDateTime::currentMSecsSinceEpoch()); },
                 0);
    impl_->session.reset();
}

void HistoryStore::OpponentsSeated(Opponents opponents) {
    // In turn with the calls that wait for the check: the sessions before it keep their table.
    if (impl_->Later([this, opponents] { OpponentsSeated(opponents); })) return;
    impl_->opponents = opponents;
}

void HistoryStore::StatisticsDeleted() {
    if (impl_->Later([this] { StatisticsDeleted(); })) return;
    if (!impl_->recording) return;
    impl_->Write([&] { return impl_->writer->RecordReset(QDateTime::currentMSecsSinceEpoch()); },
                 0);
}

std::int64_t HistoryStore::Now() const {
    return impl_->recording ? QDateTime::currentMSecsSinceEpoch() : 0;
}

// ------------------------------------------------------------------------------------ reading

QList<StoredSession> HistoryStore::Sessions() const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).Sessions();
}

QList<qint64> HistoryStore::HandIds(qint64 session) const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).HandIds(session);
}

std::optional<StoredHand> HistoryStore::Hand(qint64 handId) const {
    impl_->Settle();
    if (!impl_->open()) return std::nullopt;
    return HistoryQueries(impl_->file.db()).Hand(handId);
}

QList<std::array<int, 4>> HistoryStore::CashBySession(qint64 session, int maxPoints) const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).CashBySession(session, maxPoints);
}

QList<std::array<int, 4>> HistoryStore::TotalsSinceReset(int maxPoints) const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).TotalsSinceReset(maxPoints);
}

qint64 HistoryStore::HandsSinceReset() const {
    impl_->Settle();
    if (!impl_->open()) return 0;
    return HistoryQueries(impl_->file.db()).HandsSinceReset();
}

QDateTime HistoryStore::StatisticsDeletedAt() const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).StatisticsDeletedAt();
}

std::array<SeatStatistics, 4> HistoryStore::Statistics(std::optional<qint64> session) const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).Statistics(session);
}

std::array<SeatStatistics, 4> HistoryStore::TableStatistics(Opponents opponents) const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).TableStatistics(opponents);
}

QList<ReviewSummary> HistoryStore::ReviewsBySession() const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).ReviewsBySession();
}

QList<StartingRecord> HistoryStore::PlayerStartingRecord() const {
    impl_->Settle();
    if (!impl_->open()) return {};
    return HistoryQueries(impl_->file.db()).PlayerStartingRecord();
}

bool HistoryStore::ExportCsv(const QString& file, std::optional<qint64> session,
                             QString* why) const {
    impl_->Settle();
    if (!impl_->open()) {
        if (why) *why = QStringLiteral("there is no hand history to export");
        return false;
    }
    return zandrel::ExportCsv(impl_->file.db(), file, session, why);
}

}  // namespace zandrel
