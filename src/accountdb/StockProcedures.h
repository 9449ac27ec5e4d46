#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// The current-stock procedures of the account book. Quantities are rounded to three decimals,
// cost prices to four, half away from zero. Stock changes are relative updates or upserts on
// the stock tables' keys, so concurrent postings never lose one another's change.
// InOutFlag 0 moves into the warehouse, 1 out of it; with NegInFlag 1 a move out that would
// leave less than nothing is refused and changes nothing.

// P_InOutCurrStock: GoodsNo, StoreNo (text 20), Quantity, NegInFlag, InOutFlag. Outputs
// ReturnMsg (1 = refused) and ReturnQty (the goods' stock in the warehouse afterwards, or with
// the refusal the stock that is there).
Result<db::Params> inOutCurrStock(db::Connection &connection, const db::Params &params);

// P_InOutCurrStockCS: GoodsNo, StoreNo, ColorNo, SizeNo (text 20), Quantity, NegInFlag,
// InOutFlag. Output RetValue (-1 = refused, else 0).
Result<db::Params> inOutCurrStockCS(db::Connection &connection, const db::Params &params);

// P_UpdateCostPrice: GoodsNo, BuyQty, BuyPrice, InOutFlag. The goods' moving average cost
// price over its stock in every warehouse, for a quantity coming in (0) or going out (1) at
// the price; once no stock is left a quantity coming in sets the cost price to its price.
Result<db::Params> updateCostPrice(db::Connection &connection, const db::Params &params);

} // namespace tvx::accountdb
