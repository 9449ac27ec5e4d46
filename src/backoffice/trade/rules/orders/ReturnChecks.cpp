/*
 * Ties a return order to the order it was taken from. CheckReturnAgainstSource reads the source
 * and compares the return's lines with what is still open there, without writing;
 * MoveReturnedQuantities then changes the returned quantities that this comparison subtracts. Both
 * do nothing when the header names no source order, and the trade side decides which tables and
 * columns are used.
 */
#include "backoffice/trade/rules/orders/ReturnChecks.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/posting/ReturnQtyUpdates.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

#include <cmath>

namespace tvx::trade {

namespace {

QString sourceOf(const bills::BillDocument &returnOrder)
{
    return returnOrder.header.isEmpty() ? QString()
                                        : returnOrder.header.value(0, QStringLiteral("ReturnOrderNo")).toString();
}

QString executedColumn(TradeOrder order)
{
    return SideOf(order) == posting::TradeSide::Purchase ? QStringLiteral("InStoreQty") : QStringLiteral("OutStoreQty");
}

} // namespace

QString SourceOrderGoneText(const QString &sourceNo)
{
    return QStringLiteral("The source order %1 has been deleted, anti-audited or invalided; "
                          "the return order can not be audited!")
        .arg(sourceNo);
}

QString ReturnBeyondReceivedText(int serialNo, double quantity, double open, const QString &sourceNo)
{
    return QStringLiteral("Line %1 returns %2, but only %3 of its line of order %4 was executed and not yet returned!")
        .arg(serialNo)
        .arg(quantity)
        .arg(open)
        .arg(sourceNo);
}

Status CheckReturnAgainstSource(TradeOrder order, bills::BillDocument &returnOrder)
{
    const QString sourceNo = sourceOf(returnOrder);
    if (sourceNo.isEmpty())
        return {};
    const posting::TradeTables &t = posting::tradeTables(SideOf(order));
    const db::Connection &connection = returnOrder.connection();
    // A source that is missing, not audited, already reversed or itself a reversal gives no row,
    // and all four end in the same message.
    const auto live = connection.scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE OrderNo = :OrderNo AND CheckFlag = 1 AND COALESCE(HasRed, 0) = 0 "
                       "AND COALESCE(RedFlag, 0) = 0")
            .arg(t.order),
        {{"OrderNo", sourceNo}});
    if (!live)
        return Status::failure(live.error());
    if (live->isNull())
        return Status::failure(SourceOrderGoneText(sourceNo));
    const db::DataSet &lines = returnOrder.lines;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString relatedNo = lines.value(row, QStringLiteral("RelateOrderNo")).toString();
        // Lines without goods or without a related order have nothing to be compared with.
        if (relatedNo.isEmpty() || lines.value(row, QStringLiteral("GoodsNo")).toString().isEmpty())
            continue;
        // The open quantity is what was executed less what was returned: 10 received and 4
        // returned leave 6, so a line returning 7 is refused.
        const auto open = connection.scalar(
            QStringLiteral("SELECT COALESCE(%1, 0) - COALESCE(ReturnQty, 0) FROM %2 "
                           "WHERE OrderNo = :OrderNo AND SerialNo = :SerialNo")
                .arg(executedColumn(order), t.orderLines),
            {{"OrderNo", relatedNo}, {"SerialNo", lines.value(row, QStringLiteral("OrderSerialNo"))}});
        if (!open)
            return Status::failure(open.error());
        // The sign is dropped, so a quantity stored as negative is measured by its size.
        const double quantity = std::abs(lines.value(row, QStringLiteral("Quantity")).toDouble());
        const double available = db::roundToScale(open->toDouble(), db::QuantityScale);
        // Null columns count as 0 in the query, so a null result means the source line is not
        // there; it is refused and shown as 0 open. Both sides are rounded alike, so
        // floating-point remainders do not refuse an exact return.
        if (open->isNull() || db::roundToScale(quantity, db::QuantityScale) > available)
            return Status::failure(ReturnBeyondReceivedText(lines.value(row, QStringLiteral("SerialNo")).toInt(),
                                                            quantity, open->isNull() ? 0 : available, relatedNo));
    }
    return {};
}

Status MoveReturnedQuantities(TradeOrder order, bills::BillDocument &returnOrder, bool add)
{
    if (sourceOf(returnOrder).isEmpty())
        return {};
    const int kind = SideOf(order) == posting::TradeSide::Purchase ? 1 : 2;
    return posting::UpdateOrderReturnQty(returnOrder.connection(), kind, returnOrder.lines, add);
}

} // namespace tvx::trade
