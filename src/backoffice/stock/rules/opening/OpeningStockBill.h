#pragma once

#include "backoffice/bills/rules/BillCheck.h"
#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/bills/rules/lines/LineRow.h"
#include "platform/db/Result.h"

namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// The opening-stock bill: what one warehouse holds when the book starts, each line with the
// cost price (CKPrice) it was bought at.
bills::BillKind OpeningStockKind();

// Billing date, warehouse and at least one line, in that order: the first failure.
bills::BillCheck CheckOpeningStock(const bills::BillDocument &bill);

// The audit puts the stored lines into the bill's warehouse and moves the goods' cost price
// with the lines' CKPrice; un-audit takes them out again the same way. The red copy's
// negated lines and colour/size rows are posted into the warehouse line by line, which takes
// the stock out, the cost moving with CKPrice.
bills::PostingHooks OpeningStockPostings();

// A typed cost price is the line's opening cost: CKAmount follows it at once, beside the
// common line arithmetic (which keeps CKAmount up with the quantity).
Status OpeningCostChanged(bills::LineRow &row, bills::LineColumn changed);

} // namespace tvx::stock
