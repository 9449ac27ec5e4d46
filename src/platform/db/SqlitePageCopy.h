#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

// Copies an SQLite database page by page into a new file (SQLite's online backup), as one
// consistent snapshot: writers of other programs wait for the copy as they would for any
// reader. `target` must not exist yet.
Status copySqlitePages(const QString &source, const QString &target);

} // namespace tvx::db
