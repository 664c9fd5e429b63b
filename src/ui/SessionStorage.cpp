#include "ui/SessionStorage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "session/SessionFile.h"

namespace zandrel {

namespace {

// The session file is one short line. Anything bigger than this is not ours and is refused
// whole, however it begins.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Whether files can be created in `dir`. Checked by creating one: permission bits alone do not
// tell (a read-only mount, an ACL, a folder that does not exist, running as root).
bool CanCreateFilesIn(const QString& dir) {
    if (!QFileInfo(dir).isDir()) return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".zandrel-write-test-XXXXXX")));
    return probe.open();  // removed again when `probe` goes out of scope
}

// A file is there when its name leads to something; a link that leads nowhere is no file.
bool Present(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes a rename in `dir` durable: without it the new name may be lost in a crash even though
// the file's bytes were synced.
void SyncFolder(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SessionStorage::SessionStorage(QString programDir, bool installed, QString dataDir) {
    const QString fileName = QString::fromLatin1(kSessionFileName);
    QString programFile;
    if (!installed && !programDir.isEmpty()) {
        programFile = QDir(programDir).filePath(fileName);
        if (CanCreateFilesIn(programDir)) {
            filePath_ = readPath_ = programFile;
            return;
        }
    }
    if (QDir::isAbsolutePath(dataDir) && QDir().mkpath(dataDir) && CanCreateFilesIn(dataDir))
        filePath_ = QDir(dataDir).filePath(fileName);

    const bool programHasFile = Present(programFile);
    if (!filePath_.isEmpty() && (Present(filePath_) || !programHasFile)) {
        readPath_ = filePath_;
        return;
    }
    readPath_ = programHasFile ? programFile : filePath_;
    if (filePath_.isEmpty()) {
        const QString places =
            programFile.isEmpty() || dataDir.isEmpty()
                ? Native(programFile.isEmpty() ? dataDir : programDir)
                : Native(programDir) + QStringLiteral(" nor in ") + Native(dataDir);
        notice_ = QStringLiteral(
                      "The statistics can not be saved: no file can be written in %1. You can "
                      "play, but the statistics and the session will not be kept when you leave.")
                      .arg(places.isEmpty() ? QStringLiteral("a personal data folder") : places);
    } else {
        notice_ = QStringLiteral(
                      "The statistics in %1 can only be read, so the game starts from them and "
                      "saves them in %2 from now on.")
                      .arg(Native(programFile), Native(filePath_));
    }
}

SessionStorage::~SessionStorage() = default;

QString SessionStorage::PerUserDataFolder() {
    // A relative XDG_DATA_HOME is to be ignored, by the desktop's rules; without it and without
    // a home folder there is no per-user folder at all (never one relative to where the program
    // happens to be started).
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && !QDir::isAbsolutePath(xdg)) qunsetenv("XDG_DATA_HOME");
    const bool haveBase = qEnvironmentVariableIsSet("XDG_DATA_HOME") ||
                          QDir::isAbsolutePath(qEnvironmentVariable("HOME"));
    if (!haveBase && !QStandardPaths::isTestModeEnabled()) return {};
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::isAbsolutePath(dir) ? dir : QString();
}

std::optional<std::string> SessionStorage::Read() {
    if (!Present(readPath_)) return std::nullopt;
    // Never blocks: a FIFO or a device under the file's name is refused, not waited on.
    const int fd =
        ::open(QFile::encodeName(readPath_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        qWarning("Cannot read the session file %s: %s", qUtf8Printable(readPath_),
                 std::strerror(errno));
        return std::string();
    }
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        qWarning("The session file %s is not a regular file", qUtf8Printable(readPath_));
        ::close(fd);
        return bytes;
    }
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            qWarning("Cannot read the session file %s: %s", qUtf8Printable(readPath_),
                     std::strerror(errno));
            bytes.clear();
            break;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<qint64>(bytes.size()) > kMaxFileBytes) {
            qWarning("The session file %s is larger than any session file",
                     qUtf8Printable(readPath_));
            bytes.clear();
            break;
        }
    }
    ::close(fd);
    return bytes;
}

