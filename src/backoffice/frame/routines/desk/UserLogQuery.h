#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QDate>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// Reading and clearing the operation log (XTUserLog) for the log viewer.

// What the viewer searches for: entries on the days from `from` to `to` (whole days,
// whatever the time of day), whose computer, content and operator name contain the texts
// that are not empty, without regard to letter case and with "%" and "_" taken literally.
struct UserLogFilter {
    QDate from;
    QDate to;
    QString computer;
    QString explain;
    QString userName;
};

// Every entry, oldest first.
Result<db::DataSet> OpenUserLog(const db::Connection &connection);

// The entries that match the filter, oldest first. Both dates must be valid.
Result<db::DataSet> SearchUserLog(const db::Connection &connection, const UserLogFilter &filter);

// Deletes the entries that `shown` holds (by LogID), in one transaction that also writes the
// clearing itself into the log, so the record of it stays. Entries that others wrote since
// the list was read are kept. Only the system administrator clears; anyone else gets the
// failure OnlyAdministratorText and nothing is deleted. Gives the number of entries deleted.
Result<int> ClearUserLog(db::Connection &connection, const LoginContext &login, const db::DataSet &shown);

// The log text of a clearing of `count` entries.
QString ClearUserLogText(int count);

} // namespace tvx::frame
