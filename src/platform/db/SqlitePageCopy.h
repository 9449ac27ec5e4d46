#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

// Copies an SQLite database page by page into a new file (SQLite's online backup), as one
// consistent snapshot that includes what its write-ahead log holds. The copy is a single
// file in rollback-journal mode. `target` must be missing or empty.
Status copySqlitePages(const QString &source, const QString &target);

// Moves what a write-ahead log beside an SQLite file holds into the file, so that a copy of
// the file alone holds every committed change. Nothing to do for a file without a log.
Status checkpointSqliteLog(const QString &file);

} // namespace tvx::db
