/*
 * Loads a bill for the PDA in three parts: header, lines and colour sizes. Each part's SQL is
 * found by its key, narrowed to one bill number and run; the colour sizes are then sorted.
 */
#include "backoffice/reports/rules/pda/PdaBillData.h"

#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "platform/db/Connection.h"

namespace tvx::reports {

namespace {

Result<db::DataSet> openByKey(db::Connection &connection, const QString &key, const QString &billNo)
{
    const Result<QString> sql = frame::GetModuleSQL(connection, key);
    if (!sql)
        return Result<db::DataSet>::failure(sql.error());
    // Every bill text names its bill table a, the header's as well as the lines'.
    const Result<QString> filled = frame::FillSqlCondition(*sql, QStringLiteral("a.OrderNo = :PdaOrderNo"));
    if (!filled)
        return Result<db::DataSet>::failure(filled.error());
    // The number is bound as a parameter, so quotes in it cannot alter the SQL text.
    return connection.query(*filled, {{QStringLiteral("PdaOrderNo"), billNo}});
}

} // namespace

Result<PdaBillData> OpenPdaBill(db::Connection &connection, const PdaBillKind &kind, const QString &billNo)
{
    PdaBillData bill;
    // Pairs each key with the data set it fills. The first failure ends the load, and the caller
    // gets the error, not a partly filled bill.
    for (auto [key, target] : {std::pair{&kind.headerKey, &bill.header}, std::pair{&kind.linesKey, &bill.lines},
                               std::pair{&kind.colorSizeKey, &bill.colorSizes}}) {
        Result<db::DataSet> rows = openByKey(connection, *key, billNo);
        if (!rows)
            return Result<PdaBillData>::failure(rows.error());
        *target = std::move(rows).value();
    }
    SortPdaColorSizes(bill.colorSizes);
    return bill;
}

void SortPdaColorSizes(db::DataSet &colorSizes)
{
    const QStringList order{QStringLiteral("OrderNo"), QStringLiteral("SerialNo"), QStringLiteral("ColorName"),
                            QStringLiteral("SizeName")};
    QList<db::DataSet::SortKey> keys;
    for (const QString &field : order) {
        // A missing field leaves the rows in their original order; there is no sorting by the
        // remaining fields.
        if (!colorSizes.hasField(field))
            return;
        keys.append({field});
    }
    // After sorting, the cursor goes back to the first row for the next reader.
    if (!colorSizes.isEmpty() && colorSizes.sort(keys))
        colorSizes.first();
}

Result<QString> LowestPdaBillNo(db::Connection &connection, const PdaBillKind &kind)
{
    // A table name cannot be a bound parameter, so it is put into the text. MIN over an empty
    // table is null, which becomes an empty string.
    const Result<QVariant> lowest = connection.scalar(QStringLiteral("SELECT MIN(OrderNo) FROM %1").arg(kind.table));
    if (!lowest)
        return Result<QString>::failure(lowest.error());
    return lowest->toString();
}

} // namespace tvx::reports
