#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::bills {

// Where the colour/size rows of a source-order line go in a new bill.
struct CSCopyTarget {
    QString billNo;
    QString goodsNo;
    int sourceSerialNo = 0;
    int destSerialNo = 0;
};

// Appends to `dest` one row per colour/size row of the source line, holding what is still
// open of it: Quantity less OutStoreQty (delivered) when the source rows have that field,
// else less InStoreQty (received). Every colour and size is copied, also when nothing or
// less than nothing is open. Each row is posted; gives the sum, the new line's quantity.
Result<double> CopyOrderLineCS(const CSCopyTarget &target, const db::DataSet &source, db::DataSet &dest);

} // namespace tvx::bills
