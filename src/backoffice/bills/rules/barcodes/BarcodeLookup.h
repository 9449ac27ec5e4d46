#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

inline const char *const BarcodeNotFoundText = "The bar code can not be found!";

// Scanners add fixed prefixes and suffixes: `firstLen` characters are cut from the front and
// `lastLen` from the end before any lookup. Cutting more than the code holds leaves nothing.
QString CutBarcode(const QString &code, int firstLen, int lastLen);

// The barcode of an active goods (StopFlag null or 0): every JBGoods column of the goods with
// the barcode's ColorNo, SizeNo, ColorName and SizeName; an empty data set when none is.
// `code` is looked up as given, so cut it first.
Result<db::DataSet> LookupBarcode(db::Connection &connection, const QString &code);

} // namespace tvx::bills
