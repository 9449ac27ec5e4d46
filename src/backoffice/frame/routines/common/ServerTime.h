#pragma once

#include "platform/db/Result.h"

#include <QDateTime>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// The database server's current date and time. Bills, audits and log entries take their
// dates from here, never from the workstation's clock. A failed query reaches the caller.
Result<QDateTime> GetServerTime(db::Connection &connection);

} // namespace tvx::frame
