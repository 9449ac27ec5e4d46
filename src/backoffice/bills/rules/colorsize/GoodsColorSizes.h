#pragma once

#include "backoffice/masterdata/rules/ColorSizeMatrix.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

inline constexpr const char *GoodsGoneText = "The goods of this line does not exist any more!";

// The colours of the goods' colour group and the sizes of its size group, as the matrix
// shows them.
struct GoodsColorSizes {
    QList<masterdata::MatrixColumn> colors;
    QList<masterdata::MatrixColumn> sizes;
};
Result<GoodsColorSizes> ReadGoodsColorSizes(db::Connection &connection, const QString &goodsNo);

// The goods' current stock per colour and size (ColorNo, SizeNo, Quantity): in one
// warehouse, or summed over all of them when storeNo is empty.
Result<db::DataSet> ReadGoodsStock(db::Connection &connection, const QString &goodsNo, const QString &storeNo);

// The warehouse whose stock a bill's matrix shows: the header's StoreNo when it has one, else
// its OutStoreNo, else none (all warehouses).
QString StockStoreOf(const db::DataSet &header);

// Whether the current line's goods is kept in colours or sizes (CSOptions above 0): the
// line's own CSOptions when it holds one, else the goods'. False for a line without goods.
Result<bool> LineHasColorSizes(db::Connection &connection, const db::DataSet &lines);

} // namespace tvx::bills
