#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

class QAction;

namespace tvx::stock {

// "Warehouse Allocation Bill": goods moved from the out-warehouse to the in-warehouse, with
// the transfer's own line arithmetic and barcode labels for its colour/size rows.
class TfrmCKMove : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCKMove(QWidget *parent = nullptr);

    // "Print BarCode" of the header's pop-up menu: the label window with one row per
    // colour/size row of the stored bill.
    QAction *PrintBarCode1() const { return m_printBarCode; }
    void PrintBarCode1Click();

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void QueryBills() override;
    void WireLineEvents() override;

private:
    QAction *m_printBarCode;
};

} // namespace tvx::stock
