/*
 * Reads the history back for display: the list of sessions, one hand in full with its seats,
 * actions and review, cash and totals as series thinned to a number of points, and per-seat
 * statistics from the session_seat summaries. Every query goes through SelectRows, which returns a
 * forward-only query. A failed prepare or exec leaves that query inactive, so next() yields
 * nothing and each reader returns its empty result rather than an error. ResetRange pairs the
 * latest reset's after_hand with the latest hand id, and the readers of the numbers since the
 * reset count and chart from there.
 */
#include "ui/history/HistoryQueries.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

#include "ui/history/StoredValues.h"

namespace zandrel {

// Values are bound by position, starting at 0, in the order given.
QSqlQuery SelectRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) return query;
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    query.exec();
    return query;
}

QSqlQuery HistoryQueries::Select(const QString& sql, const QVariantList& values) const {
    return SelectRows(db_, sql, values);
}

QList<StoredSession> HistoryQueries::Sessions() const {
    QList<StoredSession> sessions;
    QSqlQuery q = Select(QStringLiteral(
        "SELECT id, player, started, ended, hands, opponents FROM session ORDER BY id"));
    while (q.next()) {
        StoredSession s;
        s.id = q.value(0).toLongLong();
        s.playerName = q.value(1).toString();
        s.startedAt = FromMs(q.value(2));
        // ended is NULL while a session is still open, as StartSession writes it.
        s.endedAt = FromMs(q.value(3));
        s.hands = q.value(4).toInt();
        s.opponents = OpponentsFrom(q.value(5));
        sessions.append(s);
    }
    return sessions;
}

QList<qint64> HistoryQueries::HandIds(qint64 session) const {
    QList<qint64> ids;
    QSqlQuery q =
        Select(QStringLiteral("SELECT id FROM hand WHERE session = ? ORDER BY id"), {session});
    while (q.next()) ids.append(q.value(0).toLongLong());
    return ids;
}

