#pragma once

#include "backoffice/bills/rules/BillStateChange.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}
namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// The whole-warehouse bills counts can still be input for (not audited), newest first:
// OrderNo, StoreNo, StoreName.
Result<db::DataSet> OpenWholeCounts(db::Connection &connection);

// The chosen whole-warehouse bill's number and warehouse into the count-input header.
Status ChooseWholeCount(db::DataSet &header, const db::DataSet &wholeCounts, int row);

// Billing date, the whole-warehouse bill (which must still be open: its warehouse is copied
// again) and at least one line, in that order.
Status ValidateCountInput(bills::BillDocument &bill);

// Audit and un-audit stamp only, and only while the whole-warehouse bill counted is not
// audited: its totals would no longer match the counts.
bills::PostingHooks CountInputPostings();

inline const char *const NoWholeCountText = "The check bill No. can not be empty!";
// The refusal names the whole-warehouse bill.
QString ClosedWholeCountText(const QString &wholeOrderNo);

} // namespace tvx::stock
