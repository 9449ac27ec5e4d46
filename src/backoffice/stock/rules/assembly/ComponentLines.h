#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::stock {

// The components of the assembled goods `goodsNo` with the quantity of each per assembled
// goods (CGoodsNo, Quantity, and the component's GoodsCode, GoodsName, BarCode, Model,
// BaseUnit, CostPrice, CSOptions). A goods that is not an assembled one, or lists no
// components, is refused by name.
Result<db::DataSet> ReadComponents(db::Connection &connection, const QString &goodsNo);

// The lines become one line per component for one assembled goods, at the component's cost
// price; the earlier lines and their colour/size rows go.
Status FillComponentLines(db::DataSet &lines, db::DataSet &colorSizes, const db::DataSet &components);

// Keeps each component quantity (and its colour/size rows) proportional to the header
// quantity going from `oldQuantity` to `newQuantity`; from 0 nothing can be scaled and the
// quantities stay.
Status ScaleComponents(db::DataSet &lines, db::DataSet &colorSizes, double oldQuantity, double newQuantity);

// The header's cost from its lines: CKAmount the lines' total, CKPrice per assembled goods.
// With a header quantity of 0 the header keeps what it had.
Status AssemblyHeaderTotals(db::DataSet &header, const db::DataSet &lines);

} // namespace tvx::stock
