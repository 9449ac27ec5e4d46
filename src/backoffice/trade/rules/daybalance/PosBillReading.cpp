/*
 * Loads what a daily balance works on, picking the bills by the token in their Memo.
 * ReadTakenPosBills first refuses bills with missing master rows, then reads headers and lines in
 * two queries and copies them into plain structs, where billNo ties a line to its header.
 * ReadBalanceGoods reads the goods of the same bills into a hash by number. The bills must carry
 * the token before either is called, and headers and lines match only if no bill gains or loses it
 * between the two reads.
 */
#include "backoffice/trade/rules/daybalance/PosBillReading.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace tvx::trade {

namespace {

// SQLite keeps date-times as text, PostgreSQL as timestamps.
QDate dayOf(const QVariant &value)
{
    // A date or date-time value converts directly. From text only the first ten characters count,
    // so "2024-03-05 14:30:00" gives 2024-03-05; text that doesn't start with an ISO day gives an
    // invalid QDate without an error.
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The token is bound by name, which lets one entry serve both places where :Token appears in the
// query of refuseBadBills.
db::Params tokenParam(const QString &token) { return {{QStringLiteral("Token"), token}}; }

// The taken bills that reference goods or a warehouse missing from the master data.
Status refuseBadBills(const db::Connection &connection, const QString &token)
{
    // The left joins keep rows without a master match, and the IS NULL tests pick just those.
    // UNION removes duplicates, so a bill with the same missing goods on two lines is named once,
    // while one lacking both its goods and its warehouse is named for each. Sorting by bill number
    // and missing number keeps the message stable.
    const auto bad = connection.query(
        QStringLiteral("SELECT o.OrderNo, d.GoodsNo AS Missing, 'goods' AS Kind FROM QTSaleOrder o "
                       "JOIN QTSaleOrderDetail d ON d.OrderNo = o.OrderNo LEFT JOIN JBGoods g ON g.GoodsNo = d.GoodsNo "
                       "WHERE o.Memo = :Token AND g.GoodsNo IS NULL "
                       "UNION SELECT o.OrderNo, o.StoreNo AS Missing, 'warehouse' AS Kind FROM QTSaleOrder o "
                       "LEFT JOIN JBStore s ON s.StoreNo = o.StoreNo WHERE o.Memo = :Token AND s.StoreNo IS NULL "
                       "ORDER BY 1, 2"),
        tokenParam(token));
    if (!bad)
        return Status::failure(bad.error());
    if (bad->isEmpty())
        return {};
    QStringList named;
    // Bill B7 with the missing goods G1 reads: B7 (goods "G1" no longer exists).
    for (int row = 0; row < bad->rowCount(); ++row)
        named << QStringLiteral("%1 (%2 \"%3\" no longer exists)")
                     .arg(bad->value(row, QStringLiteral("OrderNo")).toString(),
                          bad->value(row, QStringLiteral("Kind")).toString(),
                          bad->value(row, QStringLiteral("Missing")).toString());
    return Status::failure(QStringLiteral("The daily balance was stopped by the POS bills %1; nothing was balanced.")
                               .arg(named.join(QStringLiteral(", "))));
}

} // namespace

Result<TakenPosBills> ReadTakenPosBills(const db::Connection &connection, const QString &token)
{
    using R = Result<TakenPosBills>;
    // Running this first means that the goods on the lines read below have a master row for
    // ReadBalanceGoods to find.
    if (Status st = refuseBadBills(connection, token); !st)
        return R::failure(st.error());
    const auto bills = connection.query(
        QStringLiteral("SELECT OrderNo, OrderDate, COALESCE(StoreNo, '') AS StoreNo, COALESCE(EmployeeNo, '') AS "
                       "EmployeeNo, COALESCE(AdjustAmount, 0) AS AdjustAmount FROM QTSaleOrder WHERE Memo = :Token "
                       "ORDER BY OrderNo"),
        tokenParam(token));
    if (!bills)
        return R::failure(bills.error());
    // The join limits the lines to bills with the token, the same set as the headers above;
    // GroupPosSales fails on a line without its header. Only a null discount becomes 100 here: a
    // stored 0 stays 0 and is treated as 100 later, in GroupLine::origPrice.
    const auto lines = connection.query(
        QStringLiteral("SELECT d.OrderNo, d.GoodsNo, COALESCE(d.ColorNo, '') AS ColorNo, COALESCE(d.SizeNo, '') AS SizeNo, "
                       "COALESCE(d.Quantity, 0) AS Quantity, COALESCE(d.Price, 0) AS Price, "
                       "COALESCE(d.Discount, 100) AS Discount, COALESCE(d.Amount, 0) AS Amount, "
                       "COALESCE(d.CKAmount, 0) AS CKAmount, COALESCE(d.Memo, '') AS Memo FROM QTSaleOrderDetail d "
                       "JOIN QTSaleOrder o ON o.OrderNo = d.OrderNo WHERE o.Memo = :Token ORDER BY d.OrderNo, d.SerialNo"),
        tokenParam(token));
    if (!lines)
        return R::failure(lines.error());
    TakenPosBills taken;
    taken.bills.reserve(bills->rowCount());
    // The values fill PosBillHeader by position. Warehouse and guide are both strings, so swapping
    // them would still compile.
    for (int row = 0; row < bills->rowCount(); ++row)
        taken.bills.append({bills->value(row, QStringLiteral("OrderNo")).toString(),
                            dayOf(bills->value(row, QStringLiteral("OrderDate"))),
                            bills->value(row, QStringLiteral("StoreNo")).toString(),
                            bills->value(row, QStringLiteral("EmployeeNo")).toString(),
                            bills->value(row, QStringLiteral("AdjustAmount")).toDouble()});
    // Two orders hang on this list: c[0] to c[9] below index into it, and the values then fill
    // PosSaleLine by position. Moving a name means changing the append below as well. Looking the
    // indexes up once saves a search by name for each cell.
    const QStringList names{QStringLiteral("OrderNo"), QStringLiteral("GoodsNo"), QStringLiteral("ColorNo"),
                            QStringLiteral("SizeNo"),  QStringLiteral("Quantity"), QStringLiteral("Price"),
                            QStringLiteral("Discount"), QStringLiteral("Amount"), QStringLiteral("CKAmount"),
                            QStringLiteral("Memo")};
    QList<int> c;
    for (const QString &name : names)
        c << lines->fieldIndex(name);
    taken.lines.reserve(lines->rowCount());
    for (int row = 0; row < lines->rowCount(); ++row)
        taken.lines.append({lines->valueAt(row, c[0]).toString(), lines->valueAt(row, c[1]).toString(),
                            lines->valueAt(row, c[2]).toString(), lines->valueAt(row, c[3]).toString(),
                            lines->numberAt(row, c[4]), lines->numberAt(row, c[5]), lines->numberAt(row, c[6]),
                            lines->numberAt(row, c[7]), lines->numberAt(row, c[8]), lines->valueAt(row, c[9]).toString()});
    return taken;
}

Result<QHash<QString, BalanceGoods>> ReadBalanceGoods(const db::Connection &connection, const QString &token)
{
    // IN yields a goods row once, however many lines name it. Without taken bills the hash is
    // empty, which is no failure.
    const auto goods = connection.query(
        QStringLiteral("SELECT GoodsNo, GoodsName, COALESCE(CostPrice, 0) AS CostPrice FROM JBGoods WHERE GoodsNo IN "
                       "(SELECT d.GoodsNo FROM QTSaleOrderDetail d JOIN QTSaleOrder o ON o.OrderNo = d.OrderNo "
                       "WHERE o.Memo = :Token)"),
        tokenParam(token));
    if (!goods)
        return Result<QHash<QString, BalanceGoods>>::failure(goods.error());
    QHash<QString, BalanceGoods> byNo;
    for (int row = 0; row < goods->rowCount(); ++row)
        byNo.insert(goods->value(row, QStringLiteral("GoodsNo")).toString(),
                    {goods->value(row, QStringLiteral("GoodsName")).toString(),
                     goods->value(row, QStringLiteral("CostPrice")).toDouble()});
    return byNo;
}

} // namespace tvx::trade
