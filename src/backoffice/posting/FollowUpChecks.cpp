/*
 * Answers questions about a bill and the bills it is linked with, using queries that change
 * nothing. GetSourceOrderState follows the bill's BillOrderNo to its source and returns the flags
 * of both, while the other two functions share generatedBy and differ only in the condition they
 * pass. Table and column names enter the SQL as text, so each query is preceded by checkNames.
 */
#include "backoffice/posting/FollowUpChecks.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QStringList>

namespace tvx::posting {

namespace {

Status checkNames(const QStringList &names)
{
    for (const QString &name : names)
        if (!db::isValidIdentifier(name))
            return Status::failure(QStringLiteral("%1 is not a valid table or column name.").arg(name));
    return {};
}

// True when the bill has a source (BillOrderNo) and a row of linkTable names the bill in
// linkField and meets `condition`.
Result<bool> generatedBy(const db::Connection &connection, const QString &table, const QString &linkTable,
                         const QString &linkField, const QString &condition, const QString &billNo)
{
    // Only the names are checked here. The condition goes into the SQL as it is, so it must be
    // fixed text from code, as with both callers below.
    if (Status st = checkNames({table, linkTable, linkField}); !st)
        return Result<bool>::failure(st.error());
    // The bill number is bound once and used for both the bill and the link. A linked row with a
    // null CheckFlag counts as not audited.
    const auto found = connection.scalar(
        QStringLiteral("SELECT 1 FROM %1 a WHERE a.OrderNo = :BillNo AND COALESCE(a.BillOrderNo, '') <> '' "
                       "AND EXISTS (SELECT 1 FROM %2 b WHERE b.%3 = :BillNo AND COALESCE(b.CheckFlag, 0) = 1 AND %4)")
            .arg(table, linkTable, linkField, condition),
        {{QStringLiteral("BillNo"), billNo}});
    if (!found)
        return Result<bool>::failure(found.error());
    return !found->isNull();
}

} // namespace

Result<SourceOrderState> GetSourceOrderState(const db::Connection &connection, const QString &table,
                                             const QString &sourceTable, const QString &billNo)
{
    using R = Result<SourceOrderState>;
    if (Status st = checkNames({table, sourceTable}); !st)
        return R::failure(st.error());
    // The left join keeps the bill's row when its source is gone, so the bill's own CheckFlag is
    // still returned; the source's two flags are then null and read as 0.
    const auto rows = connection.query(
        QStringLiteral(
            "SELECT a.CheckFlag, b.FinishFlag, b.StopFlag FROM %1 a LEFT JOIN %2 b ON a.BillOrderNo = b.OrderNo "
            "WHERE a.OrderNo = :BillNo")
            .arg(table, sourceTable),
        {{QStringLiteral("BillNo"), billNo}});
    if (!rows)
        return R::failure(rows.error());
    // An unknown bill number is no failure and gives a default-constructed state.
    if (rows->isEmpty())
        return SourceOrderState{};
    return SourceOrderState{rows->value(0, QStringLiteral("CheckFlag")).toInt(),
                            rows->value(0, QStringLiteral("FinishFlag")).toInt(),
                            rows->value(0, QStringLiteral("StopFlag")).toInt()};
}

Result<bool> SourceHasAuditedStockBill(const db::Connection &connection, const QString &table,
                                       const QString &orderTable, const QString &orderField, const QString &billNo)
{
    // Types 1 and 3 both count; 3 is the one that InsertStockBill turns into CollateType 1.
    return generatedBy(connection, table, orderTable, orderField, QStringLiteral("b.SettleTypeFlag IN (1, 3)"), billNo);
}

Result<bool> SourceHasAuditedPayBill(const db::Connection &connection, const QString &table,
                                     const QString &stockTable, const QString &stockField, const QString &billNo)
{
    return generatedBy(connection, table, stockTable, stockField, QStringLiteral("COALESCE(b.CollateType, 0) = 1"),
                       billNo);
}

} // namespace tvx::posting
