#include "ui/SessionStorage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtGlobal>

#include "table/SessionFile.h"

namespace zandrel {

namespace {

// The session file is one short line; anything much bigger is not ours, and reading a few
// kilobytes of it is enough for the reader to refuse it.
constexpr qint64 kMaxReadBytes = 64 * 1024;

// Whether files can be created in `dir`. Checked by creating one: permission bits alone do not
// tell (a read-only mount, an ACL, a folder that does not exist, running as root).
bool CanCreateFilesIn(const QString& dir) {
    if (!QFileInfo(dir).isDir()) return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".zandrel-write-test-XXXXXX")));
    return probe.open();  // removed again when `probe` goes out of scope
}

}  // namespace

SessionStorage::SessionStorage(QString programDir) {
    const QString fileName = QString::fromLatin1(kSessionFileName);
    if (!programDir.isEmpty() && CanCreateFilesIn(programDir)) {
        filePath_ = QDir(programDir).filePath(fileName);
        return;
    }
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(dataDir)) {
        qWarning("Cannot create the folder %s for the session file", qUtf8Printable(dataDir));
    }
    filePath_ = QDir(dataDir).filePath(fileName);
}

std::optional<std::string> SessionStorage::Read() {
    QFile file(filePath_);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Cannot read the session file %s: %s", qUtf8Printable(filePath_),
                 qUtf8Printable(file.errorString()));
        return std::string();
    }
    const QByteArray bytes = file.read(kMaxReadBytes);
    return bytes.toStdString();
}

void SessionStorage::SetAside() {
    if (!QFileInfo::exists(filePath_)) return;
    const QString stem = filePath_ + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // QFile::rename never replaces an existing file, so a name taken in the meantime only makes
    // the rename fail and the next number is tried.
    for (int n = 0; n < 1000; ++n) {
        const QString target = n == 0 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(target)) continue;
        if (QFile::rename(filePath_, target)) return;
    }
    qWarning("Cannot set the unreadable session file %s aside", qUtf8Printable(filePath_));
}

bool SessionStorage::Write(const std::string& bytes) {
    QSaveFile file(filePath_);
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                        static_cast<qint64>(bytes.size()) &&
                    file.commit();
    if (ok) {
        warned_ = false;
        return true;
    }
    if (!warned_) {
        qWarning("Cannot save the session file %s: %s", qUtf8Printable(filePath_),
                 qUtf8Printable(file.errorString()));
        warned_ = true;
    }
    return false;
}

}  // namespace zandrel
