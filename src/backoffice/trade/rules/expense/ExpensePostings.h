#pragma once

#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/posting/TradeSide.h"

namespace tvx::trade {

// What an expense bill posts, by who pays and whether it is settled at once (CollateType 1).
// Not settled: the partner's payable (purchase NeedPay, sales NeedRecive) moves by the amount;
// settled: an audited payment (purchase) or receipt (sales) bill of pay type 1 with one line
// paying the expense bill is generated, its number kept in the bill's link column, the bill's
// PayAmount set to its amount and the settlement account moved. An own cost posts nothing.
// The partner pays: purchase payable up, sales receivable down, a positive payment or a
// negative receipt; we pay: the opposite of each.
//
// Un-audit undoes the audit. It is refused when the bill was paid by other bills, when its
// generated money bill was reversed on its own, or when another bill pays the expense bill
// besides its own settlement; the generated bill is deleted. The red copy posts its negated
// amount the same way, with a red money bill of its own, and marks the generated bill
// reversed; when that one was reversed on its own, the payable moves instead.
bills::PostingHooks ExpenseBillPostings(posting::TradeSide side);

} // namespace tvx::trade
