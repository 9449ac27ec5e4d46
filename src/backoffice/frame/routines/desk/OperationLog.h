#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// The operation log (XTUserLog): what the operators did, read by the log viewer. The
// UserNo column holds the operator's name, ActionDate the database server's clock.

// Appends one row for `userName` with `content`. Shows nothing: the caller hands a failure on
// to the window that tells the operator.
Status WriteUserLog(db::Connection &connection, const QString &userName, const QString &content);

// The entry into a module, written by the account book's P_InsertUserLog (the wording of
// the row belongs to the procedure). The values are cut to the procedure's parameter sizes
// (caption 200, module 50, operator 50, computer 100).
Status WriteModuleEntryLog(db::Connection &connection, const QString &caption, const QString &moduleNo,
                           const QString &userName);

// What an operation that writes its log row once it has succeeded gives back: the operation
// stands when the row cannot be written, and `log` carries that failure to the window.
struct Logged {
    Status log;
};

// Windows whose opening and closing are never logged: the account, start-up, main and
// navigation windows.
bool IsUnloggedModule(const QString &moduleNo);

// The fixed texts of the base windows.
QString ExitModuleLogText(const QString &moduleCName);                        // " Exit<name> Module"
QString AddRecordLogText(const QString &moduleCName);                         // "Add <name>"
QString ModifyRecordLogText(const QString &moduleCName);                      // "Modify <name>"
QString DeleteRecordLogText(const QString &moduleCName, const QString &key);  // "Delete<name><key>"

} // namespace tvx::frame
