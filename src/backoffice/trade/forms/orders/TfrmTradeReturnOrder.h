#pragma once

#include "backoffice/trade/forms/orders/TfrmTradeOrder.h"

class QToolButton;

namespace tvx::trade {

// The return orders' window: besides the order's header, the source order ("Order Bill No.")
// whose executed lines the return takes over, chosen while the return is added.
class TfrmTradeReturnOrder : public TfrmTradeOrder {
    Q_OBJECT
public:
    TfrmTradeReturnOrder(TradeOrder order, QWidget *parent);

    QToolButton *bt() const { return m_bt; }
    // The source order's choice: only while adding; the dialog offers the audited live
    // orders of the header's party and warehouse.
    void btClick();
    // Fills the return from the order `sourceNo`; a failure or an order without executed
    // lines is told.
    void ImportSourceOrder(const QString &sourceNo);

private:
    QToolButton *m_bt;
};

} // namespace tvx::trade
