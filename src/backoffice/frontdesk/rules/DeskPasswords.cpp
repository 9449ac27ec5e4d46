/*
 * Hashes a typed password and writes the hash to the row of a cashier or a card, and tells whether
 * a cashier already has one. Both writers go through writeHash and differ only in their UPDATE
 * statement.
 */
#include "backoffice/frontdesk/rules/DeskPasswords.h"

#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"
#include "shared/routines/RowWriting.h"

namespace tvx::frontdesk {

namespace {

// `update` has to name its parameters :Password and :Key, as these are the two bound here.
Status writeHash(db::Connection &connection, const QString &update, const QString &key, const QString &typed)
{
    // Reported as success without touching the database. The text is not trimmed, so a password of
    // spaces is hashed like any other.
    if (typed.isEmpty())
        return {};
    const Result<QString> hash = frame::HashPassword(typed);
    // Stops before the UPDATE, so a failed hash leaves the stored password in place.
    if (!hash)
        return Status::failure(hash.error());
    return Status::of(connection.execute(update, {{QStringLiteral("Password"), *hash}, {QStringLiteral("Key"), key}}));
}

} // namespace

Status WriteCashierPassword(db::Connection &connection, const QString &cashierNo, const QString &typed)
{
    return writeHash(connection, QStringLiteral("UPDATE QTCashier SET Password = :Password WHERE CashierNo = :Key"),
                     cashierNo, typed);
}

Status WriteCardPassword(db::Connection &connection, const QString &cardNo, const QString &typed)
{
    return writeHash(connection, QStringLiteral("UPDATE QTCards SET Password = :Password WHERE CardNo = :Key"), cardNo,
                     typed);
}

Result<bool> CashierHasPassword(db::Connection &connection, const QString &cashierNo)
{
    const Result<QString> stored = frame::LookupFieldValue(connection, QStringLiteral("QTCashier"),
                                                           QStringLiteral("CashierNo"), QStringLiteral("Password"),
                                                           cashierNo);
    if (!stored)
        return Result<bool>::failure(stored.error());
    // An empty stored value counts as having no password.
    return !stored->isEmpty();
}

} // namespace tvx::frontdesk
