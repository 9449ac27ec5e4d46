#pragma once

#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/trade/rules/orders/OrderKinds.h"

namespace tvx::trade {

// What an order posts by its settle option (SettleTypeFlag): 0 nothing but its stamp; 1 an
// audited stock bill of every goods line, posted; 2 an audited advance payment (receipt) of
// PreAmount; 3 both, the stock bill settled in full by the payment. Orders post their stock
// bill through the whole-bill stock procedure and the payable procedure; return orders post
// line by line, move the party's balances directly, mark their own lines executed and count
// the returned quantities on the source order's lines (ReturnQty). Their advances go the
// other way: a negative payment brings the money back.
//
// The un-audit removes what the audit generated and undoes its postings; it refuses while a
// generated bill has been reversed on its own or paid by other bills. The red reversal posts
// the red copy: negated follow-ups, except for a follow-up already reversed on its own.
bills::PostingHooks OrderPostings(TradeOrder order);

Status AuditOrder(TradeOrder order, bills::BillDocument &bill);
Status UnAuditOrder(TradeOrder order, bills::BillDocument &bill);
Status ReverseOrder(TradeOrder order, bills::BillDocument &redCopy);

} // namespace tvx::trade
