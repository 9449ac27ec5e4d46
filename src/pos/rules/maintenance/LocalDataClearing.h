#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::pos {

class PosConnections;

// Making a terminal new again (Ctrl+Alt+Shift+C on the main window): the local copies, bills,
// shifts and counters emptied and the server, shop and shift forgotten in QTSet.ini. It runs
// in linked-net mode only, once a system administrator of the central book has confirmed, and
// never while the local file holds work the server has not got: a cashier could wipe sales.

inline constexpr const char *ClearDataQuestionText = "Are yoy sure to clear the data?";
inline constexpr const char *UnsentWorkText =
    "This terminal still holds bills or handed-over shifts that are not on the server yet. "
    "Send them up before clearing the data.";

// Whether the user name and password are those of a system administrator of the central book.
Result<bool> ConfirmPosAdministrator(db::Connection &central, const QString &userName, const QString &password);

// Refused (UnsentWorkText, the linked-net hint) or done: one transaction on the local file,
// committed only once the settings file is written. The central book is not touched; its shop
// stays taken.
Status ClearLocalData(PosConnections &stores, const QString &iniFile);

} // namespace tvx::pos
