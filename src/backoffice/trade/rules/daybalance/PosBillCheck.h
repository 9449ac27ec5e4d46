#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QStringList>

#include <functional>

namespace tvx::db {
class Connection;
}

namespace tvx::trade {

// What the check of the waiting POS data found: the hints to show, in order, and whether
// the minus list has rows to show.
struct PosBillCheckResult {
    bool nothingWaiting = false;
    QStringList problems;
    bool minusStock = false;
};

// The read-only check before a daily balance: master rows the waiting POS lines name but
// that were deleted (warehouse, shop, shopping guide, goods), and, unless the book allows
// minus stock, goods whose stock the balance would drive below zero (goods kept out of the
// stock count are left out).
Result<PosBillCheckResult> CheckPosBills(const db::Connection &connection, bool minusStorage,
                                         const std::function<void(int percent)> &progress = {});

// The minus list: per warehouse and goods with waiting POS sales, StoreCode, StoreName,
// GoodsCode, GoodsName, Model, BaseUnit, QTQuantity (waiting), STQuantity (stock) and
// Quantity (stock less waiting), for the rows that would go below zero.
Result<db::DataSet> MinusGoodsList(const db::Connection &connection);

inline QString CheckFinishedText() { return QStringLiteral("Checking data has finishied!"); }

} // namespace tvx::trade
