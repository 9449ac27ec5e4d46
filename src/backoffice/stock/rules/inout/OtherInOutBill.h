#pragma once

#include "backoffice/bills/rules/BillCheck.h"
#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tvx::bills {
class BillDocument;
}
namespace tvx::db {
class Connection;
}

namespace tvx::stock {

// The other in/out bill: goods into or out of one warehouse outside purchases and sales, for
// a business type of that direction (JBSTInOutType). InOutFlag 0 takes goods in, 1 out; older
// bills that left it empty are in-bills.
bills::BillKind OtherInOutKind();

struct InOutType {
    QString typeNo;
    QString name;
};

// The business types of one direction (0 in, 1 out), or of both for a null direction, by name.
Result<QList<InOutType>> InOutTypes(const db::Connection &connection, const QVariant &inOutFlag);

// Billing date, direction, a business type of that direction, warehouse and at least one line,
// in that order: the first failure.
bills::BillCheck CheckOtherInOut(bills::BillDocument &bill);

// Audit posts the stored lines into or out of the warehouse (other movements, no cost change);
// un-audit posts them the other way; the red copy posts its negated lines and colour/size rows
// in the bill's direction, so a reversed in-bill takes the goods out again.
bills::PostingHooks OtherInOutPostings();

} // namespace tvx::stock
