/*
 * Ties the shared return order window to the sales return kind.
 */
#include "backoffice/trade/forms/orders/TfrmSaleReturnOrder.h"

namespace tvx::trade {

TfrmSaleReturnOrder::TfrmSaleReturnOrder(QWidget *parent) : TfrmTradeReturnOrder(TradeOrder::SaleReturnOrder, parent) {}

} // namespace tvx::trade
