#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// Deletes a goods with the rows that belong to it alone, in one transaction: its components,
// further barcodes, pictures, own colour and size groups, colour/size barcodes and its stock
// rows whose quantity is 0. Stock left in a warehouse, bills or another goods naming it as a
// component keep the goods: the delete is refused with RecordInUseText and nothing is removed.
Status DeleteGoods(db::Connection &connection, const QString &goodsNo);

} // namespace tvx::masterdata
