#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// The operation log (XTUserLog): what the operators did, read by the log viewer. The
// UserNo column holds the operator's name, ActionDate the database server's clock.

// Shown when a log row cannot be written; the caller's operation goes on.
inline constexpr const char *WriteLogFailedText =
    "Writing log has failed,cannot connect with the appointed server Or the log is full!";

// Appends one row for `userName` with `content`. A failure shows the error box once and is
// returned so that callers may tell, but it never stops the operation that logged it.
Status WriteUserLog(db::Connection &connection, const QString &userName, const QString &content);
// Why a caller may drop the result of an entry written once its operation is done: the failure
// was shown, and the operation stands.
inline constexpr const char *LogFailureShown = "the log showed its failure; the operation stands";

// The entry into a module, written by the account book's P_InsertUserLog (the wording of
// the row belongs to the procedure). The values are cut to the procedure's parameter sizes
// (caption 200, module 50, operator 50, computer 100). A failure shows the same error box.
Status WriteModuleEntryLog(db::Connection &connection, const QString &caption, const QString &moduleNo,
                           const QString &userName);

// Windows whose opening and closing are never logged: the account, start-up, main and
// navigation windows.
bool IsUnloggedModule(const QString &moduleNo);

// The fixed texts of the base windows.
QString ExitModuleLogText(const QString &moduleCName);                        // " Exit<name> Module"
QString AddRecordLogText(const QString &moduleCName);                         // "Add <name>"
QString ModifyRecordLogText(const QString &moduleCName);                      // "Modify <name>"
QString DeleteRecordLogText(const QString &moduleCName, const QString &key);  // "Delete<name><key>"

} // namespace tvx::frame
