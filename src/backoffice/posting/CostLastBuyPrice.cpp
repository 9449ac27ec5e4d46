/*
 * Stamps the goods of purchase lines with the date and price of that purchase, running one
 * prepared UPDATE per line inside the caller's transaction. An error stops the loop at once and
 * leaves the lines already written for the caller to roll back.
 */
#include "backoffice/posting/CostLastBuyPrice.h"

#include "backoffice/posting/StockInputs.h"
#include "backoffice/posting/StockLocks.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

namespace tvx::posting {

Status updateLastBuyPrice(db::Connection &connection, const db::DataSet &lines, const QDate &buyDate)
{
    if (auto s = requireTransaction(connection, QStringLiteral("The last purchase price")); !s)
        return s;
    auto statement = connection.prepare(QStringLiteral(
        "UPDATE JBGoods SET LastBuyDate = :LastBuyDate, LastBuyPrice = :LastBuyPrice WHERE GoodsNo = :GoodsNo"));
    if (!statement)
        return Status::failure(statement.error());
    // Row order decides when the same goods appear twice: lines priced 10 and then 12 leave
    // LastBuyPrice at 12, because the later UPDATE overwrites the earlier one.
    for (int row = 0; row < lines.rowCount(); ++row) {
        const auto price = quantityValue(lines.value(row, QStringLiteral("Price")),
                                         QStringLiteral("line %1").arg(lines.value(row, QStringLiteral("SerialNo")).toInt()));
        if (!price)
            return Status::failure(price.error());
        const auto updated = statement->execute(db::Params{{QStringLiteral("LastBuyDate"), buyDate},
                                                           {QStringLiteral("LastBuyPrice"), db::roundToScale(*price, db::PriceScale)},
                                                           {QStringLiteral("GoodsNo"), lines.value(row, QStringLiteral("GoodsNo"))}});
        if (!updated)
            return Status::failure(updated.error());
    }
    return {};
}

} // namespace tvx::posting
