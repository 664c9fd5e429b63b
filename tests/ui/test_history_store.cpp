// The hand history: hands written and read back as they were, the statistics and the totals
// since the last reset, files that are damaged, newer, locked or out of reach, a write that
// fails, the migration from an older version, and the CSV export.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <optional>

#include "SampleHands.h"
#include "evaluation/Evaluation.h"
#include "ui/HistoryStore.h"
#include "ui/QtPlatform.h"

using zandrel::HandAction;
using zandrel::HandActionKind;
using zandrel::HandOutcome;
using zandrel::HandRecord;
using zandrel::HistoryStore;
using Status = zandrel::HistoryStore::Status;

Q_DECLARE_METATYPE(zandrel::HandRecord)

namespace {

// A hand of known cards: seat s holds five cards from 5 * s, `exchanged` of them replaced.
HandRecord Hand(int number, HandOutcome outcome, std::array<int, 4> stakes,
                std::array<int, 4> payouts, std::array<bool, 4> folded,
                std::string player = "Ann") {
    HandRecord hand;
    hand.handNumber = number;
    hand.dealer = number % 4;
    hand.playerName = std::move(player);
    hand.outcome = outcome;
    for (int seat = 0; seat < 4; ++seat) {
        auto& s = hand.seats[seat];
        for (int c = 0; c < 5; ++c) s.dealt[c] = s.held[c] = seat * 5 + c;
        s.stake = stakes[seat];
        s.payout = payouts[seat];
        s.folded = folded[seat];
        hand.pot += stakes[seat];
        hand.actions.push_back({seat, HandActionKind::Ante, 1, 0});
        if (!folded[seat]) {
            s.exchanged = seat % 4;
            for (int c = 0; c < s.exchanged; ++c) s.held[c] = 20 + seat * 3 + c;
            if (outcome == HandOutcome::Showdown) {
                s.rank = 1000 + (payouts[seat] > 0 ? 500 : seat);
                s.description = payouts[seat] > 0 ? "Two Pairs" : "Pair of Sevens";
            }
        }
        s.cashAfter = 200 + payouts[seat] - stakes[seat] + number;
        s.totalAfter = -7 + payouts[seat] - stakes[seat] - number * seat;
    }
    for (int seat = 0; seat < 4; ++seat) {
        if (folded[seat]) {
            hand.actions.push_back({seat, HandActionKind::Fold, 0, 1});
        } else if (stakes[seat] > 1) {
            hand.actions.push_back({seat, seat == 0 ? HandActionKind::Open : HandActionKind::Call,
                                    stakes[seat] - 1, 1});
        } else {
            hand.actions.push_back({seat, HandActionKind::Check, 0, 1});
        }
    }
    for (int seat = 0; seat < 4; ++seat)
        if (!folded[seat])
            hand.actions.push_back({seat, HandActionKind::Exchange, hand.seats[seat].exchanged, 0});
    return hand;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot open>");
    return file.readAll();
}

// One statement on the file through a connection of the test's own.
QVariant Sql(const QString& path, const QString& sql) {
    static int count = 0;
    const QString name = QStringLiteral("test-%1").arg(++count);
    QVariant result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next()) result = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

QStringList AsideFiles(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("History.db.damaged-*")}, QDir::Files);
}

// The fields of RFC 4180 text, line by line.
QList<QStringList> ParseCsv(const QByteArray& bytes) {
    QList<QStringList> rows;
    QStringList row;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << QString::fromUtf8(field);
            field.clear();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            row << QString::fromUtf8(field);
            field.clear();
            rows << row;
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

}  // namespace

class TestHistoryStore : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString File() const { return QDir(dir_->path()).filePath(QStringLiteral("History.db")); }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() {
        if (dir_)
            QFile::setPermissions(dir_->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir_.reset();
    }

