/*
 * Fills a new stock bill from what is still open on an order or return order. The pick condition
 * and the import share one test for an open order, so an order that changed after it was picked is
 * refused. The import reads the order, its lines, its colour/size rows and the costs first, and
 * only then touches the bill: the header, then the lines and colour/size rows, cleared and
 * rewritten. The side decides the column names, and side and source together decide which stored
 * queries are run.
 */
#include "backoffice/trade/rules/stockbills/OrderLineImport.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/colorsize/CopyOrderLineCS.h"
#include "backoffice/bills/rules/pick/BillPickConditions.h"
#include "backoffice/frame/routines/metadata/GoodsLookups.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"
#include "shared/routines/DataSetRoutines.h"

#include <utility>

namespace tvx::trade {

namespace {

using posting::TradeSide;

bool purchase(TradeSide side) { return side == TradeSide::Purchase; }

struct SourceKeys {
    QString header;
    QString lines;
    QString colorSizes;
    QString memo; // %1 the order's number
};

// The keys are handed to GetModuleSQL as they stand, so their uneven spelling is part of the
// lookup and can't be tidied here alone.
SourceKeys keysOf(TradeSide side, ImportSource source)
{
    const bool order = source == ImportSource::Order;
    if (purchase(side))
        return order ? SourceKeys{QStringLiteral("SQLJHOrder"), QStringLiteral("SQLJHOrderDetail"),
                                  QStringLiteral("SQLJHOrderDetailCS"),
                                  QStringLiteral("The bill is generated from the  Purchase Order [%1]")}
                     : SourceKeys{QStringLiteral("SQLJHReOrder"), QStringLiteral("SQLJHReORderDetail"),
                                  QStringLiteral("SQLJHReORderDetailCS"),
                                  QStringLiteral("The bill is generated from the  Purchase Return Order '%1'")};
    return order ? SourceKeys{QStringLiteral("SQLXSOrder"), QStringLiteral("SQLXSOderDetail"),
                              QStringLiteral("SQLXSOderDetailCS"),
                              QStringLiteral("The bill is generated from the  Sales Order [%1]")}
                 : SourceKeys{QStringLiteral("SQLXSReOrder"), QStringLiteral("SQLXSReOrderDetail"),
                              QStringLiteral("SQLXSReOrderDetailCS"),
                              QStringLiteral("The bill is generated from the  Sales Return Order [%1]")};
}

// The order line's quantity already moved by stock bills; what an import may still take is
// Quantity less this column.
QString executedColumn(TradeSide side) { return purchase(side) ? QStringLiteral("InStoreQty") : QStringLiteral("OutStoreQty"); }

// A finish, stop or red flag that is NULL counts as not set. CheckFlag has no such default, so a
// NULL there fails the comparison and keeps the order out. The source query has to give the order
// table the alias a.
const QString OpenOrder = QStringLiteral(
    "COALESCE(a.FinishFlag, 0) = 0 AND COALESCE(a.StopFlag, 0) = 0 AND a.CheckFlag = 1 AND COALESCE(a.RedFlag, 0) <> 1 "
    "AND COALESCE(a.HasRed, 0) <> 1");

Result<db::DataSet> openSource(db::Connection &connection, const QString &key, const frame::SqlCondition &condition)
{
    const auto sql = frame::GetModuleSQL(connection, key);
    if (!sql)
        return Result<db::DataSet>::failure(sql.error());
    return bills::OpenPickRows(connection, *sql, condition);
}

// The change hooks of the bill's data sets stay silent while it lives.
class SilentHooks {
public:
    // Moves each hook out and leaves an empty one behind. Only pointers to the data sets are kept,
    // so they must outlive this object.
    explicit SilentHooks(std::initializer_list<db::DataSet *> rows)
    {
        for (db::DataSet *r : rows)
            m_saved.append({r, std::exchange(r->onFieldChange, nullptr)});
    }
    // Runs on every way out of the scope, early failure returns included, so the bill gets its
    // hooks back even when an import breaks off.
    ~SilentHooks()
    {
        for (auto &[rows, hook] : m_saved)
            rows->onFieldChange = std::move(hook);
    }
    // A copy would put the hooks back a second time, after the first had already moved them out.
    SilentHooks(const SilentHooks &) = delete;
    SilentHooks &operator=(const SilentHooks &) = delete;

private:
    QList<std::pair<db::DataSet *, std::function<void(db::DataSet &, const QString &)>>> m_saved;
};

// The goods columns an imported line copies from its order line, where both have them.
const QStringList CopiedColumns{
    QStringLiteral("GoodsNo"),    QStringLiteral("GoodsCode"),    QStringLiteral("GoodsName"),  QStringLiteral("CSOptions"),
    QStringLiteral("BarCode"),    QStringLiteral("Model"),        QStringLiteral("BaseUnit"),   QStringLiteral("SmallUnit"),
    QStringLiteral("BigUnit"),    QStringLiteral("BigUnitQty"),   QStringLiteral("SmallUnitQty"), QStringLiteral("ProduceArea"),
    QStringLiteral("ProduceName"), QStringLiteral("OrigPrice"),   QStringLiteral("Price"),      QStringLiteral("DisCount"),
    QStringLiteral("TaxRate"),    QStringLiteral("Unit"),         QStringLiteral("UnitRate"),   QStringLiteral("UnitPrice")};

// Writes one open order line into the bill's current row and works out its amounts without the
// hooks. With quantity 10, Price 5, UnitRate 0.5, TaxRate 10 and ckPrice 4, the unit quantity is
// 5, the net amount 50, the tax 5, Amount 55 and CKAmount 40.
Status writeLine(TradeSide side, db::DataSet &line, const db::DataSet &source, int row, double quantity, double ckPrice,
                 const QString &orderNo)
{
    for (const QString &column : CopiedColumns)
        if (line.hasField(column) && source.hasField(column))
            line.setValue(column, source.value(row, column));
    const double price = source.value(row, QStringLiteral("Price")).toDouble();
    const double taxRate = source.value(row, QStringLiteral("TaxRate")).toDouble();
    const double unitQuantity = quantity * source.value(row, QStringLiteral("UnitRate")).toDouble();
    const double net = quantity * price;
    const double tax = net * taxRate / 100;
    line.setValue(QStringLiteral("Quantity"), quantity);
    line.setValue(QStringLiteral("UnitQuantity"), unitQuantity);
    // The quantity in the line's unit and the unit's name as one text: 5 and "box" give "5box".
    if (line.hasField(QStringLiteral("MixUnit")))
        line.setValue(QStringLiteral("MixUnit"), QString::number(db::roundToScale(unitQuantity, db::QuantityScale))
                                                     + source.value(row, QStringLiteral("Unit")).toString());
    line.setValue(posting::tradeTables(side).lineAmount, net);
    line.setValue(QStringLiteral("TaxAmount"), tax);
    line.setValue(QStringLiteral("Amount"), net + tax);
    line.setValue(QStringLiteral("CKPrice"), ckPrice);
    line.setValue(QStringLiteral("CKAmount"), quantity * ckPrice);
    line.setValue(QStringLiteral("RelatedOrderNo"), orderNo);
    // The bill line gets a serial number of its own, so the order line's number is kept here to
    // find the way back to it.
    line.setValue(QStringLiteral("OrderSerialNo"), source.value(row, QStringLiteral("SerialNo")));
    return line.post();
}

// Takes over the order's party, warehouse, department and handler as far as the bill has such
// columns. BillOrderNo matters beyond display: the audit checks the source order again only when
// it is filled.
Status fillHeader(TradeSide side, db::DataSet &header, const db::DataSet &order, const QString &memo)
{
    const posting::TradeTables &t = posting::tradeTables(side);
    const QString partyName = purchase(side) ? QStringLiteral("SupplierName") : QStringLiteral("ClientName");
    header.first();
    for (const QString &column : {t.partyKey, partyName, QStringLiteral("StoreNo"), QStringLiteral("StoreName"),
                                  QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName"),
                                  QStringLiteral("EmployeeNo"), QStringLiteral("EmployeeName")})
        if (header.hasField(column))
            header.setValue(column, order.value(0, column));
    header.setValue(QStringLiteral("BillOrderNo"), order.value(0, QStringLiteral("OrderNo")));
    header.setValue(QStringLiteral("Memo"), memo.arg(order.value(0, QStringLiteral("OrderNo")).toString()));
    return header.post();
}

} // namespace

frame::SqlCondition ImportOrderCondition(TradeSide side, const QString &partyNo, const QString &storeNo)
{
    // A condition that holds for any row keeps the SQL valid when neither party nor warehouse is
    // given; the open-order test is still added to it below.
    frame::SqlCondition where{QStringLiteral(" 1=1 "), {}};
    if (!partyNo.isEmpty())
        where = {QStringLiteral("a.%1 = :ImportPartyNo").arg(posting::tradeTables(side).partyKey),
                 {{QStringLiteral("ImportPartyNo"), partyNo}}};
    // The warehouse replaces the party: the warehouse's orders of every party are offered.
    if (!storeNo.isEmpty())
        where = {QStringLiteral("a.StoreNo = :ImportStoreNo"), {{QStringLiteral("ImportStoreNo"), storeNo}}};
    where.text = QStringLiteral("(%1) AND %2").arg(where.text, OpenOrder);
    return where;
}

// Every database read comes before the first write to the bill, so an order, line, colour/size or
// cost query that fails leaves the bill as it was.
Status ImportOrderLines(bills::BillDocument &bill, TradeSide side, ImportSource source, const QString &orderNo)
{
    db::Connection &connection = bill.connection();
    const SourceKeys keys = keysOf(side, source);
    const db::Params number{{QStringLiteral("ImportOrderNo"), orderNo}};
    const auto order = openSource(connection, keys.header, {QStringLiteral("a.OrderNo = :ImportOrderNo AND ") + OpenOrder, number});
    if (!order)
        return Status::failure(order.error());
    if (order->isEmpty())
        return Status::failure(
            QStringLiteral("The order %1 is no longer audited and open (it may have been un-audited, finished, stopped "
                           "or reversed meanwhile); nothing was imported.")
                .arg(orderNo));
    // ABS lets lines with negative quantities count as well: -10 ordered with -4 executed leaves 6
    // open. A line with 10 of 10 or 12 of 10 executed drops out. The same text filters the
    // colour/size rows, so both tables need these columns.
    const QString open = QStringLiteral("a.OrderNo = :ImportOrderNo AND ABS(COALESCE(a.Quantity, 0)) - "
                                        "ABS(COALESCE(a.%1, 0)) > 0")
                             .arg(executedColumn(side));
    auto lines = openSource(connection, keys.lines, {open, number});
    if (!lines)
        return Status::failure(lines.error());
    // Sort before the costs are gathered: costs, order lines and new serial numbers are matched by
    // row position from here on.
    lines->sort({{QStringLiteral("SerialNo")}});
    const auto colorSizes = openSource(connection, keys.colorSizes, {open, number});
    if (!colorSizes)
        return Status::failure(colorSizes.error());

    // Purchase orders are received at their price; returns and sales at the goods' cost.
    const bool atOrderPrice = purchase(side) && source == ImportSource::Order;
    // One entry per row of lines, in the same order. The list is filled ahead of the writing loop
    // because a cost lookup can fail.
    QList<double> costs;
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (atOrderPrice) {
            costs << lines->value(row, QStringLiteral("Price")).toDouble();
            continue;
        }
        const auto cost = frame::GetGoodsPrice(connection, QString(), lines->value(row, QStringLiteral("GoodsNo")).toString(),
                                               int(frame::GoodsPriceKind::CostPrice));
        if (!cost)
            return Status::failure(cost.error());
        costs << *cost;
    }

