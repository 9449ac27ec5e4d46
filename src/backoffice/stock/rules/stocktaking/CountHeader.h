#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}
namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// The server's time as the counts keep it in BeginTime and EndTime: "yyyy-MM-dd hh:mm:ss".
Result<QString> ServerTimeText(db::Connection &connection);

// The checks of a count's save, in order: billing date, then (first method) the counted
// warehouse, then at least one line. A count that passes gets BeginTime (every save restarts
// the count) and its Amount, the total cost of the differences.
Status ValidateCountBill(bills::BillDocument &bill);
Status ValidateWholeCountBill(bills::BillDocument &bill);

} // namespace tvx::stock
