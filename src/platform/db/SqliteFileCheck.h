#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

// What a backup file holds, told by its first bytes.
enum class BackupFormat { Sqlite, PostgresDump, Unknown };
BackupFormat backupFormatOf(const QString &file);

// Refuses a file that is not a complete, undamaged SQLite database: a foreign header, a
// file that ends before the last page its header counts, or a failed check on a read-only
// open. The full check also compares every index with its table; the quick one checks the
// structure of every page, for files known to be as they were written; the header check
// reads no page beyond the first, for a caller that checks the pages itself meanwhile.
enum class SqliteCheck { Header, Quick, Full };
Status checkSqliteFile(const QString &file, SqliteCheck depth = SqliteCheck::Full);

} // namespace tvx::db