    // Must be a named variable, as a temporary would restore the hooks at once. It comes before
    // the header is filled, so that setting the party or warehouse triggers nothing either.
    const SilentHooks silent{&bill.header, &bill.lines, &bill.colorSizes};
    if (Status st = fillHeader(side, bill.header, *order, keys.memo); !st)
        return st;
    frame::ClearDataSet(bill.lines);
    frame::ClearDataSet(bill.colorSizes);
    const QString billNo = bill.header.value(0, QStringLiteral("OrderNo")).toString();
    for (int row = 0; row < lines->rowCount(); ++row) {
        const int serialNo = row + 1;
        // The plain difference keeps the sign, unlike the ABS test in the query: -10 less -4
        // imports -6.
        double quantity = lines->value(row, QStringLiteral("Quantity")).toDouble()
            - lines->value(row, executedColumn(side)).toDouble();
        // For goods with colour/size options the quantity comes from the copied colour/size rows
        // and replaces the difference above. The call gets both serial numbers: the order line's
        // to find the rows, the bill line's to store them under.
        if (lines->value(row, QStringLiteral("CSOptions")).toInt() > 0) {
            const auto copied = bills::CopyOrderLineCS(
                {billNo, lines->value(row, QStringLiteral("GoodsNo")).toString(),
                 lines->value(row, QStringLiteral("SerialNo")).toInt(), serialNo},
                *colorSizes, bill.colorSizes);
            if (!copied)
                return Status::failure(copied.error());
            quantity = *copied;
        }
        if (!bill.lines.append())
            return Status::failure(QStringLiteral("A line could not be added."));
        bill.lines.setValue(QStringLiteral("OrderNo"), billNo);
        bill.lines.setValue(QStringLiteral("SerialNo"), serialNo);
        // Rounded before the call so that the amounts are worked out from the very quantity the
        // line stores.
        if (Status st = writeLine(side, bill.lines, *lines, row, db::roundToScale(quantity, db::QuantityScale),
                                  costs[row], orderNo);
            !st)
            return st;
    }
    // Padding comes last so that the blank rows follow the imported ones; an order with no open
    // line left gives blank rows only.
    return frame::PadDataSetRows(bill.lines, ImportedLineRows);
}

} // namespace tvx::trade
