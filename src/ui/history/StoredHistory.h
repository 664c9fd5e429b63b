// The history as it is read back: sessions, hands and the statistics kept beside them. Plain
// values, so that the windows (and the statistics module) need nothing of the store to use them.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Opponents.h"
#include "history/HandRecord.h"
#include "history/HandReview.h"

namespace zandrel {

struct StoredSession {
    qint64 id = 0;
    QString playerName;
    QDateTime startedAt;
    QDateTime endedAt;  // invalid while the session runs
    int hands = 0;
    Opponents opponents = Opponents::AsWritten;  // the table it was played at
};

struct StoredHand {
    qint64 id = 0;
    qint64 session = 0;
    QDateTime endedAt;
    HandRecord hand;
    std::optional<HandReview> review;  // once the player's decisions have been reviewed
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

}  // namespace zandrel
