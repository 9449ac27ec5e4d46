#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

class QAction;

namespace tvx::stock {

// "Check Bill(second method)": "Begin Check" fills the bill with every stocked goods of its
// warehouse and stores it; the counts come from count-input bills, which "Total Quantity" and
// the audit total into it before the audit posts the differences.
class TfrmCKAllCheck : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCKAllCheck(QWidget *parent = nullptr);

    QAction *suibtCreateGoods() const { return m_beginCheck; }
    QAction *suibtDistrCheck() const { return m_totalQuantity; }

    // "Begin Check", with a progress window; while writing a new bill only.
    void BeginCheck();
    // "Total Quantity": the audited counts into the stored bill.
    void TotalQuantity();

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void BillOpened() override;
    void QueryBills() override;

private:
    // The lines are filled, never typed; "Begin Check" only while a new bill is written.
    void followState();

    QAction *m_beginCheck;
    QAction *m_totalQuantity;
};

} // namespace tvx::stock
