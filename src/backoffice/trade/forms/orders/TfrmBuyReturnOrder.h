#pragma once

#include "backoffice/trade/forms/orders/TfrmTradeReturnOrder.h"

namespace tvx::trade {

// "Purchase Return Order": goods sent back to the supplier, usually taken from an audited order.
class TfrmBuyReturnOrder : public TfrmTradeReturnOrder {
    Q_OBJECT
public:
    explicit TfrmBuyReturnOrder(QWidget *parent = nullptr);
};

} // namespace tvx::trade
