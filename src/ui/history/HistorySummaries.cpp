/*
 * Builds the upsert statements that fold hands into the summary tables, and counts the player's
 * starting hands by category. Each SQL builder takes a condition on the hand alias `h`, so one
 * statement serves one new hand, a whole older file or a resumed session. Each upsert adds the new
 * values onto any stored row, so negative values take them off again. CountStarting reads seat 0's
 * dealt cards and payouts into a StartingCounts, and AddStarting writes those counts through a
 * query prepared from AddStartingSql.
 */
#include "ui/history/HistorySummaries.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "evaluation/Evaluation.h"
#include "ui/history/StoredValues.h"

namespace zandrel {

// For each seat, money_won counts payout minus stake only when the seat was paid, and money_lost
// counts the whole stake only when it was not. For example, stake 10 and payout 25 adds 15 won and
// 0 lost. biggest_pot takes the pot of hands the seat was paid from, and on conflict keeps the
// larger of the stored and new values. The `outcome != 2` filter leaves abandoned hands out.
QString AddSessionSeatSummariesSql(const QString& where) {
    return QStringLiteral(
               "INSERT INTO session_seat SELECT h.session, s.seat, count(*), "
               "sum(s.payout > 0 AND h.outcome = 0), sum(s.payout > 0 AND h.outcome = 1), "
               "sum(s.folded), sum(CASE WHEN s.payout > 0 THEN s.payout - s.stake ELSE 0 "
               "END), sum(CASE WHEN s.payout > 0 THEN 0 ELSE s.stake END), "
               "max(CASE WHEN s.payout > 0 THEN h.pot ELSE 0 END) "
               "FROM hand h JOIN seat s ON s.hand = h.id WHERE h.outcome != 2 AND (%1) "
               "GROUP BY h.session, s.seat "
               "ON CONFLICT (session, seat) DO UPDATE SET "
               "hands_played = hands_played + excluded.hands_played, "
               "won_showdown = won_showdown + excluded.won_showdown, "
               "won_default = won_default + excluded.won_default, "
               "folded = folded + excluded.folded, "
               "money_won = money_won + excluded.money_won, "
               "money_lost = money_lost + excluded.money_lost, "
               "biggest_pot = max(biggest_pot, excluded.biggest_pot)")
        .arg(where);
}

QString AddReviewSumsSql(const QString& where) {
    // `hands` counts review rows, one per reviewed hand, grouped by the session found through the
    // hand.
    return QStringLiteral(
               "INSERT INTO review_session SELECT h.session, count(*), sum(r.decisions), "
               "sum(r.given_up), sum(r.variance) FROM review r JOIN hand h ON h.id = r.hand "
               "WHERE %1 GROUP BY h.session "
               "ON CONFLICT (session) DO UPDATE SET hands = hands + excluded.hands, "
               "decisions = decisions + excluded.decisions, "
               "given_up = given_up + excluded.given_up, "
               "variance = variance + excluded.variance")
        .arg(where);
}

QString AddStartingSql() {
    return QStringLiteral(
        "INSERT INTO starting VALUES (?, ?, ?) ON CONFLICT (category) DO UPDATE SET "
        "hands = hands + excluded.hands, won = won + excluded.won");
}

// Ids outside 0..51, or any id equal to an earlier one, give nothing before evaluation. For
// example, {3, 3, 7, 9, 12} is rejected at i = 1.
std::optional<int> StartingCategory(const std::array<int, 5>& dealt) {
    for (int i = 0; i < 5; ++i) {
        if (dealt[i] < 0 || dealt[i] > 51) return std::nullopt;
        for (int j = 0; j < i; ++j)
            if (dealt[j] == dealt[i]) return std::nullopt;
    }
    return static_cast<int>(CategoryOf(EvaluateCards(dealt)));
}

void CountStartingHand(const std::array<int, 5>& dealt, int payout, StartingCounts& counts) {
    // A hand with unusable cards counts neither as played nor as won. Any positive payout counts
    // as a win, a split pot included.
    const auto category = StartingCategory(dealt);
    if (!category) return;
    ++counts.hands[*category];
    if (payout > 0) ++counts.won[*category];
}

bool CountStarting(const QSqlDatabase& db, const QString& where, const QVariantList& values,
                   StartingCounts& counts, Failure& failure) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!Run(query,
             QStringLiteral("SELECT s.dealt, s.payout FROM seat s JOIN hand h ON h.id = s.hand "
                            "WHERE s.seat = 0 AND h.outcome != 2 AND (%1)")
                 .arg(where),
             values, failure))
        return false;
    while (query.next())
        CountStartingHand(CardsFrom(query.value(0).toByteArray()), query.value(1).toInt(), counts);
    // An error while stepping ends the loop the same way the last row does, so it is checked only
    // after the loop.
    if (query.lastError().isValid()) return failure.Note(query.lastError());
    return true;
}

bool AddStarting(QSqlQuery& upsert, const StartingCounts& counts, int sign, Failure& failure) {
    // The loop covers the ten slots of StartingCounts. Empty categories are skipped, so no zero
    // rows are added. With sign -1 a row may fall to zero hands, and DropHandsAfter deletes those
    // rows afterwards.
    for (int category = 0; category < 10; ++category) {
        if (counts.hands[category] == 0) continue;
        upsert.bindValue(0, category);
        upsert.bindValue(1, sign * counts.hands[category]);
        upsert.bindValue(2, sign * counts.won[category]);
        if (!Run(upsert, failure)) return false;
    }
    return true;
}

}  // namespace zandrel
