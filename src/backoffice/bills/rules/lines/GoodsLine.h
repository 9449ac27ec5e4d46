#pragma once

#include "backoffice/bills/rules/lines/PriceProposal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

class LineArithmetic;

// What filling a goods line reads besides the goods: the bill's header (partner and
// warehouse), its colour/size rows (a re-filled line loses its rows) and the price options.
struct GoodsLineSources {
    db::Connection &connection;
    const db::DataSet &header;
    db::DataSet &colorSizes;
    PriceOptions prices;
};

// Fills the current line from a goods row (all JBGoods columns): goods columns, cost price,
// base unit, quantity 0, discount 100, the price proposal of the window's kind and the
// header's warehouse; the line's arithmetic runs for what is written. An empty goods data
// set clears the goods of the line and gives 0; otherwise the line's SerialNo. The proposal
// is worked out first: when it fails, the line stays as it was.
Result<int> FillGoodsLine(LineArithmetic &arithmetic, const db::DataSet &goods, const QString &barCode,
                          GoodsLineSources &sources);

// The first active goods whose name, code or barcode is `text` (in that order of columns,
// letter case aside); an empty data set when none is.
Result<db::DataSet> FindActiveGoods(db::Connection &connection, const QString &text);

// The goods of a goods-selected message (its number as an integer); empty when there is none.
Result<db::DataSet> GoodsOfNumber(db::Connection &connection, qint64 goodsNo);

// The header's warehouse into the line, when the line has StoreNo and StoreName; the line's
// StoreName handler does not run for it.
Status CopyHeaderStoreToLine(LineArithmetic &arithmetic, const db::DataSet &header);

} // namespace tvx::bills
