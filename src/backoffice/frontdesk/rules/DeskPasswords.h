#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::frontdesk {

// Cashier and card passwords are kept as password hashes, as the operators' are; the desk
// verifies a typed password against the hash. Puts the hash of `typed` into the record's
// Password column; an empty `typed` leaves the stored password as it is.
Status SetDeskPassword(db::DataSet &record, const QString &typed);

} // namespace tvx::frontdesk
