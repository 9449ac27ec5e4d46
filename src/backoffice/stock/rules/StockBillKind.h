#pragma once

#include "backoffice/bills/rules/BillKind.h"

#include <QString>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// The kind of a stock bill whose lines and colour/size rows are in its header table's
// "Detail" and "DetailCS" tables, read by the dictionary keys "SQL" + those table names,
// and numbered in the series of its header table. A line without goods is blank.
bills::BillKind StockBillKind(const QString &caption, const QString &moduleNo, const QString &headerTable);

// A header column of the bill as trimmed text; empty without a header row.
QString HeaderText(const bills::BillDocument &bill, const QString &field);

} // namespace tvx::stock
