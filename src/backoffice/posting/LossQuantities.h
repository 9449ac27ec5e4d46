#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// P_UpdateCKLose: StoreNo, ORderNo (a loss bill), blnAdd. With 1 the bill's lost quantities
// are added to the warehouse's cumulative loss (LoseQty of CKCurrStore), with 0 taken back.
// Quantities keep their sign, so a red copy's negated lines added again give the loss back.
Result<db::Params> updateCKLose(db::Connection &connection, const db::Params &params);

} // namespace tvx::posting