    void handsAreReadBackAsWritten_data() {
        QTest::addColumn<HandRecord>("hand");
        QTest::addColumn<bool>("endSession");
        QTest::newRow("showdown") << Hand(1, HandOutcome::Showdown, {5, 5, 5, 1}, {16, 0, 0, 0},
                                          {false, false, false, true})
                                  << false;
        QTest::newRow("win by default") << Hand(2, HandOutcome::ByDefault, {3, 1, 1, 1},
                                                {6, 0, 0, 0}, {false, true, true, true})
                                        << false;
        QTest::newRow("split pot") << Hand(3, HandOutcome::Showdown, {5, 5, 1, 1}, {6, 6, 0, 0},
                                           {false, false, true, true})
                                   << false;
        QTest::newRow("three-way tie") << Hand(4, HandOutcome::Showdown, {5, 5, 5, 1}, {6, 5, 5, 0},
                                               {false, false, false, true})
                                       << false;
        QTest::newRow("abandoned, stakes returned")
            << Hand(5, HandOutcome::Abandoned, {3, 3, 1, 1}, {3, 3, 1, 1},
                    {false, false, true, false})
            << false;
        QTest::newRow("end of session")
            << Hand(6, HandOutcome::Showdown, {9, 9, 9, 9}, {0, 36, 0, 0},
                    {false, false, false, false}, "Ann \"the Axe\", née Ström\nof Oslo")
            << true;
    }

