#pragma once

#include "backoffice/trade/rules/orders/OrderKinds.h"
#include "platform/db/Result.h"

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

// Before a return order posts, inside its audit's transaction: the source order it was taken
// from (ReturnOrderNo) is still stored, audited and not reversed, and no line returns more
// of its source line than was received (delivered) against it and not returned yet. A return
// entered by hand passes.
Status CheckReturnAgainstSource(TradeOrder order, bills::BillDocument &returnOrder);

// ReturnQty of the source lines grows (`add`) or shrinks by the return's line quantities; a
// return entered by hand changes nothing.
Status MoveReturnedQuantities(TradeOrder order, bills::BillDocument &returnOrder, bool add);

QString SourceOrderGoneText(const QString &sourceNo);
QString ReturnBeyondReceivedText(int serialNo, double quantity, double open, const QString &sourceNo);

} // namespace tvx::trade
