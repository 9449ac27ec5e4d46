/*
 * Answers single-value questions about goods: prices, stock quantities and flags, each with at
 * most one scalar query. The public functions choose a column, a pair of bill tables or an
 * aggregate, and the helpers put the SQL together from these. Purchases and sales share the path
 * through linePrice and differ only in their BillTables. Table and column names come from
 * constants here, while goods, partner and store numbers travel as parameters. Query errors are
 * passed on as failures.
 */
#include "backoffice/frame/routines/metadata/GoodsLookups.h"

#include "platform/db/Connection.h"

#include <QStringList>

namespace tvx::frame {

namespace {

// A null value converts to 0.0, which is how "nothing found" becomes a price of 0 while a failed
// query stays a failure.
Result<double> number(const Result<QVariant> &value)
{
    if (!value)
        return Result<double>::failure(value.error());
    return value->toDouble();
}

// The column becomes SQL text, so callers must pass a fixed column name, never input. An unknown
// goods number matches no row.
Result<QVariant> goodsValue(db::Connection &connection, const QString &column, const QString &goodsNo)
{
    return connection.scalar(QStringLiteral("SELECT %1 FROM JBGoods WHERE GoodsNo = :g").arg(column),
                             {{QStringLiteral("g"), goodsNo}});
}

Result<double> goodsColumn(db::Connection &connection, const QString &column, const QString &goodsNo)
{
    return number(goodsValue(connection, column, goodsNo));
}

// The partner column belongs to the header table, so linesOf addresses it through the alias h, and
// the goods number and price through d.
struct BillTables {
    QString header;
    QString lines;
    QString partner;
};

const BillTables Purchases{QStringLiteral("CKJHCheck"), QStringLiteral("CKJHCheckDetail"), QStringLiteral("SupplierNo")};
const BillTables Sales{QStringLiteral("CKXSCheck"), QStringLiteral("CKXSCheckDetail"), QStringLiteral("ClientNo")};

// The goods' lines on the bills, of the partner's bills when one is given.
QString linesOf(const BillTables &bills, const QString &partnerNo)
{
    QString sql = QStringLiteral(" FROM %1 d JOIN %2 h ON h.OrderNo = d.OrderNo WHERE d.GoodsNo = :g")
                      .arg(bills.lines, bills.header);
    if (!partnerNo.isEmpty())
        sql += QStringLiteral(" AND h.%1 = :p").arg(bills.partner);
    return sql;
}

// The SQL from linesOf ends inside its WHERE clause, so the tail may either go on with " AND ..."
// or begin an ORDER BY. The highest sales price of one client, for example, reads MAX(d.Price)
// from CKXSCheckDetail joined to CKXSCheck, with :g, :p and d.Price > 0 as conditions.
Result<double> linePrice(db::Connection &connection, const BillTables &bills, const QString &select,
                         const QString &tail, const QString &partnerNo, const QString &goodsNo)
{
    db::Params params{{QStringLiteral("g"), goodsNo}};
    // The same test as in linesOf: :p is bound exactly when the text contains it.
    if (!partnerNo.isEmpty())
        params.set(QStringLiteral("p"), partnerNo);
    return number(connection.scalar(QStringLiteral("SELECT ") + select + linesOf(bills, partnerNo) + tail, params));
}

// Bills without a date sort after every dated one on both servers; of bills of one date the
// highest number counts.
const QString LatestBillFirst = QStringLiteral(
    " ORDER BY CASE WHEN h.OrderDate IS NULL THEN 1 ELSE 0 END, h.OrderDate DESC, h.OrderNo DESC LIMIT 1");

Result<double> lastPrice(db::Connection &connection, const BillTables &bills, const QString &partnerNo,
                         const QString &goodsNo)
{
    return linePrice(connection, bills, QStringLiteral("d.Price"), LatestBillFirst, partnerNo, goodsNo);
}

Result<double> extremePrice(db::Connection &connection, const BillTables &bills, const QString &aggregate,
                            const QString &partnerNo, const QString &goodsNo)
{
    // The filter keeps free lines out of the minimum: of the prices 0, 5 and 8 the lowest is 5.
    // When no line is left the aggregate gives null, which number turns into 0.
    return linePrice(connection, bills, aggregate + QStringLiteral("(d.Price)"), QStringLiteral(" AND d.Price > 0"),
                     partnerNo, goodsNo);
}

} // namespace

// The partner matters only for the bill kinds; the three kinds read from JBGoods ignore it.
Result<double> GetGoodsPrice(db::Connection &connection, const QString &partnerNo, const QString &goodsNo, int kind)
{
    const QString max = QStringLiteral("MAX");
    const QString min = QStringLiteral("MIN");
    // The enum's underlying type is int, so casting any kind is well defined; one outside the list
    // matches no case and reaches the final return.
    switch (static_cast<GoodsPriceKind>(kind)) {
    case GoodsPriceKind::CostPrice:
        return goodsColumn(connection, QStringLiteral("CostPrice"), goodsNo);
    case GoodsPriceKind::LastPurchasePrice:
        return lastPrice(connection, Purchases, partnerNo, goodsNo);
    case GoodsPriceKind::HighestPurchasePrice:
        return extremePrice(connection, Purchases, max, partnerNo, goodsNo);
    case GoodsPriceKind::LowestPurchasePrice:
        return extremePrice(connection, Purchases, min, partnerNo, goodsNo);
    case GoodsPriceKind::LastSalesPrice:
        return lastPrice(connection, Sales, partnerNo, goodsNo);
    case GoodsPriceKind::HighestSalesPrice:
        return extremePrice(connection, Sales, max, partnerNo, goodsNo);
    case GoodsPriceKind::LowestSalesPrice:
        return extremePrice(connection, Sales, min, partnerNo, goodsNo);
    case GoodsPriceKind::MaxBuyPrice:
        return goodsColumn(connection, QStringLiteral("MaxBPrice"), goodsNo);
    case GoodsPriceKind::MinSalesPrice:
        return goodsColumn(connection, QStringLiteral("MinSPrice"), goodsNo);
    }
    return 0.0;
}

Result<double> GetStockQty(db::Connection &connection, const QString &storeNo, const QString &goodsNo)
{
    // The neutral first condition keeps the WHERE clause valid when both numbers are empty; the
    // sum then covers the whole table.
    QStringList where{QStringLiteral("1=1")};
    db::Params params;
    if (!storeNo.isEmpty()) {
        where << QStringLiteral("StoreNo = :s");
        params.set(QStringLiteral("s"), storeNo);
    }
    if (!goodsNo.isEmpty()) {
        where << QStringLiteral("GoodsNo = :g");
        params.set(QStringLiteral("g"), goodsNo);
    }
    // SUM over no rows is null, so COALESCE makes missing stock an explicit 0.
    return number(connection.scalar(
        QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStore WHERE ") + where.join(QStringLiteral(" AND ")),
        params));
}

Result<double> GetStockQtyCS(db::Connection &connection, const QString &storeNo, const QString &goodsNo,
                             const QString &colorNo, const QString &sizeNo)
{
    // Unlike in GetStockQty, no condition is dropped here: an empty colour or size is compared as
    // an empty value and does not mean "any".
    return number(connection.scalar(
        QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStoreCS "
                       "WHERE StoreNo = :s AND GoodsNo = :g AND ColorNo = :c AND SizeNo = :z"),
        {{QStringLiteral("s"), storeNo}, {QStringLiteral("g"), goodsNo}, {QStringLiteral("c"), colorNo},
         {QStringLiteral("z"), sizeNo}}));
}

Result<bool> GetGoodsFlag(db::Connection &connection, const QString &goodsNo, int kind)
{
    // The position in the list is the kind less one, so kind 2 reads DiscountFlag at index 1.
    // Reordering the list would change what callers' kinds mean.
    static const QStringList flags{QStringLiteral("StopFlag"), QStringLiteral("DiscountFlag"),
                                   QStringLiteral("StoreFlag"), QStringLiteral("CombineFlag"),
                                   QStringLiteral("NewFlag")};
    // Must come before at(), which requires an index within the list.
    if (kind < 1 || kind > flags.size())
        return Result<bool>::failure(QStringLiteral("There is no goods flag of kind %1.").arg(kind));
    const auto flag = goodsValue(connection, flags.at(kind - 1), goodsNo);
    if (!flag)
        return Result<bool>::failure(flag.error());
    // Only the value 1 counts as set; null converts to 0 and gives false.
    return flag->toInt() == 1;
}

} // namespace tvx::frame
