/*
 * Reads what the colour/size matrix of one goods needs: the members of its two groups, its current
 * stock, and whether it is kept in colours or sizes at all. StockStoreOf looks at the bill header
 * alone and gives the warehouse number that ReadGoodsStock takes, where an empty one stands for
 * all warehouses. Nothing is kept between calls, and a failed query reaches the caller as a
 * failure.
 */
#include "backoffice/bills/rules/colorsize/GoodsColorSizes.h"

#include "backoffice/masterdata/rules/ColorSizeGroups.h"
#include "platform/db/Connection.h"

namespace tvx::bills {

namespace {

// The members keep the order of the rows read, which becomes the order of the matrix's cells. A
// group without rows gives an empty list and no failure; CSQuantityMatrix::check() refuses it
// later.
Result<QList<masterdata::MatrixColumn>> groupMembers(db::Connection &connection, masterdata::ColorSizeKind kind,
                                                     const QString &groupNo)
{
    auto rows = masterdata::GroupMemberRows(connection, kind, groupNo, true);
    if (!rows)
        return Result<QList<masterdata::MatrixColumn>>::failure(rows.error());
    QList<masterdata::MatrixColumn> members;
    for (int row = 0; row < rows->rowCount(); ++row)
        members.append({rows->valueAt(row, 0).toString(), rows->valueAt(row, 2).toString()});
    return members;
}

} // namespace

Result<GoodsColorSizes> ReadGoodsColorSizes(db::Connection &connection, const QString &goodsNo)
{
    auto goods = connection.query(QStringLiteral("SELECT CGroupNo, SGroupNo FROM JBGoods WHERE GoodsNo = :GoodsNo"),
                                  {{QStringLiteral("GoodsNo"), goodsNo}});
    if (!goods)
        return Result<GoodsColorSizes>::failure(goods.error());
    // Finding no row is not a query error, so it is tested separately before row 0 is read.
    if (goods->isEmpty())
        return Result<GoodsColorSizes>::failure(QLatin1String(GoodsGoneText));
    auto colors = groupMembers(connection, masterdata::ColorSizeKind::Color, goods->valueAt(0, 0).toString());
    if (!colors)
        return Result<GoodsColorSizes>::failure(colors.error());
    auto sizes = groupMembers(connection, masterdata::ColorSizeKind::Size, goods->valueAt(0, 1).toString());
    if (!sizes)
        return Result<GoodsColorSizes>::failure(sizes.error());
    return GoodsColorSizes{std::move(*colors), std::move(*sizes)};
}

// Stock of 3 in one warehouse and 4 in another is given as one row of 7 when storeNo is empty. The
// alias keeps the field name Quantity, so both results can be read alike.
Result<db::DataSet> ReadGoodsStock(db::Connection &connection, const QString &goodsNo, const QString &storeNo)
{
    if (storeNo.isEmpty())
        return connection.query(QStringLiteral("SELECT ColorNo, SizeNo, SUM(Quantity) AS Quantity FROM CKCurrStoreCS "
                                               "WHERE GoodsNo = :GoodsNo GROUP BY ColorNo, SizeNo"),
                                {{QStringLiteral("GoodsNo"), goodsNo}});
    return connection.query(QStringLiteral("SELECT ColorNo, SizeNo, Quantity FROM CKCurrStoreCS "
                                           "WHERE GoodsNo = :GoodsNo AND StoreNo = :StoreNo"),
                            {{QStringLiteral("GoodsNo"), goodsNo}, {QStringLiteral("StoreNo"), storeNo}});
}

// Only a null StoreNo passes on to OutStoreNo; an empty text is returned as it is and so means all
// warehouses.
QString StockStoreOf(const db::DataSet &header)
{
    if (header.isEmpty())
        return {};
    if (header.hasField(QStringLiteral("StoreNo")) && !header.value(0, QStringLiteral("StoreNo")).isNull())
        return header.value(0, QStringLiteral("StoreNo")).toString();
    if (header.hasField(QStringLiteral("OutStoreNo")))
        return header.value(0, QStringLiteral("OutStoreNo")).toString();
    return {};
}

Result<bool> LineHasColorSizes(db::Connection &connection, const db::DataSet &lines)
{
    const QString goodsNo = lines.text(QStringLiteral("GoodsNo"));
    if (goodsNo.isEmpty())
        return false;
    // A value on the line, even 0, decides without a query; only null asks the goods.
    const QVariant own = lines.value(QStringLiteral("CSOptions"));
    if (!own.isNull())
        return own.toInt() > 0;
    auto options = connection.scalar(QStringLiteral("SELECT CSOptions FROM JBGoods WHERE GoodsNo = :GoodsNo"),
                                     {{QStringLiteral("GoodsNo"), goodsNo}});
    if (!options)
        return Result<bool>::failure(options.error());
    // A null option converts to 0 and so counts as no colours or sizes.
    return options->toInt() > 0;
}

} // namespace tvx::bills
