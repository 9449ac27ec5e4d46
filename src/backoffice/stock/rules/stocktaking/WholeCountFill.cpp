/*
 * Stores a whole-warehouse count by letting the database turn stock rows into bill lines. Within
 * one transaction WriteWholeCheck has writeHeader store the header, runs writeSlice for each block
 * of goods, and finally sums the line amounts into the header. Goods numbers read in sorted order
 * supply the slice limits. BeginWholeCheck adds the reopening of the bill after the commit.
 */
#include "backoffice/stock/rules/stocktaking/WholeCountFill.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/stock/rules/stocktaking/CountHeader.h"
#include "platform/db/Connection.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/RowWriting.h"

namespace tvx::stock {

namespace {

// Goods per slice: large enough that the database does the work, small enough that the
// window hears of progress every moment.
constexpr int SliceGoods = 2000;

// Goods of `first` up to (not including) `next`; the last slice has no end.
QString sliceCondition(const QString &column, bool bounded)
{
    // The lower limit is included and the upper one is not, so neighbouring slices neither overlap
    // nor leave goods out. The column name goes into the SQL text itself, while the limits stay
    // bound parameters.
    return bounded ? QStringLiteral("%1 >= :First AND %1 < :Next").arg(column) : QStringLiteral("%1 >= :First").arg(column);
}

Status writeSlice(db::Connection &connection, const db::Params &params, bool bounded)
{
    // The book quantity is the sum of the colour/size stock if there is any, else the stock row's
    // quantity, else 0. Nothing is counted yet, so the difference is minus the book: 12 pieces at
    // cost 2.5 give Quantity -12 and CKAmount -30. ROW_NUMBER restarts at 1 in each slice, and
    // Base carries the numbering on: with Base 2000 the slice starts at 2001. Stock rows without a
    // JBGoods row get no line.
    const auto lines = connection.execute(
        QStringLiteral(
            "INSERT INTO CKWholeCheckDetail (OrderNo, SerialNo, GoodsNo, Unit, UnitRate, AccountQuantity, RealQuantity, "
            "Quantity, CKPrice, CKAmount) SELECT :OrderNo, CAST(:Base AS INTEGER) + ROW_NUMBER() OVER (ORDER BY s.GoodsNo), "
            "s.GoodsNo, g.BaseUnit, 1, COALESCE(c.Book, s.Quantity, 0), 0, -COALESCE(c.Book, s.Quantity, 0), g.CostPrice, "
            "ROUND(-COALESCE(c.Book, s.Quantity, 0) * COALESCE(g.CostPrice, 0), 4) FROM CKCurrStore s "
            "JOIN JBGoods g ON g.GoodsNo = s.GoodsNo LEFT JOIN (SELECT GoodsNo, SUM(Quantity) AS Book FROM CKCurrStoreCS "
            "WHERE StoreNo = :StoreNo AND %1 GROUP BY GoodsNo) c ON c.GoodsNo = s.GoodsNo WHERE s.StoreNo = :StoreNo AND %2")
            .arg(sliceCondition(QStringLiteral("GoodsNo"), bounded), sliceCondition(QStringLiteral("s.GoodsNo"), bounded)),
        params);
    if (!lines)
        return Status::failure(lines.error());
    // Takes the serial numbers from the lines inserted just above, so it must run second. The
    // slice condition keeps out the lines of earlier slices, whose colour/size rows are already
    // in.
    return Status::of(connection.execute(
        QStringLiteral("INSERT INTO CKWholeCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, AccountQuantity, RealQuantity, "
                       "Quantity) SELECT d.OrderNo, d.SerialNo, c.ColorNo, c.SizeNo, c.Quantity, 0, -c.Quantity "
                       "FROM CKWholeCheckDetail d JOIN CKCurrStoreCS c ON c.StoreNo = :StoreNo AND c.GoodsNo = d.GoodsNo "
                       "WHERE d.OrderNo = :OrderNo AND %1")
            .arg(sliceCondition(QStringLiteral("d.GoodsNo"), bounded)),
        params));
}

// The stored header (a new one numbered now), without lines.
Result<QString> writeHeader(bills::BillDocument &bill)
{
    db::Connection &connection = bill.connection();
    QString orderNo = bill.header.text(QStringLiteral("OrderNo"));
    // A stored bill keeps its number and loses its old rows first; a new bill takes a number, and
    // an empty one counts as a failure.
    if (bill.isStored()) {
        if (Status st = bills::DeleteBillRows(connection, bill.kind(), orderNo); !st)
            return Result<QString>::failure(st.error());
    } else {
        const auto taken = frame::GetNextBillNo(connection, bill.login(), bill.kind().billName, true);
        if (!taken)
            return Result<QString>::failure(taken.error());
        if (taken->isEmpty())
            return Result<QString>::failure(
                QStringLiteral("Fetch bill number failed! Please make sure whether the network connection is normal."));
        orderNo = *taken;
    }
    const auto now = ServerTimeText(connection);
    if (!now)
        return Result<QString>::failure(now.error());
    // The start time from the server and the number are set on a copy, so the bill's own header is
    // not edited here.
    db::DataSet header = bill.header;
    header.first();
    header.setValue(QStringLiteral("BeginTime"), *now);
    if (Status st = bills::SetDetailBillNo(header, orderNo); !st)
        return Result<QString>::failure(st.error());
    const auto insert = frame::BuildInsertSQL(connection, bill.kind().headerTable, header);
    if (!insert)
        return Result<QString>::failure(insert.error());
    if (Status st = frame::ExecInsertRows(connection, *insert, header); !st)
        return Result<QString>::failure(st.error());
    return orderNo;
}

} // namespace

Status BeginWholeCheck(bills::BillDocument &bill, const std::function<bool(int done, int total)> &progress)
{
    const auto orderNo = WriteWholeCheck(bill, progress);
    if (!orderNo)
        return Status::failure(orderNo.error());
    // The lines were written by SQL and not through the document, so it has to be read again to
    // show them.
    return bill.open(*orderNo);
}

Result<QString> WriteWholeCheck(bills::BillDocument &bill, const std::function<bool(int done, int total)> &progress)
{
    using R = Result<QString>;
    if (bill.header.isEmpty())
        return R::failure(QStringLiteral("There is no bill to fill."));
    // An edit still pending in the header must be posted before the warehouse is read from it.
    if (Status st = frame::PostPendingEdit(bill.header); !st)
        return R::failure(st.error());
    const QString storeNo = bill.header.value(0, QStringLiteral("StoreNo")).toString();
    if (storeNo.trimmed().isEmpty())
        return R::failure(QString::fromUtf8(NoWholeCountStoreText));
    db::Connection &connection = bill.connection();
    db::Transaction transaction(connection);
    if (!transaction.started())
        return R::failure(transaction.beginStatus().error());
    // Runs inside the transaction begun above, so the deletion of old rows and the new header
    // stand or fall with the lines.
    const auto orderNo = writeHeader(bill);
    if (!orderNo)
        return orderNo;
    const auto goods = connection.queryTexts(
        QStringLiteral("SELECT GoodsNo FROM CKCurrStore WHERE StoreNo = :StoreNo ORDER BY GoodsNo"), {{"StoreNo", storeNo}});
    if (!goods)
        return R::failure(goods.error());
    const int total = int(goods->size());
    // With 4500 goods the slices start at 0, 2000 and 4000, and progress hears 2000, 4000 and
    // 4500. With no goods the loop is skipped, progress is not called, and a header without lines
    // is stored.
    for (int first = 0; first < total; first += SliceGoods) {
        const int next = first + SliceGoods;
        db::Params params{{"OrderNo", *orderNo}, {"StoreNo", storeNo}, {"Base", first}, {"First", goods->at(first)}};
        // Next is bound only when the condition names it; this test and the `bounded` argument
        // below must stay the same.
        if (next < total)
            params.set(QStringLiteral("Next"), goods->at(next));
        if (Status st = writeSlice(connection, params, next < total); !st)
            return R::failure(st.error());
        // A fill called off fails without a text, as any change the operator called off.
        if (progress && !progress(std::min(next, total), total))
            return R::failure(QString());
    }
    // Runs after the last slice, as it sums the stored lines; COALESCE makes the amount 0 when
    // there are none.
    const auto amount = connection.execute(
        QStringLiteral("UPDATE CKWholeCheck SET Amount = (SELECT COALESCE(SUM(CKAmount), 0) FROM CKWholeCheckDetail "
                       "WHERE OrderNo = :OrderNo) WHERE OrderNo = :OrderNo"),
        {{"OrderNo", *orderNo}});
    if (!amount)
        return R::failure(amount.error());
    if (Status st = transaction.commit(); !st)
        return R::failure(st.error());
    return orderNo;
}

} // namespace tvx::stock
