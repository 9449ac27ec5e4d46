#pragma once

#include "backoffice/trade/rules/orders/OrderKinds.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QString>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

// The source orders a return being added may be taken from: audited, neither stopped nor red
// nor reversed, of the header's party and warehouse when they are chosen. The values are
// parameters of the condition.
frame::SqlCondition SourceOrderCondition(TradeOrder returnOrder, const bills::BillDocument &bill);

// Fills the return being added from its source order `sourceNo`: the source's party,
// warehouse, department, handler, discount and tax rate, ReturnOrderNo and the memo, then one
// line per source line with something executed (received or delivered), numbered from 1 with
// its colour/size rows, proposing the source's Quantity less its executed quantity, valued at
// the source's price (the sales side also at the goods' cost price) and linked to its source
// line. The lines and colour/size rows of an earlier import go first. No change handler of
// the bill runs while it writes. Gives false when the source has no executed line (its header
// is taken over all the same); a number without an order changes nothing.
Result<bool> ImportSourceOrder(TradeOrder returnOrder, bills::BillDocument &bill, const QString &sourceNo);

inline const char *const NotEditingSourceText = "The bill is not in editor state! You can't choose order";
QString NothingExecutedText(TradeOrder returnOrder);

} // namespace tvx::trade
