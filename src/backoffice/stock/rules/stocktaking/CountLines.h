#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::stock {

// The book quantity of the current line's goods in `storeNo`, taken now: one colour/size row
// per colour/size stock row of the goods (book = its stock, counted 0), the line booked at
// their sum, or at the goods' stock when it has no colour/size stock (0 without a stock row).
// The line is counted 0 until the operator counts it; its earlier rows go.
Result<double> FillBookQuantity(db::Connection &connection, const QString &storeNo, db::DataSet &lines,
                                db::DataSet &colorSizes);

// After the counted quantity of the current line changed: the difference (counted - book) on
// the line and on each of its colour/size rows, and the line's cost amount of the difference.
Status RecountLine(db::DataSet &lines, db::DataSet &colorSizes);

// The header's counted warehouse, and its refusal of a goods entered without one.
inline const char *const NoCountStoreText = "Please choose the warehouse!";

} // namespace tvx::stock
