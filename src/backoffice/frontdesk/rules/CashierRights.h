#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QSet>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frontdesk {

// A right a cashier may hold at the desk. The numbers are those the point of sale tests, so
// they never change; the list is in the order of the cashier editor's boxes.
struct CashierRight {
    int id;
    QString caption;
};
const QList<CashierRight> &CashierRights();
bool IsCashierRight(int rightId);

// The rights the cashier holds; rows of numbers outside the list are left out.
Result<QSet<int>> LoadCashierRights(db::Connection &connection, const QString &cashierNo);

// Makes the cashier's rights exactly `rights` (numbers outside the list are dropped). Runs
// inside the caller's transaction, which writes the cashier too.
Status WriteCashierRights(db::Connection &connection, const QString &cashierNo, const QSet<int> &rights);

// Deletes the cashier with its rights in one transaction; a cashier the POS bills name is
// refused by the database and keeps its rights.
Status DeleteCashier(db::Connection &connection, const QString &cashierNo);

} // namespace tvx::frontdesk
