/*
 * Adds returned quantities to the ReturnQty of order lines, or takes them back, with one UPDATE
 * for each line that names a source document. UpdateOrderReturnQty reads the order line straight
 * from the return line, while UpdateOrderReturnQtyByReturn starts from a stock line and lets the
 * database find the order line through the return line. Both ask for a transaction first, because
 * they stop at the first failing line and leave the updates already made for the caller to roll
 * back.
 */
#include "backoffice/posting/ReturnQtyUpdates.h"

#include "backoffice/posting/StockLocks.h"
#include "backoffice/posting/LineValues.h"
#include "backoffice/posting/TradeSide.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

namespace tvx::posting {

namespace {

// With add false a stored 5 becomes -5; a red line holding -5 and passed with add true gives the
// same -5, so both kinds of undo lower ReturnQty alike.
Result<double> signedQuantity(const db::DataSet &lines, int row, bool add)
{
    const auto quantity = lineNumber(lines, row, QStringLiteral("Quantity"));
    if (!quantity)
        return quantity;
    return db::roundToScale(add ? *quantity : -*quantity, db::QuantityScale);
}

} // namespace

Status UpdateOrderReturnQty(db::Connection &connection, int kind, const db::DataSet &returnLines, bool add)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The returned quantity of order lines")); !st)
        return st;
    if (kind != 1 && kind != 2)
        return Status::failure(
            QStringLiteral("Returned quantities are kept for purchase (1) and sales (2) orders, not %1.").arg(kind));
    const TradeTables &t = tradeTables(kind == 1 ? TradeSide::Purchase : TradeSide::Sales);
    // COALESCE lets an order line whose ReturnQty is still Null start from 0, as Null plus a
    // number would stay Null.
    const QString sql = QStringLiteral("UPDATE %1 SET ReturnQty = ROUND(COALESCE(ReturnQty, 0) + CAST(:Quantity AS "
                                       "DECIMAL(18,3)), 3) WHERE OrderNo = :OrderNo AND SerialNo = :SerialNo")
                            .arg(t.orderLines);
    for (int row = 0; row < returnLines.rowCount(); ++row) {
        const QString orderNo = returnLines.value(row, QStringLiteral("RelateOrderNo")).toString();
        if (orderNo.isEmpty())
            continue;
        const auto quantity = signedQuantity(returnLines, row, add);
        if (!quantity)
            return Status::failure(quantity.error());
        const QVariant serialNo = returnLines.value(row, QStringLiteral("OrderSerialNo"));
        const auto updated = connection.execute(sql, {{QStringLiteral("Quantity"), *quantity},
                                                      {QStringLiteral("OrderNo"), orderNo},
                                                      {QStringLiteral("SerialNo"), serialNo}});
        if (!updated)
            return Status::failure(updated.error());
        // An UPDATE that matches no row is no error to the database, so the row count is what
        // reveals a wrong order or line number.
        if (*updated == 0)
            return Status::failure(QStringLiteral("Line %1 of order %2, returned against, does not exist.")
                                       .arg(serialNo.toString(), orderNo));
    }
    return {};
}

Status UpdateOrderReturnQtyByReturn(db::Connection &connection, int kind, const db::DataSet &stockLines, bool add)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The returned quantity of order lines")); !st)
        return st;
    if (kind != 1 && kind != 2)
        return {};
    const TradeTables &t = tradeTables(kind == 1 ? TradeSide::Purchase : TradeSide::Sales);
    const QString returnLine = QStringLiteral("FROM %1 r WHERE r.OrderNo = :ReturnNo AND r.SerialNo = :ReturnSerialNo")
                                   .arg(t.returnLines);
    // The stock line's RelatedOrderNo and OrderSerialNo pick the return line, whose RelateOrderNo
    // and OrderSerialNo pick the order line. If there is no such return line the subqueries give
    // Null, which equals nothing, so no row changes. A settle option of Null counts as 0, so the
    // stock bill then raises the quantity.
    const QString sql =
        QStringLiteral("UPDATE %1 SET ReturnQty = ROUND(COALESCE(ReturnQty, 0) + CAST(:Quantity AS DECIMAL(18,3)), 3) "
                       "WHERE OrderNo = (SELECT r.RelateOrderNo %2) AND SerialNo = (SELECT r.OrderSerialNo %2) "
                       "AND NOT EXISTS (SELECT 1 FROM %3 h WHERE h.OrderNo = :ReturnNo "
                       "AND COALESCE(h.SettleTypeFlag, 0) IN (1, 3))")
            .arg(t.orderLines, returnLine, t.returnOrder);
    for (int row = 0; row < stockLines.rowCount(); ++row) {
        const QString returnNo = stockLines.value(row, QStringLiteral("RelatedOrderNo")).toString();
        if (returnNo.isEmpty())
            continue;
        const auto quantity = signedQuantity(stockLines, row, add);
        if (!quantity)
            return Status::failure(quantity.error());
        const auto updated = connection.execute(
            sql, {{QStringLiteral("Quantity"), *quantity},
                  {QStringLiteral("ReturnNo"), returnNo},
                  {QStringLiteral("ReturnSerialNo"), stockLines.value(row, QStringLiteral("OrderSerialNo"))}});
        // The row count is not tested here: zero rows is a normal result for a line whose return
        // order has settle option 1 or 3.
        if (!updated)
            return Status::failure(updated.error());
    }
    return {};
}

} // namespace tvx::posting
