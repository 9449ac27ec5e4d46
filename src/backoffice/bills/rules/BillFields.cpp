/*
 * Reads or updates one column of a bill header with a single statement per call. Table and column
 * names are pasted into the SQL, while values are bound; the two flag readers share one rule for
 * what counts as set.
 */
#include "backoffice/bills/rules/BillFields.h"

#include "platform/db/Connection.h"

namespace tvx::bills {

namespace {

// Exactly 1 counts as set. A null value converts to 0 and gives false, as does any other number; a
// failed query stays a failure and is not read as false.
Result<bool> isSet(const Result<QVariant> &flag)
{
    if (!flag)
        return Result<bool>::failure(flag.error());
    return flag->toInt() == 1;
}

} // namespace

Status SetBillFieldValue(db::Connection &connection, const QString &table, const QString &billNo, const QString &value,
                         const QString &field)
{
    // A number that matches no header changes nothing and still succeeds, since the row count is
    // not examined.
    auto updated = connection.execute(QStringLiteral("UPDATE %1 SET %2 = :Value WHERE OrderNo = :OrderNo").arg(table, field),
                                      {{"Value", value}, {"OrderNo", billNo}});
    return updated ? Status() : Status::failure(updated.error());
}

Result<QString> GetBillFieldValue(db::Connection &connection, const QString &table, const QString &field,
                                  const QString &billNo)
{
    auto value = connection.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE OrderNo = :OrderNo").arg(field, table),
                                   {{"OrderNo", billNo}});
    if (!value)
        return Result<QString>::failure(value.error());
    return value->toString();
}

Result<bool> GetBillFlag(db::Connection &connection, const QString &table, const QString &flagField,
                         const QString &billNo)
{
    return isSet(connection.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE OrderNo = :OrderNo").arg(flagField, table),
                                   {{"OrderNo", billNo}}));
}

Result<bool> GetSourceBillFlag(db::Connection &connection, const QString &table, const QString &flagField,
                               const QString &sourceBillNo)
{
    // Several bills can name the same source. The ordering makes the one with the lowest OrderNo
    // answer, so the result does not depend on how the server returns the rows.
    return isSet(connection.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE BillOrderNo = :BillOrderNo ORDER BY OrderNo").arg(flagField, table),
        {{"BillOrderNo", sourceBillNo}}));
}

} // namespace tvx::bills
