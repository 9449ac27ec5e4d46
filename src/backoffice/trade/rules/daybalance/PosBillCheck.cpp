/*
 * Inspects the POS lines of bills whose TotalFlag is null or 0 and gathers hints instead of
 * stopping at the first one. CheckPosBills counts the waiting lines, walks the table of master
 * checks, then compares stock with the waiting quantity; MinusGoodsList lists rows from the same
 * stock comparison. The SQL builds on one shared subselect with the alias w, so a change to its
 * columns reaches the queries of both functions. Nothing is written, and a failing query ends the
 * call with its error.
 */
#include "backoffice/trade/rules/daybalance/PosBillCheck.h"

#include "platform/db/Connection.h"

namespace tvx::trade {

namespace {

// The POS lines waiting for the daily balance, with the codes of the master rows they name
// (empty when the row is gone).
const QString WaitingPosLines = QStringLiteral(
    "(SELECT d.OrderNo, o.StoreNo, COALESCE(s.StoreCode, '') AS StoreCode, o.ShopNo, COALESCE(sh.ShopCode, '') AS "
    "ShopCode, o.EmployeeNo, COALESCE(e.EmployeeCode, '') AS EmployeeCode, d.GoodsNo, COALESCE(g.GoodsCode, '') AS "
    "GoodsCode, COALESCE(d.Quantity, 0) AS Quantity FROM QTSaleOrderDetail d JOIN QTSaleOrder o ON o.OrderNo = d.OrderNo "
    "LEFT JOIN JBStore s ON s.StoreNo = o.StoreNo LEFT JOIN QTShop sh ON sh.ShopNo = o.ShopNo "
    "LEFT JOIN JBEmployee e ON e.EmployeeNo = o.EmployeeNo LEFT JOIN JBGoods g ON g.GoodsNo = d.GoodsNo "
    "WHERE COALESCE(o.TotalFlag, 0) = 0) w");

// One entry drives one count in CheckPosBills. Both column names are pasted into its SQL, so they
// must be columns of WaitingPosLines.
struct MasterCheck {
    const char *noColumn;
    const char *codeColumn;
    const char *problem;
    int progress;
};

// The order here is the order of the hints, and the progress values must keep rising between the
// 10 and the 100 reported around the loop.
const MasterCheck MasterChecks[] = {
    {"StoreNo", "StoreCode", "Found errors when chechking warehouse data,Some warehouse data may be deleted!", 20},
    {"ShopNo", "ShopCode", "Found errors when chechking shop data,Some shop data may be deleted!", 30},
    {"EmployeeNo", "EmployeeCode",
     "Found errors when chechking shopping guide data,Some shopping guide may be deleted!", 40},
    {"GoodsNo", "GoodsCode", "Found errors when chechking goods data,Some goods data may be deleted!", 70},
};

// Waiting quantity and stock per warehouse and goods; `goodsCondition` narrows the goods.
QString stockAgainstWaiting(const QString &goodsCondition)
{
    // Returns are netted against sales in the sum, so goods sold 3 times and returned 3 times wait
    // with 0 and are left out. Goods without a stock row count as stock 0. Waiting 5 against stock
    // 3 gives 3 - 5 = -2 and a row; 5 against 5 gives 0 and none. The inner join drops deleted
    // goods, which the master checks report.
    return QStringLiteral("SELECT q.StoreNo, q.GoodsNo, q.QTQuantity, COALESCE(c.STQuantity, 0) AS STQuantity FROM "
                          "(SELECT w.StoreNo, w.GoodsNo, SUM(w.Quantity) AS QTQuantity FROM %1 GROUP BY w.StoreNo, "
                          "w.GoodsNo) q LEFT JOIN (SELECT StoreNo, GoodsNo, SUM(Quantity) AS STQuantity FROM CKCurrStore "
                          "GROUP BY StoreNo, GoodsNo) c ON c.StoreNo = q.StoreNo AND c.GoodsNo = q.GoodsNo "
                          "JOIN JBGoods g ON g.GoodsNo = q.GoodsNo WHERE q.QTQuantity > 0 "
                          "AND COALESCE(c.STQuantity, 0) - q.QTQuantity < 0 %2")
        .arg(WaitingPosLines, goodsCondition);
}

} // namespace

Result<PosBillCheckResult> CheckPosBills(const db::Connection &connection, bool minusStorage,
                                         const std::function<void(int percent)> &progress)
{
    using R = Result<PosBillCheckResult>;
    const auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    PosBillCheckResult result;
    report(10);
    const auto waiting = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + WaitingPosLines);
    if (!waiting)
        return R::failure(waiting.error());
    // Ends early with progress still at 10, so a caller can't rely on seeing 100 to know that the
    // check is over.
    if (waiting->toInt() == 0) {
        result.nothingWaiting = true;
        return result;
    }
    for (const MasterCheck &check : MasterChecks) {
        // A line that names no master row is no problem here, such as a bill without a guide; a
        // number whose code came back empty is.
        const auto missing = connection.scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COALESCE(w.%2, '') <> '' AND w.%3 = ''")
                .arg(WaitingPosLines, QString::fromLatin1(check.noColumn), QString::fromLatin1(check.codeColumn)));
        if (!missing)
            return R::failure(missing.error());
        if (missing->toInt() > 0)
            result.problems << QString::fromLatin1(check.problem);
        report(check.progress);
    }
    if (!minusStorage) {
        const auto minus = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) m")
                                                 .arg(stockAgainstWaiting(QStringLiteral("AND COALESCE(g.StoreFlag, 0) = 0"))));
        if (!minus)
            return R::failure(minus.error());
        if (minus->toInt() > 0) {
            result.minusStock = true;
            result.problems << QStringLiteral("Found errors when chechking stock,may make the quantity of stock minus!#13"
                                              "If minus stock is allowed, please set up in the account book parameter");
        }
    }
    report(100);
    return result;
}

Result<db::DataSet> MinusGoodsList(const db::Connection &connection)
{
    return connection.query(
        QStringLiteral("SELECT s.StoreCode, s.StoreName, g.GoodsCode, g.GoodsName, g.Model, g.BaseUnit, m.QTQuantity, "
                       "m.STQuantity, m.STQuantity - m.QTQuantity AS Quantity FROM (%1) m "
                       "JOIN JBGoods g ON g.GoodsNo = m.GoodsNo LEFT JOIN JBStore s ON s.StoreNo = m.StoreNo "
                       "ORDER BY s.StoreCode, g.GoodsCode")
            .arg(stockAgainstWaiting(QString())));
}

} // namespace tvx::trade