    void handsAreReadBackAsWritten() {
        QFETCH(HandRecord, hand);
        QFETCH(bool, endSession);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        {
            HistoryStore store(File());
            QCOMPARE(store.status(), Status::Open);
            QVERIFY(store.recording());
            QCOMPARE(store.notice(), QString());
            store.SessionStarted(hand.playerName);
            store.HandEnded(hand);
            if (endSession) store.SessionEnded();
            QVERIFY(store.recording());
        }
        HistoryStore store(File());  // read back from the file, by another connection
        QCOMPARE(store.status(), Status::Open);
        const QList<zandrel::StoredSession> sessions = store.Sessions();
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions[0].playerName, QString::fromStdString(hand.playerName));
        QCOMPARE(sessions[0].hands, 1);
        QVERIFY(sessions[0].startedAt.toMSecsSinceEpoch() >= before);
        QCOMPARE(sessions[0].startedAt.timeSpec(), Qt::UTC);
        QCOMPARE(sessions[0].endedAt.isValid(), endSession);
        const QList<qint64> ids = store.HandIds(sessions[0].id);
        QCOMPARE(ids.size(), 1);
        const std::optional<zandrel::StoredHand> stored = store.Hand(ids[0]);
        QVERIFY(stored);
        QCOMPARE(stored->session, sessions[0].id);
        QVERIFY(stored->endedAt >= sessions[0].startedAt);
        QVERIFY(stored->hand == hand);
        QVERIFY(!store.Hand(ids[0] + 1));
    }

    void sessionsFollowTheGame() {
        HistoryStore store(File());
        store.SessionResumed("Ann", 0);  // nothing to resume in a new file: a session starts
        store.HandEnded(
            Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0}, {false, true, true, true}));
        store.SessionEnded();
        store.SessionResumed("Ann", 1);  // the last session ended: another one starts
        store.HandEnded(
            Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0}, {false, true, true, true}));
        store.SessionResumed("Ann", 1);  // goes on with the running one
        store.HandEnded(
            Hand(2, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0}, {false, true, true, true}));
        store.SessionStarted("Bob");
        const auto sessions = store.Sessions();
        QCOMPARE(sessions.size(), 3);
        QCOMPARE(sessions[0].hands, 1);
        QVERIFY(sessions[0].endedAt.isValid());
        QCOMPARE(sessions[1].hands, 2);
        QVERIFY(!sessions[1].endedAt.isValid());
        QCOMPARE(sessions[2].hands, 0);
        QCOMPARE(sessions[2].playerName, QStringLiteral("Bob"));
        QCOMPARE(store.CashBySession(sessions[1].id).size(), 2);
    }

    // What the history holds when the program was killed just before the session file caught
    // up with it, and how resuming the file's session puts the two in step: the session resumed
    // ends at the file's hand, its next hand takes the next number, and what is kept about the
    // hands (counts, summaries, the starting record, the resets) agrees with the hands left.
    void resumingFollowsTheSessionFile_data() {
        QTest::addColumn<QString>("script");    // s: session started, h: hand, e: session ended,
                                                // d: statistics deleted
        QTest::addColumn<int>("lastHand");      // the hand the session file was saved at
        QTest::addColumn<QList<int>>("hands");  // the hands per session afterwards, numbered
        QTest::addColumn<int>("resumed");       // the session that goes on (0: a new one)
        QTest::addColumn<int>("sinceReset");    // hands the totals cover before the next one
        QTest::newRow("a hand beyond the file") << "shhhhhh" << 5 << QList<int>{5} << 1 << 5;
        QTest::newRow("a hand and the end beyond it") << "shhhhhhe" << 5 << QList<int>{5} << 1 << 5;
        QTest::newRow("a deletion after a hand beyond it")
            << "shhhhhhdh" << 5 << QList<int>{5} << 1 << 5;
        QTest::newRow("a deletion before it stays") << "shhhhhdh" << 5 << QList<int>{5} << 1 << 0;
        QTest::newRow("nothing beyond") << "shhhhh" << 5 << QList<int>{5} << 1 << 5;
        QTest::newRow("a new session killed in its first hand")
            << "shhhhhs" << 5 << QList<int>{5, 0} << 1 << 5;
        QTest::newRow("that, a hand behind") << "shhhhhhs" << 5 << QList<int>{5, 0} << 1 << 5;
        QTest::newRow("the new session saved before its first hand")
            << "shhhhhs" << 0 << QList<int>{5, 0} << 2 << 5;
        QTest::newRow("an ended session is not resumed")
            << "shhhhhe" << 5 << QList<int>{5, 0} << 0 << 5;
        QTest::newRow("an older session keeps its hands")
            << "shhhesh" << 0 << QList<int>{3, 0} << 2 << 3;
    }
    void resumingFollowsTheSessionFile() {
        QFETCH(QString, script);
        QFETCH(int, lastHand);
        QFETCH(QList<int>, hands);
        QFETCH(int, resumed);
        QFETCH(int, sinceReset);
        zandrel::sample::HandMaker maker(11, "Ann");
        {
            HistoryStore store(File());
            for (const QChar step : script) {
                if (step == 's') {
                    store.SessionStarted("Ann");
                    maker.NewSession();
                } else if (step == 'h') {
                    store.HandEnded(maker.Next());
                } else if (step == 'e') {
                    store.SessionEnded();
                } else if (step == 'd') {
                    store.StatisticsDeleted();
                }
            }
        }  // killed: nothing more reaches this history
        HistoryStore store(File());
        store.SessionResumed("Ann", lastHand);
        QVERIFY(store.recording());
        QList<zandrel::StoredSession> sessions = store.Sessions();
        QCOMPARE(sessions.size(), hands.size());
        for (int i = 0; i < hands.size(); ++i) {
            QCOMPARE(sessions[i].hands, hands[i]);
            const QList<qint64> ids = store.HandIds(sessions[i].id);
            QCOMPARE(ids.size(), hands[i]);
            for (int n = 0; n < ids.size(); ++n)
                QCOMPARE(store.Hand(ids[n])->hand.handNumber, n + 1);
        }
        // The next hand goes where the file's session goes on, under the next number.
        HandRecord next = maker.Next();
        next.handNumber = lastHand + 1;
        store.HandEnded(next);
        sessions = store.Sessions();
        const qint64 into = resumed == 0 ? sessions.last().id : sessions[resumed - 1].id;
        QVERIFY(!sessions[static_cast<int>(into - 1)].endedAt.isValid());
        const QList<qint64> ids = store.HandIds(into);
        QVERIFY(!ids.isEmpty());
        QCOMPARE(store.Hand(ids.last())->hand.handNumber, lastHand + 1);
        for (const zandrel::StoredSession& session : sessions)
            if (session.id != into) QVERIFY(session.endedAt.isValid() || session.hands > 0);
        // What is kept beside the hands agrees with them.
        int played = 0;
        for (const zandrel::StoredSession& session : sessions) {
            int inSession = 0;
            for (const qint64 id : store.HandIds(session.id))
                inSession += store.Hand(id)->hand.outcome == HandOutcome::Abandoned ? 0 : 1;
            for (const zandrel::SeatStatistics& seat : store.Statistics(session.id))
                QCOMPARE(seat.handsPlayed, inSession);
            played += inSession;
        }
        int starting = 0;
        for (const zandrel::StartingRecord& record : store.PlayerStartingRecord()) {
            QVERIFY(record.hands > 0);
            starting += record.hands;
        }
        QCOMPARE(starting, played);
        QCOMPARE(store.HandsSinceReset(), qint64(sinceReset) + 1);
        QCOMPARE(qint64(store.TotalsSinceReset().size()), qint64(sinceReset) + 1);
    }

    void statisticsAndTotalsSinceTheReset() {
        zandrel::sample::HandMaker maker(7, "Ann");
        std::vector<HandRecord> hands;
        QList<std::array<int, 4>> totalsAfterReset;
        std::array<zandrel::SeatStatistics, 4> all{}, second{};
        std::array<std::pair<int, int>, 10> starting{};
        qint64 secondSession = 0;
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            for (int n = 0; n < 300; ++n) {
                if (n == 120) {
                    store.SessionEnded();
                    store.SessionStarted("Ann");
                    secondSession = store.Sessions().last().id;
                    maker.NewSession();
                }
                if (n == 200) {
                    store.StatisticsDeleted();
                    maker.ResetTotals();
                }
                const HandRecord hand = maker.Next();
                store.HandEnded(hand);
                if (n >= 200) {
                    totalsAfterReset.append({hand.seats[0].totalAfter, hand.seats[1].totalAfter,
                                             hand.seats[2].totalAfter, hand.seats[3].totalAfter});
                }
                if (hand.outcome == HandOutcome::Abandoned) continue;
                const auto category = static_cast<int>(
                    zandrel::CategoryOf(zandrel::EvaluateCards(hand.seats[0].dealt)));
                ++starting[category].first;
                if (hand.seats[0].payout > 0) ++starting[category].second;
                for (int seat = 0; seat < 4; ++seat) {
                    const auto& r = hand.seats[seat];
                    for (auto* s : {&all[seat], n >= 120 ? &second[seat] : nullptr}) {
                        if (!s) continue;
                        ++s->handsPlayed;
                        if (r.payout > 0) {
                            (hand.outcome == HandOutcome::Showdown ? s->wonAtShowdown
                                                                   : s->wonByDefault)++;
                            s->moneyWon += r.payout - r.stake;
                            s->biggestPot = std::max(s->biggestPot, hand.pot);
                        } else {
                            s->moneyLost += r.stake;
                        }
                        if (r.folded) ++s->folded;
                    }
                }
            }
            QVERIFY(store.recording());
        }
        HistoryStore store(File());
        for (const auto& [got, want] : {std::pair{store.Statistics(std::nullopt), all},
                                        std::pair{store.Statistics(secondSession), second}}) {
            for (int seat = 0; seat < 4; ++seat) {
                QCOMPARE(got[seat].handsPlayed, want[seat].handsPlayed);
                QCOMPARE(got[seat].wonAtShowdown, want[seat].wonAtShowdown);
                QCOMPARE(got[seat].wonByDefault, want[seat].wonByDefault);
                QCOMPARE(got[seat].folded, want[seat].folded);
                QCOMPARE(got[seat].moneyWon, want[seat].moneyWon);
                QCOMPARE(got[seat].moneyLost, want[seat].moneyLost);
                QCOMPARE(got[seat].biggestPot, want[seat].biggestPot);
            }
        }
        QVERIFY(all[0].handsPlayed > 250);
        QVERIFY(all[0].wonByDefault > 0 && all[0].wonAtShowdown > 0 && all[0].folded > 0);
        const QList<zandrel::StartingRecord> records = store.PlayerStartingRecord();
        int counted = 0;
        for (const auto& r : records) {
            QCOMPARE(r.hands, starting[r.category].first);
            QCOMPARE(r.won, starting[r.category].second);
            counted += r.hands;
        }
        QCOMPARE(counted, all[0].handsPlayed);

        // The totals start again at the reset; the history before it stays.
        QCOMPARE(store.HandsSinceReset(), 100);
        QCOMPARE(store.TotalsSinceReset(), totalsAfterReset);
        // Downsampled: every k-th hand from the first and the last, at most the points asked.
        const auto few = store.TotalsSinceReset(10);
        QVERIFY(few.size() <= 10 && few.size() >= 5);
        QCOMPARE(few.first(), totalsAfterReset.first());
        QCOMPARE(few.last(), totalsAfterReset.last());
        const int step = (100 + 8) / 9;
        for (int i = 0; i + 1 < few.size(); ++i) QCOMPARE(few[i], totalsAfterReset[i * step]);
        const auto cash = store.CashBySession(secondSession);
        QCOMPARE(cash.size(), 180);
        QCOMPARE(store.CashBySession(secondSession, 7).size() <= 7, true);
        QCOMPARE(store.Sessions().size(), 2);
        QCOMPARE(store.HandIds(secondSession).size(), 180);
    }

    void damagedFilesAreSetAsideAndAFreshOneMade_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("garbage bytes") << "garbage";
        QTest::newRow("truncated database") << "truncated";
        QTest::newRow("newer version") << "newer";
        QTest::newRow("somebody else's database") << "foreign";
    }

    void damagedFilesAreSetAsideAndAFreshOneMade() {
        QFETCH(QString, damage);
        if (damage == "garbage") {
            QFile file(File());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray bytes;
            for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919) % 251);
            file.write(bytes);
        } else if (damage == "foreign") {
            Sql(File(), "CREATE TABLE notes (text TEXT)");
        } else {
            {
                HistoryStore store(File());
                zandrel::sample::HandMaker maker(3);
                store.SessionStarted("Ann");
                for (int n = 0; n < 400; ++n) store.HandEnded(maker.Next());
            }
            if (damage == "newer") {
                Sql(File(),
                    QStringLiteral("PRAGMA user_version=%1").arg(HistoryStore::kSchemaVersion + 1));
            } else {
                QFile file(File());
                QVERIFY(file.size() > 64 * 1024);
                QVERIFY(file.resize(file.size() / 2));
            }
        }
        const QByteArray bytes = FileBytes(File());

        HistoryStore store(File());
        QCOMPARE(store.status(), Status::SetAside);
        QVERIFY(store.recording());
        QVERIFY2(store.notice().contains(QDir::toNativeSeparators(File())),
                 qPrintable(store.notice()));
        QVERIFY2(store.notice().contains(damage == "newer" ? "newer" : "damaged"),
                 qPrintable(store.notice()));
        QCOMPARE(store.TakeNotice(), store.notice());
        QCOMPARE(store.TakeNotice(), QString());
        // Kept, byte for byte, never deleted.
        const QStringList aside = AsideFiles(dir_->path());
        QCOMPARE(aside.size(), 1);
        QCOMPARE(QDir(dir_->path()).filePath(aside[0]), store.setAsidePath());
        QVERIFY(store.notice().contains(QDir::toNativeSeparators(store.setAsidePath())));
        QCOMPARE(FileBytes(store.setAsidePath()), bytes);
        // The fresh file records.
        QVERIFY(store.Sessions().isEmpty());
        const HandRecord hand =
            Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0}, {false, true, true, true});
        store.SessionStarted("Ann");
        store.HandEnded(hand);
        QCOMPARE(store.Sessions().size(), 1);
        QVERIFY(store.Hand(store.HandIds(store.Sessions()[0].id)[0])->hand == hand);
    }

    // Above 16 MiB the check at the start spares the hands' own tables (it would read the whole
    // file); the others are still checked.
    void aLargeFileWithADamagedSummaryIsSetAside() {
        {
            HistoryStore store(File());
            zandrel::sample::HandMaker maker(3);
            store.SessionStarted("Ann");
            for (int n = 0; n < 50; ++n) store.HandEnded(maker.Next());
        }
        Sql(File(), "INSERT INTO action VALUES (0, 0, 0, 0, zeroblob(17000000), 0)");
        {
            HistoryStore store(File());
            QCOMPARE(store.status(), Status::Open);
            QCOMPARE(store.Sessions()[0].hands, 50);
        }
        const int page = Sql(File(), "PRAGMA page_size").toInt();
        const int root =
            Sql(File(), "SELECT rootpage FROM sqlite_master WHERE name = 'session_seat'").toInt();
        QVERIFY(page > 0 && root > 1);
        {
            QFile file(File());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(qint64(root - 1) * page));
            file.write(QByteArray(64, '\x7f'));
        }
        HistoryStore store(File());
        QCOMPARE(store.status(), Status::SetAside);
        QVERIFY2(store.notice().contains("damaged"), qPrintable(store.notice()));
    }

    void aSecondStoreOnTheFileIsLockedOut() {
        HistoryStore first(File());
        QCOMPARE(first.status(), Status::Open);
        first.SessionStarted("Ann");
        {
            HistoryStore second(File());
            QCOMPARE(second.status(), Status::Locked);
            QVERIFY(!second.recording());
            QVERIFY2(second.notice().contains("another copy"), qPrintable(second.notice()));
            // The game is told once.
            zandrel::QtPlatform platform(nullptr, nullptr);
            platform.SetHistory(&second);
            QCOMPARE(QString::fromStdString(platform.HistoryNotice()), second.notice());
            QCOMPARE(platform.HistoryNotice(), std::string());
            second.SessionStarted("Bob");  // records nothing
            second.HandEnded(Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0},
                                  {false, true, true, true}));
            QVERIFY(second.Sessions().isEmpty());
        }
        const HandRecord hand =
            Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0}, {false, true, true, true});
        first.HandEnded(hand);
        QVERIFY(first.recording());
        QCOMPARE(first.Sessions().size(), 1);
        QCOMPARE(first.Sessions()[0].hands, 1);
        QVERIFY(AsideFiles(dir_->path()).isEmpty());  // a locked file is never set aside
        // The sqlite3 shell is held off too.
        QVERIFY(!Sql(File(), "SELECT count(*) FROM hand").isValid());
    }

    void aReadOnlyFolderMakesItUnavailable() {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind root; the suite runs this again as nobody");
        QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner));
        HistoryStore store(File());
        QCOMPARE(store.status(), Status::Unavailable);
        QVERIFY(!store.recording());
        QVERIFY2(store.notice().contains("could not be opened"), qPrintable(store.notice()));
        QVERIFY(store.notice().contains("played without it"));
        store.SessionStarted("Ann");
        store.HandEnded(
            Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0}, {false, true, true, true}));
        QVERIFY(!QFileInfo::exists(File()));
    }

    void anUnwritableFileMakesItUnavailable() {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind root; the suite runs this again as nobody");
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
        }
        const QByteArray bytes = FileBytes(File());
        QVERIFY(QFile::setPermissions(File(), QFile::ReadOwner));
        HistoryStore store(File());
        QCOMPARE(store.status(), Status::Unavailable);
        QVERIFY2(store.notice().contains("could not be opened"), qPrintable(store.notice()));
        QVERIFY(AsideFiles(dir_->path()).isEmpty());
        QCOMPARE(FileBytes(File()), bytes);
    }

    // A full disk, as the system reports it: the file may grow no further.
    void aFailedWriteStopsTheRecordingWithANotice() {
        auto owned = std::make_unique<HistoryStore>(File());
        HistoryStore& store = *owned;
        zandrel::sample::HandMaker maker(11);
        store.SessionStarted("Ann");
        store.HandEnded(maker.Next());
        QCOMPARE(store.Sessions()[0].hands, 1);

        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        const qint64 biggest =
            std::max(QFileInfo(File()).size(), QFileInfo(File() + QStringLiteral("-wal")).size());
        rlimit small = old;
        small.rlim_cur = static_cast<rlim_t>(biggest + 1024);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        int written = 0;
        for (; written < 200 && store.recording(); ++written) store.HandEnded(maker.Next());
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &old), 0);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!store.recording());
        QCOMPARE(store.status(), Status::Unavailable);
        QVERIFY2(store.notice().contains("could not be written"), qPrintable(store.notice()));
        QCOMPARE(store.TakeNotice(), store.notice());  // told once
        QCOMPARE(store.TakeNotice(), QString());
        store.HandEnded(maker.Next());  // nothing more, and nothing thrown
        store.SessionEnded();
        QCOMPARE(store.TakeNotice(), QString());
        const int kept = store.Sessions()[0].hands;
        QCOMPARE(kept, written);  // the hand that failed was rolled back whole
        owned.reset();

        {
            HistoryStore again(File());
            QCOMPARE(again.status(), Status::Open);
            QCOMPARE(again.Sessions()[0].hands, kept);
            QCOMPARE(again.HandIds(again.Sessions()[0].id).size(), kept);
        }
        QCOMPARE(Sql(File(), "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    // Version 1 had the hands without the summaries; opening it adds them, counted from the
    // hands, the same as they would have been kept hand by hand.
    void anOlderVersionIsMigrated() {
        zandrel::sample::HandMaker maker(5);
        std::array<zandrel::SeatStatistics, 4> kept{};
        QList<zandrel::StartingRecord> startingKept;
        qint64 session = 0;
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            for (int n = 0; n < 150; ++n) store.HandEnded(maker.Next());
            session = store.Sessions()[0].id;
            kept = store.Statistics(std::nullopt);
            startingKept = store.PlayerStartingRecord();
        }
        // The file as version 1 left it.
        Sql(File(), "DROP TABLE session_seat");
        Sql(File(), "DROP TABLE starting");
        Sql(File(), "PRAGMA user_version=1");
        QCOMPARE(Sql(File(), "PRAGMA user_version").toInt(), 1);

        {
            HistoryStore store(File());
            QCOMPARE(store.status(), Status::Open);
            QCOMPARE(store.notice(), QString());
            const auto migrated = store.Statistics(std::nullopt);
            const auto bySession = store.Statistics(session);
            for (int seat = 0; seat < 4; ++seat) {
                QCOMPARE(migrated[seat].handsPlayed, kept[seat].handsPlayed);
                QCOMPARE(migrated[seat].wonAtShowdown, kept[seat].wonAtShowdown);
                QCOMPARE(migrated[seat].wonByDefault, kept[seat].wonByDefault);
                QCOMPARE(migrated[seat].folded, kept[seat].folded);
                QCOMPARE(migrated[seat].moneyWon, kept[seat].moneyWon);
                QCOMPARE(migrated[seat].moneyLost, kept[seat].moneyLost);
                QCOMPARE(migrated[seat].biggestPot, kept[seat].biggestPot);
                QCOMPARE(bySession[seat].handsPlayed, kept[seat].handsPlayed);
            }
            const auto starting = store.PlayerStartingRecord();
            QCOMPARE(starting.size(), startingKept.size());
            for (int i = 0; i < starting.size(); ++i) {
                QCOMPARE(starting[i].category, startingKept[i].category);
                QCOMPARE(starting[i].hands, startingKept[i].hands);
                QCOMPARE(starting[i].won, startingKept[i].won);
            }
            store.HandEnded(maker.Next());  // and it records on
            QCOMPARE(store.Statistics(std::nullopt)[0].handsPlayed >= kept[0].handsPlayed, true);
        }
        QCOMPARE(Sql(File(), "PRAGMA user_version").toInt(), HistoryStore::kSchemaVersion);
    }

    void theCsvExportQuotesByRfc4180() {
        const std::string name = "Jo \"Ace\", Smith\r\nsecond line";
        HandRecord first = Hand(1, HandOutcome::Showdown, {5, 5, 5, 1}, {16, 0, 0, 0},
                                {false, false, false, true}, name);
        HandRecord second = Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0},
                                 {false, true, true, true}, "Bo");
        qint64 secondSession = 0;
        HistoryStore store(File());
        store.SessionStarted(name);
        store.HandEnded(first);
        store.SessionEnded();
        store.SessionStarted("Bo");
        store.HandEnded(second);
        secondSession = store.Sessions().last().id;

        const QString csv = QDir(dir_->path()).filePath(QStringLiteral("hands.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QList<QStringList> rows = ParseCsv(FileBytes(csv));
        QCOMPARE(rows.size(), 1 + static_cast<int>(first.actions.size() + second.actions.size()));
        QCOMPARE(rows[0], (QStringList{"session", "hand", "time", "seat", "name", "action",
                                       "amount", "round", "outcome"}));
        for (int i = 1; i < rows.size(); ++i) {
            const bool ofFirst = i <= static_cast<int>(first.actions.size());
            const HandRecord& hand = ofFirst ? first : second;
            const HandAction& action = hand.actions[ofFirst ? i - 1 : i - 1 - first.actions.size()];
            const QStringList& row = rows[i];
            QCOMPARE(row.size(), 9);
            QCOMPARE(row[3].toInt(), action.seat);
            const QString seatName = action.seat == 0
                                         ? QString::fromStdString(hand.playerName)
                                         : QStringList{"", "Hector", "Nils", "Kurt"}[action.seat];
            QCOMPARE(row[4], seatName);
            QCOMPARE(row[6].toInt(), action.amount);
            QCOMPARE(row[7].toInt(), action.round);
            QVERIFY(QDateTime::fromString(row[2], Qt::ISODateWithMs).isValid());
            QVERIFY(row[2].endsWith('Z'));
        }
        QCOMPARE(rows[1][5], QStringLiteral("Ante"));
        QCOMPARE(rows[1][8], QStringLiteral("showdown"));

        QVERIFY2(store.ExportCsv(csv, secondSession, &why), qPrintable(why));
        const QList<QStringList> one = ParseCsv(FileBytes(csv));
        QCOMPARE(one.size(), 1 + static_cast<int>(second.actions.size()));
        for (int i = 1; i < one.size(); ++i) QCOMPARE(one[i][0].toLongLong(), secondSession);

        const QByteArray before = FileBytes(csv);
        QVERIFY(
            !store.ExportCsv(QDir(dir_->path()).filePath("missing/hands.csv"), std::nullopt, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(FileBytes(csv), before);
    }
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "test_history_store.moc"
