#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frontdesk {

// The passwords the cash desks check: a cashier's and a member card's, stored as password
// hashes. An empty typed password keeps the stored one, so an editor that leaves the field
// empty changes nothing. Both run inside the caller's transaction.
Status WriteCashierPassword(db::Connection &connection, const QString &cashierNo, const QString &typed);
Status WriteCardPassword(db::Connection &connection, const QString &cardNo, const QString &typed);

// Whether the cashier has a stored password (a cashier must have one).
Result<bool> CashierHasPassword(db::Connection &connection, const QString &cashierNo);

} // namespace tvx::frontdesk
