/*
 * Reads the key and name pairs of drop-down lists: both public functions write a SELECT with the
 * key as first column and the name as second, and choices() runs it and turns each row into one
 * entry, reading the columns by position.
 */
#include "backoffice/masterdata/rules/GoodsChoices.h"

#include "platform/db/Connection.h"

namespace tvx::masterdata {

namespace {

Result<QList<GoodsChoice>> choices(db::Connection &connection, const QString &sql, const db::Params &params = {})
{
    const auto rows = connection.query(sql, params);
    if (!rows)
        return Result<QList<GoodsChoice>>::failure(rows.error());
    QList<GoodsChoice> found;
    for (int row = 0; row < rows->rowCount(); ++row)
        found.append({rows->valueAt(row, 0).toString(), rows->valueAt(row, 1).toString()});
    return found;
}

} // namespace

Result<QList<GoodsChoice>> GoodsGroupChoices(db::Connection &connection, ColorSizeKind kind, const QString &goodsNo)
{
    const ColorSizeTables &t = colorSizeTables(kind);
    // The names from colorSizeTables() go into the text because a table or column can not be a
    // bound parameter; the values are bound.
    return choices(connection,
                   QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 <> :System "
                                  "AND (OwnerGoodsNo IS NULL OR OwnerGoodsNo = :GoodsNo) ORDER BY %2")
                       .arg(t.groupKey, t.groupName, t.groupTable),
                   {{QStringLiteral("System"), QString::fromLatin1(SystemColorSizeNo)},
                    {QStringLiteral("GoodsNo"), goodsNo}});
}

Result<QList<GoodsChoice>> BrandChoices(db::Connection &connection)
{
    // A null StopFlag counts as 0, so such a brand is offered.
    return choices(connection, QStringLiteral("SELECT BrandNo, BrandName FROM JBBrand "
                                              "WHERE COALESCE(StopFlag, 0) <> 1 ORDER BY BrandNo"));
}

} // namespace tvx::masterdata
