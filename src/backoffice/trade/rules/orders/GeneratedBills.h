#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::trade {

// The bills an order's audit generates are rows of other bill tables that only the order
// itself may remove again; these are the few writes it needs on them, inside its transaction.

// A number of `series` taken for good; an empty number from the series is a failure.
Result<QString> TakeBillNo(db::Connection &connection, const frame::LoginContext &login, const QString &series);

// Deletes the generated bill with its lines (and colour/size rows when the bill has them),
// although it is audited: the audited-bill guard of the bill windows is not for the order
// that made it.
Status DeleteGeneratedBill(db::Connection &connection, const QString &table, const QString &billNo,
                           bool withColorSizes);

Status SetBillHasRed(db::Connection &connection, const QString &table, const QString &billNo);

// The stored rows of one bill in `table` (a header, "Detail" or "DetailCS" table).
Result<db::DataSet> StoredBillRows(const db::Connection &connection, const QString &table, const QString &billNo);

} // namespace tvx::trade
