#pragma once

#include "backoffice/trade/forms/orders/TfrmTradeOrder.h"

namespace tvx::trade {

// "Purchase Order": goods ordered from a supplier. A line may not order less than was
// received against it already.
class TfrmBuyOrder : public TfrmTradeOrder {
    Q_OBJECT
public:
    explicit TfrmBuyOrder(QWidget *parent = nullptr);

protected:
    void WireLineEvents() override;

private:
    void quantityChanged();
};

} // namespace tvx::trade
