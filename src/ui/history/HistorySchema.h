// The history file's tables (see HistoryStore.h for what they hold) and the steps that bring a
// file of an older version up to this one.
#pragma once

#include "ui/history/SqliteErrors.h"

class QSqlDatabase;

namespace zandrel {

// PRAGMA user_version of a file with today's tables.
constexpr int kHistorySchemaVersion = 5;
// PRAGMA application_id: "ZNDL".
constexpr int kHistoryApplicationId = 0x5A4E444C;

// Takes a file of version `from` (0: a new, empty file) to kHistorySchemaVersion, within the
// transaction the caller holds; the version itself is the caller's to set.
Attempt MigrateSchema(const QSqlDatabase& db, int from);

}  // namespace zandrel
