/*
 * Changes a cashier's password in both stores after checking the old one. ChangeCashierPassword
 * makes its checks first and hashes the new password once, then setPassword writes that hash to
 * the central book and afterwards to the local file. The two writes are separate transactions, so
 * the second can fail with the first already kept.
 */
#include "pos/rules/login/CashierPassword.h"

#include "platform/db/Connection.h"
#include "pos/rules/PosConnections.h"
#include "shared/routines/PasswordHash.h"

namespace tvx::pos {

namespace {

// Succeeds also when no row carries the cashier number; only an error of the store or the
// transaction is a failure.
Status setPassword(db::Connection &store, const QString &cashierNo, const QString &hash)
{
    db::Transaction transaction(store);
    if (!transaction.started())
        return transaction.beginStatus();
    const auto changed = store.execute(QStringLiteral("UPDATE QTCashier SET Password = :Password WHERE CashierNo = :CashierNo"),
                                       {{QStringLiteral("Password"), hash}, {QStringLiteral("CashierNo"), cashierNo}});
    if (!changed)
        return Status::failure(changed.error());
    return transaction.commit();
}

} // namespace

Status ChangeCashierPassword(PosConnections &stores, const QString &cashierNo, const QString &oldPassword,
                             const QString &newPassword, const QString &confirmation)
{
    db::Connection *central = stores.central();
    if (!stores.linked() || !central)
        return Status::failure(QString::fromLatin1(LinkedNetOnlyText));
    const auto stored = central->query(QStringLiteral("SELECT Password FROM QTCashier WHERE CashierNo = :CashierNo"),
                                       {{QStringLiteral("CashierNo"), cashierNo}});
    if (!stored)
        return Status::failure(stored.error());
    // An unknown cashier number gets the same answer as a wrong old password. One still stored
    // plain is accepted here, since only Wrong refuses.
    if (stored->isEmpty() ||
        frame::CheckStoredPassword(stored->value(0, QStringLiteral("Password")).toString(), oldPassword) ==
            frame::PasswordCheck::Wrong)
        return Status::failure(QString::fromLatin1(OldPasswordWrongText));
    if (newPassword != confirmation)
        return Status::failure(QString::fromLatin1(PasswordsDifferText));
    const auto hash = frame::HashPassword(newPassword);
    if (!hash)
        return Status::failure(hash.error());
    if (Status st = setPassword(*central, cashierNo, *hash); !st)
        return st;
    // A failure returned from here means the new password already counts on the central book.
    return setPassword(stores.local(), cashierNo, *hash);
}

} // namespace tvx::pos
