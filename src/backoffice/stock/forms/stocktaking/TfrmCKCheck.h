#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::stock {

// "Cehck Bill(first method)": chosen goods of one warehouse counted against the book
// quantity taken when each goods is entered; the audit asks for a partial or complete count
// and posts the differences.
class TfrmCKCheck : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCKCheck(QWidget *parent = nullptr);

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void WireLineEvents() override;
    void QueryBills() override;
    // On the book and counted quantity of a colour/size goods, Enter opens the matrix and
    // typing is refused: those quantities are the matrix's.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // After a goods was entered on the current line: its book quantity, or its removal when no
    // warehouse is chosen.
    void AfterGoodsLineFilled();
    void RealQuantityChanged();
    // After a line was posted: a goods counted on another line too is merged as asked.
    void MergeRepeatedGoods();
    void lineDoubleClicked();

    bool m_merging = false;
    bool m_linesHooked = false;
};

} // namespace tvx::stock
