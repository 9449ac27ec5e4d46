/*
 * Decides whether an audited order may be un-audited and, if not, gives the text that says why.
 * SettleTypeFlag picks the path: at 0 the order's own lines are searched for executed quantities,
 * otherwise the bills linked in the header are checked for a reversal and then for outside
 * payments. A failed Result means a check could not be made, which callers must tell apart from a
 * refusal, a successful Result with a text in it.
 */
#include "backoffice/trade/rules/orders/UnauditRefusals.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillFields.h"
#include "backoffice/posting/PaymentSettlement.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "platform/db/Connection.h"

namespace tvx::trade {

namespace {

Result<bool> hasExecutedLines(TradeOrder order, bills::BillDocument &bill, const QString &orderNo)
{
    const QString executed =
        SideOf(order) == posting::TradeSide::Purchase ? QStringLiteral("InStoreQty") : QStringLiteral("OutStoreQty");
    // A null quantity counts as not executed, while a negative one counts as executed.
    const auto found = bill.connection().scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE OrderNo = :OrderNo AND COALESCE(%2, 0) <> 0")
            .arg(bill.kind().linesTable, executed),
        {{"OrderNo", orderNo}});
    if (!found)
        return Result<bool>::failure(found.error());
    // SELECT 1 gives a non-null value for a matching line, so null means that no line matched.
    return !found->isNull();
}

} // namespace

Result<QString> UnauditRefusal(TradeOrder order, bills::BillDocument &bill)
{
    using R = Result<QString>;
    const db::DataSet &h = bill.header;
    const posting::TradeTables &t = posting::tradeTables(SideOf(order));
    const QString orderNo = h.value(0, QStringLiteral("OrderNo")).toString();
    // A null flag converts to 0 and takes this path too.
    if (h.value(0, QStringLiteral("SettleTypeFlag")).toInt() == 0) {
        const auto executed = hasExecutedLines(order, bill, orderNo);
        if (!executed)
            return R::failure(executed.error());
        return *executed ? ExecutedLinesText(order) : QString();
    }
    const QString stockBill = h.value(0, t.orderStockLink).toString();
    const QString payBill = h.value(0, t.payLink).toString();
    for (const auto &[table, billNo] : {std::pair{t.stockBill, stockBill}, std::pair{t.payBill, payBill}}) {
        if (billNo.isEmpty())
            continue;
        const auto reversed = bills::GetBillFlag(bill.connection(), table, QStringLiteral("HasRed"), billNo);
        if (!reversed)
            return R::failure(reversed.error());
        if (*reversed)
            return GeneratedBillReversedText(billNo);
    }
    // Payments are looked up for the stock bill alone; an order without that link skips the check.
    if (!stockBill.isEmpty()) {
        const auto paid = posting::IsPaidBesidesOwnSettlement(bill.connection(), SideOf(order), stockBill);
        if (!paid)
            return R::failure(paid.error());
        if (*paid)
            return GeneratedBillPaidText(stockBill);
    }
    return QString();
}

} // namespace tvx::trade
