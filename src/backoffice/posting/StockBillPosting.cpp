/*
 * Posts a whole saved bill to stock and moves the progress of the orders behind its lines.
 * updateCKStockProcedure reads the inputs into a BillCall, checks the warehouse, sets or clears
 * the audit stamp, loads the lines, locks their goods, posts them through postStockLine and moves
 * the order progress last. It stops at the first error, and what was written by then is left for
 * the caller's transaction to undo. updateCKStock is the short way in for callers that hold a
 * StockBillCall, and goes through callProcedure by name.
 */
#include "backoffice/posting/StockBillPosting.h"

#include "accountdb/ProcedureInput.h"
#include "backoffice/posting/OrderProgress.h"
#include "backoffice/posting/StockInputs.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/posting/StockLocks.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <algorithm>
#include <set>

namespace tvx::posting {

namespace {

using R = Result<db::Params>;

// The inputs of one call after readCall has checked them. The helpers below paste table into their
// SQL text, so a BillCall should be built by readCall and not by hand.
struct BillCall {
    QString billNo;
    QString table;
    StockDirection direction;
    int jxFlag = 0;
    int isUnCheck = 4;
    QString checkMan;
};

// Reads every input before judging them, then reports the first failure in the order of the list.
// CheckMan is taken without a check and may be empty.
Result<BillCall> readCall(const db::Params &params)
{
    using C = Result<BillCall>;
    const auto billNo = textInput(params, QStringLiteral("OrderNo"));
    const auto table = textInput(params, QStringLiteral("TableName"));
    const auto inOut = flagInput(params, QStringLiteral("InOutFlag"), {0, 1});
    const auto negIn = flagInput(params, QStringLiteral("NegInFlag"), {0, 1});
    const auto cost = flagInput(params, QStringLiteral("ChangCPrice"), {0, 1});
    const auto jx = flagInput(params, QStringLiteral("JXFlag"), {0, 1, 2, 3, 4, 12, 13});
    const auto unCheck = flagInput(params, QStringLiteral("IsUnCheck"), {0, 1, 4});
    for (const Status &s : {Status::of(billNo), Status::of(table), Status::of(inOut), Status::of(negIn),
                            Status::of(cost), Status::of(jx), Status::of(unCheck)})
        if (!s)
            return C::failure(s.error());
    // A table name cannot be a bound parameter and is pasted into the statements, also with Detail
    // and DetailCS added, so a name that is no identifier must be stopped here.
    if (!db::isValidIdentifier(*table))
        return C::failure(QStringLiteral("\"%1\" is not the table of a bill.").arg(*table));
    // The three flags fill StockDirection by position as out, refuseNegative and updateCost. All
    // are bool, so swapping two would still compile and post wrongly.
    return BillCall{*billNo, *table, StockDirection{*inOut == 1, *negIn == 1, *cost == 1}, *jx, *unCheck,
                    accountdb::procedureInput(params, QStringLiteral("CheckMan")).toString()};
}

// Codes 12 and 13 each read one end of a bill that holds an outgoing and an incoming warehouse, so
// a single call posts one end only.
QString storeColumn(int jxFlag)
{
    if (jxFlag == 12)
        return QStringLiteral("OutStoreNo");
    if (jxFlag == 13)
        return QStringLiteral("InStoreNo");
    return QStringLiteral("StoreNo");
}

// Stamps the bill audited or clears the stamp. The bill's state change has already claimed
// the bill with a conditional update, so two operators cannot post it twice.
Status stamp(db::Connection &connection, const BillCall &call)
{
    if (call.isUnCheck == 4)
        return {};
    // readCall lets through 0, 1 and 4 only, so whatever is not an audit here is an un-audit.
    const bool audit = call.isUnCheck == 0;
    const QString set = audit
        ? QStringLiteral("CheckFlag = 1, CheckMan = :CheckMan, CheckDate = %1").arg(connection.dialect().now())
        : QStringLiteral("CheckFlag = 0, CheckMan = NULL, CheckDate = NULL");
    db::Params params{{QStringLiteral("OrderNo"), call.billNo}};
    // The text that clears the stamp has no CheckMan placeholder, so the value is bound for an
    // audit only.
    if (audit)
        params.set(QStringLiteral("CheckMan"), call.checkMan);
    // The number of updated rows is not looked at, because billStore has already refused a bill
    // without a header row.
    return Status::of(
        connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE OrderNo = :OrderNo").arg(call.table, set), params));
}

// A bill line that names an order, with the order line to move and how far. It is kept apart from
// StockLine because it is sorted by order, not by goods, and because lines without an order have
// none.
struct ProgressLine {
    QString orderNo;
    int serialNo = 0;
    double quantity = 0;
    QList<ColorSizeQuantity> colorSizes;
};

// The lines of the bill in the order they lock their goods, with their order lines.
struct BillLines {
    QList<StockLine> stock;
    // Stays empty when the call moves no order progress.
    QList<ProgressLine> progress;
};

// Builds all lines before any is posted, so an unknown goods or an unreadable number on the last
// line is found before stock has moved.
Result<BillLines> readLines(db::Connection &connection, const BillCall &call, const QString &storeNo)
{
    using L = Result<BillLines>;
    const db::Params bill{{QStringLiteral("OrderNo"), call.billNo}};
    // The LEFT JOIN keeps a line whose goods is missing from JBGoods, with KnownGoodsNo Null, so
    // it can be refused below. An inner join would drop that line silently and post the rest.
    const auto lines = connection.query(
        QStringLiteral("SELECT d.*, g.GoodsNo AS KnownGoodsNo, g.GoodsName AS KnownGoodsName FROM %1Detail d "
                       "LEFT JOIN JBGoods g ON g.GoodsNo = d.GoodsNo WHERE d.OrderNo = :OrderNo ORDER BY d.SerialNo")
            .arg(call.table),
        bill);
    if (!lines)
        return L::failure(lines.error());
    const auto colorSizes = connection.query(
        QStringLiteral("SELECT OrderNo, SerialNo, ColorNo, SizeNo, Quantity FROM %1DetailCS WHERE OrderNo = :OrderNo "
                       "ORDER BY SerialNo, ColorNo, SizeNo")
            .arg(call.table),
        bill);
    if (!colorSizes)
        return L::failure(colorSizes.error());
    const auto byLine = colorSizesByLine(*colorSizes);
    if (!byLine)
        return L::failure(byLine.error());
    // Codes 4, 12 and 13 move no order. With codes 0 to 3 the detail table may still lack a
    // RelatedOrderNo column, and then there is nothing to move either.
    const bool progress = call.jxFlag <= 3 && lines->hasField(QStringLiteral("RelatedOrderNo"));
    const QString priceField = call.table.compare(QStringLiteral("CKInitStore"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("CKPrice")
        : QStringLiteral("Price");
    BillLines out;
    for (int row = 0; row < lines->rowCount(); ++row) {
        StockLine line;
        line.serialNo = lines->value(row, QStringLiteral("SerialNo")).toInt();
        line.goodsNo = lines->value(row, QStringLiteral("GoodsNo")).toString();
        line.storeNo = storeNo;
        const QString where = QStringLiteral("line %1 of bill %2").arg(line.serialNo).arg(call.billNo);
        if (lines->value(row, QStringLiteral("KnownGoodsNo")).isNull())
            return L::failure(
                QStringLiteral("The goods \"%1\" of %2 does not exist; nothing was posted.").arg(line.goodsNo, where));
        line.goodsName = lines->value(row, QStringLiteral("KnownGoodsName")).toString();
        const auto quantity = quantityValue(lines->value(row, QStringLiteral("Quantity")), where);
        if (!quantity)
            return L::failure(quantity.error());
        line.quantity = *quantity;
        // The price is read only when the cost price moves, so an unreadable price does not stop a
        // bill that has no use for it.
        if (call.direction.updateCost) {
            const auto price = quantityValue(lines->value(row, priceField), where);
            if (!price)
                return L::failure(price.error());
            line.costPrice = *price;
        }
        // A line without colour/size rows keeps an empty list, which makes postStockLine use the
        // line's own quantity.
        if (const auto found = byLine->find({call.billNo, line.serialNo}); found != byLine->end())
            line.colorSizes = found->second;
        if (progress) {
            const QString orderNo = lines->value(row, QStringLiteral("RelatedOrderNo")).toString();
            if (!orderNo.isEmpty())
                out.progress.append({orderNo, lines->value(row, QStringLiteral("OrderSerialNo")).toInt(), line.quantity,
                                     line.colorSizes});
        }
        out.stock.append(line);
    }
    std::stable_sort(out.stock.begin(), out.stock.end(),
                     [](const StockLine &a, const StockLine &b) { return a.goodsNo < b.goodsNo; });
    // Order lines are updated in one common order too, whatever the order of the bill's lines.
    std::stable_sort(out.progress.begin(), out.progress.end(), [](const ProgressLine &a, const ProgressLine &b) {
        return std::tie(a.orderNo, a.serialNo) < std::tie(b.orderNo, b.serialNo);
    });
    return out;
}

// No row means the bill is missing, while a row with KnownStoreNo Null means the bill names a
// warehouse that JBStore does not have. The LEFT JOIN is what keeps these two cases apart.
Result<QString> billStore(db::Connection &connection, const BillCall &call)
{
    using S = Result<QString>;
    const QString column = storeColumn(call.jxFlag);
    const auto store = connection.query(
        QStringLiteral("SELECT h.%1 AS StoreNo, s.StoreNo AS KnownStoreNo FROM %2 h LEFT JOIN JBStore s "
                       "ON s.StoreNo = h.%1 WHERE h.OrderNo = :OrderNo")
            .arg(column, call.table),
        {{QStringLiteral("OrderNo"), call.billNo}});
    if (!store)
        return S::failure(store.error());
    if (store->isEmpty())
        return S::failure(QStringLiteral("The bill %1 does not exist; nothing was posted.").arg(call.billNo));
    if (store->value(0, QStringLiteral("KnownStoreNo")).isNull())
        return S::failure(QStringLiteral("The warehouse \"%1\" of bill %2 does not exist; nothing was posted.")
                              .arg(store->value(0, QStringLiteral("StoreNo")).toString(), call.billNo));
    return store->value(0, QStringLiteral("StoreNo")).toString();
}

Status moveProgress(db::Connection &connection, const BillCall &call, const QList<ProgressLine> &lines)
{
    if (lines.isEmpty())
        return {};
    // readLines fills the list for codes 0 to 3 only, and an empty list has returned above, so the
    // lookup is made just for codes that belong to an order.
    const OrderTables tables = *orderTables(call.jxFlag);
    const bool naturallyIn = call.jxFlag == 0 || call.jxFlag == 3;
    // True when the bill moves in its natural direction. A sale (2) going out has naturallyIn
    // false and out true, so add is true; its undo comes in, both are false, and the progress is
    // taken back. A purchase receipt (0) coming in has naturallyIn true and out false, which also
    // adds.
    const bool add = call.direction.out != naturallyIn;
    // Several lines can name the same order. The set has its finish flag refreshed once, and only
    // after all lines have moved, so the flag is not worked out from a half-moved order.
    std::set<QString> orders;
    for (const ProgressLine &line : lines) {
        for (const ColorSizeQuantity &cs : line.colorSizes)
            if (auto s = moveColorSizeProgress(connection, tables, line.orderNo, line.serialNo, cs.colorNo, cs.sizeNo,
                                               cs.quantity, add);
                !s)
                return s;
        if (auto s = moveLineProgress(connection, tables, line.orderNo, line.serialNo, line.quantity, add); !s)
            return s;
        orders.insert(line.orderNo);
    }
    for (const QString &orderNo : orders)
        if (auto s = refreshFinishFlag(connection, tables, orderNo); !s)
            return s;
    return {};
}

} // namespace

// The stock and goods name returned belong to the last line in goods order, not the last one on
// the bill. A bill without lines is still stamped and returns 0 and an empty name.
Result<db::Params> updateCKStockProcedure(db::Connection &connection, const db::Params &params)
{
    const auto call = readCall(params);
    if (!call)
        return R::failure(call.error());
    // Must come before the stamp, whose UPDATE would pass over a missing bill without an error.
    const auto storeNo = billStore(connection, *call);
    if (!storeNo)
        return R::failure(storeNo.error());
    if (auto s = stamp(connection, *call); !s)
        return R::failure(s.error());
    const auto lines = readLines(connection, *call, *storeNo);
    if (!lines)
        return R::failure(lines.error());
    QStringList goods;
    for (const StockLine &line : lines->stock)
        goods << line.goodsNo;
    // All goods are locked before the first line is posted, not one by one in the loop. The list
    // can name a goods more than once.
    if (auto s = lockGoods(connection, goods); !s)
        return R::failure(s.error());
    double stock = 0;
    QString goodsName;
    for (const StockLine &line : lines->stock) {
        const auto posted = postStockLine(connection, line, call->direction, RefusalTexts::Bill);
        // If the third line is refused, the stamp and two posted lines are already written, so the
        // caller must roll back on this failure.
        if (!posted)
            return R::failure(posted.error());
        stock = *posted;
        goodsName = line.goodsName;
    }
    // Orders move only after stock has accepted every line.
    if (auto s = moveProgress(connection, *call, lines->progress); !s)
        return R::failure(s.error());
    return db::Params{{QStringLiteral("ReturnMsg"), 0},
                      {QStringLiteral("ReturnQty"), stock},
                      {QStringLiteral("GoodsName"), goodsName}};
}

// The option is turned round on the way: minusStorage true gives NegInFlag 0, so negative stock is
// not refused. The procedure's outputs are dropped, and the caller learns only of success or the
// error text.
Status updateCKStock(db::Connection &connection, const StockBillCall &call, bool minusStorage)
{
    return Status::of(connection.callProcedure(QStringLiteral("P_UpdateCKStock"),
                                               {{QStringLiteral("OrderNo"), call.billNo},
                                                {QStringLiteral("InOutFlag"), call.inOutFlag},
                                                {QStringLiteral("NegInFlag"), minusStorage ? 0 : 1},
                                                {QStringLiteral("ChangCPrice"), call.changeCostPrice},
                                                {QStringLiteral("JXFlag"), call.jxFlag},
                                                {QStringLiteral("TableName"), call.tableName},
                                                {QStringLiteral("IsUnCheck"), call.isUnCheck},
                                                {QStringLiteral("CheckMan"), call.checkMan}}));
}

} // namespace tvx::posting
