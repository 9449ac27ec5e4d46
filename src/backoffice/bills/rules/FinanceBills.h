#pragma once

#include "backoffice/bills/rules/BillCheck.h"
#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "platform/db/Result.h"

namespace tvx::bills {

class BillDocument;

// The other-expense and other-income bills: money paid out of or received into one
// settlement account for types outside purchases and sales.
enum class FinanceBill { Expense, Income };

BillKind FinanceBillKind(FinanceBill which);

// Billing date, account and at least one line, in that order; the first failure.
BillCheck CheckFinanceBill(FinanceBill which, const BillDocument &bill);

// The audit takes the amount off the account (expense) or adds it (income); un-audit and the
// red copy move it back. A bill without an account, or with one that no longer exists, is
// refused and moves nothing.
PostingHooks FinanceBillPostings(FinanceBill which);

} // namespace tvx::bills
