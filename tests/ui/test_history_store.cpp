// The hand history: hands written and read back as they were, the statistics and the totals
// since the last reset, files that are damaged, newer, locked or out of reach, a write that
// fails or finds the file damaged, the migrations from older versions, and the CSV export:
// every seat's cash followed from the file alone, cells a spreadsheet would run, a full disk;
// the table each session was played at, with its figures and its column in the export.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include <csignal>
#include <memory>
#include <optional>

#include "SampleHands.h"
#include "evaluation/Evaluation.h"
#include "odds/Simulation.h"
#include "ui/QtPlatform.h"
#include "ui/history/HistoryStore.h"

using zandrel::HandAction;
using zandrel::HandOutcome;
using zandrel::HandRecord;
using zandrel::HistoryStore;
using zandrel::kAnte;
using zandrel::Move;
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
        hand.actions.push_back({seat, kAnte, 1, 0});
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
            hand.actions.push_back({seat, Move::Fold, 0, 1});
        } else if (stakes[seat] > 1) {
            hand.actions.push_back(
                {seat, seat == 0 ? Move::Open : Move::Call, stakes[seat] - 1, 1});
        } else {
            hand.actions.push_back({seat, Move::Check, 0, 1});
        }
    }
    for (int seat = 0; seat < 4; ++seat)
        if (!folded[seat])
            hand.actions.push_back({seat, Move::Exchange, hand.seats[seat].exchanged, 0});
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

zandrel::HandReview SampleReview() {
    zandrel::HandReview review;
    review.seed = 1;
    review.decisions = {{1, {Move::Call, 0, -1, 0.5, 0}, {Move::Fold, 0, 0, 0, 0}, 1, 0.5, 100}};
    return review;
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

// The game's hands told to the store under another player's name, as a game played by that
// player would tell them, on a clock that moves on a second at every action.
class Renamed final : public zandrel::HistorySink {
  public:
    Renamed(HistorySink& to, std::string name) : to_(to), name_(std::move(name)) {}
    void SessionStarted(const std::string&) override { to_.SessionStarted(name_); }
    void SessionResumed(const std::string&, int lastHand) override {
        to_.SessionResumed(name_, lastHand);
    }
    void HandEnded(const HandRecord& hand) override {
        HandRecord renamed = hand;
        renamed.playerName = name_;
        to_.HandEnded(renamed);
    }
    void SessionEnded() override { to_.SessionEnded(); }
    void StatisticsDeleted() override { to_.StatisticsDeleted(); }
    std::int64_t Now() const override { return 1'700'000'000'000 + 1000 * ++ticks_; }

  private:
    HistorySink& to_;
    std::string name_;
    mutable std::int64_t ticks_ = 0;
};

// Every seat's cash at the end of each session, as the table has it.
struct CashAtTheTable final : zandrel::TableEventSink {
    void On(const zandrel::TableEvent& event) override {
        using zandrel::TableEventKind;
        if (event.kind == TableEventKind::SessionStarted) sessions.push_back({});
        if ((event.kind == TableEventKind::HandEnded ||
             event.kind == TableEventKind::HandAbandoned) &&
            !sessions.empty())
            for (int seat = 0; seat < 4; ++seat) sessions.back()[seat] = event.cash[seat];
    }
    std::vector<std::array<int, 4>> sessions;
};

// Each session's (by the first column) and seat's cash at the end, worked out from the rows of
// an export alone: every session starts at $ 200 a seat; the antes, opens, calls and raises
// leave the seat, the wins and refunds come back. Every row's own cash column must agree with
// the sum so far.
std::map<qint64, std::array<int, 4>> CashFromCsv(const QList<QStringList>& rows) {
    std::map<qint64, std::array<int, 4>> cash;
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        if (row.size() != 11) {
            qWarning("row %d has %d fields", i, static_cast<int>(row.size()));
            return {};
        }
        auto [it, added] = cash.try_emplace(row[0].toLongLong(), std::array<int, 4>{});
        if (added) it->second.fill(200);
        int& seatCash = it->second[row[3].toInt()];
        const QString& action = row[5];
        const int amount = row[6].toInt();
        if (QStringList{"Ante", "Open", "Call", "Raise"}.contains(action)) seatCash -= amount;
        if (QStringList{"Win", "Refund"}.contains(action)) seatCash += amount;
        if (row[9].toInt() != seatCash) {
            qWarning("row %d: cash %s, worked out %d", i, qPrintable(row[9]), seatCash);
            return {};
        }
    }
    return cash;
}

// The same, by Python's csv module, when there is a Python: "session seat cash" lines.
std::optional<std::map<qint64, std::array<int, 4>>> CashFromCsvByPython(const QString& file) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return std::nullopt;
    const char* const script = R"(
import csv, sys
cash = {}
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    for row in csv.DictReader(f):
        seats = cash.setdefault(int(row['session']), [200] * 4)
        seat, amount = int(row['seat']), int(row['amount'])
        if row['action'] in ('Ante', 'Open', 'Call', 'Raise'): seats[seat] -= amount
        if row['action'] in ('Win', 'Refund'): seats[seat] += amount
for session, seats in sorted(cash.items()):
    for seat, value in enumerate(seats): print(session, seat, value)
)";
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), file});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("python3: %s", process.readAllStandardError().constData());
        return std::map<qint64, std::array<int, 4>>{};
    }
    std::map<qint64, std::array<int, 4>> cash;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3) cash[fields[0].toLongLong()][fields[1].toInt()] = fields[2].toInt();
    }
    return cash;
}

// Mounts a small file system of its own on `dir` (the caller unmounts it); false when this
// machine does not allow it.
bool MountSmallDisk(const QString& dir, const char* size) {
    return ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, size) == 0;
}

// Fills the file system that holds `dir` to the last byte.
void FillDisk(const QString& dir) {
    QFile filler(QDir(dir).filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) == 1) {
    }
}

// Each seat's record over `hands` and the player's starting hands, worked out here from the
// hands themselves, to hold the store's summaries against.
struct Expected {
    std::array<zandrel::SeatStatistics, 4> seats{};
    std::map<int, std::pair<int, int>> starting;  // category: hands, won
};

