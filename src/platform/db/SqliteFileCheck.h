#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

// What a backup file holds, told by its first bytes.
enum class BackupFormat { Sqlite, PostgresDump, Unknown };
BackupFormat backupFormatOf(const QString &file);

// Refuses a file that is not a complete, undamaged SQLite database: a foreign header, a
// file that ends before the last page its header counts, or a failed integrity check on a
// read-only open.
Status checkSqliteFile(const QString &file);

} // namespace tvx::db
