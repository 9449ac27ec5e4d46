#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// P_InsertUserLog: the operation-log entry written when a window is opened. Inputs Caption
// (text 200), ModuleNo (50), UserNo (50, the operator's name) and Computer (100), named with
// or without the leading "@"; longer values are cut to those sizes. Adds one XTUserLog row
// stamped with the database's clock and returns no values.
Result<db::Params> insertUserLog(db::Connection &connection, const db::Params &params);

} // namespace tvx::accountdb
