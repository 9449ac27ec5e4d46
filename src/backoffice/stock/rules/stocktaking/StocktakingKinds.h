#pragma once

#include "backoffice/bills/rules/BillKind.h"

namespace tvx::stock {

// The three stocktaking bills: the count of chosen goods (first method), the whole-warehouse
// count and the count-input bills that feed it (second method).
bills::BillKind CountBillKind();
bills::BillKind WholeCountBillKind();
bills::BillKind CountInputBillKind();

} // namespace tvx::stock
