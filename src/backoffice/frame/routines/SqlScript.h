#pragma once

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// Runs a script file as batches: a line that reads "GO" (in any letter case, nothing else
// on the line) ends a batch, and the lines after the last one form a last batch. A batch
// runs as one script of statements; batches that ran stay run when a later one fails.
// A missing file or a failing batch shows its message box; the result is true when every
// batch ran. The file's statements run as they stand, so callers hand over only the
// program's own scripts.
bool RunSqlScriptFile(db::Connection &connection, const QString &fileName);

} // namespace tvx::frame
