#pragma once

#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/posting/TradeSide.h"

#include <QString>

namespace tvx::trade {

// The four order bills: orders of goods from a supplier or by a client, and the return orders
// that send goods back to the supplier or take them back from the client. Each pair of twins
// differs only in its side's tables and texts.
enum class TradeOrder { BuyOrder, SaleOrder, BuyReturnOrder, SaleReturnOrder };

posting::TradeSide SideOf(TradeOrder order);
bool IsReturnOrder(TradeOrder order);

// The JXFlag whose progress column (InStoreQty or OutStoreQty) counts what was executed
// against the order's own lines: 0 purchase, 1 purchase return, 2 sale, 3 sales return.
int ProgressFlagOf(TradeOrder order);

// The direction the order's stock moves at audit: purchases and sales returns bring goods in.
bool MovesStockOut(TradeOrder order);

bills::BillKind OrderBillKind(TradeOrder order);

} // namespace tvx::trade
