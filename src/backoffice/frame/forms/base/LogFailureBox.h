#pragma once

#include "platform/db/Result.h"

#include <functional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// Told when an operation-log row cannot be written; the operation it records stands.
inline constexpr const char *WriteLogFailedText =
    "Writing log has failed,cannot connect with the appointed server Or the log is full!";

// Shows the error box with WriteLogFailedText when `log` failed, and nothing otherwise.
void ShowLogFailure(const Status &log);

// Writes a window's log row with `write` on the data module's connection and shows a failure;
// without a connection the row is lost as well, which is shown the same way.
void WriteWindowLog(const std::function<Status(db::Connection &)> &write);

} // namespace tvx::frame
