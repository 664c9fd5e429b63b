// A program writing the hand history is killed with SIGKILL at random moments, again and again
// on the same file: every time the file must pass SQLite's integrity check, every hand in it
// must be whole (its four seats and all its actions), the summaries must agree with the hands,
// no committed hand may be lost, and the next store must open it as it is (not set it aside).
// The writer is history-writer (made-up hands), and zandrel-sim --history when it can.
//
// Then the game itself (session-player: the table with Scores.dat and History.db) is killed again
// and again and loaded again each time: a kill costs at most the hand under way, and the history
// never disagrees with the session file about which hands were played.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/types.h>

#include <optional>
#include <string_view>

#include "session/SessionFile.h"
#include "ui/history/HistoryStore.h"

namespace {

constexpr int kRounds = 30;

// What the checks found: empty when all is well.
QString Check(const QString& path, qint64* hands) {
    const QString name = QStringLiteral("kill-check");
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) return QStringLiteral("cannot open: ") + db.lastError().text();
        QSqlQuery q(db);
        const auto one = [&](const QString& sql) -> QVariant {
            if (!q.exec(sql) || !q.next()) {
                problem = sql + QStringLiteral(": ") + q.lastError().text();
                return {};
            }
            return q.value(0);
        };
        const auto none = [&](const char* what, const QString& sql) {
            const QVariant n = one(sql);
            if (problem.isEmpty() && n.toLongLong() != 0)
                problem = QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(n.toLongLong());
        };
        const QString check = one(QStringLiteral("PRAGMA integrity_check")).toString();
        if (problem.isEmpty() && check != QLatin1String("ok")) problem = check;
        const int version = one(QStringLiteral("PRAGMA user_version")).toInt();
        if (problem.isEmpty() && version == 0) {
            *hands = 0;  // killed while the first file was being made: nothing committed yet
        } else if (problem.isEmpty()) {
            *hands = one(QStringLiteral("SELECT count(*) FROM hand")).toLongLong();
            none("hands without four seats",
                 "SELECT count(*) FROM hand h WHERE (SELECT count(*) FROM seat s WHERE s.hand = "
                 "h.id) != 4");
            none("hands missing actions",
                 "SELECT count(*) FROM hand h WHERE h.actions < 4 OR (SELECT count(*) FROM "
                 "action a WHERE a.hand = h.id) != h.actions");
            none("seats of no hand",
                 "SELECT count(*) FROM seat WHERE hand NOT IN (SELECT id FROM hand)");
            none("actions of no hand",
                 "SELECT count(*) FROM action WHERE hand NOT IN (SELECT id FROM hand)");
            none("sessions whose count is off",
                 "SELECT count(*) FROM session s WHERE s.hands != (SELECT count(*) FROM hand h "
                 "WHERE h.session = s.id)");
            const QString counted =
                "SELECT h.session, s.seat, count(*), sum(s.payout > 0 AND h.outcome = 0), "
                "sum(s.payout > 0 AND h.outcome = 1), sum(s.folded), "
                "sum(CASE WHEN s.payout > 0 THEN s.payout - s.stake ELSE 0 END), "
                "sum(CASE WHEN s.payout > 0 THEN 0 ELSE s.stake END), "
                "max(CASE WHEN s.payout > 0 THEN h.pot ELSE 0 END) FROM hand h JOIN seat s ON "
                "s.hand = h.id WHERE h.outcome != 2 GROUP BY h.session, s.seat";
            none("summary rows that disagree with the hands",
                 "SELECT count(*) FROM (SELECT * FROM session_seat EXCEPT " + counted + ")");
            none("hands missing from the summaries",
                 "SELECT count(*) FROM (" + counted + " EXCEPT SELECT * FROM session_seat)");
            none("starting record off",
                 "SELECT (SELECT ifnull(sum(hands), 0) FROM starting) - (SELECT count(*) FROM "
                 "hand WHERE outcome != 2)");
            none("hand ids with gaps", "SELECT ifnull(max(id), 0) - count(*) FROM hand");
        }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

// The hand numbers of every session, in the order the hands were recorded.
QList<QList<int>> HandNumbers(const QString& path) {
    QList<QList<int>> sessions;
    const QString name = QStringLiteral("kill-numbers");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(
                QStringLiteral("SELECT s.id, h.number FROM session s LEFT JOIN hand h ON "
                               "h.session = s.id ORDER BY s.id, h.id"));
            qint64 last = -1;
            while (q.next()) {
                if (q.value(0).toLongLong() != last) sessions.append(QList<int>());
                last = q.value(0).toLongLong();
                if (!q.value(1).isNull()) sessions.last().append(q.value(1).toInt());
            }
            q = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return sessions;
}

// Each session's hands are numbered 1, 2, 3... in the order they were recorded: none twice,
// none missing (the hand log's "Hand k of n" is hand number k).
QString NumberedInOrder(const QList<QList<int>>& sessions) {
    for (int s = 0; s < sessions.size(); ++s)
        for (int i = 0; i < sessions[s].size(); ++i)
            if (sessions[s][i] != i + 1)
                return QStringLiteral("session %1 has hand %2 in place %3")
                    .arg(s + 1)
                    .arg(sessions[s][i])
                    .arg(i + 1);
    return {};
}

// The session the file holds: the latest one with hands (a newer empty one was started and
// killed before its first hand ended).
QList<int> FileSession(const QList<QList<int>>& sessions) {
    for (auto it = sessions.crbegin(); it != sessions.crend(); ++it)
        if (!it->isEmpty()) return *it;
    return {};
}

std::optional<zandrel::SessionRecord> ReadSessionFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return zandrel::DecodeSession(std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace

class TestHistoryKill : public QObject {
    Q_OBJECT

  private slots:
    void everyKillLeavesAWholeFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = QDir(dir.path()).filePath(QStringLiteral("History.db"));
        const QString sim =
            QDir(qEnvironmentVariable("ZANDREL_BIN_DIR")).filePath(QStringLiteral("zandrel-sim"));
        // The simulator writes the history once the game tells it its hands.
        const QString probeFile = QDir(dir.path()).filePath(QStringLiteral("Probe.db"));
        QProcess probe;
        probe.start(sim, {QStringLiteral("--hands"), QStringLiteral("5"),
                          QStringLiteral("--history"), probeFile});
        probe.waitForFinished(30000);
        bool simWrites = false;
        {
            zandrel::HistoryStore written(probeFile);
            for (const auto& session : written.Sessions()) simWrites |= session.hands > 0;
        }
        if (!simWrites) qInfo("zandrel-sim records no hands yet: history-writer only");
        QRandomGenerator random(20261213);
        QElapsedTimer clock;
        clock.start();
        qint64 handsBefore = 0;
        int killedWriting = 0;
        for (int round = 0; round < kRounds; ++round) {
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const bool useSim = simWrites && round % 3 == 2;
            if (useSim) {
                writer.start(sim, {QStringLiteral("--hands"), QStringLiteral("100000000"),
                                   QStringLiteral("--seed"), QString::number(round),
                                   QStringLiteral("--history"), file});
            } else {
                writer.start(QStringLiteral(HISTORY_WRITER), {file, QString::number(round)});
            }
            QVERIFY2(writer.waitForStarted(10000), qPrintable(writer.errorString()));
            // Now and then at once, while the program starts or makes or checks the file; as a
            // rule after a random number of hands, while the next ones are being written.
            if (round % 5 != 1) {
                const int hands = 1 + static_cast<int>(random.bounded(400));
                if (useSim) {
                    // The simulator says nothing on the way: the log growing tells.
                    const QString wal = file + QStringLiteral("-wal");
                    const qint64 size = QFileInfo(wal).size() + hands * 2048;
                    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(wal).size() > size; }, 20000));
                } else {
                    QByteArray said;
                    while (said.count('.') < hands) {
                        QVERIFY2(writer.waitForReadyRead(10000), "the writer stopped writing");
                        said += writer.readAllStandardOutput();
                    }
                }
                ++killedWriting;
            }
            QCOMPARE(writer.state(), QProcess::Running);
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            qint64 hands = 0;
            const QString problem = Check(file, &hands);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(problem)));
            QVERIFY2(hands >= handsBefore, "committed hands were lost");
            handsBefore = hands;
            zandrel::HistoryStore store(file);
            QCOMPARE(store.status(), zandrel::HistoryStore::Status::Open);
        }
        QVERIFY(handsBefore > 100);
        QVERIFY(killedWriting >= kRounds / 2);
        qInfo("%d kills, %lld hands in the file, %lld ms", kRounds, handsBefore,
              static_cast<long long>(clock.elapsed()));
    }

    void aKillCostsAtMostTheHandUnderWay() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString scores = QDir(dir.path()).filePath(QStringLiteral("Scores.dat"));
        const QString history = QDir(dir.path()).filePath(QStringLiteral("History.db"));
        QRandomGenerator random(20261214);
        int played = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess player;
            player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            player.start(QStringLiteral(SESSION_PLAYER),
                         {dir.path(), QString::number(round),
                          round == 0 ? QStringLiteral("new") : QStringLiteral("load")});
            QVERIFY2(player.waitForStarted(10000), qPrintable(player.errorString()));
            const int hands = 1 + static_cast<int>(random.bounded(25));
            QByteArray said;
            while (said.count('.') < hands) {
                QVERIFY2(player.waitForReadyRead(10000), "the player stopped playing");
                said += player.readAllStandardOutput();
            }
            played += hands;
            ::kill(static_cast<pid_t>(player.processId()), SIGKILL);
            QVERIFY(player.waitForFinished(10000));
            QCOMPARE(player.exitStatus(), QProcess::CrashExit);

            qint64 recorded = 0;
            const QString problem = Check(history, &recorded);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(problem)));
            const auto saved = ReadSessionFile(scores);
            QVERIFY2(saved,
                     qPrintable(QStringLiteral("round %1: Scores.dat unreadable").arg(round)));
            const QList<QList<int>> sessions = HandNumbers(history);
            const QString order = NumberedInOrder(sessions);
            QVERIFY2(order.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(order)));
            // The file is at most a hand behind the history: the one recorded just before the
            // kill, whose save it did not live to make.
            if (saved->sessionActive) {
                const QList<int> inFile = FileSession(sessions);
                QVERIFY(!inFile.isEmpty());
                QVERIFY2(
                    inFile.last() == saved->handNumber || inFile.last() == saved->handNumber + 1,
                    qPrintable(QStringLiteral("round %1: the history's last hand is %2, the "
                                              "file's %3")
                                   .arg(round)
                                   .arg(inFile.last())
                                   .arg(saved->handNumber)));
            }
        }
        // Loaded once more and left at once: the hand dealt is given up and saved as played, and
        // the two agree to the hand.
        QProcess leave;
        leave.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        leave.start(QStringLiteral(SESSION_PLAYER),
                    {dir.path(), QStringLiteral("99"), QStringLiteral("leave")});
        QVERIFY(leave.waitForFinished(20000));
        QCOMPARE(leave.exitCode(), 0);
        const auto saved = ReadSessionFile(scores);
        QVERIFY(saved);
        const QList<QList<int>> sessions = HandNumbers(history);
        QVERIFY2(NumberedInOrder(sessions).isEmpty(), qPrintable(NumberedInOrder(sessions)));
        if (saved->sessionActive) QCOMPARE(FileSession(sessions).size(), int{saved->handNumber});
        qint64 recorded = 0;
        QVERIFY2(Check(history, &recorded).isEmpty(), qPrintable(Check(history, &recorded)));
        qInfo("12 kills of the game, %d hands played, %lld recorded", played,
              static_cast<long long>(recorded));
    }
};

QTEST_GUILESS_MAIN(TestHistoryKill)
#include "test_history_kill.moc"
