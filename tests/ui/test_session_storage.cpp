// Where the session file is kept: beside the program or in the user's data folder, decided once;
// atomic saving that leaves the old file whole whatever fails; reading only regular files of a
// sane size; setting an unreadable file aside without losing it; the lock against a second copy.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include "ui/SessionStorage.h"

using zandrel::SessionStorage;

namespace {

// Tests of SessionStorage, each building one with a program folder, an installed flag and a
// per-user data folder, then driving it only through its public calls and checking the files left
// on disk. Test mode is switched on before any test, so the per-user folder is a qttest one, and
// init and cleanup wipe it so no test sees another's files. Program folders come from
// QTemporaryDir and are deleted with it. FileBytes returns a marker instead of empty bytes when a
// file cannot be opened, so a missing file never compares equal to an empty save.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot open>");
    return file.readAll();
}

// Fails the running test if the file cannot be opened or fewer bytes than asked were written; the
// caller goes on either way, since QVERIFY only leaves this helper.
void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestSessionStorage : public QObject {
    Q_OBJECT

  private:
    // In test mode Qt puts this under a folder whose path holds "qttest", which the guard in
    // RemoveDataDir relies on.
    QString DataDir() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // The data folder of the test mode only; never the user's real one.
    void RemoveDataDir() {
        const QString dir = DataDir();
        // QVERIFY2 returns before the removal and shows the path, so a folder outside test mode is
        // reported, not deleted.
        QVERIFY2(dir.contains(QStringLiteral("qttest")), qPrintable(dir));
        QDir(dir).removeRecursively();
    }

  private slots:
    // Runs once before the first init, so even the first RemoveDataDir already sees the test-mode
    // folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Cleared both before and after each test, because a file left in the data folder changes
    // where a later constructor chooses to read and save.
    void init() { RemoveDataDir(); }
    void cleanup() { RemoveDataDir(); }

    // Not installed and a writable folder: the file lives beside the program, and a missing file
    // reads as no value at all rather than as empty bytes.
    void aWritableProgramFolderHoldsTheFile() {
        QTemporaryDir programDir;
        QVERIFY(programDir.isValid());
        SessionStorage storage(programDir.path(), false, DataDir());
        QCOMPARE(storage.FilePath(), QDir(programDir.path()).filePath("Scores.dat"));
        QVERIFY(!storage.Read().has_value());

        // Carries a byte above 0x7F, so the comparisons below show the bytes pass through
        // unchanged, with no text encoding applied.
        const std::string line = "0,0,0,0,\"Zo\xEB\",200,200,200,200,2,#FALSE#,0\r\n";
        QVERIFY(storage.Write(line));
        QCOMPARE(FileBytes(storage.FilePath()), QByteArray::fromStdString(line));
        const auto back = storage.Read();
        QVERIFY(back.has_value());
        QCOMPARE(*back, line);

        // Neither the write test of the constructor nor the save leaves a temporary file behind.
        QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Scores.dat"});
        // Saving beside the program puts nothing in the per-user folder.
        QVERIFY(!QDir(DataDir()).exists("Scores.dat"));
    }

    void writeReplacesTheWholeFile() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path(), false, DataDir());
        // Saving 502 bytes and then 7 makes any in-place write without truncation visible: 495
        // trailing x bytes would remain after the short one.
        QVERIFY(storage.Write(std::string(500, 'x') + "\r\n"));
        QVERIFY(storage.Write("short\r\n"));
        QCOMPARE(FileBytes(storage.FilePath()), QByteArray("short\r\n"));
        QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Scores.dat"});
    }

    void setAsideKeepsTheBytesUnderANewName() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path(), false, DataDir());
        // The explicit length keeps the bytes after the embedded NUL, which a constructor taking
        // only a C string would drop.
        const std::string damaged("12,\"broken\0\xFF", 13);
        QVERIFY(storage.Write(damaged));

        // After SetAside the name is free, so Read reports no file, as on a first start.
        storage.SetAside();
        QVERIFY(!QFileInfo::exists(storage.FilePath()));
        QVERIFY(!storage.Read().has_value());
        const QStringList kept = QDir(programDir.path()).entryList({"Scores.dat.*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        // The suffix is the local time as yyyyMMdd-HHmmss, eight digits, a dash and six digits.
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
        SessionStorage storage(programDir.path(), false, DataDir());

        // Take the names of this second and the next two, so whichever second SetAside sees,
        // its plain name is taken and it has to number the new one.
        const QDateTime now = QDateTime::currentDateTime();
        // Names for this second and the next two, so the test passes even if the clock moves on
        // before SetAside runs.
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
        // The new name is a taken one with "-1" added: chopping two characters must give back one
        // of the three names.
        QVERIFY2(added.first().endsWith("-1") && taken.contains(added.first().chopped(2)),
                 qPrintable(added.first()));
        QCOMPARE(FileBytes(dir.filePath(added.first())), QByteArray("latest"));

        // A second damaged file in the same second gets the next number.
        QVERIFY(storage.Write("later still"));
        storage.SetAside();
        // Three earlier files plus two set aside make five; the count shows the second SetAside
        // overwrote neither the numbered file nor any earlier one.
        QCOMPARE(dir.entryList({"Scores.dat.*"}, QDir::Files).size(), 5);
        QVERIFY(!QFileInfo::exists(storage.FilePath()));
    }

    void setAsideWithoutAFileDoesNothing() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path(), false, DataDir());
        storage.SetAside();
        // Not even a hidden temporary or lock entry may appear when there was nothing to set
        // aside.
        QVERIFY(QDir(programDir.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
    }

    void aFailedWriteReturnsFalseAndWarnsOnce() {
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path(), false, DataDir());
        // A folder where the file should be: it cannot be replaced by a file, not even by root.
        QVERIFY(QDir(programDir.path()).mkdir("Scores.dat"));
        // A non-empty folder cannot be swapped for a file by a rename, and its content lets the
        // check below show it survived.
        QVERIFY(QDir(programDir.path()).mkdir("Scores.dat/inside"));

        // Exactly one matching warning is expected for the first failure; without it the warning
        // would fail the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save the session file"));
        QVERIFY(!storage.Write("1\r\n"));
        // From here any further "Cannot save" warning fails the test, so a second failing save in
        // a row must stay silent.
        QTest::failOnWarning(QRegularExpression("Cannot save"));
        QVERIFY(!storage.Write("2\r\n"));

        // The folder is left as it was, and no temporary file lies about.
        QVERIFY(QFileInfo(storage.FilePath()).isDir());
        QVERIFY(QDir(storage.FilePath()).exists("inside"));
        QCOMPARE(QDir(programDir.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Scores.dat"});
    }

    // The place is chosen in the constructor, so once the folder is gone Write neither falls back
    // to the data folder nor makes the folder again.
    void aFolderRemovedAfterStartMakesWritesFail() {
        QTemporaryDir base;
        const QString programDir = QDir(base.path()).filePath("bin");
        QVERIFY(QDir().mkpath(programDir));
        SessionStorage storage(programDir, false, DataDir());
        QVERIFY(storage.Write("first"));
        QVERIFY(QDir(programDir).removeRecursively());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save the session file"));
        QVERIFY(!storage.Write("second"));
        QVERIFY(!QFileInfo::exists(programDir));
    }
    // ---- where the file is kept, decided once at start

    void thePlaceIsDecidedOnceAtStart_data() {
        // Each row gives the two folders' states and the expected read place, save place and
        // notice; "program", "data" or empty name a place.
        QTest::addColumn<QString>("program");  // what the program's folder is like
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("data");  // what the per-user folder is like
        QTest::addColumn<QString>("readFrom");
        QTest::addColumn<QString>("saveTo");
        QTest::addColumn<QString>("notice");  // a word the notice must hold, or empty
        // program: writable | writable+file | missing | a file | read-only | read-only+file
        // data: usable | usable+file | none
        QTest::newRow("own folder") << "writable" << false << "usable"
                                    << "program"
                                    << "program"
                                    << "";
        QTest::newRow("own folder, a file in the data folder too")
            << "writable+file" << false << "usable+file"
            << "program"
            << "program"
            << "";
        QTest::newRow("installed: never beside the program") << "writable+file" << true << "usable"
                                                             << "data"
                                                             << "data"
                                                             << "";
        QTest::newRow("folder missing") << "missing" << false << "usable"
                                        << "data"
                                        << "data"
                                        << "";
        QTest::newRow("a file, not a folder") << "a file" << false << "usable"
                                              << "data"
                                              << "data"
                                              << "";
        QTest::newRow("read-only, no file") << "read-only" << false << "usable"
                                            << "data"
                                            << "data"
                                            << "";
        QTest::newRow("read-only with a file: start from it, save elsewhere")
            << "read-only+file" << false << "usable"
            << "program"
            << "data"
            << "only be read";
        QTest::newRow("read-only with a file, saved elsewhere before")
            << "read-only+file" << false << "usable+file"
            << "data"
            << "data"
            << "";
        QTest::newRow("read-only with a file, nowhere to save")
            << "read-only+file" << false << "none"
            << "program"
            << ""
            << "can not be saved";
        QTest::newRow("nowhere at all") << "missing" << false << "none"
                                        << ""
                                        << ""
                                        << "can not be saved";
    }

    void thePlaceIsDecidedOnceAtStart() {
        QFETCH(QString, program);
        QFETCH(bool, installed);
        QFETCH(QString, data);
        QFETCH(QString, readFrom);
        QFETCH(QString, saveTo);
        QFETCH(QString, notice);
        // Root ignores the permission bits set below, so read-only rows would not be read-only.
        if (program.startsWith("read-only") && ::geteuid() == 0)
            QSKIP("permissions do not bind root; the suite runs this again as nobody");

        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString programDir = QDir(base.path()).filePath("bin");
        const QString programFile = QDir(programDir).filePath("Scores.dat");
        if (program == "a file") {
            // The program folder's own path is made a regular file.
            WriteFileBytes(programDir, "not a folder");
        } else if (program != "missing") {
            QVERIFY(QDir().mkpath(programDir));
            if (program.endsWith("+file")) WriteFileBytes(programFile, "program's\r\n");
            // Owner read and search only: the file inside can be read, but nothing can be created
            // in the folder.
            if (program.startsWith("read-only"))
                QVERIFY(QFile::setPermissions(programDir, QFile::ReadOwner | QFile::ExeOwner));
        }
        // An empty data folder tells the constructor there is none; dataFile is still built so the
        // place lambda has a path to compare against.
        const QString dataDir = data == "none" ? QString() : DataDir();
        const QString dataFile = QDir(DataDir()).filePath("Scores.dat");
        if (data.endsWith("+file")) {
            QVERIFY(QDir().mkpath(DataDir()));
            WriteFileBytes(dataFile, "data's\r\n");
        }

        SessionStorage storage(programDir, installed, dataDir);
        const auto place = [&](const QString& which) {
            // Maps a row's word to its path; an empty word gives an empty path, which FilePath and
            // ReadPath must then return.
            return which == "program" ? programFile : which == "data" ? dataFile : QString();
        };
        QCOMPARE(storage.FilePath(), place(saveTo));
        QCOMPARE(storage.ReadPath(), place(readFrom));
        if (notice.isEmpty()) {
            QCOMPARE(storage.Notice(), QString());
        } else {
            QVERIFY2(storage.Notice().contains(notice), qPrintable(storage.Notice()));
        }

        const std::optional<std::string> bytes = storage.Read();
        const std::string expected = readFrom == "program" && program.endsWith("+file")
                                         ? "program's\r\n"
                                     : readFrom == "data" && data.endsWith("+file") ? "data's\r\n"
                                                                                    : "<none>";
        QCOMPARE(bytes.value_or("<none>"), expected);

        // With no save place Write fails, warns and leaves a problem text; otherwise a later Read
        // returns the new bytes even when the session began from the program's file.
        if (saveTo.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save"));
            QVERIFY(!storage.Write("new\r\n"));
            QVERIFY(storage.Problem().contains("can not be saved"));
        } else {
            QVERIFY(storage.Write("new\r\n"));
            // What was saved is what a later load reads, wherever the session started from.
            QCOMPARE(storage.Read().value_or("<none>"), std::string("new\r\n"));
        }
        // The program's own file is never touched unless it is the one saved to.
        if (program.endsWith("+file") && saveTo != "program")
            QCOMPARE(FileBytes(programFile), QByteArray("program's\r\n"));
        // Gives back write permission so QTemporaryDir can remove bin when it is destroyed.
        QFile::setPermissions(programDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void thePerUserFolderNeedsAnAbsoluteBase_data() {
        // "-" unsets the variable; any other value is set as given.
        QTest::addColumn<QByteArray>("home");  // "-" for unset
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QString>("expected");  // relative to "/": empty for none
        QTest::newRow("home") << QByteArray("/h/ann") << QByteArray("-") << "/h/ann/.local/share/";
        QTest::newRow("XDG_DATA_HOME") << QByteArray("/h/ann") << QByteArray("/d/x") << "/d/x/";
        QTest::newRow("relative XDG_DATA_HOME is ignored")
            << QByteArray("/h/ann") << QByteArray("rel/x") << "/h/ann/.local/share/";
        QTest::newRow("no home") << QByteArray("-") << QByteArray("-") << "";
        QTest::newRow("relative home") << QByteArray("h/ann") << QByteArray("-") << "";
        QTest::newRow("no home, relative XDG_DATA_HOME")
            << QByteArray("-") << QByteArray("rel") << "";
        QTest::newRow("no home, absolute XDG_DATA_HOME")
            << QByteArray("-") << QByteArray("/d/x") << "/d/x/";
    }

    void thePerUserFolderNeedsAnAbsoluteBase() {
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, xdg);
        QFETCH(QString, expected);
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        // Whether XDG_DATA_HOME was set is kept apart from its value, since unset and empty read
        // the same through qgetenv.
        const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const auto set = [](const char* name, const QByteArray& value) {
            if (value == "-") {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        };
        set("HOME", home);
        set("XDG_DATA_HOME", xdg);
        // Test mode is off only around this one call and back on before anything else, so the
        // qttest guard holds again in cleanup.
        QStandardPaths::setTestModeEnabled(false);
        const QString dir = SessionStorage::PerUserDataFolder();
        QStandardPaths::setTestModeEnabled(true);
        // HOME is put back as it was read; XDG_DATA_HOME is unset again if it was unset before.
        qputenv("HOME", oldHome);
        set("XDG_DATA_HOME", hadXdg ? oldXdg : QByteArray("-"));

        if (expected.isEmpty()) {
            QCOMPARE(dir, QString());
        } else {
            // Example: HOME /h/ann with no XDG_DATA_HOME gives /h/ann/.local/share/ followed by
            // the application name.
            QCOMPARE(dir, expected + QCoreApplication::applicationName());
        }
    }

    // ---- reading: only a regular file of a sane size, never a wait

    void whatLiesUnderTheName_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");  // "<none>", "<refused>" or the bytes
        QTest::newRow("regular file") << "file"
                                      << "0,0\r\n";
        QTest::newRow("exactly the largest size") << "1 MiB"
                                                  << "<1 MiB>";
        QTest::newRow("a line followed by 2 MB") << "2 MiB"
                                                 << "<refused>";
        QTest::newRow("FIFO") << "fifo"
                              << "<refused>";
        QTest::newRow("directory") << "dir"
                                   << "<refused>";
        QTest::newRow("link to a file") << "link"
                                        << "0,0\r\n";
        QTest::newRow("link that leads nowhere") << "dangling"
                                                 << "<none>";
    }

    void whatLiesUnderTheName() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QTemporaryDir programDir;
        const QDir dir(programDir.path());
        const QString path = dir.filePath("Scores.dat");
        QByteArray big;
        if (kind == "file") {
            WriteFileBytes(path, "0,0\r\n");
        } else if (kind == "1 MiB" || kind == "2 MiB") {
            big = QByteArray("0,0\r\n") +
                  QByteArray(kind == "1 MiB" ? 1024 * 1024 - 5 : 2 * 1024 * 1024, 'x');
            WriteFileBytes(path, big);
        } else if (kind == "fifo") {
            // A FIFO would block an open for reading until a writer came, so reading must refuse
            // it without opening it that way.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "dir") {
            QVERIFY(dir.mkdir("Scores.dat"));
        } else if (kind == "link") {
            WriteFileBytes(dir.filePath("real"), "0,0\r\n");
            // A relative target resolves inside the same folder, so the link is followed and the
            // file behind it read.
            QVERIFY(QFile::link("real", path));
        } else if (kind == "dangling") {
            // The target lies outside the folder and does not exist; reading treats this like no
            // file at all.
            QVERIFY(QFile::link("../elsewhere/nothing", path));
        }
        SessionStorage storage(programDir.path(), false, DataDir());
        if (expected == "<refused>")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("session file"));
        const std::optional<std::string> bytes = storage.Read();
        if (expected == "<none>") {
            QVERIFY(!bytes.has_value());
        } else if (expected == "<refused>") {
            QVERIFY(bytes.has_value());
            // Refusal is told apart from absence by a value that holds no bytes.
            QVERIFY(bytes->empty());
            // Kept aside under a new name, whatever it is; nothing deleted.
            const QString kept = storage.SetAside();
            QVERIFY2(kept.startsWith(path + ".damaged-"), qPrintable(kept));
            QVERIFY(QFileInfo(kept).exists());
            QVERIFY(!QFileInfo(path).exists());
            // Only the oversized file has known bytes to compare; the FIFO and the folder are just
            // checked to have moved.
            if (!big.isEmpty()) QCOMPARE(FileBytes(kept), big);
        } else if (expected == "<1 MiB>") {
            QCOMPARE(QByteArray::fromStdString(bytes.value_or("")), big);
        } else {
            QCOMPARE(bytes.value_or("<none>"), expected.toStdString());
        }
    }

    // A link that leads nowhere is replaced by the saved file itself, never followed out of the
    // folder.
    void aSaveNeverCreatesAFileOutsideTheFolder() {
        QTemporaryDir base;
        const QDir dir(base.path());
        QVERIFY(dir.mkdir("bin"));
        const QString path = dir.filePath("bin/Scores.dat");
        // The link is made before its target's folder exists, then that folder is created, so
        // following the link on save would now succeed and leave a file there.
        QVERIFY(QFile::link(dir.filePath("outside/Scores.dat"), path));
        QVERIFY(dir.mkdir("outside"));
        SessionStorage storage(dir.filePath("bin"), false, DataDir());
        // The link leads nowhere yet, so Read sees no file.
        QVERIFY(!storage.Read().has_value());
        QVERIFY(storage.Write("saved\r\n"));
        QVERIFY(!QFileInfo::exists(dir.filePath("outside/Scores.dat")));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(FileBytes(path), QByteArray("saved\r\n"));
    }

    // ---- saving: a save that cannot be completed leaves the previous file byte for byte

    void aSaveThatFailsAtAnyStepLeavesTheOldFile_data() {
        QTest::addColumn<SessionStorage::SaveStep>("step");
        QTest::addColumn<QString>("why");
        QTest::newRow("open") << SessionStorage::SaveStep::Open
                              << QString::fromLocal8Bit(strerror(EACCES));
        QTest::newRow("write") << SessionStorage::SaveStep::Write
                               << QString::fromLocal8Bit(strerror(ENOSPC));
        QTest::newRow("sync") << SessionStorage::SaveStep::Sync
                              << QString::fromLocal8Bit(strerror(EIO));
        QTest::newRow("commit") << SessionStorage::SaveStep::Commit
                                << QString::fromLocal8Bit(strerror(EIO));
    }

    void aSaveThatFailsAtAnyStepLeavesTheOldFile() {
        QFETCH(SessionStorage::SaveStep, step);
        QFETCH(QString, why);
        QTemporaryDir programDir;
        SessionStorage storage(programDir.path(), false, DataDir());
        const std::string old = "1,2,3,4,\"Ann\",200,200,200,200,2,#TRUE#,7\r\n";
        QVERIFY(storage.Write(old));

        // Makes the next save fail at the chosen step without touching the disk's real state.
        storage.FailAt(step);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save the session file"));
        QVERIFY(!storage.Write("0,0,0,0,\"Bo\",1,1,1,1,0,#FALSE#,1\r\n"));
        QCOMPARE(storage.Problem(), why);
        QCOMPARE(FileBytes(storage.FilePath()), QByteArray::fromStdString(old));
        QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Scores.dat"});

        // Clearing the injected failure lets the next save succeed, and success empties the
        // problem text.
        storage.FailAt(std::nullopt);
        QVERIFY(storage.Write("later\r\n"));
        QCOMPARE(FileBytes(storage.FilePath()), QByteArray("later\r\n"));
        QCOMPARE(storage.Problem(), QString());
    }

    // The same for real: a small file system filled to the last byte.
    void aFullDiskLeavesTheOldFile() {
        if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
        QTemporaryDir mountPoint;
        // A 256 KiB tmpfs can be filled quickly without touching any real disk.
        if (::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0,
                    "size=256k") != 0)
            QSKIP("this machine does not let the test mount a file system");
        // The guard detaches the mount even when a check fails and returns early; a lazy detach
        // succeeds even while something is still open there.
        const auto unmount = qScopeGuard(
            [&] { ::umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH); });
        SessionStorage storage(mountPoint.path(), false, DataDir());
        const std::string old = "1,2,3,4,\"Ann\",200,200,200,200,2,#TRUE#,7\r\n";
        QVERIFY(storage.Write(old));

        QFile filler(QDir(mountPoint.path()).filePath("filler"));
        // Unbuffered, so each write reaches the file system and a short write shows the space is
        // gone.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        // Whole blocks stop with up to 4095 bytes free; single bytes then use up the last of them.
        while (filler.write(byte) == 1) {
        }
        filler.close();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot save the session file"));
        QVERIFY(!storage.Write("0,0,0,0,\"Bo\",1,1,1,1,0,#FALSE#,1\r\n"));
        QCOMPARE(storage.Problem(), QString::fromLocal8Bit(strerror(ENOSPC)));
        QCOMPARE(FileBytes(storage.FilePath()), QByteArray::fromStdString(old));
        // The filler and the old file are all that remain; the failed save left no temporary file.
        QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "Scores.dat"}));
    }

    // ---- two copies of the game

    void aSecondCopyCannotTakeTheLock() {
        QTemporaryDir programDir;
        // Held through a pointer so the first copy can be destroyed midway, which must release its
        // lock.
        auto first = std::make_unique<SessionStorage>(programDir.path(), false, DataDir());
        QVERIFY(first->Lock());
        SessionStorage second(programDir.path(), false, DataDir());
        QVERIFY(!second.Lock());
        first.reset();  // the first copy leaves
        QVERIFY(second.Lock());
    }

    void aLockLeftByACopyThatDiedIsTakenOver() {
        QTemporaryDir programDir;
        // A lock in QLockFile's own form, left by a process that no longer runs.
        pid_t gone = 4194000;
        while (::kill(gone, 0) == 0 || errno != ESRCH) --gone;
        WriteFileBytes(
            QDir(programDir.path()).filePath("Scores.dat.lock"),
            QByteArray::number(gone) + "\nzandrel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        SessionStorage storage(programDir.path(), false, DataDir());
        // The lock names a process that is gone, so it counts as stale and this copy takes it.
        QVERIFY(storage.Lock());
    }

    // Something that no copy leaves under the lock's name shuts no copy out, and is said.
    void aLockThatIsNoFileShutsNobodyOut_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory") << "dir";
        QTest::newRow("FIFO") << "fifo";
    }
    void aLockThatIsNoFileShutsNobodyOut() {
        QFETCH(QString, kind);
        QTemporaryDir programDir;
        const QString lock = QDir(programDir.path()).filePath("Scores.dat.lock");
        if (kind == "dir")
            QVERIFY(QDir().mkdir(lock));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        SessionStorage storage(programDir.path(), false, DataDir());
        // The warning names the lock path, so the user can find the odd entry.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Scores.dat.lock is not a regular file"));
        // Lock reports success, leaves the entry untouched, and saving still works beside it.
        QVERIFY(storage.Lock());
        QVERIFY(QFileInfo(lock).exists());  // left as it is
        QVERIFY(storage.Write("0,0,0,0,\"Bo\",1,1,1,1,0,#FALSE#,1\r\n"));
    }
};

// A QCoreApplication main without a GUI; the moc include provides the meta-object code for the
// Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestSessionStorage)
#include "test_session_storage.moc"
