/*
 * Small database helpers for bills generated by an order: taking a number, deleting a bill,
 * flagging it as reversed and reading its rows. Each reports failure through its result and leaves
 * transaction handling to the caller.
 */
#include "backoffice/trade/rules/orders/GeneratedBills.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "platform/db/Connection.h"

namespace tvx::trade {

Result<QString> TakeBillNo(db::Connection &connection, const frame::LoginContext &login, const QString &series)
{
    auto taken = frame::GetNextBillNo(connection, login, series, true);
    // A successful call that yields an empty number is made a failure, so no bill gets stored
    // under an empty key.
    if (taken && taken->isEmpty())
        return Result<QString>::failure(QString::fromLatin1(NoBillNumberText));
    return taken;
}

Status DeleteGeneratedBill(db::Connection &connection, const QString &table, const QString &billNo,
                           bool withColorSizes)
{
    QStringList tables{table + QStringLiteral("Detail"), table};
    // Prepending keeps children before parents: for XSOrder the order is XSOrderDetailCS,
    // XSOrderDetail, XSOrder. Only a failed statement stops the loop; the number of deleted rows
    // is not looked at.
    if (withColorSizes)
        tables.prepend(table + QStringLiteral("DetailCS"));
    for (const QString &t : tables) {
        const auto deleted =
            connection.execute(QStringLiteral("DELETE FROM %1 WHERE OrderNo = :OrderNo").arg(t), {{"OrderNo", billNo}});
        if (!deleted)
            return Status::failure(deleted.error());
    }
    return {};
}

Status SetBillHasRed(db::Connection &connection, const QString &table, const QString &billNo)
{
    return Status::of(connection.execute(QStringLiteral("UPDATE %1 SET HasRed = 1 WHERE OrderNo = :OrderNo").arg(table),
                                         {{"OrderNo", billNo}}));
}

Result<db::DataSet> StoredBillRows(const db::Connection &connection, const QString &table, const QString &billNo)
{
    return connection.query(QStringLiteral("SELECT * FROM %1 WHERE OrderNo = :OrderNo").arg(table),
                            {{"OrderNo", billNo}});
}

} // namespace tvx::trade
