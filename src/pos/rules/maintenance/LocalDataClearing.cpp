/*
 * Empties a terminal's local file and resets its settings, with a separate check of the
 * administrator who confirms it. ClearLocalData does not make that check itself: the caller has to
 * call ConfirmPosAdministrator first and go on only when it returns true. The clearing refuses
 * while unsent work remains, and its deletions count only from the final commit.
 */
#include "pos/rules/maintenance/LocalDataClearing.h"

#include "platform/db/Connection.h"
#include "pos/rules/PosConnections.h"
#include "pos/rules/PosSettings.h"
#include "shared/routines/PasswordHash.h"
#include "shared/routines/RowWriting.h"

namespace tvx::pos {

namespace {

// In the order the tables are emptied.
const char *const ClearedTables[] = {
    "JBEmployee", "JBClothBarcode", "JBCGroupDetail", "JBCGroup", "JBColor", "JBSGroupDetail", "JBSGroup",
    "JBSize", "QTVoucher", "JBGoods", "JBGoodsType", "JBStore", "QTAddCardAmount", "QTCardDiscount",
    "QTCards", "QTCashier", "QTCashierRight", "QTHalSaleOrder", "QTHalSaleOrderDetail", "QTOnOverOrder",
    "QTSaleOrder", "QTSaleOrderDetail", "QTShop", "QTShopTem", "QTSysSet",
};

// One row in QTSaleOrder is enough, whatever its contents, while a shift counts only with OverFlag
// 1. A shift still open therefore does not hold the clearing back.
Result<bool> holdsUnsentWork(db::Connection &local)
{
    const auto bills = local.scalar(QStringLiteral("SELECT 1 FROM QTSaleOrder LIMIT 1"));
    if (!bills)
        return Result<bool>::failure(bills.error());
    const auto shifts = local.scalar(QStringLiteral("SELECT 1 FROM QTOnOverOrder WHERE OverFlag = 1 LIMIT 1"));
    if (!shifts)
        return Result<bool>::failure(shifts.error());
    return !bills->isNull() || !shifts->isNull();
}

} // namespace

Result<bool> ConfirmPosAdministrator(db::Connection &central, const QString &userName, const QString &password)
{
    // Without SystemFlag 1 a user is not found at all, so an ordinary user's right password still
    // gives false.
    const auto rows = central.query(
        QStringLiteral("SELECT Password FROM JBUser WHERE UserName = :UserName AND SystemFlag = 1"),
        {{QStringLiteral("UserName"), userName.trimmed()}});
    if (!rows)
        return Result<bool>::failure(rows.error());
    if (rows->isEmpty())
        return false;
    const QString stored = rows->value(0, QStringLiteral("Password")).toString();
    // An administrator without a password sets one at his first back-office login first.
    if (stored.isEmpty())
        return false;
    // The typed password is trimmed before the comparison. One stored plain is accepted as well,
    // but is not replaced by its hash here.
    return frame::CheckStoredPassword(stored, password.trimmed()) != frame::PasswordCheck::Wrong;
}

Status ClearLocalData(PosConnections &stores, const QString &iniFile)
{
    if (!stores.linked())
        return Status::failure(QString::fromLatin1(LinkedNetOnlyText));
    db::Connection &local = stores.local();
    db::Transaction transaction(local);
    if (!transaction.started())
        return transaction.beginStatus();
    // Looked up inside the transaction and before the first change, so a refusal leaves the file
    // as it was.
    const auto unsent = holdsUnsentWork(local);
    if (!unsent)
        return Status::failure(unsent.error());
    if (*unsent)
        return Status::failure(QString::fromLatin1(UnsentWorkText));
    if (const auto reset = local.execute(QStringLiteral("UPDATE DownLog SET DownLogNo = 0")); !reset)
        return Status::failure(reset.error());
    for (const char *table : ClearedTables)
        if (const auto deleted = frame::DeleteTableRows(local, QString::fromLatin1(table)); !deleted)
            return Status::failure(deleted.error());
    // Written before the commit, so that a settings file that cannot be written returns with the
    // deletions uncommitted.
    if (Status st = WriteClearedTerminal(iniFile); !st)
        return st;
    return transaction.commit();
}

} // namespace tvx::pos