std::optional<StoredHand> HistoryQueries::Hand(qint64 handId) const {
    QSqlQuery q = Select(
        QStringLiteral("SELECT session, number, ended, dealer, outcome, pot, player, cash0, cash1, "
                       "cash2, cash3, total0, total1, total2, total3 FROM hand WHERE id = ?"),
        {handId});
    // An unknown id gives nothing.
    if (!q.next()) return std::nullopt;
    StoredHand stored;
    stored.id = handId;
    stored.session = q.value(0).toLongLong();
    stored.endedAt = FromMs(q.value(2));
    HandRecord& hand = stored.hand;
    // The indexes follow the SELECT list, not the order of the fields being filled: number is
    // column 1, ended column 2.
    hand.handNumber = q.value(1).toInt();
    hand.dealer = q.value(3).toInt();
    hand.outcome = static_cast<HandOutcome>(q.value(4).toInt());
    hand.pot = q.value(5).toInt();
    hand.playerName = q.value(6).toString().toStdString();
    for (int seat = 0; seat < 4; ++seat) {
        hand.seats[seat].cashAfter = q.value(7 + seat).toInt();
        hand.seats[seat].totalAfter = q.value(11 + seat).toInt();
    }
    QSqlQuery seats =
        Select(QStringLiteral("SELECT seat, dealt, held, exchanged, folded, rank, description, "
                              "stake, payout FROM seat WHERE hand = ?"),
               {handId});
    while (seats.next()) {
        const int seat = seats.value(0).toInt();
        // A seat number outside 0..3 is skipped so that it cannot index past the array; a seat
        // with no row keeps its default values.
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
    QSqlQuery actions =
        Select(QStringLiteral(
                   "SELECT seat, kind, amount, round, at FROM action WHERE hand = ? ORDER BY seq"),
               {handId});
    while (actions.next()) {
        HandAction action;
        action.seat = actions.value(0).toInt();
        action.move = MoveOfStored(actions.value(1).toInt());
        action.amount = actions.value(2).toInt();
        action.round = actions.value(3).toInt();
        // A NULL time becomes 0, the reverse of WriteHand storing times of 0 or less as NULL.
        action.at = actions.value(4).isNull() ? 0 : actions.value(4).toLongLong();
        hand.actions.push_back(action);
    }
    QSqlQuery review = Select(QStringLiteral("SELECT seed FROM review WHERE hand = ?"), {handId});
    if (review.next()) {
        HandReview& r = stored.review.emplace();
        // The seed is stored as a signed 64-bit value; the cast back restores the same bits.
        r.seed = static_cast<std::uint64_t>(review.value(0).toLongLong());
        QSqlQuery decisions = Select(
            QStringLiteral("SELECT round, chosen_kind, chosen_replace, chosen_money, chosen_error, "
                           "chosen_better, best_kind, best_replace, best_money, best_error, "
                           "best_better, given_up, given_up_error, deals FROM review_decision "
                           "WHERE hand = ? ORDER BY seq"),
            {handId});
        while (decisions.next()) {
            DecisionReview d;
            int i = 0;
            d.round = decisions.value(i++).toInt();
            // The columns come in the same chosen-then-best groups of five that WriteReview binds.
            for (ReviewedChoice* choice : {&d.chosen, &d.best}) {
                // A stored kind that MoveOfStored does not recognise is read as Fold.
                choice->move = MoveOfStored(decisions.value(i++).toInt()).value_or(Move::Fold);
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

// Hand ids go up by one per hand, so the k-th hands are found by id, one lookup each, however
// long the history.
QList<std::array<int, 4>> HistoryQueries::Series(const QString& columns, qint64 first, qint64 last,
                                                 std::optional<qint64> session,
                                                 int maxPoints) const {
    QList<std::array<int, 4>> points;
    // An empty range gives no points, for example right after a reset with no hand since, when
    // first is after + 1 and last is after.
    if (last < first) return points;
    // At least two points keeps the divisor below from being zero and leaves room for both ends.
    maxPoints = std::max(maxPoints, 2);
    const qint64 span = last - first + 1;
    // The session id goes into the SQL text as a number formatted from a qint64.
    const QString inSession =
        session ? QStringLiteral(" AND session = %1").arg(*session) : QString();
    // step is the ceiling of (span - 1) / (maxPoints - 1). For ids 1..1000 and 100 points it is
    // 1098 / 99 = 11, which gives ids 1, 12, ... 991 plus 1000, so 92 points.
    const qint64 step = (span + maxPoints - 2) / (maxPoints - 1);
    // The recursive query lists first, first + step and so on up to last, then adds last itself,
    // which UNION keeps only once. The join drops ids that have no hand in the session.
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
    // The reserve is only an upper bound, since missing ids can leave fewer points.
    points.reserve(static_cast<int>(std::min<qint64>(span, maxPoints)));
    // columns must name exactly four integer columns, which are read by position.
    while (q.next())
        points.append(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return points;
}

QList<std::array<int, 4>> HistoryQueries::CashBySession(qint64 session, int maxPoints) const {
    QSqlQuery q =
        Select(QStringLiteral("SELECT min(id), max(id) FROM hand WHERE session = ?"), {session});
    // min(id) over no rows still returns one row, with NULL in it, so NULL means the session has
    // no hands.
    if (!q.next() || q.value(0).isNull()) return {};
    return Series(QStringLiteral("cash0, cash1, cash2, cash3"), q.value(0).toLongLong(),
                  q.value(1).toLongLong(), session, maxPoints);
}

std::pair<qint64, qint64> HistoryQueries::ResetRange() const {
    // Each subquery gives NULL when there is no reset or no hand, and toLongLong turns NULL into
    // 0. With no reset, the range therefore starts at the first hand.
    QSqlQuery q =
        Select(QStringLiteral("SELECT (SELECT after_hand FROM reset ORDER BY id DESC LIMIT 1), "
                              "(SELECT max(id) FROM hand)"));
    if (!q.next()) return {0, 0};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

QList<std::array<int, 4>> HistoryQueries::TotalsSinceReset(int maxPoints) const {
    const auto [after, last] = ResetRange();
    // The hand named in after_hand is the last one before the reset, so the series starts just
    // after it.
    return Series(QStringLiteral("total0, total1, total2, total3"), after + 1, last, std::nullopt,
                  maxPoints);
}

qint64 HistoryQueries::HandsSinceReset() const {
    const auto [after, last] = ResetRange();
    // For a reset after hand 120 with 150 as the last hand, this gives 30; a negative difference
    // gives 0.
    return std::max<qint64>(0, last - after);
}

QDateTime HistoryQueries::StatisticsDeletedAt() const {
    QSqlQuery q = Select(QStringLiteral("SELECT at FROM reset ORDER BY id DESC LIMIT 1"));
    // With no reset, the result is an invalid QDateTime.
    return q.next() ? FromMs(q.value(0)) : QDateTime();
}

namespace {

std::array<SeatStatistics, 4> SeatRows(QSqlQuery& q) {
    std::array<SeatStatistics, 4> statistics{};
    while (q.next()) {
        const int seat = q.value(0).toInt();
        // A seat number outside 0..3 is skipped, and a seat with no row stays all zero.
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

}  // namespace

std::array<SeatStatistics, 4> HistoryQueries::Statistics(std::optional<qint64> session) const {
    // One session's rows are read as they are stored. Over all sessions the counts and money are
    // summed per seat, and the biggest pot is the largest of them.
    QSqlQuery q =
        session ? Select(QStringLiteral("SELECT seat, hands_played, won_showdown, won_default, "
                                        "folded, money_won, money_lost, biggest_pot FROM "
                                        "session_seat WHERE session = ?"),
                         {*session})
                : Select(QStringLiteral(
                      "SELECT seat, sum(hands_played), sum(won_showdown), sum(won_default), "
                      "sum(folded), sum(money_won), sum(money_lost), max(biggest_pot) "
                      "FROM session_seat GROUP BY seat"));
    return SeatRows(q);
}

std::array<SeatStatistics, 4> HistoryQueries::TableStatistics(Opponents opponents) const {
    // Sessions are matched on the same opponents text that StartSession stores.
    QSqlQuery q =
        Select(QStringLiteral("SELECT ss.seat, sum(ss.hands_played), sum(ss.won_showdown), "
                              "sum(ss.won_default), sum(ss.folded), sum(ss.money_won), "
                              "sum(ss.money_lost), max(ss.biggest_pot) FROM session_seat ss "
                              "JOIN session s ON s.id = ss.session WHERE s.opponents = ? "
                              "GROUP BY ss.seat"),
               {OpponentsText(opponents)});
    return SeatRows(q);
}

QList<ReviewSummary> HistoryQueries::ReviewsBySession() const {
    QList<ReviewSummary> summaries;
    QSqlQuery q = Select(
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

QList<StartingRecord> HistoryQueries::PlayerStartingRecord() const {
    QList<StartingRecord> records;
    // The rows are the per-category counts that WriteHand adds for seat 0's starting hand.
    QSqlQuery q =
        Select(QStringLiteral("SELECT category, hands, won FROM starting ORDER BY category"));
    while (q.next()) records.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    return records;
}

}  // namespace zandrel
