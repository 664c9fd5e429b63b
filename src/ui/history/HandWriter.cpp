/*
 * Writes each finished hand into the history, together with the rows and summaries derived from
 * it. Prepare compiles the statements that every hand needs once, and StartSession, WriteHand,
 * Begin and Commit rebind and rerun them. EndSession, RecordReset, DropResetTheTotalsMissed and
 * WriteReview build their statements on each call. WriteHand inserts the hand row first, then its
 * four seat rows and its actions under the new hand id, then raises the session's hand count and
 * adds the hand to the summary tables. Any failure is noted in the shared failure_ and reported as
 * false or nothing.
 */
#include "ui/history/HandWriter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "ui/history/HistorySummaries.h"
#include "ui/history/StoredValues.h"

namespace zandrel {

bool HandWriter::Prepare() {
    sqlite3* db = SqliteHandle(db_);
    // Because the calls are chained with &&, preparation stops at the first statement the file
    // refuses, and failure_ then holds that statement's reason.
    const auto make = [this, db](SqliteStatement& statement, const QString& sql) {
        return statement.Prepare(db, sql, failure_);
    };
    // BEGIN IMMEDIATE takes SQLite's write lock when the transaction begins rather than at its
    // first write.
    return make(begin_, QStringLiteral("BEGIN IMMEDIATE")) &&
           make(commit_, QStringLiteral("COMMIT")) &&
           make(insertSession_,
                QStringLiteral("INSERT INTO session (player, started, ended, hands, opponents) "
                               "VALUES (?, ?, NULL, 0, ?)")) &&
           make(insertHand_,
                QStringLiteral(
                    "INSERT INTO hand (session, number, ended, dealer, outcome, pot, player, "
                    "actions, cash0, cash1, cash2, cash3, total0, total1, total2, total3) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           make(insertSeat_,
                QStringLiteral("INSERT INTO seat VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           make(insertAction_,
                QStringLiteral("INSERT INTO action (hand, seq, seat, kind, amount, round, at) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)")) &&
           make(countHand_, QStringLiteral("UPDATE session SET hands = hands + 1 WHERE id = ?")) &&
           make(addSessionSeats_, AddSessionSeatSummariesSql(QStringLiteral("h.id = ?"))) &&
           make(addStarting_, AddStartingSql());
}

std::optional<qint64> HandWriter::StartSession(const QString& player, Opponents opponents,
                                               qint64 at) {
    // Placeholders are numbered from 1. The session starts with ended NULL and hands 0; countHand_
    // and EndSession fill them in later.
    insertSession_.BindText(1, player.toUtf8());
    insertSession_.Bind(2, at);
    insertSession_.BindText(3, OpponentsText(opponents).toLatin1());
    if (!insertSession_.Run(failure_)) return std::nullopt;
    return insertSession_.LastInsertId();
}

std::optional<qint64> HandWriter::WriteHand(qint64 session, const HandRecord& hand, qint64 at) {
    SqliteStatement& h = insertHand_;
    // i walks the placeholders, so the binds must follow the column list in Prepare: eight fixed
    // values, then cash0..cash3, then total0..total3, sixteen in all, which fit only with four
    // seats.
    int i = 1;
    h.Bind(i++, session);
    h.Bind(i++, hand.handNumber);
    h.Bind(i++, at);
    h.Bind(i++, hand.dealer);
    h.Bind(i++, static_cast<int>(hand.outcome));
    h.Bind(i++, hand.pot);
    h.BindText(i++, QByteArray::fromStdString(hand.playerName));
    // The actions column stores how many actions there were; the actions themselves go to their
    // own table below.
    h.Bind(i++, static_cast<qint64>(hand.actions.size()));
    for (const SeatRecord& seat : hand.seats) h.Bind(i++, seat.cashAfter);
    for (const SeatRecord& seat : hand.seats) h.Bind(i++, seat.totalAfter);
    if (!h.Run(failure_)) return std::nullopt;
    // The id is taken before the seat inserts run, since each of them would replace the last
    // insert id.
    const qint64 handId = h.LastInsertId();

    SqliteStatement& s = insertSeat_;
    for (int seat = 0; seat < 4; ++seat) {
        const SeatRecord& r = hand.seats[seat];
        // Cards are stored as blobs in CardBytes' form; readers turn them back with CardsFrom.
        const QByteArray dealt = CardBytes(r.dealt), held = CardBytes(r.held);
        // The seat insert names no columns, so these ten values must stay in the table's column
        // order.
        s.Bind(1, handId);
        s.Bind(2, seat);
        s.BindBlob(3, dealt.constData(), static_cast<int>(dealt.size()));
        s.BindBlob(4, held.constData(), static_cast<int>(held.size()));
        s.Bind(5, r.exchanged);
        s.Bind(6, r.folded ? 1 : 0);
        s.Bind(7, r.rank);
        s.BindText(8, QByteArray::fromStdString(r.description));
        s.Bind(9, r.stake);
        s.Bind(10, r.payout);
        if (!s.Run(failure_)) return std::nullopt;
    }
    SqliteStatement& a = insertAction_;
    for (std::size_t seq = 0; seq < hand.actions.size(); ++seq) {
        const HandAction& action = hand.actions[seq];
        a.Bind(1, handId);
        // seq is the action's index in hand.actions; readers order by it to restore the order of
        // play.
        a.Bind(2, static_cast<qint64>(seq));
        a.Bind(3, action.seat);
        a.Bind(4, StoredAction(action.move));
        a.Bind(5, action.amount);
        a.Bind(6, action.round);
        // A time of 0 or less is stored as NULL, and the reader turns NULL back into 0.
        if (action.at > 0) {
            a.Bind(7, static_cast<qint64>(action.at));
        } else {
            a.BindNull(7);
        }
        if (!a.Run(failure_)) return std::nullopt;
    }
    // Every written hand counts, abandoned ones included.
    countHand_.Bind(1, session);
    if (!countHand_.Run(failure_)) return std::nullopt;

    // The summaries, from the rows just written (an abandoned hand adds nothing).
    addSessionSeats_.Bind(1, handId);
    if (!addSessionSeats_.Run(failure_)) return std::nullopt;
    if (hand.outcome != HandOutcome::Abandoned) {
        // Only seat 0's dealt cards are recorded. A hand without a starting category adds nothing,
        // and it counts as won when that seat's payout is positive: a payout of 40 binds won 1, a
        // payout of 0 binds 0.
        if (const auto category = StartingCategory(hand.seats[0].dealt)) {
            addStarting_.Bind(1, *category);
            addStarting_.Bind(2, 1);
            addStarting_.Bind(3, hand.seats[0].payout > 0 ? 1 : 0);
            if (!addStarting_.Run(failure_)) return std::nullopt;
        }
    }
    return handId;
}

bool HandWriter::EndSession(qint64 session, qint64 at) {
    return RunOnce(db_, QStringLiteral("UPDATE session SET ended = ? WHERE id = ?"), {at, session},
                   failure_);
}

bool HandWriter::RecordReset(qint64 at) {
    // after_hand is the highest hand id at this moment, or 0 in a file with no hands; the totals
    // then count the hands with larger ids.
    return RunOnce(db_,
                   QStringLiteral("INSERT INTO reset (at, after_hand) "
                                  "VALUES (?, (SELECT ifnull(max(id), 0) FROM hand))"),
                   {at}, failure_);
}

bool HandWriter::DropResetTheTotalsMissed(const HandRecord& hand) {
    QSqlQuery last(db_);
    last.setForwardOnly(true);
    // A row comes back only when the latest reset still follows the latest hand, that is, when no
    // hand has been written since it.
    if (!Run(last,
             QStringLiteral("SELECT r.id, h.total0, h.total1, h.total2, h.total3 FROM reset r "
                            "JOIN hand h ON h.id = r.after_hand WHERE r.id = (SELECT max(id) FROM "
                            "reset) AND r.after_hand = (SELECT max(id) FROM hand)"),
             {}, failure_))
        return false;
    if (!last.next()) return true;
    const qint64 reset = last.value(0).toLongLong();
    bool anyTotal = false, carriedOn = true;
    for (int seat = 0; seat < 4; ++seat) {
        const qint64 before = last.value(1 + seat).toLongLong();
        const SeatRecord& s = hand.seats[seat];
        // When every total before the reset was zero, a carried-on total cannot be told from a
        // reset one, so the reset is kept.
        anyTotal = anyTotal || before != 0;
        // Each seat's new total must equal its old total plus this hand's net. With 120 before,
        // payout 50 and stake 30, that means 140; a total of 20 shows the reset took effect, and
        // the reset stays.
        carriedOn = carriedOn && s.totalAfter == before + s.payout - s.stake;
    }
    // The read is released before the delete runs on the same connection.
    last.finish();
    if (!anyTotal || !carriedOn) return true;
    return RunOnce(db_, QStringLiteral("DELETE FROM reset WHERE id = ?"), {reset}, failure_);
}

bool HandWriter::WriteReview(qint64 handId, const HandRecord& hand, const HandReview& review,
                             bool& kept) {
    // kept stays false on every return except the last.
    kept = false;
    QSqlQuery which(db_);
    if (!Run(which,
             QStringLiteral("SELECT s.dealt, (SELECT count(*) FROM review r WHERE r.hand = h.id) "
                            "FROM hand h JOIN seat s ON s.hand = h.id AND s.seat = 0 "
                            "WHERE h.id = ? AND h.number = ?"),
             {handId, hand.handNumber}, failure_))
        return false;
    if (!which.next()) return true;  // not a hand of this file
    // Besides the hand number, seat 0's dealt cards must match before the review is taken.
    if (CardsFrom(which.value(0).toByteArray()) != hand.seats[0].dealt) return true;
    if (which.value(1).toInt() > 0) return true;  // reviewed before
    which.finish();

    // givenUp sums each decision's amount, and variance sums the squares of each decision's
    // givenUpError.
    double givenUp = 0, variance = 0;
    for (const DecisionReview& d : review.decisions) {
        givenUp += d.givenUp;
        variance += d.givenUpError * d.givenUpError;
    }
    QSqlQuery insert(db_);
    if (!Run(insert,
             QStringLiteral("INSERT INTO review (hand, seed, decisions, given_up, variance) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {handId, static_cast<qint64>(review.seed), static_cast<int>(review.decisions.size()),
              givenUp, variance},
             failure_))
        return false;

    QSqlQuery decision(db_);
    // Prepared once and rebound for each decision, with positions from 0: hand, seq and round,
    // then five values for the chosen move and five for the best, then three more, sixteen in all.
    if (!decision.prepare(QStringLiteral(
            "INSERT INTO review_decision VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return failure_.Note(decision.lastError());
    for (std::size_t seq = 0; seq < review.decisions.size(); ++seq) {
        const DecisionReview& d = review.decisions[seq];
        int i = 0;
        decision.bindValue(i++, handId);
        decision.bindValue(i++, static_cast<qint64>(seq));
        decision.bindValue(i++, d.round);
        for (const ReviewedChoice* choice : {&d.chosen, &d.best}) {
            decision.bindValue(i++, StoredAction(choice->move));
            decision.bindValue(i++, choice->replace);
            decision.bindValue(i++, choice->money);
            decision.bindValue(i++, choice->error);
            decision.bindValue(i++, choice->better);
        }
        decision.bindValue(i++, d.givenUp);
        decision.bindValue(i++, d.givenUpError);
        decision.bindValue(i++, static_cast<qint64>(d.deals));
        if (!Run(decision, failure_)) return false;
    }

    // The hand's review sums are added to the summaries only after all of its decision rows are
    // in.
    if (!RunOnce(db_, AddReviewSumsSql(QStringLiteral("h.id = ?")), {handId}, failure_))
        return false;
    kept = true;
    return true;
}

}  // namespace zandrel
