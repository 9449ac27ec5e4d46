#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// Kinds of GetGoodsPrice. Purchase kinds read the stock-in bills (CKJHCheck) with the
// partner as SupplierNo, sales kinds the stock-out bills (CKXSCheck) with it as ClientNo;
// bills count whatever their audit state.
enum class GoodsPriceKind {
    CostPrice = 1,          // JBGoods.CostPrice
    LastPurchasePrice = 2,  // line price on the latest purchase bill by OrderDate, then OrderNo (0 counts)
    HighestPurchasePrice = 3,
    LowestPurchasePrice = 4,
    LastSalesPrice = 5,
    HighestSalesPrice = 6,
    LowestSalesPrice = 7,
    MaxBuyPrice = 8,        // JBGoods.MaxBPrice
    MinSalesPrice = 9,      // JBGoods.MinSPrice
};

// A price of a goods item; an empty partner means any partner. Highest and lowest look only at
// prices above 0. Nothing found, or a kind outside 1 to 9, gives 0.
Result<double> GetGoodsPrice(db::Connection &connection, const QString &partnerNo, const QString &goodsNo, int kind);

// Current stock in CKCurrStore; an empty warehouse or goods number drops that condition.
Result<double> GetStockQty(db::Connection &connection, const QString &storeNo, const QString &goodsNo);

// Current stock of one goods, warehouse, colour and size in CKCurrStoreCS.
Result<double> GetStockQtyCS(db::Connection &connection, const QString &storeNo, const QString &goodsNo,
                             const QString &colorNo, const QString &sizeNo);

// Flags of JBGoods: 1 StopFlag, 2 DiscountFlag, 3 StoreFlag, 4 CombineFlag, 5 NewFlag. True when
// the flag is 1; an unknown goods gives false; any other kind is a failure.
Result<bool> GetGoodsFlag(db::Connection &connection, const QString &goodsNo, int kind);

} // namespace tvx::frame
