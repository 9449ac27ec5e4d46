#pragma once

#include "backoffice/trade/rules/orders/OrderKinds.h"
#include "platform/db/Result.h"

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

// Why the stored, audited order may not be un-audited, or an empty text when it may: an
// order without settle option whose lines a stock bill executed, or a generated bill that was
// reversed on its own or paid (collected) by bills other than its own settlement. Removing
// such a bill would leave its reversal or its payments pointing at nothing.
Result<QString> UnauditRefusal(TradeOrder order, bills::BillDocument &bill);

} // namespace tvx::trade
