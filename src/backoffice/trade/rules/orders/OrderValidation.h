#pragma once

#include "backoffice/trade/rules/orders/OrderKinds.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "platform/db/Result.h"

#include <optional>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

// The first check the order fails, with the header column the window moves the focus to
// (empty: none), or nothing when it passes.
struct OrderCheckFailure {
    QString message;
    QString focusField;
};

// Date, party, the warehouse of options that move stock, at least one line, a quantity on
// every line, the advance of option 2 and the account of options 2 and 3, in that order. The
// blank rows are gone when it runs.
std::optional<OrderCheckFailure> CheckOrder(TradeOrder order, const bills::BillDocument &bill);

// The same as the save's validation.
Status ValidateOrder(TradeOrder order, const bills::BillDocument &bill);

} // namespace tvx::trade
