#pragma once

#include "backoffice/trade/forms/orders/TfrmTradeReturnOrder.h"

namespace tvx::trade {

// "Sales Return Order": goods taken back from the client, usually taken from an audited order.
class TfrmSaleReturnOrder : public TfrmTradeReturnOrder {
    Q_OBJECT
public:
    explicit TfrmSaleReturnOrder(QWidget *parent = nullptr);
};

} // namespace tvx::trade
