// The history as a CSV file that a spreadsheet opens: one row per action and one per payout,
// so that every seat's cash can be followed from the file alone (see HistoryStore::ExportCsv
// for the columns).
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zandrel {

// Writes the hands of `session`, or of every session, to `file`; false, and why, when the file
// cannot be written (an earlier file is then left as it was).
bool ExportCsv(const QSqlDatabase& db, const QString& file, std::optional<qint64> session,
               QString* why);

}  // namespace zandrel
