#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// The operator's own barcodes (rows of JBClothBarcode with a BarNo), edited as grid rows with
// the fields GoodsNo, GoodsCode, ColorNo, SizeNo, BarCode and BarNo.

// The first row that cannot be saved, as the hint that names its goods code; empty when
// every row can be.
QString CheckUserBarcodeRows(const db::DataSet &rows);

// Writes the rows in one transaction: the stored rows of each row's BarNo are replaced, a
// row without BarNo takes the next number after the highest stored one (in row order). A
// barcode that another row of the book carries refuses the whole save with
// DuplicateBarcodeText. The numbers given reach the rows only once the save has committed.
Status SaveUserBarcodes(db::Connection &connection, db::DataSet &rows);

// Removes the stored rows of one number at once.
Status DeleteUserBarcode(db::Connection &connection, qint64 barNo);

} // namespace tvx::masterdata
