/*
 * Declares the expense bill window, which replaces the base window's validation, postings and
 * query for stored bills.
 */
#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::bills {

class TfrmCWExpense : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCWExpense(QWidget *parent = nullptr);

protected:
    Status ValidateBill(BillDocument &bill) override;
    PostingHooks Postings() const override;
    void QueryBills() override;
};

} // namespace tvx::bills
