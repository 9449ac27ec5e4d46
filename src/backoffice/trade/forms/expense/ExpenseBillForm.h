#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/posting/TradeSide.h"

class QCheckBox;

namespace tvx::bills {
class HeaderChoice;
}

namespace tvx::trade {

// The window the purchase and the sales expense bill share: the partner, who pays, the
// settle-at-once box with its account, and lines of expense items without goods arithmetic.
class ExpenseBillForm : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    ExpenseBillForm(posting::TradeSide side, QWidget *parent);

    bills::HeaderChoice &whoPays() const { return *m_whoPays; }
    QCheckBox *chkCollateMoney() const { return m_collateMoney; }

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    // A new bill proposes that the partner pays and is not settled at once.
    void BillOpened() override;

    posting::TradeSide side() const { return m_side; }

private:
    posting::TradeSide m_side;
    bills::HeaderChoice *m_whoPays;
    QCheckBox *m_collateMoney;
};

} // namespace tvx::trade
