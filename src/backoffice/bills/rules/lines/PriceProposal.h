#pragma once

#include "platform/db/Result.h"

#include <QString>

#include <functional>

namespace tvx::db {
class Connection;
class DataSet;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

// The book's price options: the proposal kinds (0 reference price, 1 last price, 2 the
// partner's level price, any other the cost price times the book's factor) and the factors
// CPriceX (purchases) and CPriceY (sales), read only when a proposal needs them.
struct PriceOptions {
    int buyPriceType = 0;
    int saleGetPriceType = 0;
    std::function<Result<double>()> buyCostFactor;
    std::function<Result<double>()> saleCostFactor;
};

// The options of the logged-in book; the factors come from its registry row when asked for
// (an empty factor counts as 1).
PriceOptions PriceOptionsOf(const db::Connection &connection, const frame::LoginContext &login,
                            const QString &registryCatalog);

// The proposal for a goods row (all JBGoods columns) bought from `supplierNo` or sold to
// `clientNo`. A partner price level that is no whole number, or names no price column of the
// goods, is a failure.
Result<double> GetBuyPriceProposal(db::Connection &connection, const db::DataSet &goods, const QString &supplierNo,
                                   const PriceOptions &options);
Result<double> GetSalePriceProposal(db::Connection &connection, const db::DataSet &goods, const QString &clientNo,
                                    const PriceOptions &options);

// The goods' level price for a partner's PriceLevel: 0 for no level (null or 0); the column
// "BPriceLevel" (purchases) or "SPriceLevel" (sales) followed by the level otherwise.
Result<double> LevelPrice(const db::DataSet &goods, const QVariant &priceLevel, bool purchase);

} // namespace tvx::bills
