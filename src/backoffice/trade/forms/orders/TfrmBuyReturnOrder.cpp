/*
 * Ties the shared return order window to the purchase return kind.
 */
#include "backoffice/trade/forms/orders/TfrmBuyReturnOrder.h"

namespace tvx::trade {

TfrmBuyReturnOrder::TfrmBuyReturnOrder(QWidget *parent) : TfrmTradeReturnOrder(TradeOrder::BuyReturnOrder, parent) {}

} // namespace tvx::trade
