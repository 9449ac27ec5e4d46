#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frontdesk {

// Whether the daily balance has taken the POS bill into a sales bill (TotalFlag 1); such a
// bill is never deleted. A bill that is not there counts as not balanced.
Result<bool> IsPosBillBalanced(const db::Connection &connection, const QString &orderNo);

enum class PosBillDeletion { Deleted, Balanced };

// Deletes the POS bill with its lines in one transaction and logs it for `userName` as
// "Delete[<caption>],the Bill Number is (<number>)". The daily balance may have taken the
// bill since it was last read: the delete itself refuses a balanced bill (Balanced, nothing
// changed). An audited bill or a bill another user removed fails with the reason.
Result<PosBillDeletion> DeletePosBill(db::Connection &connection, const QString &orderNo, const QString &userName,
                                      const QString &caption);

} // namespace tvx::frontdesk
