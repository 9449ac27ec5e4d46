#pragma once

#include "backoffice/trade/forms/stockbills/TfrmStockBill.h"

class QLabel;

namespace tvx::trade {

// "Sales Bill": goods delivered to a client or taken back, with the client's debt and credit
// limits beside the client (shown only; nothing is checked against them).
class TfrmCKXSOrder : public TfrmStockBill {
    Q_OBJECT
public:
    explicit TfrmCKXSOrder(QWidget *parent = nullptr);

    QLabel *lblNeedRecive() const { return m_debt; }
    QLabel *lblMaxDay() const { return m_days; }
    QLabel *lblMaxAmount() const { return m_amount; }

    void PickClient() override;

protected:
    void BillOpened() override;
    void LinesImported() override { showCredit(); }

private:
    void showCredit();

    QLabel *m_debt;
    QLabel *m_days;
    QLabel *m_amount;
};

} // namespace tvx::trade
