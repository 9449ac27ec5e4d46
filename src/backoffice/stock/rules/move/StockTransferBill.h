#pragma once

#include "backoffice/bills/rules/BillCheck.h"
#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "platform/db/Result.h"

namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// The transfer bill: goods leave the out-warehouse (OutStoreNo) and enter the in-warehouse
// (InStoreNo) of the same account book.
bills::BillKind StockTransferKind();

// Billing date, both warehouses, two different warehouses and at least one line, in that
// order: the first failure.
bills::BillCheck CheckStockTransfer(const bills::BillDocument &bill);

// The audit posts the stored lines out of the out-warehouse and into the in-warehouse in the
// audit's transaction, so both sides move or neither; un-audit moves them back. The red copy
// (negated lines and colour/size rows) is posted line by line into the in-warehouse and out
// of the out-warehouse, which takes the goods back. Negative stock is refused unless the
// book allows it.
bills::PostingHooks StockTransferPostings();

inline const char *const SameWarehouseText =
    "Out-allocation warehouse cannot be the same with the in-allocation warehouse! ";

} // namespace tvx::stock
