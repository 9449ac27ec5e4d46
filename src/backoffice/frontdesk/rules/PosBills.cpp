/*
 * Tells whether a POS bill is balanced and deletes a bill together with its lines. The deletion
 * runs in one transaction: the guarded header delete decides whether it may happen, then the lines
 * go, the log entry is written and the commit ends it. Every refusal or error returns before the
 * commit.
 */
#include "backoffice/frontdesk/rules/PosBills.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "platform/db/Connection.h"

namespace tvx::frontdesk {

Result<bool> IsPosBillBalanced(const db::Connection &connection, const QString &orderNo)
{
    const auto flag = connection.scalar(QStringLiteral("SELECT TotalFlag FROM QTSaleOrder WHERE OrderNo = :OrderNo"),
                                        {{QStringLiteral("OrderNo"), orderNo}});
    if (!flag)
        return Result<bool>::failure(flag.error());
    // A null TotalFlag converts to 0 and so counts as not balanced.
    return flag->toInt() == 1;
}

Result<PosBillDeletion> DeletePosBill(db::Connection &connection, const QString &orderNo, const QString &userName,
                                      const QString &caption)
{
    using R = Result<PosBillDeletion>;
    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());
    const db::Params bill{{QStringLiteral("OrderNo"), orderNo}};
    // The header goes first and only while neither balanced nor audited: the row stays locked
    // until the commit, so a daily balance that runs meanwhile waits for the delete or finds
    // the bill gone.
    const auto header = connection.execute(
        QStringLiteral("DELETE FROM QTSaleOrder WHERE OrderNo = :OrderNo AND COALESCE(TotalFlag, 0) <> 1 "
                       "AND COALESCE(CheckFlag, 0) <> 1"),
        bill);
    if (!header)
        return R::failure(header.error());
    // No row deleted means the bill is gone, balanced or audited. The reread tells these apart in
    // that order, so a bill that is both balanced and audited gives Balanced.
    if (*header == 0) {
        const auto state = connection.query(
            QStringLiteral("SELECT TotalFlag, CheckFlag FROM QTSaleOrder WHERE OrderNo = :OrderNo"), bill);
        if (!state)
            return R::failure(state.error());
        if (state->isEmpty())
            return R::failure(QStringLiteral("The bill has been deleted by another user."));
        if (state->value(QStringLiteral("TotalFlag")).toInt() == 1)
            return PosBillDeletion::Balanced;
        return R::failure(QStringLiteral("The bill  has  audited,it can not be operated!"));
    }
    if (auto lines = connection.execute(QStringLiteral("DELETE FROM QTSaleOrderDetail WHERE OrderNo = :OrderNo"), bill);
        !lines)
        return R::failure(lines.error());
    // The log entry belongs to the same transaction, so a bill is not deleted when its entry
    // cannot be written.
    if (auto logged = frame::WriteUserLog(connection, userName,
                                          QStringLiteral("Delete[%1],the Bill Number is (%2)").arg(caption, orderNo));
        !logged)
        return R::failure(logged.error());
    if (auto committed = tx.commit(); !committed)
        return R::failure(committed.error());
    return PosBillDeletion::Deleted;
}

} // namespace tvx::frontdesk
