#pragma once

#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/posting/TradeSide.h"

#include <QString>

namespace tvx::trade {

// What the audit, un-audit and red reversal of a stock bill post, inside the state change's
// transaction:
// - audit: refused when the source order is finished, stopped or no longer audited, or the
//   bill has no valid type; then the stock (P_UpdateCKStock, with the purchase side moving the
//   cost price), the payable or receivable, or the settlement at once (P_UpdateJHPay /
//   P_UpdateXSPay), the returned quantity of the order behind a return, and on a purchase
//   receiving the goods' last purchase;
// - un-audit: refused when anything but its own settlement at once paid the bill, or when an
//   order's audit generated it; then the audit's postings undone;
// - reversal: the red copy's lines and colour/size rows into stock, its payable, receivable
//   or a red settlement, the order's executed and returned quantities taken back.
// `reversedNo` is the bill shown when the hooks are made: the one a reversal reverses.
bills::PostingHooks StockBillPostings(posting::TradeSide side, const QString &reversedNo);

} // namespace tvx::trade
