#include "ui/history/WholeFileCheck.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include "ui/history/SqliteErrors.h"

namespace zandrel {

namespace {
// Gives each check its own connection name, since Qt's named connections are shared across the
// whole process.
QAtomicInteger<quint64> checkCount;
}  // namespace

WholeFileCheck::WholeFileCheck(QString path) : path_(std::move(path)) {
    thread_ = std::thread([this] { Run(); });
}

WholeFileCheck::~WholeFileCheck() {
    Wait();
}

void WholeFileCheck::Wait() {
    if (thread_.joinable()) thread_.join();
}

std::optional<QString> WholeFileCheck::Damage() const {
    if (!Done()) return std::nullopt;
    return damage_;
}

void WholeFileCheck::Run() {
    const QString connection =
        QStringLiteral("zandrel-history-check-%1").arg(checkCount.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // immutable: no lock is taken and the log beside the file is not read.
        QUrl uri = QUrl::fromLocalFile(path_);
        uri.setQuery(QStringLiteral("immutable=1"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            QSqlQuery query(db);
            // A failure that is not damage, such as a file out of reach, leaves damage_ empty.
            if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
                if (IsDamage(SqliteCode(query.lastError()))) damage_ = Reason(query.lastError());
            } else if (query.next()) {
                const QString found = query.value(0).toString();
                if (found != QLatin1String("ok"))
                    damage_ = QStringLiteral("SQLite's check found: %1").arg(found);
            }
        } else if (IsDamage(SqliteCode(db.lastError()))) {
            damage_ = Reason(db.lastError());
        }
        // The QSqlDatabase is closed and goes out of scope before removeDatabase, which expects no
        // copy of the connection to be alive.
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Stored last, so damage_ is written before any reader can see Done.
    done_.store(true, std::memory_order_release);
}

}  // namespace zandrel
