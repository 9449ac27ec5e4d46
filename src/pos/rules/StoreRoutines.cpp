/*
 * Small single-table reads and deletes, plus the clock, for callers that need not know which store
 * is in use. Each picks a connection from PosConnections, by work mode or by the caller's
 * `onServer`, and leaves the SQL mostly to the shared row routines. Errors of the store come back
 * as failures.
 */
#include "pos/rules/StoreRoutines.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "pos/rules/PosConnections.h"
#include "pos/rules/PosSettings.h"
#include "shared/routines/RowWriting.h"

namespace tvx::pos {

Result<QDateTime> GetPosServerTime(PosConnections &stores)
{
    if (!stores.linked())
        return QDateTime::currentDateTime();
    db::Connection &central = stores.work();
    const auto now = central.scalar(QStringLiteral("SELECT %1 AS ServerTime").arg(central.dialect().now()));
    if (!now)
        return Result<QDateTime>::failure(now.error());
    // The embedded server tells its time as text.
    const QDateTime time = now->toDateTime();
    // A driver that returns a real date and time is done here; text that Qt cannot convert by
    // itself goes on to ParseOnDate.
    if (time.isValid())
        return time;
    if (const auto parsed = ParseOnDate(now->toString()))
        return *parsed;
    return Result<QDateTime>::failure(QStringLiteral("The server time \"%1\" cannot be read.").arg(now->toString()));
}

Result<qint64> GetMaxValue(PosConnections &stores, const QString &table, const QString &column)
{
    return frame::GetTableMax(stores.work(), table, column);
}

// The shared routine takes the result column before the key value, the reverse of the order here.
Result<QString> LookupFieldValueOn(PosConnections &stores, bool onServer, const QString &table, const QString &keyColumn,
                                   const QVariant &keyValue, const QString &resultColumn)
{
    return frame::LookupFieldValue(stores.on(onServer), table, keyColumn, resultColumn, keyValue);
}

Result<bool> RecordExistsOn(PosConnections &stores, bool onServer, const QString &table, const QString &keyColumn,
                            const QVariant &value)
{
    return frame::RecordExists(stores.on(onServer), table, keyColumn, value);
}

Result<int> DeleteRecordOn(PosConnections &stores, bool onServer, const QString &table, const QString &keyColumn,
                           const QVariant &value)
{
    // The column name becomes part of the SQL text and cannot be bound as a parameter, so it is
    // checked before the condition is built.
    if (!db::isValidIdentifier(keyColumn))
        return Result<int>::failure(QStringLiteral("\"%1\" is not a valid table or field name.").arg(keyColumn));
    // A key column CashierNo gives the condition "CashierNo = :KeyValue", with the value bound
    // separately.
    return frame::DeleteTableRows(stores.on(onServer), table,
                                  {QStringLiteral("%1 = :KeyValue").arg(keyColumn), {{QStringLiteral("KeyValue"), value}}});
}

} // namespace tvx::pos
