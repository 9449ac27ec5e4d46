#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/posting/TradeSide.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QToolButton;

namespace tvx::bills {
class TfrmRootSelectOrder;
}

namespace tvx::trade {

// The window both stock bills share: the bill-type box, the party, warehouse, source order
// with its import button, department, seller, memo, the settle-at-once box with its account
// and amount, what has been paid and the audit stamp. The purchase and sales bills add what
// only they have.
class TfrmStockBill : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    TfrmStockBill(posting::TradeSide side, QWidget *parent);
    ~TfrmStockBill() override;

    QComboBox *suiCmbInStoreType() const { return m_type; }
    QCheckBox *chkCollateMoney() const { return m_collate; }
    QToolButton *bt() const { return m_import; }

    // "......." beside the source order: imports the lines of an audited order or return
    // order into the bill being added.
    void ImportFromOrder();

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void BillOpened() override;
    void QueryBills() override;
    // After an import replaced the lines.
    virtual void LinesImported() {}
    posting::TradeSide side() const { return m_side; }

private:
    std::unique_ptr<bills::TfrmRootSelectOrder> sourceOrderPicker(int type);

    posting::TradeSide m_side;
    QComboBox *m_type;
    QCheckBox *m_collate;
    QToolButton *m_import;
};

} // namespace tvx::trade
