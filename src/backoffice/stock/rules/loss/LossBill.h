#pragma once

#include "backoffice/bills/rules/BillCheck.h"
#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "platform/db/Result.h"

namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// The loss bill: goods lost, damaged or scrapped in one warehouse.
bills::BillKind LossBillKind();

// Warehouse, billing date and at least one line, in that order: the first failure.
bills::BillCheck CheckLossBill(const bills::BillDocument &bill);

// The audit takes the stored lines out of the bill's warehouse and adds them to its
// cumulative loss (LoseQty); un-audit puts both back. The red copy's negated lines and
// colour/size rows go out of stock line by line, which brings the goods back, and its
// negated quantities added to the loss take the loss back.
bills::PostingHooks LossBillPostings();

} // namespace tvx::stock
