#pragma once

#include "backoffice/trade/forms/payments/TfrmPayBill.h"

namespace tvx::trade {

// The supplier payment bill, "Payment Bill".
class TfrmJHPay : public TfrmPayBill {
    Q_OBJECT
public:
    explicit TfrmJHPay(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TfrmSelectPayDetail> createOpenBillPicker() override;
    std::unique_ptr<bills::TfrmRootSelectOrder> createBillPicker() override;
};

} // namespace tvx::trade
