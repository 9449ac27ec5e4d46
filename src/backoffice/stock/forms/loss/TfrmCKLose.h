#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::stock {

// "Abandon Bill": goods lost, damaged or scrapped in one warehouse, counted in its loss.
class TfrmCKLose : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCKLose(QWidget *parent = nullptr);

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void QueryBills() override;
};

} // namespace tvx::stock
