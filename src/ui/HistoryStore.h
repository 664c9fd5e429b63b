// The hand history: an SQLite file written through Qt SQL, one transaction per hand, in
// write-ahead-log mode. It never costs a game: a file that cannot be opened, is damaged or is
// held by another running copy is set aside or skipped, and the game plays on without history.
//
// The file (schema version kSchemaVersion in PRAGMA user_version, application_id 'ZNDL'):
//   session(id, player, started, ended, hands)      times in ms since 1970, UTC; ended NULL
//                                                     while the session runs
//   hand(id, session, number, ended, dealer, outcome, pot, player, actions,
//        cash0..cash3, total0..total3)               outcome 0 showdown, 1 by default, 2
//                                                     abandoned; actions: how many rows below
//   seat(hand, seat, dealt, held, exchanged, folded, rank, description, stake, payout)
//                                                     dealt, held: five bytes, the card ids
//   action(hand, seq, seat, kind, amount, round)      kind as HandActionKind
//   reset(id, at, after_hand)                         a StatisticsDeleted: hands after
//                                                     after_hand count for the totals
//   session_seat(session, seat, ...SeatStatistics)    summaries kept in each hand's
//   starting(category, hands, won)                   transaction
// Hand ids grow by one per hand (rows are never deleted), which the downsampled series use.
//
// Locking: the connection takes SQLite's own exclusive lock (PRAGMA locking_mode=EXCLUSIVE)
// on the file when it opens and holds it until it closes. It binds every SQLite program (a
// second copy of the game, zandrel-sim --history, the sqlite3 shell), dies with the process
// (a copy killed with SIGKILL leaves no stale lock behind), and in WAL mode spares the shared
// memory file. A second store on the same file gets Status::Locked and writes nothing.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "history/HandRecord.h"

namespace zandrel {

struct StoredSession {
    qint64 id = 0;
    QString playerName;
    QDateTime startedAt;
    QDateTime endedAt;  // invalid while the session runs
    int hands = 0;
};

struct StoredHand {
    qint64 id = 0;
    qint64 session = 0;
    QDateTime endedAt;
    HandRecord hand;
};

// One seat's record over a session or the whole history.
struct SeatStatistics {
    int handsPlayed = 0;  // hands dealt and not abandoned
    int wonAtShowdown = 0;
    int wonByDefault = 0;
    int folded = 0;
    qint64 moneyWon = 0;   // gains of the hands it won (what it took from the pot less its stake)
    qint64 moneyLost = 0;  // stakes of the hands it lost
    int biggestPot = 0;
};

// The player's record with a starting category (the five cards as dealt).
struct StartingRecord {
    int category = 0;  // HandCategory as int
    int hands = 0;
    int won = 0;  // alone or shared, at the showdown or by default
};

class HistoryStore final : public HistorySink {
  public:
    static constexpr int kSchemaVersion = 2;
    // The series below give at most this many points unless asked for another number.
    static constexpr int kMaxSeriesPoints = 4096;

    enum class Status {
        Open,         // recording
        SetAside,     // the file was damaged or of an unknown version: kept aside, a new one made
        Locked,       // another copy of the game holds it: no history this time
        Unavailable,  // cannot be created or opened (read-only folder, full disk...)
    };

    explicit HistoryStore(const QString& path);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    Status status() const;
    // True while hands are written: Open, or SetAside with the fresh file. A write that fails
    // (a full disk) rolls its hand back and stops the recording for the rest of the run; the
    // status is then Unavailable.
    bool recording() const;
    // What the player should be told once about the history (empty when all is well); the
    // latest, when there were several.
    QString notice() const;
    // The notice not yet given, once: empty afterwards until there is a new one.
    QString TakeNotice();
    QString path() const;
    // Where the damaged file was kept (Status::SetAside), else empty.
    QString setAsidePath() const;

    // Hands per transaction: 1 (the game's way, every hand durable when it ends) unless a
    // tool that writes many hands at once asks for more (zandrel-sim --history, the
    // benchmarks); the session events join the open transaction, which is committed when it
    // holds this many hands, when the number is set again and when the store closes. A failed
    // write then loses the hands of its transaction.
    void SetHandsPerTransaction(int hands);

    // HistorySink
    void SessionStarted(const std::string& playerName) override;
    void SessionResumed(const std::string& playerName, int lastHand) override;
    void HandEnded(const HandRecord& hand) override;
    void SessionEnded() override;
    void StatisticsDeleted() override;

    // Reading, for the windows and the export (all empty when nothing is recorded).
    QList<StoredSession> Sessions() const;  // oldest first
    QList<qint64> HandIds(qint64 session) const;
    std::optional<StoredHand> Hand(qint64 handId) const;
    // Every seat's cash after each hand of the session, in order. A session of more than
    // `maxPoints` hands is downsampled: every k-th hand from the first, k the smallest step that
    // gives at most `maxPoints` points, and the last hand always (a chart shows no more points
    // than it has pixels).
    QList<std::array<int, 4>> CashBySession(qint64 session, int maxPoints = kMaxSeriesPoints) const;
    // Every seat's statistics total after each hand since the statistics were last deleted,
    // downsampled in the same way beyond `maxPoints` hands.
    QList<std::array<int, 4>> TotalsSinceReset(int maxPoints = kMaxSeriesPoints) const;
    // How many hands the totals cover (the length of the series before downsampling).
    qint64 HandsSinceReset() const;
    // Per seat over one session, or over the whole history when none is given.
    std::array<SeatStatistics, 4> Statistics(std::optional<qint64> session) const;
    QList<StartingRecord> PlayerStartingRecord() const;
    // One row per action, with a header row. False (and why) when the file cannot be written.
    // Columns: session, hand, time (UTC, ISO 8601), seat, name, action, amount, round,
    // outcome; fields quoted by RFC 4180 where needed, lines ended by CRLF. Written whole
    // through QSaveFile, so a failed export leaves any earlier file as it was.
    bool ExportCsv(const QString& file, std::optional<qint64> session, QString* why) const;

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace zandrel
