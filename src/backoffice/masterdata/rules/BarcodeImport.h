#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// Reads the operator's barcodes from the first sheet of a workbook (.xls or .xlsx) whose
// first row names the columns "Code", "Name", "Color Code", "Color", "Size Code", "Size" and
// "BarCode" (Name and the two code columns may be missing). A sheet row counts when its code,
// colour, size and barcode are all filled; it becomes a row of `grid` (the barcode window's
// fields) when the goods with that code has the colour and the size by name in its colour
// and size groups, and is passed over otherwise.
//
// A file that cannot be read, or a sheet without the required columns, is refused with a
// message and leaves `grid` as it was; otherwise `grid` is emptied and holds the rows read.
// Gives the number of rows taken.
Result<int> ImportBarcodeSheet(db::Connection &connection, const QString &fileName, db::DataSet &grid);

} // namespace tvx::masterdata
