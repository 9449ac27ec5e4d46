#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/trade/rules/orders/OrderKinds.h"

class QLineEdit;

namespace tvx::bills {
class SettleOptionBoxes;
}

namespace tvx::trade {

// The window the four order bills share: the party, warehouse, department and seller
// pickers, the settle option with its advance and settlement account, the audit stamp, and
// the order rules behind validation, audit, un-audit and reversal. The twins differ in their
// kind's tables and texts only; each adds what is its own.
class TfrmTradeOrder : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    TfrmTradeOrder(TradeOrder order, QWidget *parent);

    TradeOrder order() const { return m_order; }
    bills::SettleOptionBoxes *grbSelectType() const { return m_settle; }
    QLineEdit *suidbParty() const { return m_party; }

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void BillOpened() override;
    // "Search": the pick dialog of this kind's bills that are not stopped.
    void QueryBills() override;

private:
    void buildHeader();

    TradeOrder m_order;
    QLineEdit *m_party = nullptr;
    QLineEdit *m_preAmount = nullptr;
    QLineEdit *m_account = nullptr;
    bills::SettleOptionBoxes *m_settle = nullptr;
};

} // namespace tvx::trade
