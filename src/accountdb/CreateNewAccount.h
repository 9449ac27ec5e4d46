#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// CreateNewAccount: turns a fresh copy of an account book into the book of one period with
// its own selling prices. Inputs BeginDatetime and EndDatetime (the first and the last day of
// the period) and DisCount (a fraction above 0 and at most 1). The bills dated outside the
// period, with their lines, leave the copy; the goods' selling prices are multiplied by the
// discount. Purchase prices, cost prices and the amounts of the bills that stay are not
// touched. Returns no values. Meant for the copy only: the data processing runs it there.
Result<db::Params> createNewAccount(db::Connection &connection, const db::Params &params);

} // namespace tvx::accountdb
