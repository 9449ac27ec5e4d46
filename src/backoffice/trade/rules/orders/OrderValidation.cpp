/*
 * Checks an order before it is stored and reports the first problem found. CheckOrder walks the
 * header, then the lines, then the money fields, and pairs the message with a column to focus;
 * ValidateOrder passes on the message alone. Which header fields are required depends on the
 * settlement option. Nothing is changed in the bill.
 */
#include "backoffice/trade/rules/orders/OrderValidation.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "platform/db/Scale.h"

namespace tvx::trade {

namespace {

bool blank(const db::DataSet &header, const QString &field)
{
    return header.value(0, field).toString().trimmed().isEmpty();
}

} // namespace

std::optional<OrderCheckFailure> CheckOrder(TradeOrder order, const bills::BillDocument &bill)
{
    const db::DataSet &h = bill.header;
    auto failed = [order](OrderCheck check, const char *field) {
        return OrderCheckFailure{OrderCheckText(order, check), QLatin1String(field)};
    };
    // A header without rows is reported as a missing date; the checks below can then rely on row
    // 0.
    if (h.isEmpty() || h.value(0, QStringLiteral("OrderDate")).isNull())
        return failed(OrderCheck::NoDate, "OrderDate");
    const QString party = posting::tradeTables(SideOf(order)).partyKey;
    // The key decides, but the focus goes to the name column.
    if (blank(h, party))
        return failed(OrderCheck::NoParty, SideOf(order) == posting::TradeSide::Purchase ? "SupplierName" : "ClientName");
    const int option = h.value(0, QStringLiteral("SettleTypeFlag")).toInt();
    if ((option == 1 || option == 3) && blank(h, QStringLiteral("StoreNo")))
        return failed(OrderCheck::NoWarehouse, "StoreName");
    if (bill.lines.isEmpty())
        return failed(OrderCheck::NoLines, "");
    // A line without quantity would post nothing yet count as ordered.
    for (int row = 0; row < bill.lines.rowCount(); ++row) {
        const double quantity = bill.lines.value(row, QStringLiteral("Quantity")).toDouble();
        // Rounding comes first, so a quantity too small for the stored scale counts as zero: with
        // two decimals 0.004 would be refused. Negative quantities pass.
        if (db::roundToScale(quantity, db::QuantityScale) == 0)
            return OrderCheckFailure{ZeroQuantityText(bill.lines.value(row, QStringLiteral("SerialNo")).toInt()),
                                     QString()};
    }
    // Both money checks send the operator to the account editor, where the advance is entered
    // beside it.
    if (option == 2 && h.value(0, QStringLiteral("PreAmount")).toString().trimmed().isEmpty())
        return failed(OrderCheck::NoPreAmount, "RePayName");
    // Option 3 needs an account but no advance; option 2 needs both, and an advance of 0 passes
    // because only emptiness is tested.
    if ((option == 2 || option == 3) && blank(h, QStringLiteral("RePayType")))
        return failed(OrderCheck::NoAccount, "RePayName");
    return std::nullopt;
}

Status ValidateOrder(TradeOrder order, const bills::BillDocument &bill)
{
    if (auto failure = CheckOrder(order, bill))
        return Status::failure(failure->message);
    return {};
}

} // namespace tvx::trade
