#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// P_BackUp: stores the scheduled backup of the book in the first row of XTBackUp (a row is
// added when the table has none). Inputs DatabaseName (the book to back up: the catalog of
// the connection), PathFile (at most 200 characters), BackTime (the time of day as
// "hhmmss"), BackType (4 every day, 8 every week), BackNum (weekday bits, Sunday 1 to
// Saturday 64) and USed (1 active, 0 stopped), named with or without the leading "@". The
// schedule counts from the time it is stored: slots that passed before do not run. The back
// office's backup timer carries it out. Returns no values.
Result<db::Params> backUp(db::Connection &connection, const db::Params &params);

} // namespace tvx::accountdb
