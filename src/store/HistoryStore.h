// The hand history: an SQLite file written through Qt SQL, one transaction per hand, in
// write-ahead-log mode. It never costs a game: a file that cannot be opened, is damaged or is
// held by another running copy is set aside or skipped, and the game plays on without history.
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
    bool recording() const { return status() == Status::Open; }
    // What the player should be told once about the history (empty when all is well).
    QString notice() const;
    QString path() const;

    // HistorySink
    void SessionStarted(const std::string& playerName) override;
    void SessionResumed(const std::string& playerName) override;
    void HandEnded(const HandRecord& hand) override;
    void SessionEnded() override;
    void StatisticsDeleted() override;

    // Reading, for the windows and the export (all empty when nothing is recorded).
    QList<StoredSession> Sessions() const;  // oldest first
    QList<qint64> HandIds(qint64 session) const;
    std::optional<StoredHand> Hand(qint64 handId) const;
    // Every seat's cash after each hand of the session, in order.
    QList<std::array<int, 4>> CashBySession(qint64 session) const;
    // Every seat's statistics total after each hand since the statistics were last deleted.
    QList<std::array<int, 4>> TotalsSinceReset() const;
    // Per seat over one session, or over the whole history when none is given.
    std::array<SeatStatistics, 4> Statistics(std::optional<qint64> session) const;
    QList<StartingRecord> PlayerStartingRecord() const;
    // One row per action, with a header row. False (and why) when the file cannot be written.
    bool ExportCsv(const QString& file, std::optional<qint64> session, QString* why) const;

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace zandrel