void Count(const HandRecord& hand, Expected& expected) {
    if (hand.outcome == HandOutcome::Abandoned) return;
    for (int seat = 0; seat < 4; ++seat) {
        const auto& r = hand.seats[seat];
        zandrel::SeatStatistics& s = expected.seats[seat];
        ++s.handsPlayed;
        if (r.payout > 0) {
            (hand.outcome == HandOutcome::Showdown ? s.wonAtShowdown : s.wonByDefault)++;
            s.moneyWon += r.payout - r.stake;
            s.biggestPot = std::max(s.biggestPot, hand.pot);
        } else {
            s.moneyLost += r.stake;
        }
        if (r.folded) ++s.folded;
    }
    auto& starting = expected.starting[static_cast<int>(
        zandrel::CategoryOf(zandrel::EvaluateCards(hand.seats[0].dealt)))];
    ++starting.first;
    if (hand.seats[0].payout > 0) ++starting.second;
}

// The first field in which `got` differs from `want`, or empty.
QString Difference(const std::array<zandrel::SeatStatistics, 4>& got,
                   const std::array<zandrel::SeatStatistics, 4>& want) {
    for (int seat = 0; seat < 4; ++seat) {
        const zandrel::SeatStatistics& g = got[seat];
        const zandrel::SeatStatistics& w = want[seat];
        const std::pair<const char*, std::pair<qint64, qint64>> fields[] = {
            {"hands played", {g.handsPlayed, w.handsPlayed}},
            {"won at the showdown", {g.wonAtShowdown, w.wonAtShowdown}},
            {"won by default", {g.wonByDefault, w.wonByDefault}},
            {"folded", {g.folded, w.folded}},
            {"money won", {g.moneyWon, w.moneyWon}},
            {"money lost", {g.moneyLost, w.moneyLost}},
            {"biggest pot", {g.biggestPot, w.biggestPot}},
        };
        for (const auto& [name, values] : fields)
            if (values.first != values.second)
                return QStringLiteral("seat %1, %2: %3 instead of %4")
                    .arg(seat)
                    .arg(QLatin1String(name))
                    .arg(values.first)
                    .arg(values.second);
    }
    return {};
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
                    // Each hand reviewed, as with the odds on: a dropped hand takes its review
                    // with it.
                    const HandRecord hand = maker.Next();
                    store.HandEnded(hand);
                    zandrel::HandReview review;
                    review.seed = 1;
                    review.decisions = {
                        {1, {Move::Call, 0, -1, 0.5, 0}, {Move::Fold, 0, 0, 0, 0}, 1, 0.5, 100}};
                    QVERIFY(store.StoreReview(*store.LastHandId(), hand, review));
                } else if (step == 'e') {
                    store.SessionEnded();
                } else if (step == 'd') {
                    store.StatisticsDeleted();
                    maker.ResetTotals();  // as the table's totals are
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
        // What is kept beside the hands agrees with them: the summaries of a session that lost
        // hands are those of the hands it keeps, to the last field.
        int played = 0;
        Expected all;
        for (const zandrel::StoredSession& session : sessions) {
            int inSession = 0;
            Expected expected;
            for (const qint64 id : store.HandIds(session.id)) {
                const HandRecord hand = store.Hand(id)->hand;
                inSession += hand.outcome == HandOutcome::Abandoned ? 0 : 1;
                Count(hand, expected);
                Count(hand, all);
            }
            for (const zandrel::SeatStatistics& seat : store.Statistics(session.id))
                QCOMPARE(seat.handsPlayed, inSession);
            QCOMPARE(Difference(store.Statistics(session.id), expected.seats), QString());
            played += inSession;
        }
        QCOMPARE(Difference(store.Statistics(std::nullopt), all.seats), QString());
        int starting = 0;
        std::map<int, std::pair<int, int>> startingRecord;
        for (const zandrel::StartingRecord& record : store.PlayerStartingRecord()) {
            QVERIFY(record.hands > 0);
            starting += record.hands;
            startingRecord[record.category] = {record.hands, record.won};
        }
        QCOMPARE(starting, played);
        QVERIFY(startingRecord == all.starting);
        // The reviews' sums count the reviewed hands that are left, the new one unreviewed.
        for (const zandrel::ReviewSummary& summary : store.ReviewsBySession()) {
            const int kept = static_cast<int>(store.HandIds(summary.session).size()) -
                             (summary.session == into ? 1 : 0);
            QCOMPARE(summary.hands, kept);
            QCOMPARE(summary.decisions, kept);
            QCOMPARE(summary.givenUp, double(kept));
        }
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

    // Delete Statistics is recorded here and then saved in the session file; a program killed in
    // between leaves the reset here while the file's totals carry on. The next hand shows which
    // happened: the reset stays when its totals started again, and is dropped when they carried
    // on from before it.
    void aResetTheSessionFileMissedIsDropped_data() {
        QTest::addColumn<bool>("fileFollowed");
        QTest::newRow("the session file saved the deletion") << true;
        QTest::newRow("killed before the session file saved it") << false;
    }
    void aResetTheSessionFileMissedIsDropped() {
        QFETCH(bool, fileFollowed);
        zandrel::sample::HandMaker maker(4, "Ann");
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            for (int n = 0; n < 30; ++n) store.HandEnded(maker.Next());
            store.StatisticsDeleted();
        }  // killed here, or Scores.dat saved with the totals at 0
        if (fileFollowed) maker.ResetTotals();
        HistoryStore store(File());
        QVERIFY(store.StatisticsDeletedAt().isValid());  // nothing is known before the next hand
        store.SessionResumed("Ann", maker.lastNumber());
        store.HandEnded(maker.Next());
        const HandRecord last = maker.Next();
        store.HandEnded(last);
        QCOMPARE(store.StatisticsDeletedAt().isValid(), fileFollowed);
        QCOMPARE(store.HandsSinceReset(), fileFollowed ? 2 : 32);
        QCOMPARE(store.TotalsSinceReset().last()[0], last.seats[0].totalAfter);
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
        Sql(File(), "INSERT INTO action VALUES (0, 0, 0, 0, zeroblob(17000000), 0, NULL)");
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

    // Damage in the hands' own tables of a large file passes the check at the opening; the
    // whole file's check in the background finds it, or the first write does when it gets
    // there first. Either way the file is set aside as at the opening, said once, and what was
    // written since the opening goes into the fresh file. Every later start records as usual.
    void aLargeFileDamagedInTheHandsIsSetAside_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("leaf");  // a leaf page in the middle, else the root page
        QTest::newRow("hand, root page") << "hand" << false;
        QTest::newRow("hand, a leaf in the middle") << "hand" << true;
        QTest::newRow("action, a leaf in the middle") << "action" << true;
        QTest::newRow("seat, a leaf in the middle") << "seat" << true;
    }

    void aLargeFileDamagedInTheHandsIsSetAside() {
        QFETCH(QString, table);
        QFETCH(bool, leaf);
        zandrel::sample::HandMaker maker(9, "Ann");
        {
            HistoryStore store(File());
            store.SetHandsPerTransaction(100);
            store.SessionStarted("Ann");
            for (int n = 0; n < 400; ++n) store.HandEnded(maker.Next());
        }
        Sql(File(), "INSERT INTO action VALUES (0, 0, 0, 0, zeroblob(17000000), 0, NULL)");
        QVERIFY(QFileInfo(File()).size() > 16 * 1024 * 1024);
        const int page = Sql(File(), "PRAGMA page_size").toInt();
        const int target =
            leaf
                ? Sql(File(), QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND "
                                             "pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET "
                                             "(SELECT count(*) / 2 FROM dbstat WHERE name = "
                                             "'%1' AND pagetype = 'leaf')")
                                  .arg(table))
                      .toInt()
                : Sql(File(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'")
                                  .arg(table))
                      .toInt();
        QVERIFY(page > 0 && target > 1);
        {
            QFile file(File());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(qint64(target - 1) * page));
            file.write(QByteArray(64, '\x7f'));
        }
        const QByteArray damaged = FileBytes(File());

        HistoryStore store(File());
        store.SessionResumed("Ann", maker.lastNumber());
        const HandRecord hand = maker.Next();
        store.HandEnded(hand);
        // Its review, made meanwhile, follows it wherever it goes.
        const std::optional<qint64> id = store.LastHandId();
        QVERIFY(id.has_value());
        store.StoreReview(*id, hand, SampleReview());
        store.WaitForCheck();
        QCOMPARE(store.status(), Status::SetAside);
        QVERIFY(store.recording());
        const QString notice = store.TakeNotice();
        QVERIFY2(notice.contains("damaged") && notice.contains("a new one was started"),
                 qPrintable(notice));
        QVERIFY(notice.contains(QDir::toNativeSeparators(store.setAsidePath())));
        QCOMPARE(store.TakeNotice(), QString());  // said once
        const QStringList aside = AsideFiles(dir_->path());
        QCOMPARE(aside.size(), 1);
        QCOMPARE(QDir(dir_->path()).filePath(aside[0]), store.setAsidePath());
        // Kept as it was, never deleted: every page (SQLite may have counted a failed write in
        // the header's change counter), and the hand in its log, if it got there.
        const QByteArray kept = FileBytes(store.setAsidePath());
        QCOMPARE(kept.size(), damaged.size());
        QVERIFY(kept.mid(100) == damaged.mid(100));
        // The hand played since the opening is in the fresh file, and the next ones follow it.
        QCOMPARE(store.Sessions().size(), 1);
        const QList<qint64> ids = store.HandIds(store.Sessions()[0].id);
        QCOMPARE(ids.size(), 1);
        QVERIFY(store.Hand(ids[0])->hand == hand);
        QCOMPARE(store.ReviewsBySession().size(), 1);
        QCOMPARE(store.ReviewsBySession()[0].hands, 1);
        store.HandEnded(maker.Next());
        QCOMPARE(store.Sessions()[0].hands, 2);
        QCOMPARE(store.TakeNotice(), QString());
    }

    // The check in the background passes a whole large file, and the hands written meanwhile
    // stay where they are.
    void aWholeLargeFileIsKept() {
        zandrel::sample::HandMaker maker(5, "Ann");
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            for (int n = 0; n < 20; ++n) store.HandEnded(maker.Next());
        }
        Sql(File(), "INSERT INTO action VALUES (0, 0, 0, 0, zeroblob(17000000), 0, NULL)");
        HistoryStore store(File());
        store.SessionResumed("Ann", maker.lastNumber());
        const HandRecord hand = maker.Next();
        store.HandEnded(hand);
        const std::optional<qint64> id = store.LastHandId();
        QVERIFY(id.has_value());
        store.StoreReview(*id, hand, SampleReview());
        store.WaitForCheck();
        QCOMPARE(store.status(), Status::Open);
        QCOMPARE(store.ReviewsBySession().size(), 1);
        QCOMPARE(store.TakeNotice(), QString());
        QVERIFY(AsideFiles(dir_->path()).isEmpty());
        store.HandEnded(maker.Next());
        QCOMPARE(store.Sessions().size(), 1);
        QCOMPARE(store.Sessions()[0].hands, 22);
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

    // What stands in the way is named: SQLite itself calls a read-only file a "disk I/O
    // error".
    void anUnwritableHistoryIsSaidToBeSo_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("fileReadOnly");
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder, no file")
            << false << false << true << "its folder is read-only";
        QTest::newRow("read-only file") << true << true << false << "the file is read-only";
        QTest::newRow("read-only file in a read-only folder")
            << true << true << true << "the file is read-only";
        QTest::newRow("file in a read-only folder, its log cannot be made")
            << true << false << true << "its folder is read-only";
    }

    void anUnwritableHistoryIsSaidToBeSo() {
        QFETCH(bool, fileThere);
        QFETCH(bool, fileReadOnly);
        QFETCH(bool, folderReadOnly);
        QFETCH(QString, reason);
        if (::geteuid() == 0)
            QSKIP("permissions do not bind root; the suite runs this again as nobody");
        if (fileThere) {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            store.HandEnded(Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0},
                                 {false, true, true, true}));
        }
        const QByteArray bytes = fileThere ? FileBytes(File()) : QByteArray();
        if (fileReadOnly) QVERIFY(QFile::setPermissions(File(), QFile::ReadOwner));
        if (folderReadOnly)
            QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner));

        HistoryStore store(File());
        QCOMPARE(store.status(), Status::Unavailable);
        QVERIFY(!store.recording());
        const QString notice = store.notice();
        QVERIFY2(notice.contains(QStringLiteral("cannot be written (%1)").arg(reason)),
                 qPrintable(notice));
        QVERIFY2(!notice.contains("I/O", Qt::CaseInsensitive), qPrintable(notice));
        QVERIFY(notice.contains(QDir::toNativeSeparators(File())));
        QVERIFY(notice.contains("played without it"));
        store.SessionStarted("Ann");
        store.HandEnded(
            Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0}, {false, true, true, true}));
        QVERIFY(AsideFiles(dir_->path()).isEmpty());
        if (fileThere)
            QCOMPARE(FileBytes(File()), bytes);
        else
            QVERIFY(!QFileInfo::exists(File()));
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
        // Told as what it is, not as SQLite's "disk I/O error".
        QVERIFY2(store.notice().contains("file-size limit"), qPrintable(store.notice()));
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
        // Every action, then one row for each winner.
        QCOMPARE(rows.size(),
                 1 + static_cast<int>(first.actions.size() + 1 + second.actions.size() + 1));
        QCOMPARE(rows[0], (QStringList{"session", "hand", "time", "seat", "name", "action",
                                       "amount", "round", "outcome", "cash", "opponents"}));
        const QStringList seatNames{"", "Hector", "Nils", "Kurt"};
        int i = 1;
        for (const HandRecord* hand : {&first, &second}) {
            for (const HandAction& action : hand->actions) {
                const QStringList& row = rows[i++];
                QCOMPARE(row.size(), 11);
                QCOMPARE(row[3].toInt(), action.seat);
                QCOMPARE(row[4], action.seat == 0 ? QString::fromStdString(hand->playerName)
                                                  : seatNames[action.seat]);
                QCOMPARE(row[6].toInt(), action.amount);
                QVERIFY(QDateTime::fromString(row[2], Qt::ISODateWithMs).isValid());
                QVERIFY(row[2].endsWith('Z'));
            }
            const QStringList& win = rows[i++];
            QCOMPARE(win[3], QStringLiteral("0"));
            QCOMPARE(win[5], QStringLiteral("Win"));
            QCOMPARE(win[6].toInt(), hand->seats[0].payout);
            QCOMPARE(win[7], QStringLiteral("end"));
            QCOMPARE(win[9].toInt(), hand->seats[0].cashAfter);
        }
        QCOMPARE(rows[1][5], QStringLiteral("Ante"));
        QCOMPARE(rows[1][8], QStringLiteral("showdown"));

        QVERIFY2(store.ExportCsv(csv, secondSession, &why), qPrintable(why));
        const QList<QStringList> one = ParseCsv(FileBytes(csv));
        QCOMPARE(one.size(), 1 + static_cast<int>(second.actions.size()) + 1);
        for (int r = 1; r < one.size(); ++r) QCOMPARE(one[r][0].toLongLong(), secondSession);

        const QByteArray before = FileBytes(csv);
        QVERIFY(
            !store.ExportCsv(QDir(dir_->path()).filePath("missing/hands.csv"), std::nullopt, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(FileBytes(csv), before);

        // Onto what is not a regular file: refused and said, the node left as it was.
        const QString fifo = QDir(dir_->path()).filePath("fifo.csv");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString folder = QDir(dir_->path()).filePath("folder.csv");
        QVERIFY(QDir().mkdir(folder));
        for (const QString& node : {fifo, folder, QStringLiteral("/dev/null")}) {
            why.clear();
            QVERIFY2(!store.ExportCsv(node, std::nullopt, &why), qPrintable(node));
            QVERIFY2(why.contains("not a regular file"), qPrintable(why));
        }
        struct stat info {};
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(::lstat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode));
    }

    // A session played on the rules engine and a session of made-up hands with shared pots and
    // abandoned ones, under a name with a comma and quotes: from the export alone, every seat's
    // cash after each session is the table's and the history's.
    void theExportedCashCanBeFollowedFromTheFileAlone() {
        const std::string name = "Jo \"Ace\", Smith";
        CashAtTheTable table;
        std::vector<std::array<int, 4>> cashBySession;
        {
            HistoryStore store(File());
            store.SetHandsPerTransaction(100);
            Renamed renamed(store, name);
            zandrel::SimulationOptions options;
            options.hands = 600;
            options.seed = 17;
            options.policy = zandrel::PlayerPolicy::HouseRules;
            options.history = &renamed;
            options.events = &table;
            const zandrel::SimulationReport report = zandrel::Simulate(options);
            QVERIFY2(!report.violation, report.violation ? report.violation->c_str() : "");
            QVERIFY(report.sessions >= 2);
            cashBySession = table.sessions;

            zandrel::sample::HandMaker maker(23, name);
            store.SessionStarted(name);
            bool abandoned = false, shared = false;
            for (int n = 0; n < 200; ++n) {
                const HandRecord hand = maker.Next();
                abandoned = abandoned || hand.outcome == HandOutcome::Abandoned;
                int winners = 0;
                for (const auto& seat : hand.seats) winners += seat.payout > 0 ? 1 : 0;
                shared = shared || (hand.outcome == HandOutcome::Showdown && winners > 1);
                store.HandEnded(hand);
            }
            QVERIFY(abandoned && shared);
            cashBySession.push_back(maker.cash());
            QVERIFY(store.recording());
        }
        HistoryStore store(File());
        const QList<zandrel::StoredSession> sessions = store.Sessions();
        QCOMPARE(sessions.size(), static_cast<qsizetype>(cashBySession.size()));

        const QString csv = QDir(dir_->path()).filePath(QStringLiteral("all.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QList<QStringList> rows = ParseCsv(FileBytes(csv));
        const std::map<qint64, std::array<int, 4>> cash = CashFromCsv(rows);
        QCOMPARE(cash.size(), cashBySession.size());
        for (int i = 0; i < sessions.size(); ++i) {
            const qint64 id = sessions[i].id;
            QVERIFY(cash.count(id));
            QCOMPARE(cash.at(id), cashBySession[i]);                // the table's
            QCOMPARE(cash.at(id), store.CashBySession(id).last());  // the history's
        }
        QVERIFY(rows.size() > 1 && rows[1][4] == QString::fromStdString(name));
        // The played hands' actions each at their own time, in order; the payouts at the end.
        int timed = 0;
        for (int i = 2; i < rows.size(); ++i) {
            const QDateTime at = QDateTime::fromString(rows[i][2], Qt::ISODateWithMs);
            QVERIFY(at.isValid());
            if (rows[i][0] != rows[i - 1][0] || rows[i][1] != rows[i - 1][1] ||
                rows[i][7] == "end" || rows[i][0].toLongLong() == sessions.last().id)
                continue;  // another hand, a payout, or a made-up hand without times
            QVERIFY2(at > QDateTime::fromString(rows[i - 1][2], Qt::ISODateWithMs),
                     qPrintable(rows[i].join(',')));
            ++timed;
        }
        QVERIFY(timed > 1000);
        QVERIFY(std::any_of(rows.begin(), rows.end(),
                            [](const QStringList& row) { return row[5] == "Refund"; }));
        if (const auto byPython = CashFromCsvByPython(csv))
            QVERIFY(*byPython == cash);
        else
            qInfo("no python3 here: the export was read by the test's own reader only");

        // One session alone, as the hand log exports it.
        QVERIFY2(store.ExportCsv(csv, sessions[1].id, &why), qPrintable(why));
        const auto one = CashFromCsv(ParseCsv(FileBytes(csv)));
        QCOMPARE(one.size(), std::size_t{1});
        QCOMPARE(one.begin()->second, cashBySession[1]);
    }

    // Files already written keep their numbers for the actions and the reviewed choices (the
    // ante 0, then open, check, call, raise, fold, exchange from 1) and the export its names.
    void everyActionKeepsItsStoredNumberAndName() {
        HandRecord hand = Hand(1, HandOutcome::Showdown, {5, 5, 5, 1}, {16, 0, 0, 0},
                               {false, false, false, true});
        hand.actions = {
            {0, kAnte, 1, 0},          {1, kAnte, 1, 0},          {2, kAnte, 1, 0},
            {3, kAnte, 1, 0},          {0, Move::Open, 2, 1},     {1, Move::Call, 2, 1},
            {2, Move::Raise, 4, 1},    {3, Move::Fold, 0, 1},     {0, Move::Call, 2, 1},
            {1, Move::Call, 2, 1},     {0, Move::Exchange, 0, 0}, {1, Move::Exchange, 1, 0},
            {2, Move::Exchange, 2, 0}, {0, Move::Check, 0, 2},    {1, Move::Check, 0, 2},
            {2, Move::Check, 0, 2}};
        zandrel::HandReview review;
        review.seed = 1;
        review.decisions = {
            {1, {Move::Raise, 0, -1, 0.5, 0}, {Move::Open, 0, 1, 0.5, 0}, 2, 0.7, 100},
            {0,
             {Move::Exchange, 0b00011, 0.5, 0.2, 0.3},
             {Move::Check, 0, 0.6, 0.2, 0},
             0.1,
             0.2,
             100}};
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            store.HandEnded(hand);
            QVERIFY(store.StoreReview(*store.LastHandId(), hand, review));
        }  // closed: the file is the test's to read

        QCOMPARE(Sql(File(),
                     "SELECT group_concat(kind, ',') FROM (SELECT kind FROM action "
                     "ORDER BY seq)")
                     .toString(),
                 QStringLiteral("0,0,0,0,1,3,4,5,3,3,6,6,6,2,2,2"));
        QCOMPARE(Sql(File(),
                     "SELECT group_concat(k, ',') FROM (SELECT chosen_kind || ',' || "
                     "best_kind AS k FROM review_decision ORDER BY seq)")
                     .toString(),
                 QStringLiteral("4,1,6,2"));
        HistoryStore store(File());
        const auto stored = store.Hand(store.HandIds(store.Sessions()[0].id)[0]);
        QVERIFY(stored);
        QVERIFY(stored->hand == hand);
        QVERIFY(stored->review && *stored->review == review);

        const QString csv = QDir(dir_->path()).filePath(QStringLiteral("hands.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QList<QStringList> rows = ParseCsv(FileBytes(csv));  // a heading, the actions, ...
        QVERIFY(rows.size() > static_cast<int>(hand.actions.size()));
        QStringList names;
        for (int i = 1; i <= static_cast<int>(hand.actions.size()); ++i) names << rows[i][5];
        QCOMPARE(names.join(','),
                 QStringLiteral("Ante,Ante,Ante,Ante,Open,Call,Raise,Fold,Call,Call,"
                                "Exchange,Exchange,Exchange,Check,Check,Check"));
    }

    // The rounds tell the antes, the betting before and after the draw, the exchange and the
    // payouts apart; each row has its own time (the hand's end for the payouts).
    void everyRowHasItsRoundAndTime() {
        HandRecord hand = Hand(1, HandOutcome::Showdown, {5, 5, 5, 1}, {16, 0, 0, 0},
                               {false, false, false, true});
        hand.actions.push_back({0, Move::Check, 0, 2});
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - 60000;
        for (std::size_t i = 0; i < hand.actions.size(); ++i)
            hand.actions[i].at = start + 1000 * static_cast<qint64>(i);
        HistoryStore store(File());
        store.SessionStarted("Ann");
        store.HandEnded(hand);
        const auto stored = store.Hand(store.HandIds(store.Sessions()[0].id)[0]);
        QVERIFY(stored->hand == hand);

        const QString csv = QDir(dir_->path()).filePath(QStringLiteral("hands.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QList<QStringList> rows = ParseCsv(FileBytes(csv));
        QCOMPARE(rows.size(), 1 + static_cast<int>(hand.actions.size()) + 1);
        const auto time = [](qint64 ms) {
            return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
        };
        for (std::size_t i = 0; i < hand.actions.size(); ++i) {
            const HandAction& action = hand.actions[i];
            const QStringList& row = rows[static_cast<int>(i) + 1];
            QCOMPARE(row[2], time(action.at));
            const QString round = action.IsAnte()                 ? "ante"
                                  : action.move == Move::Exchange ? "draw"
                                  : action.round == 2             ? "second"
                                                                  : "first";
            QCOMPARE(row[7], round);
        }
        QCOMPARE(rows.last()[7], QStringLiteral("end"));
        QCOMPARE(rows.last()[2], time(stored->endedAt.toMSecsSinceEpoch()));
    }

    // Version 2 kept no times with the actions: the column is added, the hands already there
    // read back without times, and their rows take the hand's time.
    void aVersionWithoutActionTimesIsMigrated() {
        zandrel::sample::HandMaker maker(5, "Ann");
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            for (int n = 0; n < 3; ++n) store.HandEnded(maker.Next());
        }
        Sql(File(), "ALTER TABLE action DROP COLUMN at");
        Sql(File(), "PRAGMA user_version=2");
        QCOMPARE(Sql(File(), "SELECT count(*) FROM pragma_table_info('action')").toInt(), 6);

        HistoryStore store(File());
        QCOMPARE(store.status(), Status::Open);
        QCOMPARE(store.notice(), QString());
        store.SessionResumed("Ann", maker.lastNumber());
        HandRecord later = maker.Next();
        for (auto& action : later.actions) action.at = QDateTime::currentMSecsSinceEpoch() - 5000;
        store.HandEnded(later);
        const QList<qint64> ids = store.HandIds(store.Sessions()[0].id);
        QCOMPARE(ids.size(), 4);
        QCOMPARE(store.Hand(ids[0])->hand.actions[0].at, 0);
        QVERIFY(store.Hand(ids[3])->hand == later);

        const QString csv = QDir(dir_->path()).filePath(QStringLiteral("hands.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QList<QStringList> rows = ParseCsv(FileBytes(csv));
        const QString firstEnded = store.Hand(ids[0])->endedAt.toString(Qt::ISODateWithMs);
        QCOMPARE(rows[1][2], firstEnded);
        const QString laterAt = QDateTime::fromMSecsSinceEpoch(later.actions[0].at, Qt::UTC)
                                    .toString(Qt::ISODateWithMs);
        QVERIFY(std::any_of(rows.begin(), rows.end(),
                            [&](const QStringList& row) { return row[2] == laterAt; }));
    }

    // A hand's review goes in with the hand it is of, is read back with it whole, and adds to
    // its session's sums; a second review of the hand, or one whose hand is not in the file
    // (another number, other cards: the file was set aside since), is not kept.
    void reviewsAreKeptWithTheirHands() {
        zandrel::sample::HandMaker maker(7, "Ann");
        HistoryStore store(File());
        store.SessionStarted("Ann");
        QVERIFY(!store.LastHandId());
        const HandRecord first = maker.Next();
        store.HandEnded(first);
        const auto firstId = store.LastHandId();
        QVERIFY(firstId);
        const HandRecord second = maker.Next();
        store.HandEnded(second);
        const auto secondId = store.LastHandId();
        QVERIFY(secondId && *secondId != *firstId);

        zandrel::HandReview review;
        review.seed = 0xF00DCAFE12345678ull;  // above the signed range's half: kept as it is
        review.decisions = {
            {1, {Move::Call, 0, -0.8, 0.3, 0}, {Move::Fold, 0, 0, 0, 0}, 0.8, 0.05, 3000},
            {0,
             {Move::Exchange, 0b00011, -1.5, 0.4, 0.5},
             {Move::Exchange, 0b11100, -1.1, 0.4, 0.2871},
             0.4,
             0.1,
             3000},
        };
        QVERIFY(!store.Hand(*firstId)->review);
        QVERIFY(store.StoreReview(*firstId, first, review));
        QVERIFY(store.Hand(*firstId)->review == review);
        QVERIFY(!store.Hand(*secondId)->review);

        zandrel::HandReview another = review;
        another.decisions.pop_back();
        QVERIFY(!store.StoreReview(*firstId, first, another));  // reviewed before
        QVERIFY(store.Hand(*firstId)->review == review);
        QVERIFY(!store.StoreReview(*secondId, first, another));  // not that hand
        HandRecord otherCards = second;
        std::swap(otherCards.seats[0].dealt[0], otherCards.seats[0].dealt[1]);
        QVERIFY(!store.StoreReview(*secondId, otherCards, another));
        QVERIFY(!store.StoreReview(*secondId + 5, second, another));
        QVERIFY(!store.Hand(*secondId)->review);
        QVERIFY(store.StoreReview(*secondId, second, another));

        store.SessionEnded();
        store.SessionStarted("Ann");
        const HandRecord third = maker.Next();
        store.HandEnded(third);
        QVERIFY(store.StoreReview(*store.LastHandId(), third, another));

        const auto sums = store.ReviewsBySession();
        QCOMPARE(sums.size(), 2);
        QCOMPARE(sums[0].session, store.Sessions()[0].id);
        QCOMPARE(sums[0].hands, 2);
        QCOMPARE(sums[0].decisions, 3);
        QCOMPARE(sums[0].givenUp, 0.8 + 0.4 + 0.8);
        QCOMPARE(sums[0].variance, 0.05 * 0.05 + 0.1 * 0.1 + 0.05 * 0.05);
        QCOMPARE(sums[1].session, store.Sessions()[1].id);
        QCOMPARE(sums[1].hands, 1);
        QCOMPARE(sums[1].givenUp, 0.8);
    }

    void reviewsAreReadBackByTheNextRun() {
        zandrel::sample::HandMaker maker(8, "Ann");
        zandrel::HandReview review;
        review.seed = 12;
        review.decisions = {
            {2, {Move::Check, 0, -0.25, 0.1, 0}, {Move::Open, 0, 0.5, 0.2, 0}, 0.75, 0.06, 100}};
        qint64 id = 0;
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            const HandRecord hand = maker.Next();
            store.HandEnded(hand);
            id = *store.LastHandId();
            QVERIFY(store.StoreReview(id, hand, review));
        }
        HistoryStore store(File());
        QVERIFY(!store.LastHandId());  // nothing written in this run yet
        QVERIFY(store.Hand(id)->review == review);
        QCOMPARE(store.ReviewsBySession().size(), 1);
        QCOMPARE(store.ReviewsBySession()[0].givenUp, 0.75);
    }

    // Version 3 had no reviews: the tables are added, the hands already there have none, and
    // the hands from then on can have one.
    void aVersionWithoutReviewsIsMigrated() {
        zandrel::sample::HandMaker maker(9, "Ann");
        std::optional<zandrel::StoredHand> before;
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");
            for (int n = 0; n < 3; ++n) store.HandEnded(maker.Next());
            before = store.Hand(*store.LastHandId());
        }
        for (const char* table : {"review", "review_decision", "review_session"})
            Sql(File(), QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        Sql(File(), "PRAGMA user_version=3");
        QCOMPARE(
            Sql(File(), "SELECT count(*) FROM sqlite_master WHERE name LIKE 'review%'").toInt(), 0);

        HistoryStore store(File());
        QCOMPARE(store.status(), Status::Open);
        QCOMPARE(store.notice(), QString());
        const auto again = store.Hand(before->id);
        QVERIFY(again && again->hand == before->hand);
        QVERIFY(!again->review);
        QVERIFY(store.ReviewsBySession().isEmpty());
        store.SessionResumed("Ann", maker.lastNumber());
        const HandRecord later = maker.Next();
        store.HandEnded(later);
        zandrel::HandReview review;
        review.seed = 3;
        review.decisions.resize(1);
        QVERIFY(store.StoreReview(*store.LastHandId(), later, review));
        QVERIFY(store.Hand(*store.LastHandId())->review == review);
        QCOMPARE(store.ReviewsBySession().size(), 1);
    }

    // Each session is recorded at the table seated when it started; a session resumed at
    // another table goes on as a new session of that table, unless it had no hands yet. The
    // figures of a table are those of its sessions, and the export names each row's table.
    void sessionsKeepTheTableTheyWerePlayedAt() {
        using zandrel::Opponents;
        zandrel::sample::HandMaker maker(11, "Ann");
        const auto play = [&](HistoryStore& store, int hands) {
            for (int n = 0; n < hands; ++n) store.HandEnded(maker.Next());
        };
        {
            HistoryStore store(File());
            store.SessionStarted("Ann");  // the house's table until told otherwise
            play(store, 4);
            store.SessionEnded();
            store.OpponentsSeated(Opponents::Sharp);
            maker.NewSession();
            store.SessionStarted("Ann");
            play(store, 5);
            store.SessionResumed("Ann", maker.lastNumber());  // the same table: goes on
            play(store, 1);
            QCOMPARE(store.Sessions().size(), 2);
            store.OpponentsSeated(Opponents::AsWritten);
            store.SessionResumed("Ann", maker.lastNumber());  // another table: a new session
            play(store, 3);
            store.OpponentsSeated(Opponents::Sharp);
            maker.NewSession();
            store.SessionStarted("Ann");
            store.OpponentsSeated(Opponents::AsWritten);
            store.SessionResumed("Ann", 0);  // no hands yet: it takes the table
        }
        HistoryStore store(File());  // read back by the next run
        const QList<zandrel::StoredSession> sessions = store.Sessions();
        QCOMPARE(sessions.size(), 4);
        const std::array<Opponents, 4> tables{Opponents::AsWritten, Opponents::Sharp,
                                              Opponents::AsWritten, Opponents::AsWritten};
        const std::array<int, 4> hands{4, 6, 3, 0};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(sessions[i].opponents, tables[i]);
            QCOMPARE(sessions[i].hands, hands[i]);
        }
        // The session left for another table ended there; the one after it numbers on.
        QVERIFY(sessions[1].endedAt.isValid());
        QCOMPARE(store.Hand(store.HandIds(sessions[2].id).front())->hand.handNumber, 7);

        // A table's figures add up its sessions'; with both, the whole history's.
        const auto whole = store.Statistics(std::nullopt);
        const auto houses = store.TableStatistics(Opponents::AsWritten);
        const auto sharp = store.TableStatistics(Opponents::Sharp);
        const auto first = store.Statistics(sessions[0].id);
        const auto second = store.Statistics(sessions[1].id);
        const auto third = store.Statistics(sessions[2].id);
        for (int seat = 0; seat < 4; ++seat) {
            QCOMPARE(sharp[seat].handsPlayed, second[seat].handsPlayed);
            QCOMPARE(sharp[seat].moneyWon, second[seat].moneyWon);
            QCOMPARE(sharp[seat].biggestPot, second[seat].biggestPot);
            QCOMPARE(houses[seat].handsPlayed, first[seat].handsPlayed + third[seat].handsPlayed);
            QCOMPARE(houses[seat].wonAtShowdown,
                     first[seat].wonAtShowdown + third[seat].wonAtShowdown);
            QCOMPARE(houses[seat].wonByDefault,
                     first[seat].wonByDefault + third[seat].wonByDefault);
            QCOMPARE(houses[seat].folded, first[seat].folded + third[seat].folded);
            QCOMPARE(houses[seat].moneyWon, first[seat].moneyWon + third[seat].moneyWon);
            QCOMPARE(houses[seat].moneyLost, first[seat].moneyLost + third[seat].moneyLost);
            QCOMPARE(houses[seat].biggestPot,
                     std::max(first[seat].biggestPot, third[seat].biggestPot));
            QCOMPARE(houses[seat].handsPlayed + sharp[seat].handsPlayed, whole[seat].handsPlayed);
            QCOMPARE(houses[seat].moneyLost + sharp[seat].moneyLost, whole[seat].moneyLost);
        }
        QVERIFY(sharp[0].handsPlayed > 0);
        QVERIFY(houses[0].handsPlayed > 0);

        // The export's last column, row by row the table of the row's session.
        const QString csv = QDir(dir_->path()).filePath(QStringLiteral("hands.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QList<QStringList> rows = ParseCsv(FileBytes(csv));
        QCOMPARE(rows[0].last(), QStringLiteral("opponents"));
        std::map<QString, QString> tableOf;
        for (int i = 0; i < 4; ++i)
            tableOf[QString::number(sessions[i].id)] = i == 1 ? "sharp" : "as-written";
        std::map<QString, int> rowsOf;
        for (int r = 1; r < rows.size(); ++r) {
            QCOMPARE(rows[r].size(), 11);
            QCOMPARE(rows[r][10], tableOf[rows[r][0]]);
            ++rowsOf[rows[r][10]];
        }
        QVERIFY(rowsOf["sharp"] > 0);
        QVERIFY(rowsOf["as-written"] > 0);
    }

    // Version 4 kept no table with the sessions: the column is added, and the sessions already
    // there were played at the house's table; the next ones keep theirs.
    void aVersionWithoutTablesIsMigrated() {
        zandrel::sample::HandMaker maker(13, "Ann");
        {
            HistoryStore store(File());
            store.OpponentsSeated(zandrel::Opponents::Sharp);
            store.SessionStarted("Ann");
            for (int n = 0; n < 3; ++n) store.HandEnded(maker.Next());
        }
        Sql(File(), "ALTER TABLE session DROP COLUMN opponents");
        Sql(File(), "PRAGMA user_version=4");
        QCOMPARE(Sql(File(),
                     "SELECT count(*) FROM pragma_table_info('session') WHERE name = "
                     "'opponents'")
                     .toInt(),
                 0);
        {
            HistoryStore store(File());
            QCOMPARE(store.status(), Status::Open);
            QCOMPARE(store.notice(), QString());
            QCOMPARE(store.Sessions().size(), 1);
            QCOMPARE(store.Sessions()[0].opponents, zandrel::Opponents::AsWritten);
            QCOMPARE(store.TableStatistics(zandrel::Opponents::AsWritten)[0].handsPlayed, 3);
            QCOMPARE(store.TableStatistics(zandrel::Opponents::Sharp)[0].handsPlayed, 0);
            store.OpponentsSeated(zandrel::Opponents::Sharp);
            store.SessionStarted("Ann");
            maker.NewSession();
            store.HandEnded(maker.Next());
            QCOMPARE(store.Sessions().last().opponents, zandrel::Opponents::Sharp);
            QCOMPARE(store.TableStatistics(zandrel::Opponents::Sharp)[0].handsPlayed, 1);
        }
        QCOMPARE(Sql(File(), "PRAGMA user_version").toInt(), HistoryStore::kSchemaVersion);
        // A file stepped back by hand, the column still there, comes up again as it is.
        Sql(File(), "PRAGMA user_version=4");
        HistoryStore store(File());
        QCOMPARE(store.status(), Status::Open);
        QCOMPARE(store.Sessions().last().opponents, zandrel::Opponents::Sharp);
    }

    // Names a spreadsheet would run as formulas are written as text; the numbers stay numbers.
    void cellsASpreadsheetWouldRunAreWrittenAsText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cell");
        QTest::newRow("formula") << "=1+1 @SUM(A1) -2+3"
                                 << "'=1+1 @SUM(A1) -2+3";
        QTest::newRow("plus") << "+1"
                              << "'+1";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("carriage return") << "\r=1"
                                         << "'\r=1";
        QTest::newRow("with a comma") << "=A1,B1"
                                      << "'=A1,B1";
        QTest::newRow("plain, a sign inside") << "Ann-Marie =1"
                                              << "Ann-Marie =1";
    }

    void cellsASpreadsheetWouldRunAreWrittenAsText() {
        QFETCH(QString, name);
        QFETCH(QString, cell);
        HistoryStore store(File());
        store.SessionStarted(name.toStdString());
        store.HandEnded(Hand(1, HandOutcome::ByDefault, {3, 1, 1, 1}, {6, 0, 0, 0},
                             {false, true, true, true}, name.toStdString()));
        const QString csv = QDir(dir_->path()).filePath(QStringLiteral("hands.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QList<QStringList> rows = ParseCsv(FileBytes(csv));
        QVERIFY(rows.size() > 2);
        for (int i = 1; i < rows.size(); ++i) {
            const QStringList& row = rows[i];
            if (row[3] == "0") QCOMPARE(row[4], cell);
            for (const int number : {0, 1, 3, 6, 9}) {
                bool ok = false;
                row[number].toLongLong(&ok);
                QVERIFY2(ok, qPrintable(row[number]));
            }
        }
        // The history keeps the name as it was typed.
        QCOMPARE(store.Sessions()[0].playerName, name);
    }

    // Export to a disk with no room left: it fails and says why, and the file exported there
    // before stays whole, with nothing left beside it.
    void anExportToAFullDiskFailsAndKeepsTheOldFile() {
        if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
        QTemporaryDir disk;
        if (!MountSmallDisk(disk.path(), "size=1m"))
            QSKIP("this machine does not let the test mount a file system");
        const auto unmount =
            qScopeGuard([&] { ::umount2(QFile::encodeName(disk.path()).constData(), MNT_DETACH); });
        HistoryStore store(File());
        zandrel::sample::HandMaker maker(31, "Ann");
        store.SessionStarted("Ann");
        store.HandEnded(maker.Next());
        const QString csv = QDir(disk.path()).filePath(QStringLiteral("session.csv"));
        QString why;
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        const QByteArray old = FileBytes(csv);
        QVERIFY(old.size() > 100);

        // A few kilobytes, less than Qt buffers: a failed write would only show at the flush.
        for (int n = 0; n < 3; ++n) store.HandEnded(maker.Next());
        FillDisk(disk.path());
        QVERIFY(!store.ExportCsv(csv, std::nullopt, &why));
        QCOMPARE(why, QString::fromLocal8Bit(strerror(ENOSPC)));
        QCOMPARE(FileBytes(csv), old);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "session.csv"}));

        // With room again it succeeds.
        QVERIFY(QFile::remove(QDir(disk.path()).filePath("filler")));
        QVERIFY2(store.ExportCsv(csv, std::nullopt, &why), qPrintable(why));
        QCOMPARE(ParseCsv(FileBytes(csv)).size() > ParseCsv(old).size(), true);
    }
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "test_history_store.moc"
