#pragma once

#include "backoffice/trade/rules/daybalance/DayBalanceDocuments.h"
#include "backoffice/trade/rules/daybalance/PosSaleGroups.h"
#include "platform/db/Result.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::trade {

struct TakenPosBills {
    QList<PosBillHeader> bills;
    QList<PosSaleLine> lines;
};

// The POS bills a daily balance has taken (Memo = `token`) with their lines; an empty
// discount counts as 100 and an empty price as 0. Bills whose goods or warehouse no longer
// exist stop the balance: the failure names them.
Result<TakenPosBills> ReadTakenPosBills(const db::Connection &connection, const QString &token);

// Name and cost price of every goods on the taken bills.
Result<QHash<QString, BalanceGoods>> ReadBalanceGoods(const db::Connection &connection, const QString &token);

} // namespace tvx::trade
