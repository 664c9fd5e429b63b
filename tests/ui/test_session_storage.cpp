// Where the session file is kept: beside the program or in the user's data folder, atomic
// saving, and setting an unreadable file aside without losing it.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ui/SessionStorage.h"

using zandrel::SessionStorage;

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot open>");
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestSessionStorage : public QObject {
    Q_OBJECT

  private:
    QString DataDir() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // The data folder of the test mode only; never the user's real one.
    void RemoveDataDir() {
        const QString dir = DataDir();
        QVERIFY2(dir.contains(QStringLiteral("qttest")), qPrintable(dir));
        QDir(dir).removeRecursively();
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { RemoveDataDir(); }
    void cleanup() { RemoveDataDir(); }

    void aWritableProgramFolderHoldsTheFile() {
        QTemporaryDir programDir;
        QVERIFY(programDir.isValid());
        SessionStorage storage(programDir.path());
        QCOMPARE(storage.FilePath(), QDir(programDir.path()).filePath("Scores.dat"));
        QVERIFY(!storage.Read().has_value());

        const std::string line = "0,0,0,0,\"Zo\xEB\",200,200,200,200,2,#FALSE#,0\r\n";
        QVERIFY(storage.Write(line));
        QCOMPARE(FileBytes(storage.FilePath()), QByteArray::fromStdString(line));
        const auto back = storage.Read();
        QVERIFY(back.has_value());
        QCOMPARE(*back, line);

        // Neither the write test of the constructor nor the save leaves a temporary file behind.
        QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Scores.dat"});
        QVERIFY(!QDir(DataDir()).exists("Scores.dat"));
    }

    void writeReplacesTheWholeFile() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path());
        QVERIFY(storage.Write(std::string(500, 'x') + "\r\n"));
        QVERIFY(storage.Write("short\r\n"));
        QCOMPARE(FileBytes(storage.FilePath()), QByteArray("short\r\n"));
        QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Scores.dat"});
    }

    void anUnwritableProgramFolderFallsBackToTheDataFolder_data() {
        QTest::addColumn<QString>("relativeProgramDir");
        QTest::addColumn<bool>("makeItAFile");
        QTest::newRow("folder does not exist") << QStringLiteral("missing/bin") << false;
        QTest::newRow("a file, not a folder") << QStringLiteral("plain-file") << true;
    }

    void anUnwritableProgramFolderFallsBackToTheDataFolder() {
        QFETCH(QString, relativeProgramDir);
        QFETCH(bool, makeItAFile);
        QTemporaryDir base;
        const QString programDir = QDir(base.path()).filePath(relativeProgramDir);
        if (makeItAFile) WriteFileBytes(programDir, "not a folder");
        QVERIFY(!QDir(DataDir()).exists());

        SessionStorage storage(programDir);
        QCOMPARE(storage.FilePath(), QDir(DataDir()).filePath("Scores.dat"));
        QVERIFY(QDir(DataDir()).exists());  // created by the constructor
        QVERIFY(!storage.Read().has_value());
        QVERIFY(storage.Write("1,2\r\n"));
        QCOMPARE(storage.Read().value_or("<none>"), std::string("1,2\r\n"));

        // Nothing was created where the program lies.
        if (makeItAFile) {
            QCOMPARE(FileBytes(programDir), QByteArray("not a folder"));
        } else {
            QVERIFY(!QFileInfo::exists(QDir(base.path()).filePath("missing")));
        }
    }

    void aFileThatCannotBeOpenedReadsAsEmptyBytes() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path());
        QVERIFY(QDir(programDir.path()).mkdir("Scores.dat"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read the session file"));
        const auto bytes = storage.Read();
        QVERIFY(bytes.has_value());
        QVERIFY(bytes->empty());
    }

    void setAsideKeepsTheBytesUnderANewName() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path());
        const std::string damaged("12,\"broken\0\xFF", 13);
        QVERIFY(storage.Write(damaged));

        storage.SetAside();
        QVERIFY(!QFileInfo::exists(storage.FilePath()));
        QVERIFY(!storage.Read().has_value());
        const QStringList kept = QDir(programDir.path()).entryList({"Scores.dat.*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY2(QRegularExpression("^Scores\\.dat\\.damaged-\\d{8}-\\d{6}$")
                     .match(kept.first())
                     .hasMatch(),
                 qPrintable(kept.first()));
        QCOMPARE(FileBytes(QDir(programDir.path()).filePath(kept.first())),
                 QByteArray::fromStdString(damaged));
    }

    void setAsideNeverOverwritesAnEarlierOne() {
        QTemporaryDir programDir;
        QDir dir(programDir.path());
        SessionStorage storage(programDir.path());

        // Take the names of this second and the next two, so whichever second SetAside sees,
        // its plain name is taken and it has to number the new one.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        for (int s = 0; s < 3; ++s) {
            const QString name = "Scores.dat.damaged-" + now.addSecs(s).toString("yyyyMMdd-HHmmss");
            WriteFileBytes(dir.filePath(name), "earlier " + name.toUtf8());
            taken << name;
        }
        QVERIFY(storage.Write("latest"));
        storage.SetAside();

        for (const QString& name : taken) {
            QCOMPARE(FileBytes(dir.filePath(name)), "earlier " + name.toUtf8());
        }
        QStringList added = dir.entryList({"Scores.dat.*"}, QDir::Files);
        for (const QString& name : taken) added.removeOne(name);
        QCOMPARE(added.size(), 1);
        QVERIFY2(added.first().endsWith("-1") && taken.contains(added.first().chopped(2)),
                 qPrintable(added.first()));
        QCOMPARE(FileBytes(dir.filePath(added.first())), QByteArray("latest"));

        // A second damaged file in the same second gets the next number.
        QVERIFY(storage.Write("later still"));
        storage.SetAside();
        QCOMPARE(dir.entryList({"Scores.dat.*"}, QDir::Files).size(), 5);
        QVERIFY(!QFileInfo::exists(storage.FilePath()));
    }

    void setAsideWithoutAFileDoesNothing() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path());
        storage.SetAside();
        QVERIFY(QDir(programDir.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
    }

    void aFailedWriteReturnsFalseAndWarnsOnce() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path());
        // A folder where the file should be: it cannot be replaced by a file, not even by root.
        QVERIFY(QDir(programDir.path()).mkdir("Scores.dat"));
        QVERIFY(QDir(programDir.path()).mkdir("Scores.dat/inside"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save the session file"));
        QVERIFY(!storage.Write("1\r\n"));
        QTest::failOnWarning(QRegularExpression("Cannot save"));
        QVERIFY(!storage.Write("2\r\n"));

        // The folder is left as it was, and no temporary file lies about.
        QVERIFY(QFileInfo(storage.FilePath()).isDir());
        QVERIFY(QDir(storage.FilePath()).exists("inside"));
        QCOMPARE(QDir(programDir.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Scores.dat"});
    }

    void aFolderRemovedAfterStartMakesWritesFail() {
        QTemporaryDir base;
        const QString programDir = QDir(base.path()).filePath("bin");
        QVERIFY(QDir().mkpath(programDir));
        SessionStorage storage(programDir);
        QVERIFY(storage.Write("first"));
        QVERIFY(QDir(programDir).removeRecursively());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save the session file"));
        QVERIFY(!storage.Write("second"));
        QVERIFY(!QFileInfo::exists(programDir));
    }
};

QTEST_GUILESS_MAIN(TestSessionStorage)
#include "test_session_storage.moc"
