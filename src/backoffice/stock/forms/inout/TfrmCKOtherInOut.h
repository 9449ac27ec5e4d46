#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::bills {
class HeaderChoice;
}

namespace tvx::stock {

// "Other In-and-Out Bill": the direction is chosen first, while the bill is written, and only
// then one of its business types.
class TfrmCKOtherInOut : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    explicit TfrmCKOtherInOut(QWidget *parent = nullptr);

    bills::HeaderChoice &suiCmbStoreType() const { return *m_direction; }
    bills::HeaderChoice &suidblkbInOutType() const { return *m_type; }

protected:
    // The direction shown goes into the header first: older bills without one show and save
    // as in-bills.
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void BillOpened() override;
    void QueryBills() override;

private:
    void directionChosen(const QVariant &inOutFlag);
    void listTypes(const QVariant &inOutFlag);

    bills::HeaderChoice *m_direction;
    bills::HeaderChoice *m_type;
};

} // namespace tvx::stock
