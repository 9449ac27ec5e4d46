#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// ReturnQty of an order line counts what was returned against it, raised by whoever moves the
// returned goods and lowered only by the undo of that same move:
// - a return order whose settle option moves stock (1 or 3) raises it on audit with
//   UpdateOrderReturnQty and lowers it on un-audit and red reversal;
// - otherwise the return-type stock bill taken from the return order does, with
//   UpdateOrderReturnQtyByReturn on audit, un-audit and red reversal.
// So each pair adds and takes back the same quantity, and a return is never counted twice.
// Kind 1 is the purchase side, 2 the sales side. Add false negates the line quantities; red
// lines carry negated quantities and pass true. Inside the caller's transaction only.

// Return-order lines (RelateOrderNo, OrderSerialNo, Quantity): each named order line's
// ReturnQty += ±Quantity. A line without RelateOrderNo returns against no order and is left
// alone; a named order line that does not exist is a failure.
Status UpdateOrderReturnQty(db::Connection &connection, int kind, const db::DataSet &returnLines, bool add);

// Stock-bill lines (RelatedOrderNo, OrderSerialNo, Quantity) taken from return-order lines:
// the order line behind each return line gets ReturnQty += ±Quantity. Lines not taken from a
// return order, and lines of a return order whose settle option moved the stock itself, change
// nothing. Any kind but 1 and 2 does nothing.
Status UpdateOrderReturnQtyByReturn(db::Connection &connection, int kind, const db::DataSet &stockLines, bool add);

} // namespace tvx::posting
