#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// The material taken for a manufacture order line (TakeQuantity of SCManuOrderDetail).
// P_UpdateManuFinishi: OrderNo, SerialNo, Quantity, AddFlag. AddFlag 0 raises the taken
// quantity by |Quantity| (a take, or un-auditing a return), 1 lowers it by |Quantity|; on
// magnitudes like the order progress, so a red copy's negated lines undo its source when
// they are posted with the opposite flag of the source's audit.
Result<db::Params> updateManuFinishi(db::Connection &connection, const db::Params &params);

// UpdateManuFinish: every line of `lines` with a RelatedOrderNo moves its order line
// (RelatedOrderNo, OrderSerialNo) by its Quantity; `subtract` sends AddFlag 0.
Status updateManuFinish(db::Connection &connection, const db::DataSet &lines, bool subtract);

} // namespace tvx::posting
