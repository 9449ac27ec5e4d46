#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "platform/db/DataSet.h"

class QComboBox;

namespace tvx::stock {

// "Input Quantity Bill( sencond method)": counted quantities of part of a warehouse for one
// whole-warehouse bill that is still open; audited on its own, it posts nothing.
class TfrmCKInputCheck : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCKInputCheck(QWidget *parent = nullptr);

    // The whole-warehouse bills still open, to count for.
    QComboBox *suidbCheckOrderNo() const { return m_wholeCounts; }

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void BillOpened() override;
    void QueryBills() override;

private:
    void loadWholeCounts();
    void WholeOrderNoChanged(int index);

    QComboBox *m_wholeCounts;
    db::DataSet m_openWholeCounts;
};

} // namespace tvx::stock
