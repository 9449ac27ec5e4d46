#pragma once

#include "shared/routines/MessageBoxes.h"

#include <QString>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// Runs a script file as batches: a line that reads "GO" (in any letter case, nothing else
// on the line) ends a batch, and the lines after the last one form a last batch. A batch
// runs as one script of statements; batches that ran stay run when a later one fails.
// Nothing when every batch ran; else the message the operator is shown of the missing file or
// the failing batch. The file's statements run as they stand, so callers hand over only the
// program's own scripts.
[[nodiscard]] std::optional<Message> RunSqlScriptFile(db::Connection &connection, const QString &fileName);

} // namespace tvx::frame
