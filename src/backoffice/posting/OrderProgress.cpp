/*
 * Keeps the executed quantities of four kinds of orders in step with the bills posted against
 * them. orderTables turns the kind into table and column names, the two move functions shift one
 * line or one colour/size row, and refreshFinishFlag then derives the header's flag from the
 * lines. The procedure versions handle a single row from parameters; updateJXOrderFinish walks a
 * whole bill inside the caller's transaction. Lines have to be moved before the flag is refreshed,
 * since the flag is computed from their stored quantities.
 */
#include "backoffice/posting/OrderProgress.h"

#include "backoffice/posting/StockInputs.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/posting/StockLocks.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

#include <cmath>
#include <set>

namespace tvx::posting {

namespace {

// Only `add` sets the direction: 3 and -3 both give 3 when adding and -3 when taking off.
double signedMagnitude(double quantity, bool add)
{
    const double magnitude = db::roundToScale(std::abs(quantity), db::QuantityScale);
    return add ? magnitude : -magnitude;
}

QString lineMissing(const QString &orderNo, int serialNo)
{
    return QStringLiteral("Line %1 of order %2 no longer exists; nothing was posted.").arg(serialNo).arg(orderNo);
}

// The key of the order line to move. An empty orderNo means that the bill line names no order, and
// updateJXOrderFinish skips it.
struct OrderLineRef {
    QString orderNo;
    int serialNo = 0;
};

// A null RelatedOrderNo reads as an empty string here, which is how a line without an order is
// recognised later.
OrderLineRef lineRef(const db::DataSet &lines, int row, OrderLineKind kind)
{
    if (kind == OrderLineKind::Own)
        return {lines.value(row, QStringLiteral("OrderNo")).toString(), lines.value(row, QStringLiteral("SerialNo")).toInt()};
    return {lines.value(row, QStringLiteral("RelatedOrderNo")).toString(),
            lines.value(row, QStringLiteral("OrderSerialNo")).toInt()};
}

} // namespace

// Table and column names cannot be bound as SQL parameters, so the statements below insert them as
// text; this fixed list is where those names come from. Kinds 0 and 1 count in InStoreQty, kinds 2
// and 3 in OutStoreQty, and other values are an error.
Result<OrderTables> orderTables(int jxFlag)
{
    switch (jxFlag) {
    case 0:
        return OrderTables{QStringLiteral("JHOrder"), QStringLiteral("JHOrderDetail"), QStringLiteral("JHOrderDetailCS"),
                           QStringLiteral("InStoreQty")};
    case 1:
        return OrderTables{QStringLiteral("JHReOrder"), QStringLiteral("JHReOrderDetail"),
                           QStringLiteral("JHReOrderDetailCS"), QStringLiteral("InStoreQty")};
    case 2:
        return OrderTables{QStringLiteral("XSOrder"), QStringLiteral("XSOrderDetail"), QStringLiteral("XSOrderDetailCS"),
                           QStringLiteral("OutStoreQty")};
    case 3:
        return OrderTables{QStringLiteral("XSReOrder"), QStringLiteral("XSReOrderDetail"),
                           QStringLiteral("XSReOrderDetailCS"), QStringLiteral("OutStoreQty")};
    default:
        return Result<OrderTables>::failure(QStringLiteral("JXFlag %1 names no kind of order.").arg(jxFlag));
    }
}

Status moveLineProgress(db::Connection &connection, const OrderTables &tables, const QString &orderNo, int serialNo,
                        double quantity, bool add)
{
    // A null progress counts as 0, and the result is rounded to three decimals again after the
    // sum: 2 stored and 1.25 added gives 3.25.
    const auto moved = connection.execute(
        QStringLiteral("UPDATE %1 SET %2 = ROUND(COALESCE(%2, 0) + CAST(:Delta AS DECIMAL(18,3)), 3) "
                       "WHERE OrderNo = :OrderNo AND SerialNo = :SerialNo")
            .arg(tables.lines, tables.executed),
        {{QStringLiteral("Delta"), signedMagnitude(quantity, add)},
         {QStringLiteral("OrderNo"), orderNo},
         {QStringLiteral("SerialNo"), serialNo}});
    if (!moved)
        return Status::failure(moved.error());
    // Zero rows means the order line has been deleted, which the database does not report as an
    // error.
    return *moved == 1 ? Status() : Status::failure(lineMissing(orderNo, serialNo));
}

// One statement covers both a new and a known colour/size. With no row stored, adding 2 creates
// one with Quantity 0 and 2 executed; taking the 2 off again leaves the row in place at 0. The ON
// CONFLICT clause relies on the four key columns being unique together.
Status moveColorSizeProgress(db::Connection &connection, const OrderTables &tables, const QString &orderNo,
                             int serialNo, const QString &colorNo, const QString &sizeNo, double quantity, bool add)
{
    // A colour/size the order did not list gets a row of its own, so that taking the
    // progress off again finds it; a line that is gone inserts nothing.
    const auto moved = connection.execute(
        QStringLiteral("INSERT INTO %1 (OrderNo, SerialNo, ColorNo, SizeNo, Quantity, %2) "
                       "SELECT OrderNo, SerialNo, :ColorNo, :SizeNo, 0, CAST(:Delta AS DECIMAL(18,3)) FROM %3 "
                       "WHERE OrderNo = :OrderNo AND SerialNo = :SerialNo "
                       "ON CONFLICT (OrderNo, SerialNo, ColorNo, SizeNo) "
                       "DO UPDATE SET %2 = ROUND(COALESCE(%1.%2, 0) + excluded.%2, 3)")
            .arg(tables.colorSizes, tables.executed, tables.lines),
        {{QStringLiteral("ColorNo"), colorNo},
         {QStringLiteral("SizeNo"), sizeNo},
         {QStringLiteral("Delta"), signedMagnitude(quantity, add)},
         {QStringLiteral("OrderNo"), orderNo},
         {QStringLiteral("SerialNo"), serialNo}});
    if (!moved)
        return Status::failure(moved.error());
    return *moved == 1 ? Status() : Status::failure(lineMissing(orderNo, serialNo));
}

// The flag is worked out afresh from the lines instead of being switched, so the same call serves
// adding and taking off. With lines of 10 and 5 ordered and 10 and 4 executed it becomes 0; one
// more on the second line makes it 1. An order without lines counts as finished, and a header that
// is not found changes nothing and raises no error.
Status refreshFinishFlag(db::Connection &connection, const OrderTables &tables, const QString &orderNo)
{
    return Status::of(connection.execute(
        QStringLiteral("UPDATE %1 SET FinishFlag = CASE WHEN EXISTS (SELECT 1 FROM %2 d WHERE d.OrderNo = %1.OrderNo "
                       "AND ABS(COALESCE(d.%3, 0)) < ABS(COALESCE(d.Quantity, 0))) THEN 0 ELSE 1 END "
                       "WHERE OrderNo = :OrderNo")
            .arg(tables.header, tables.lines, tables.executed),
        {{QStringLiteral("OrderNo"), orderNo}}));
}

// Moves one order line and then the flag of its order, in that order because the flag reads the
// quantity just written.
Result<db::Params> updateJXOrderFinishi(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const auto orderNo = textInput(params, QStringLiteral("OrderNo"));
    const auto serialNo = numberInput(params, QStringLiteral("SerialNo"));
    const auto quantity = numberInput(params, QStringLiteral("Quantity"));
    const auto add = flagInput(params, QStringLiteral("AddFlag"), {0, 1});
    const auto jx = flagInput(params, QStringLiteral("JXFlag"), {0, 1, 2, 3});
    for (const Status &s : {Status::of(orderNo), Status::of(serialNo), Status::of(quantity), Status::of(add), Status::of(jx)})
        if (!s)
            return R::failure(s.error());
    // The result is taken without a check because flagInput has admitted only 0 to 3, the same
    // values orderTables knows. A new kind of order must be added in both places.
    const OrderTables tables = *orderTables(*jx);
    if (auto s = moveLineProgress(connection, tables, *orderNo, int(*serialNo), *quantity, *add == 1); !s)
        return R::failure(s.error());
    if (auto s = refreshFinishFlag(connection, tables, *orderNo); !s)
        return R::failure(s.error());
    return db::Params{};
}

// Moves the colour/size row alone. The quantity of the line and the finish flag stay as they are;
// updateJXOrderFinishi moves those.
Result<db::Params> updateJXOrderCS(db::Connection &connection, const db::Params &params)
{
    using R = Result<db::Params>;
    const auto orderNo = textInput(params, QStringLiteral("OrderNo"));
    const auto serialNo = numberInput(params, QStringLiteral("SerialNo"));
    const auto colorNo = textInput(params, QStringLiteral("ColorNo"));
    const auto sizeNo = textInput(params, QStringLiteral("SizeNo"));
    const auto quantity = numberInput(params, QStringLiteral("Quantity"));
    const auto add = flagInput(params, QStringLiteral("AddFlag"), {0, 1});
    const auto jx = flagInput(params, QStringLiteral("JXFlag"), {0, 1, 2, 3});
    for (const Status &s : {Status::of(orderNo), Status::of(serialNo), Status::of(colorNo), Status::of(sizeNo),
                            Status::of(quantity), Status::of(add), Status::of(jx)})
        if (!s)
            return R::failure(s.error());
    if (auto s = moveColorSizeProgress(connection, *orderTables(*jx), *orderNo, int(*serialNo), *colorNo, *sizeNo,
                                       *quantity, *add == 1);
        !s)
        return R::failure(s.error());
    return db::Params{};
}

Status updateJXOrderFinish(db::Connection &connection, const db::DataSet &lines, const db::DataSet &colorSizes,
                           bool add, int jxFlag, OrderLineKind kind)
{
    if (auto s = requireTransaction(connection, QStringLiteral("The order progress")); !s)
        return s;
    // Here the flag comes straight from the caller and not through flagInput, so an unknown kind
    // has to be caught before the result is used.
    const auto tables = orderTables(jxFlag);
    if (!tables)
        return Status::failure(tables.error());
    // The goods are locked before the first progress row is written.
    if (auto s = lockLineGoods(connection, lines); !s)
        return s;
    // The colour/size rows are grouped once up front, so that bad input among them stops the call
    // before an order is changed.
    const auto byLine = colorSizesByLine(colorSizes);
    if (!byLine)
        return Status::failure(byLine.error());
    // Holds each order once, however many bill lines name it: five lines on two orders lead to two
    // flag refreshes.
    std::set<QString> orders;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const OrderLineRef ref = lineRef(lines, row, kind);
        if (ref.orderNo.isEmpty())
            continue;
        const QString where = QStringLiteral("line %1").arg(lines.value(row, QStringLiteral("SerialNo")).toInt());
        const auto quantity = quantityValue(lines.value(row, QStringLiteral("Quantity")), where);
        if (!quantity)
            return Status::failure(quantity.error());
        // The colour/size rows belong to the bill line, so they are looked up under its own key,
        // while the progress goes to the order line in `ref`. For kind Own the two keys are the
        // same.
        const auto found = byLine->find({lines.value(row, QStringLiteral("OrderNo")).toString(),
                                         lines.value(row, QStringLiteral("SerialNo")).toInt()});
        // A line without colour/size rows gives an empty list and moves only its line progress.
        for (const ColorSizeQuantity &cs : found == byLine->end() ? QList<ColorSizeQuantity>() : found->second)
            if (auto s = moveColorSizeProgress(connection, *tables, ref.orderNo, ref.serialNo, cs.colorNo, cs.sizeNo,
                                               cs.quantity, add);
                !s)
                return s;
        // The line moves by its own Quantity, not by the sum of its colour/size rows; the two are
        // not compared here.
        if (auto s = moveLineProgress(connection, *tables, ref.orderNo, ref.serialNo, *quantity, add); !s)
            return s;
        orders.insert(ref.orderNo);
    }
    // The order headers last and in a fixed order, after every line row.
    for (const QString &orderNo : orders)
        if (auto s = refreshFinishFlag(connection, *tables, orderNo); !s)
            return s;
    return {};
}

} // namespace tvx::posting
