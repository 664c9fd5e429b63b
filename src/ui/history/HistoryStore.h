// The hand history: an SQLite file written through Qt SQL, one transaction per hand, in
// write-ahead-log mode. It never costs a game: a file that cannot be opened, is damaged or is
// held by another running copy is set aside or skipped, and the game plays on without history.
//
// The store is what the game, the windows and the tools see, and it decides what a failure
// means for the recording; the work is done beside it: the file and its checks (HistoryFile,
// SqliteErrors), the tables and their versions (HistorySchema), the writing (HandWriter, the
// summaries in HistorySummaries, SessionResume), the reading (HistoryQueries) and the export
// (CsvExport).
//
// The file (schema version kSchemaVersion in PRAGMA user_version, application_id 'ZNDL'):
//   session(id, player, started, ended, hands,      times in ms since 1970, UTC; ended NULL
//           opponents)                                while the session runs; opponents: the
//                                                     table's word, "as-written" or "sharp"
//   hand(id, session, number, ended, dealer, outcome, pot, player, actions,
//        cash0..cash3, total0..total3)               outcome 0 showdown, 1 by default, 2
//                                                     abandoned; actions: how many rows below
//   seat(hand, seat, dealt, held, exchanged, folded, rank, description, stake, payout)
//                                                     dealt, held: five bytes, the card ids
//   action(hand, seq, seat, kind, amount, round, at)  kind as StoredAction; at: when it
//                                                     happened (NULL in hands of version 2 files)
//   reset(id, at, after_hand)                         a StatisticsDeleted: hands after
//                                                     after_hand count for the totals
//   session_seat(session, seat, ...SeatStatistics)    summaries kept in each hand's
//   starting(category, hands, won)                   transaction
//   review(hand, seed, decisions, given_up, variance) the review of the player's decisions in
//   review_decision(hand, seq, round, chosen_*,       a hand (history/HandReview.h), one row
//     best_*, given_up, given_up_error, deals)        per decision; *_kind as StoredAction,
//                                                     *_replace the positions given up as bits
//   review_session(session, hands, decisions,        the reviews' sums per session
//     given_up, variance)
// Hand ids grow by one per hand, which the downsampled series use: only the last hands are ever
// deleted (resuming behind them), so no gap opens.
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
#include "history/HandReview.h"
#include "ui/history/HistorySchema.h"
#include "ui/history/StoredHistory.h"

namespace zandrel {

class HistoryStore final : public HistorySink {
  public:
    static constexpr int kSchemaVersion = kHistorySchemaVersion;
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
    // status is then Unavailable. A write that finds the file damaged (damage the check at
    // open leaves out in a large file) sets it aside as the opening does, and the hand goes
    // into a fresh file.
    bool recording() const;
    // What the player should be told once about the history (empty when all is well); the
    // latest, when there were several.
    QString notice() const;
    // The notice not yet given, once: empty afterwards until there is a new one.
    QString TakeNotice();
    // A file larger than the opening checks whole is checked whole in the background once it
    // is open, before anything is written to it: the hands and the session's events wait in
    // the store meanwhile, and every call takes the check's outcome once it has come. A damaged
    // file is then set aside as at the opening, and what waited goes into the fresh one. This
    // waits for the check (for tools and tests, and at the end; the game never does).
    void WaitForCheck();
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
    // The sessions started from now on are recorded at that table. A session resumed at
    // another table than the one it was recorded at goes on as a new session of this one (its
    // hands numbered on), so that every session is of one table.
    void OpponentsSeated(Opponents opponents) override;
    std::int64_t Now() const override;  // the clock's time while recording

    // The id of the last hand written, while recording; the review of its decisions refers to
    // it. A stand-in below 0 while the hand waits for the check of the whole file (see
    // WaitForCheck); StoreReview takes either.
    std::optional<qint64> LastHandId() const;
    // Keeps the review of the hand `handId`, which must be `hand` (the same number and the
    // player's cards, or nothing is kept: the file may have been set aside since). A hand keeps
    // its first review. The write is one of the history's own: one that fails ends the
    // recording with a notice, as for a hand. True when the review is in the file.
    bool StoreReview(qint64 handId, const HandRecord& hand, const HandReview& review);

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
    // When the statistics were last deleted (UTC); invalid when they never were.
    QDateTime StatisticsDeletedAt() const;
    // Per seat over one session, or over the whole history when none is given.
    std::array<SeatStatistics, 4> Statistics(std::optional<qint64> session) const;
    // Per seat over the sessions played at the table of `opponents`.
    std::array<SeatStatistics, 4> TableStatistics(Opponents opponents) const;
    QList<StartingRecord> PlayerStartingRecord() const;
    // The expected money the player gave up by the reviews, per session with a review, oldest
    // first.
    QList<ReviewSummary> ReviewsBySession() const;
    // One row per action and one per payout, with a header row: every seat's cash can be
    // followed from the file alone. False (and why) when the file cannot be written.
    // Columns: session, hand, time (UTC, ISO 8601), seat, name, action, amount, round,
    // outcome, cash, opponents.
    //   action: Ante, Open, Check, Call, Raise, Fold, Exchange (amount: cards), then Win (what
    //           the seat took from the pot) or, in an abandoned hand, Refund (its stake back)
    //   round:  ante, first (betting before the draw), draw, second (after it), end (payouts)
    //   time:   when the action happened; the hand's end for payouts and for hands recorded
    //           before the actions had times
    //   cash:   the seat's cash after the row
    //   opponents: the table the session was played at, "as-written" or "sharp"
    // Fields quoted by RFC 4180 where needed, lines ended by CRLF; a text that a spreadsheet
    // would take for a formula (from =, +, -, @, a tab or a carriage return) starts with an
    // apostrophe. Written whole through QSaveFile, every write and the commit checked, so a
    // failed export (a full disk) says so and leaves any earlier file as it was.
    bool ExportCsv(const QString& file, std::optional<qint64> session, QString* why) const;

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace zandrel
