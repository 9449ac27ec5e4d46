/*
 * Maps each of the four orders to its side, its stock direction and the description the general
 * bill code works with. The functions derive their answers from the enum value alone and keep no
 * state. OrderBillKind combines a table of fixed names with columns that depend on the side and on
 * whether the order is a return.
 */
#include "backoffice/trade/rules/orders/OrderKinds.h"

namespace tvx::trade {

posting::TradeSide SideOf(TradeOrder order)
{
    return order == TradeOrder::BuyOrder || order == TradeOrder::BuyReturnOrder ? posting::TradeSide::Purchase
                                                                                : posting::TradeSide::Sales;
}

bool IsReturnOrder(TradeOrder order)
{
    return order == TradeOrder::BuyReturnOrder || order == TradeOrder::SaleReturnOrder;
}

int ProgressFlagOf(TradeOrder order)
{
    switch (order) {
    case TradeOrder::BuyOrder: return 0;
    case TradeOrder::BuyReturnOrder: return 1;
    case TradeOrder::SaleOrder: return 2;
    case TradeOrder::SaleReturnOrder: return 3;
    }
    // Reached only for a value outside the enumerators; it then counts as a purchase.
    return 0;
}

// True when exactly both or neither hold: a purchase return (true, true) and a sale (false, false)
// move goods out, while a purchase (true, false) and a sales return (false, true) bring them in.
bool MovesStockOut(TradeOrder order) { return (SideOf(order) == posting::TradeSide::Purchase) == IsReturnOrder(order); }

bills::BillKind OrderBillKind(TradeOrder order)
{
    struct Names {
        const char *caption, *moduleNo, *headerKey, *linesKey, *csKey, *table, *redMemo;
    };
    // Indexed by the enum value, so the rows must stay in the order of TradeOrder. The keys are
    // passed on exactly as spelled, uneven spelling included; tidying one changes the key.
    static const Names names[] = {
        {"Purchase Order", "frmBuyOrder", "SQLJHOrder", "SQLJHOrderDetail", "SQLJHOrderDetailCS", "JHOrder",
         "Invalided Bill [%1]"},
        {"Sales Order", "frmSaleOrder", "SQLXSOrder", "SQLXSOderDetail", "SQLXSOderDetailCS", "XSOrder",
         "Invalided bill [%1]"},
        {"Purchase Return Order", "frmBuyReturnOrder", "SQLJHReOrder", "SQLJHReORderDetail", "SQLJHReORderDetailCS",
         "JHReOrder", "Invalided Bill [%1]"},
        {"Sales Return Order", "frmSaleReturnOrder", "SQLXSReOrder", "SQLXSReOrderDetail", "SQLXSReOrderDetailCS",
         "XSReOrder", "Invalied bill [%1]"},
    };
    const Names &n = names[int(order)];
    const QString lineAmount = posting::tradeTables(SideOf(order)).lineAmount;
    bills::BillKind kind;
    kind.caption = QLatin1String(n.caption);
    kind.moduleNo = QLatin1String(n.moduleNo);
    kind.headerKey = QLatin1String(n.headerKey);
    kind.linesKey = QLatin1String(n.linesKey);
    kind.csKey = QLatin1String(n.csKey);
    kind.headerTable = QLatin1String(n.table);
    // The line and colour/size tables follow from the header table: JHOrder gives JHOrderDetail
    // and JHOrderDetailCS.
    kind.linesTable = kind.headerTable + QStringLiteral("Detail");
    kind.csTable = kind.headerTable + QStringLiteral("DetailCS");
    kind.billName = kind.headerTable;
    kind.redMemo = QLatin1String(n.redMemo);
    kind.sumColumns = {QStringLiteral("Amount"), lineAmount, QStringLiteral("TaxAmount")};
    // CKAmount is summed for the sales side only, though it is listed among the negated columns
    // for both sides.
    if (SideOf(order) == posting::TradeSide::Sales)
        kind.sumColumns << QStringLiteral("CKAmount");
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), lineAmount, QStringLiteral("TaxAmount"),
                          QStringLiteral("Amount")};
    kind.negatedColumns = {QStringLiteral("Quantity"), QStringLiteral("UnitQuantity"), QStringLiteral("Amount"),
                           QStringLiteral("PreAmount"), QStringLiteral("TaxAmount"), lineAmount,
                           QStringLiteral("CKAmount")};
    // Orders stamp the time of their audit, return orders the day.
    kind.auditStamp = IsReturnOrder(order) ? bills::StampKind::DateOnly : bills::StampKind::DateTime;
    // Every order posts what is stored, so a stale window cannot post what another operator
    // changed meanwhile.
    kind.reloadBeforeAudit = true;
    return kind;
}

} // namespace tvx::trade
