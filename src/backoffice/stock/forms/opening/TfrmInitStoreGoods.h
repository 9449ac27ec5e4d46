#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::stock {

// "Input Beginning Stock": what a warehouse holds when the book starts, at its cost prices.
class TfrmInitStoreGoods : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmInitStoreGoods(QWidget *parent = nullptr);

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void QueryBills() override;
    void WireLineEvents() override;
};

} // namespace tvx::stock
