/*
 * Declares the income bill window, which replaces the base window's validation, postings and query
 * for stored bills.
 */
#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::bills {

class TfrmCWIncome : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCWIncome(QWidget *parent = nullptr);

protected:
    Status ValidateBill(BillDocument &bill) override;
    PostingHooks Postings() const override;
    void QueryBills() override;
};

} // namespace tvx::bills
