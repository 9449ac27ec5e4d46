/*
 * Fills a return order from an audited purchase or sales order. ImportSourceOrder empties the
 * bill's lines, copies the source header, then appends a line for each source line with an
 * executed quantity and recalculates its amounts. The rows come from the module's own queries for
 * the source order's kind, narrowed by a condition. Change handlers and line numbering are off
 * meanwhile, so the import has to set serial numbers and derived amounts itself.
 * SourceOrderCondition supplies the filter for source orders that fit the return.
 */
#include "backoffice/trade/rules/orders/ReturnImport.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/colorsize/CopyOrderLineCS.h"
#include "backoffice/bills/rules/colorsize/PlainGoodsCSRow.h"
#include "backoffice/frame/routines/metadata/GoodsLookups.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "platform/db/Connection.h"
#include "shared/routines/DataSetRoutines.h"

#include <utility>

namespace tvx::trade {

namespace {

bool sales(TradeOrder order) { return SideOf(order) == posting::TradeSide::Sales; }

QString executedColumn(TradeOrder order) { return sales(order) ? QStringLiteral("OutStoreQty") : QStringLiteral("InStoreQty"); }

// Keeps a hook of the bill's data sets (a change handler, the line numbering) off while the
// import writes, and puts it back however the import ends.
template <typename Hook>
class Suspended {
public:
    // The exchange saves the hook and clears it in one step. The hook is held by reference, so its
    // data set has to outlive this object.
    explicit Suspended(Hook &hook) : m_hook(hook), m_saved(std::exchange(hook, nullptr)) {}
    ~Suspended() { m_hook = std::move(m_saved); }
    // A copy would put the hook back a second time, with whatever the copy had saved.
    Suspended(const Suspended &) = delete;
    Suspended &operator=(const Suspended &) = delete;

private:
    Hook &m_hook;
    Hook m_saved;
};

Result<db::DataSet> sourceRows(bills::BillDocument &bill, const QString &key, const QString &condition,
                               const QString &sourceNo)
{
    auto sql = frame::GetModuleSQL(bill.connection(), key);
    if (!sql)
        return Result<db::DataSet>::failure(sql.error());
    // The condition becomes part of the query text, while the order number is bound as SourceNo,
    // so each condition passed in has to use that parameter name.
    auto filled = frame::FillSqlCondition(*sql, condition);
    if (!filled)
        return Result<db::DataSet>::failure(filled.error());
    return bill.connection().query(*filled, {{"SourceNo", sourceNo}});
}

void copyIfBoth(const db::DataSet &from, int row, db::DataSet &to, const QString &field)
{
    // The queries and the bill's data sets need not have the same columns; a field missing on
    // either side is skipped. The value goes into the target's current row, so the caller has to
    // position and open it first.
    if (from.hasField(field) && to.hasField(field))
        to.setValue(field, from.value(row, field));
}

Status takeHeader(TradeOrder order, bills::BillDocument &bill, const db::DataSet &source, const QString &sourceNo)
{
    db::DataSet &h = bill.header;
    h.first();
    if (!h.edit())
        return Status::failure(QStringLiteral("The bill header can not be edited."));
    const posting::TradeTables &t = posting::tradeTables(SideOf(order));
    const QString partyName = sales(order) ? QStringLiteral("ClientName") : QStringLiteral("SupplierName");
    for (const QString &field : {t.partyKey, partyName, QStringLiteral("StoreNo"), QStringLiteral("StoreName"),
                                 QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName"),
                                 QStringLiteral("EmployeeNo"), QStringLiteral("EmployeeName"), QStringLiteral("Discount"),
                                 QStringLiteral("TaxRate")})
        copyIfBoth(source, 0, h, field);
    // This number marks the return as taken from an order; the return checks and the ReturnQty
    // updates do nothing without it.
    h.setValue(QStringLiteral("ReturnOrderNo"), sourceNo);
    h.setValue(QStringLiteral("Memo"), (sales(order) ? QStringLiteral("The bill is generated from the Sales Order'")
                                                     : QStringLiteral("The bill is generated from the Purchase Order'"))
                                           + sourceNo + QLatin1Char('\''));
    return h.post();
}

Status takeLine(TradeOrder order, bills::BillDocument &bill, const db::DataSet &source, int row,
                const db::DataSet &sourceColorSizes, int serialNo)
{
    db::DataSet &lines = bill.lines;
    const QString sourceNo = source.value(row, QStringLiteral("OrderNo")).toString();
    const QString goodsNo = source.value(row, QStringLiteral("GoodsNo")).toString();
    const int sourceSerial = source.value(row, QStringLiteral("SerialNo")).toInt();
    double cost = 0;
    if (sales(order)) {
        // The cost is looked up before the line is appended, so a failed lookup leaves no
        // half-filled line. Purchase returns need no cost here.
        auto price = frame::GetGoodsPrice(bill.connection(), QString(), goodsNo, 1);
        if (!price)
            return Status::failure(price.error());
        cost = *price;
    }
    if (!lines.append())
        return Status::failure(QStringLiteral("A line can not be added to the bill."));
    lines.setValue(QStringLiteral("OrderNo"), bill.header.value(0, QStringLiteral("OrderNo")));
    lines.setValue(QStringLiteral("SerialNo"), serialNo);
    double quantity = source.value(row, QStringLiteral("Quantity")).toDouble()
        - source.value(row, executedColumn(order)).toDouble();
    // Goods with colours and sizes take their quantity from the copied colour/size rows, so the
    // line agrees with its detail.
    if (source.value(row, QStringLiteral("CSOptions")).toInt() > 0) {
        auto copied = bills::CopyOrderLineCS({bill.header.value(0, QStringLiteral("OrderNo")).toString(), goodsNo,
                                              sourceSerial, serialNo},
                                             sourceColorSizes, bill.colorSizes);
        if (!copied)
            return Status::failure(copied.error());
        quantity = *copied;
    }
    for (const char *field : {"GoodsNo", "GoodsCode", "GoodsName", "BarCode", "Model", "BaseUnit", "SmallUnit",
                              "BigUnit", "BigUnitQty", "SmallUnitQty", "ProduceArea", "ProduceName", "OrigPrice",
                              "Price", "DisCount", "TaxRate", "CSOptions", "Unit", "UnitRate", "UnitPrice"})
        copyIfBoth(source, row, lines, QLatin1String(field));
    // The fields copied above have to be in place, since rate, price and tax are read back from
    // the new line. A missing UnitRate counts as 1, as 0 would wipe out the unit quantity.
    const double unitRate = lines.value(QStringLiteral("UnitRate")).isNull() ? 1.0 : lines.value(QStringLiteral("UnitRate")).toDouble();
    const double unitQuantity = quantity * unitRate;
    // TaxRate is a percentage on top of the net amount: 5 pieces at 20 with a rate of 10 give net
    // 100, tax 10 and Amount 110.
    const double net = quantity * lines.value(QStringLiteral("Price")).toDouble();
    const double tax = net * lines.value(QStringLiteral("TaxRate")).toDouble() / 100;
    lines.setValue(QStringLiteral("Quantity"), quantity);
    lines.setValue(QStringLiteral("UnitQuantity"), unitQuantity);
    if (lines.hasField(QStringLiteral("MixUnit")))
        lines.setValue(QStringLiteral("MixUnit"), QString::number(unitQuantity) + lines.text(QStringLiteral("Unit")));
    // The net amount's column has a different name on each trade side, so it comes from the side's
    // table description.
    lines.setValue(posting::tradeTables(SideOf(order)).lineAmount, net);
    lines.setValue(QStringLiteral("TaxAmount"), tax);
    lines.setValue(QStringLiteral("Amount"), net + tax);
    if (sales(order)) {
        lines.setValue(QStringLiteral("CKPrice"), cost);
        lines.setValue(QStringLiteral("CKAmount"), quantity * cost);
    }
    // Order number and serial number together identify the source line; CheckReturnAgainstSource
    // looks up the open quantity by this pair.
    lines.setValue(QStringLiteral("RelateOrderNo"), sourceNo);
    lines.setValue(QStringLiteral("OrderSerialNo"), sourceSerial);
    // The colour/size row is settled while the line is still being edited, before it is posted.
    if (Status st = bills::KeepPlainGoodsCSRow(lines, bill.colorSizes); !st)
        return st;
    return lines.post();
}

} // namespace

QString NothingExecutedText(TradeOrder returnOrder)
{
    return sales(returnOrder) ? QStringLiteral("The goods under  this purchase order has not delivered in warehouse!")
                              : QStringLiteral("The goods under  this purchase order has not receipted in warehouse!");
}

// Offers only audited orders that are neither stopped, reversed nor reversals themselves. Party
// and warehouse narrow the choice once the return has them; an empty field sets no limit. For
// StoreNo the added text is a.StoreNo = :SourceStoreNo, and the value is bound under that same
// name.
frame::SqlCondition SourceOrderCondition(TradeOrder returnOrder, const bills::BillDocument &bill)
{
    frame::SqlCondition where{QStringLiteral("COALESCE(a.StopFlag, 0) = 0 AND a.CheckFlag = 1 "
                                             "AND COALESCE(a.RedFlag, 0) <> 1 AND COALESCE(a.HasRed, 0) <> 1"),
                              {}};
    const QString party = posting::tradeTables(SideOf(returnOrder)).partyKey;
    for (const QString &field : {party, QStringLiteral("StoreNo")}) {
        const QString value = bill.header.isEmpty() ? QString() : bill.header.value(0, field).toString();
        if (value.isEmpty())
            continue;
        where.text += QStringLiteral(" AND a.%1 = :Source%1").arg(field);
        where.params.set(QStringLiteral("Source") + field, value);
    }
    return where;
}

Result<bool> ImportSourceOrder(TradeOrder returnOrder, bills::BillDocument &bill, const QString &sourceNo)
{
    using R = Result<bool>;
    const bills::BillKind source = OrderBillKind(sales(returnOrder) ? TradeOrder::SaleOrder : TradeOrder::BuyOrder);
    // The three guards last until the function returns, on failures too, and have to be set before
    // the first write to the bill.
    const Suspended headerQuiet(bill.header.onFieldChange);
    const Suspended linesQuiet(bill.lines.onFieldChange);
    const Suspended numbering(bill.lines.afterInsert);
    frame::ClearDataSet(bill.lines);
    frame::ClearDataSet(bill.colorSizes);
    const auto header = sourceRows(bill, source.headerKey, QStringLiteral("a.OrderNo = :SourceNo"), sourceNo);
    if (!header)
        return R::failure(header.error());
    // True also covers a source whose header is not found, so false is left with one meaning: the
    // order exists but nothing on it was executed.
    if (header->isEmpty())
        return true;
    if (Status st = takeHeader(returnOrder, bill, *header, sourceNo); !st)
        return R::failure(st.error());
    const QString executed = executedColumn(returnOrder);
    const auto lines = sourceRows(
        bill, source.linesKey, QStringLiteral("a.OrderNo = :SourceNo AND COALESCE(a.%1, 0) <> 0").arg(executed), sourceNo);
    if (!lines)
        return R::failure(lines.error());
    // By now the old lines are cleared and the header already carries the source's values; a
    // caller that gets false has to expect that.
    if (lines->isEmpty())
        return false;
    // The executed quantity is tested on b here, not on a as for the lines, so single colour/size
    // rows without execution stay out.
    const auto colorSizes = sourceRows(
        bill, source.csKey, QStringLiteral("a.OrderNo = :SourceNo AND COALESCE(b.%1, 0) <> 0").arg(executed), sourceNo);
    if (!colorSizes)
        return R::failure(colorSizes.error());
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (Status st = takeLine(returnOrder, bill, *lines, row, *colorSizes, row + 1); !st)
            return R::failure(st.error());
    }
    return true;
}

} // namespace tvx::trade
