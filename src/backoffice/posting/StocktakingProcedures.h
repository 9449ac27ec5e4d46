#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// P_CreateNoCheckGoods: OrderNo (a stocktaking bill), StoreNo (its warehouse). A complete
// count: every goods of the warehouse with stock that the bill does not count is added as a
// line (with its colour/size rows) counted 0, and so is every colour/size not counted on a
// line counted by colour/size, so that posting the bill's differences resets their stock.
// Runs on the caller's transaction, before the bill's posting.
Result<db::Params> createNoCheckGoods(db::Connection &connection, const db::Params &params);

// P_CheckAll: OrderNo (a whole-warehouse stocktaking bill), StoreNo. Output ReturnMsg: 1 no
// count-input bill names it, 2 one of them is not audited, 0 the counts of its audited
// count-input bills are totalled into its lines and colour/size rows (counted quantity,
// difference, cost amount; goods and colours counted but not on the bill get rows with a
// book quantity of 0).
Result<db::Params> checkAll(db::Connection &connection, const db::Params &params);

} // namespace tvx::posting
