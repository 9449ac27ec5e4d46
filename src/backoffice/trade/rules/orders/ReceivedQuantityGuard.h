#pragma once

#include "platform/db/DataSet.h"

#include <optional>

namespace tvx::trade {

// A purchase order line may not order less than was already received against it. After the
// operator changed the current line's Quantity: the received quantity it goes back to, or
// nothing when the new quantity is at least that.
std::optional<double> ReceivedFloor(const db::DataSet &lines);

} // namespace tvx::trade
