/*
 * Checks a stocktaking bill on saving and, once it has passed, writes the start time and total
 * into its header. Both public checks share one routine and differ in whether a warehouse is
 * demanded. The server time text is also used when the end of a count is stamped.
 */
#include "backoffice/stock/rules/stocktaking/CountHeader.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "platform/db/Scale.h"

#include <QDateTime>

namespace tvx::stock {

namespace {

Status stampHeader(bills::BillDocument &bill)
{
    // Read before the header is touched, so a failed time query leaves the header as it was.
    const auto now = ServerTimeText(bill.connection());
    if (!now)
        return Status::failure(now.error());
    // Differences are signed, so a surplus of 30 and a shortage of 20 total 10. The sum is rounded
    // once, at the end.
    double amount = 0;
    for (int row = 0; row < bill.lines.rowCount(); ++row)
        amount += bill.lines.value(row, QStringLiteral("CKAmount")).toDouble();
    bill.header.first();
    bill.header.setValue(QStringLiteral("BeginTime"), *now);
    bill.header.setValue(QStringLiteral("Amount"), db::roundToScale(amount, db::AmountScale));
    return bill.header.post();
}

Status validate(bills::BillDocument &bill, bool needsStore)
{
    if (bill.header.value(0, QStringLiteral("OrderDate")).isNull())
        return Status::failure(QStringLiteral("Billing date can not be empty!"));
    if (needsStore && bill.header.value(0, QStringLiteral("StoreNo")).toString().trimmed().isEmpty())
        return Status::failure(QStringLiteral("Check-Warehouse can not be empty! "));
    if (bill.lines.isEmpty())
        return Status::failure(QStringLiteral("Bill list can not be empty! "));
    return stampHeader(bill);
}

} // namespace

Result<QString> ServerTimeText(db::Connection &connection)
{
    const auto now = frame::GetServerTime(connection);
    if (!now)
        return Result<QString>::failure(now.error());
    // Without an AM/PM mark, hh is the 24-hour hour in Qt: three in the afternoon is written 15.
    return now->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

Status ValidateCountBill(bills::BillDocument &bill) { return validate(bill, true); }

Status ValidateWholeCountBill(bills::BillDocument &bill) { return validate(bill, false); }

} // namespace tvx::stock
