#pragma once

#include "backoffice/trade/forms/payments/TfrmPayBill.h"

namespace tvx::trade {

// The customer receipt bill, "Gathering Bill".
class TfrmXSPay : public TfrmPayBill {
    Q_OBJECT
public:
    explicit TfrmXSPay(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TfrmSelectPayDetail> createOpenBillPicker() override;
    std::unique_ptr<bills::TfrmRootSelectOrder> createBillPicker() override;
};

} // namespace tvx::trade
