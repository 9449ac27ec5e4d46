/*
 * Completes and totals stocktaking bills with set-based SQL. Both procedures take the same path:
 * read the bill and its warehouse, lock the bill's header, find the highest line number, then run
 * a fixed list of statements in which later ones build on rows written by earlier ones. One fills
 * a bill with what was not counted, the other sums count-input bills into a whole-warehouse bill.
 * Errors are returned with nothing undone here, so the surrounding transaction must roll back.
 */
#include "backoffice/posting/StocktakingProcedures.h"

#include "backoffice/posting/StockInputs.h"
#include "platform/db/Connection.h"

namespace tvx::posting {

namespace {

using R = Result<db::Params>;

struct BillAndStore {
    QString billNo;
    QString storeNo;
};

// The first input that textInput refuses ends the read, and its error is passed on unchanged.
Result<BillAndStore> readBill(const db::Params &params)
{
    const auto billNo = textInput(params, QStringLiteral("OrderNo"));
    if (!billNo)
        return Result<BillAndStore>::failure(billNo.error());
    const auto storeNo = textInput(params, QStringLiteral("StoreNo"));
    if (!storeNo)
        return Result<BillAndStore>::failure(storeNo.error());
    return BillAndStore{*billNo, *storeNo};
}

// Locks the bill's header; refused when there is no such bill of that warehouse.
Status lockBill(db::Connection &connection, const QString &table, const BillAndStore &bill)
{
    // Setting StoreNo to itself changes no data, but it takes the row's write lock until the
    // transaction ends and reports in the same step whether the row exists. A second run for the
    // same bill cannot pass this point meanwhile, so the two never number new lines from the same
    // last SerialNo.
    const auto locked = connection.execute(
        QStringLiteral("UPDATE %1 SET StoreNo = StoreNo WHERE OrderNo = :OrderNo AND StoreNo = :StoreNo").arg(table),
        {{QStringLiteral("OrderNo"), bill.billNo}, {QStringLiteral("StoreNo"), bill.storeNo}});
    if (!locked)
        return Status::failure(locked.error());
    if (*locked == 1)
        return {};
    return Status::failure(QStringLiteral("There is no stocktaking bill %1 of warehouse \"%2\"; nothing was changed.")
                               .arg(bill.billNo, bill.storeNo));
}

Result<int> lastSerialNo(db::Connection &connection, const QString &table, const QString &billNo)
{
    const auto last = connection.scalar(
        QStringLiteral("SELECT COALESCE(MAX(SerialNo), 0) FROM %1 WHERE OrderNo = :OrderNo").arg(table),
        {{QStringLiteral("OrderNo"), billNo}});
    if (!last)
        return Result<int>::failure(last.error());
    return last->toInt();
}

Status runAll(db::Connection &connection, const QStringList &statements, const db::Params &params)
{
    // Stops at the first error and leaves the earlier statements' changes in the transaction. Each
    // statement gets the same parameters, although some use only part of them.
    for (const QString &sql : statements)
        if (auto done = connection.execute(sql, params); !done)
            return Status::failure(done.error());
    return {};
}

} // namespace

Result<db::Params> createNoCheckGoods(db::Connection &connection, const db::Params &params)
{
    const auto bill = readBill(params);
    if (!bill)
        return R::failure(bill.error());
    if (auto s = lockBill(connection, QStringLiteral("CKCheck"), *bill); !s)
        return R::failure(s.error());
    // Has to be read before the insert: the second statement below recognises the new lines by a
    // SerialNo above this value.
    const auto last = lastSerialNo(connection, QStringLiteral("CKCheckDetail"), bill->billNo);
    if (!last)
        return R::failure(last.error());
    const db::Params values{{QStringLiteral("OrderNo"), bill->billNo},
                            {QStringLiteral("StoreNo"), bill->storeNo},
                            {QStringLiteral("Base"), *last}};
    // The order matters: lines first, then colour/size rows, which need the lines' numbers, then
    // line totals from those rows, then amounts from the totals. A goods with 12 in stock at cost
    // 2.5 gets a line with book 12, counted 0, difference -12 and amount -30. Goods whose total is
    // 0 but whose colours hold 3 and -3 are taken too. If a line has red counted 5 against 6, and
    // blue with 4 in stock was not counted, blue is added with -4 and the line ends with book 10
    // and difference -5.
    const Status added = runAll(
        connection,
        {QStringLiteral(
             "INSERT INTO CKCheckDetail (OrderNo, SerialNo, GoodsNo, Unit, AccountQuantity, RealQuantity, Quantity, "
             "CKPrice, CKAmount) SELECT :OrderNo, CAST(:Base AS INTEGER) + ROW_NUMBER() OVER (ORDER BY s.GoodsNo), "
             "s.GoodsNo, g.BaseUnit, s.Quantity, 0, -s.Quantity, g.CostPrice, ROUND(-s.Quantity * g.CostPrice, 4) "
             "FROM CKCurrStore s JOIN JBGoods g ON g.GoodsNo = s.GoodsNo WHERE s.StoreNo = :StoreNo "
             "AND (s.Quantity <> 0 OR EXISTS (SELECT 1 FROM CKCurrStoreCS c WHERE c.StoreNo = s.StoreNo "
             "AND c.GoodsNo = s.GoodsNo AND c.Quantity <> 0)) "
             "AND NOT EXISTS (SELECT 1 FROM CKCheckDetail d WHERE d.OrderNo = :OrderNo AND d.GoodsNo = s.GoodsNo)"),
         // The colours/sizes not counted: on the lines just added, and on counted lines that
         // were counted by colour/size (a line counted as a whole keeps its total).
         QStringLiteral("INSERT INTO CKCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, AccountQuantity, RealQuantity, "
                        "Quantity) SELECT d.OrderNo, d.SerialNo, c.ColorNo, c.SizeNo, c.Quantity, 0, -c.Quantity "
                        "FROM CKCheckDetail d JOIN CKCurrStoreCS c ON c.StoreNo = :StoreNo AND c.GoodsNo = d.GoodsNo "
                        "WHERE d.OrderNo = :OrderNo AND (d.SerialNo > CAST(:Base AS INTEGER) OR EXISTS (SELECT 1 FROM "
                        "CKCheckDetailCS y WHERE y.OrderNo = d.OrderNo AND y.SerialNo = d.SerialNo)) AND NOT EXISTS "
                        "(SELECT 1 FROM CKCheckDetailCS x WHERE x.OrderNo = d.OrderNo AND x.SerialNo = d.SerialNo "
                        "AND x.ColorNo = c.ColorNo AND x.SizeNo = c.SizeNo)"),
         QStringLiteral("UPDATE CKCheckDetail SET AccountQuantity = (SELECT SUM(c.AccountQuantity) FROM CKCheckDetailCS c "
                        "WHERE c.OrderNo = CKCheckDetail.OrderNo AND c.SerialNo = CKCheckDetail.SerialNo), "
                        "Quantity = (SELECT SUM(c.Quantity) FROM CKCheckDetailCS c WHERE c.OrderNo = CKCheckDetail.OrderNo "
                        "AND c.SerialNo = CKCheckDetail.SerialNo) WHERE OrderNo = :OrderNo AND EXISTS (SELECT 1 FROM "
                        "CKCheckDetailCS c WHERE c.OrderNo = CKCheckDetail.OrderNo AND c.SerialNo = CKCheckDetail.SerialNo)"),
         QStringLiteral("UPDATE CKCheckDetail SET CKAmount = ROUND(Quantity * COALESCE(CKPrice, 0), 4) "
                        "WHERE OrderNo = :OrderNo")},
        values);
    if (!added)
        return R::failure(added.error());
    return db::Params{};
}

// ReturnMsg 1 and 2 are successful results that leave the bill as it was, so a caller must look at
// ReturnMsg as well as at the error.
Result<db::Params> checkAll(db::Connection &connection, const db::Params &params)
{
    const auto bill = readBill(params);
    if (!bill)
        return R::failure(bill.error());
    if (auto s = lockBill(connection, QStringLiteral("CKWholeCheck"), *bill); !s)
        return R::failure(s.error());
    // A NULL CheckFlag counts as open: flags 1, NULL and 0 give Bills 3 and Open 2. An aggregate
    // without GROUP BY returns one row even when no bill matches, so row 0 can be read below.
    const auto counts = connection.query(
        QStringLiteral("SELECT COUNT(*) AS Bills, SUM(CASE WHEN COALESCE(CheckFlag, 0) = 1 THEN 0 ELSE 1 END) AS Open "
                       "FROM CKSaveCheck WHERE WholeOrderNo = :OrderNo"),
        {{QStringLiteral("OrderNo"), bill->billNo}});
    if (!counts)
        return R::failure(counts.error());
    // Comes before the Open test, because SUM over no rows is NULL rather than a count.
    if (counts->value(0, QStringLiteral("Bills")).toInt() == 0)
        return db::Params{{QStringLiteral("ReturnMsg"), 1}};
    if (counts->value(0, QStringLiteral("Open")).toInt() > 0)
        return db::Params{{QStringLiteral("ReturnMsg"), 2}};
    const auto last = lastSerialNo(connection, QStringLiteral("CKWholeCheckDetail"), bill->billNo);
    if (!last)
        return R::failure(last.error());
    // The counted quantities of the audited count-input bills, per goods and per colour/size.
    const QString countedGoods = QStringLiteral(
        "SELECT sd.GoodsNo, SUM(sd.Quantity) AS Counted FROM CKSaveCheckDetail sd JOIN CKSaveCheck s "
        "ON s.OrderNo = sd.OrderNo WHERE s.WholeOrderNo = :OrderNo GROUP BY sd.GoodsNo");
    // The goods number stands only on the line, so colour/size rows reach it through OrderNo and
    // SerialNo. No filter on CheckFlag is needed in either sub-select, as an open bill has already
    // ended the run.
    const QString countedColorSizes = QStringLiteral(
        "SELECT sd.GoodsNo, sc.ColorNo, sc.SizeNo, SUM(sc.Quantity) AS Counted FROM CKSaveCheckDetailCS sc "
        "JOIN CKSaveCheckDetail sd ON sd.OrderNo = sc.OrderNo AND sd.SerialNo = sc.SerialNo "
        "JOIN CKSaveCheck s ON s.OrderNo = sd.OrderNo WHERE s.WholeOrderNo = :OrderNo "
        "GROUP BY sd.GoodsNo, sc.ColorNo, sc.SizeNo");
    // Missing lines and colour/size rows are first added with zeros, so that the updates after
    // them treat old and new rows alike; the header total comes last, from the finished amounts.
    // Goods counted 5 and 7 on two bills, with book quantity 10 and CKPrice 3, get counted 12,
    // difference 2 and amount 6. A bill line that nobody counted gets 0, which makes its whole
    // book quantity a shortage. Counted quantities are set, not added on, so a repeated run does
    // not double them.
    const Status totalled = runAll(
        connection,
        {QStringLiteral("INSERT INTO CKWholeCheckDetail (OrderNo, SerialNo, GoodsNo, Unit, AccountQuantity, "
                        "RealQuantity, Quantity, CKPrice, CKAmount) SELECT :OrderNo, CAST(:Base AS INTEGER) + "
                        "ROW_NUMBER() OVER (ORDER BY t.GoodsNo), t.GoodsNo, g.BaseUnit, 0, 0, 0, g.CostPrice, 0 "
                        "FROM (%1) t JOIN JBGoods g ON g.GoodsNo = t.GoodsNo WHERE NOT EXISTS (SELECT 1 FROM "
                        "CKWholeCheckDetail w WHERE w.OrderNo = :OrderNo AND w.GoodsNo = t.GoodsNo)")
             .arg(countedGoods),
         QStringLiteral("INSERT INTO CKWholeCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, AccountQuantity, "
                        "RealQuantity, Quantity) SELECT w.OrderNo, w.SerialNo, t.ColorNo, t.SizeNo, 0, 0, 0 FROM (%1) t "
                        "JOIN CKWholeCheckDetail w ON w.OrderNo = :OrderNo AND w.GoodsNo = t.GoodsNo WHERE NOT EXISTS "
                        "(SELECT 1 FROM CKWholeCheckDetailCS c WHERE c.OrderNo = w.OrderNo AND c.SerialNo = w.SerialNo "
                        "AND c.ColorNo = t.ColorNo AND c.SizeNo = t.SizeNo)")
             .arg(countedColorSizes),
         QStringLiteral("UPDATE CKWholeCheckDetail SET RealQuantity = COALESCE((SELECT t.Counted FROM (%1) t "
                        "WHERE t.GoodsNo = CKWholeCheckDetail.GoodsNo), 0) WHERE OrderNo = :OrderNo")
             .arg(countedGoods),
         QStringLiteral("UPDATE CKWholeCheckDetail SET Quantity = ROUND(RealQuantity - COALESCE(AccountQuantity, 0), 3), "
                        "CKAmount = ROUND((RealQuantity - COALESCE(AccountQuantity, 0)) * COALESCE(CKPrice, 0), 4) "
                        "WHERE OrderNo = :OrderNo"),
         QStringLiteral("UPDATE CKWholeCheckDetailCS SET RealQuantity = COALESCE((SELECT t.Counted FROM (%1) t "
                        "JOIN CKWholeCheckDetail w ON w.GoodsNo = t.GoodsNo WHERE w.OrderNo = CKWholeCheckDetailCS.OrderNo "
                        "AND w.SerialNo = CKWholeCheckDetailCS.SerialNo AND t.ColorNo = CKWholeCheckDetailCS.ColorNo "
                        "AND t.SizeNo = CKWholeCheckDetailCS.SizeNo), 0) WHERE OrderNo = :OrderNo")
             .arg(countedColorSizes),
         QStringLiteral("UPDATE CKWholeCheckDetailCS SET Quantity = ROUND(RealQuantity - COALESCE(AccountQuantity, 0), 3) "
                        "WHERE OrderNo = :OrderNo"),
         QStringLiteral("UPDATE CKWholeCheck SET Amount = (SELECT COALESCE(SUM(CKAmount), 0) FROM CKWholeCheckDetail "
                        "WHERE OrderNo = :OrderNo) WHERE OrderNo = :OrderNo")},
        {{QStringLiteral("OrderNo"), bill->billNo}, {QStringLiteral("Base"), *last}});
    if (!totalled)
        return R::failure(totalled.error());
    return db::Params{{QStringLiteral("ReturnMsg"), 0}};
}

} // namespace tvx::posting