QString SessionStorage::SetAside() {
    if (!QFileInfo::exists(readPath_) && !QFileInfo(readPath_).isSymLink()) return {};
    const QString stem = readPath_ + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A plain rename (never a copy, which would hang on a FIFO) that never replaces an existing
    // name, so a name taken in the meantime only makes it fail and the next number is tried.
    for (int n = 0; n < 1000; ++n) {
        const QString target = n == 0 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        if (QDir().rename(readPath_, target)) return target;
        if (!QFileInfo::exists(target)) break;  // not a clash: the folder refuses renames
    }
    qWarning("Cannot set the unreadable session file %s aside", qUtf8Printable(readPath_));
    return {};
}

bool SessionStorage::Fail(const QString& why) {
    problem_ = why;
    if (!warned_) {
        qWarning("Cannot save the session file %s: %s", qUtf8Printable(filePath_),
                 qUtf8Printable(why));
        warned_ = true;
    }
    return false;
}

bool SessionStorage::Write(const std::string& bytes) {
    if (filePath_.isEmpty()) return Fail(notice_);
    // A link that leads nowhere would make the save create a file wherever it points, outside
    // the folder: the link is replaced by the file itself.
    const QFileInfo existing(filePath_);
    if (existing.isSymLink() && !existing.exists()) QFile::remove(filePath_);

    // Unbuffered, so that a full disk fails the write itself rather than a flush that the
    // commit might not report; the bytes reach the disk before the new file takes the name.
    QSaveFile file(filePath_);
    file.setDirectWriteFallback(false);
    if (failAt_ == SaveStep::Open || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(failAt_ == SaveStep::Open ? SystemError(EACCES) : file.errorString());
    // A write may take only part of the bytes (a disk that fills up on the way); the rest is
    // written again, so that a write that takes nothing says why: the system's reason, or a full
    // disk where it took nothing without giving one.
    const auto size = static_cast<qint64>(bytes.size());
    for (qint64 written = 0; written < size || failAt_ == SaveStep::Write;) {
        const qint64 n =
            failAt_ == SaveStep::Write ? 0 : file.write(bytes.data() + written, size - written);
        if (n <= 0) {
            const QString why = n < 0 ? file.errorString() : SystemError(ENOSPC);
            file.cancelWriting();
            return Fail(why);
        }
        written += n;
    }
    if (failAt_ == SaveStep::Sync || ::fsync(file.handle()) != 0) {
        const QString why = SystemError(failAt_ == SaveStep::Sync ? EIO : errno);
        file.cancelWriting();
        return Fail(why);
    }
    if (failAt_ == SaveStep::Commit) {
        file.cancelWriting();
        file.commit();
        return Fail(SystemError(EIO));
    }
    if (!file.commit()) return Fail(file.errorString());
    SyncFolder(QFileInfo(filePath_).absolutePath());
    readPath_ = filePath_;  // from now on the session is where it was saved
    problem_.clear();
    warned_ = false;
    return true;
}

QString SessionStorage::Folder() const {
    return filePath_.isEmpty() ? QString() : QFileInfo(filePath_).absolutePath();
}

bool SessionStorage::Lock() {
    if (filePath_.isEmpty()) return true;  // nothing is saved, so nothing can be overwritten
    const QString lockPath = filePath_ + QStringLiteral(".lock");
    // Only a copy of the game leaves a lock, and always as a regular file: anything else under
    // the name (a folder, a FIFO, which would not even be read without a wait) shuts no copy
    // out.
    const QFileInfo lockInfo(lockPath);
    if (lockInfo.exists() && !lockInfo.isFile()) {
        qWarning(
            "%s is not a regular file; playing without the lock that keeps a second copy "
            "from saving over this one",
            qUtf8Printable(QDir::toNativeSeparators(lockPath)));
        return true;
    }
    lock_ = std::make_unique<QLockFile>(lockPath);
    // Only a lock whose copy is no longer running is stale, however old it is.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    const bool heldByAnother = lock_->error() == QLockFile::LockFailedError;
    if (!heldByAnother)
        qWarning("Cannot lock the session file %s; saving without a lock",
                 qUtf8Printable(filePath_));
    lock_.reset();
    return !heldByAnother;
}

}  // namespace zandrel
