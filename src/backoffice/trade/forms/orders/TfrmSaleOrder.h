#pragma once

#include "backoffice/trade/forms/orders/TfrmTradeOrder.h"

class QLabel;

namespace tvx::trade {

// "Sales Order": goods ordered by a client, beside the client's debt and credit limits.
class TfrmSaleOrder : public TfrmTradeOrder {
    Q_OBJECT
public:
    explicit TfrmSaleOrder(QWidget *parent = nullptr);

    QLabel *lblNeedRecive() const { return m_needRecive; }
    QLabel *lblMaxDay() const { return m_maxDay; }
    QLabel *lblMaxAmount() const { return m_maxAmount; }
    // The three labels from the header's client; an empty or unknown client shows 0.
    void ShowClientCredit();
    void PickClient() override;

protected:
    void BillOpened() override;

private:
    QLabel *m_needRecive;
    QLabel *m_maxDay;
    QLabel *m_maxAmount;
};

} // namespace tvx::trade
