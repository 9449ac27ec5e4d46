#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/posting/TradeSide.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace tvx::bills {
class TfrmRootSelectOrder;
}

namespace tvx::trade {

class TfrmSelectPayDetail;

// The window shared by the supplier payment bill and the customer receipt bill: a party,
// a payment type, an account and an amount, and for the types that settle open bills the
// lines that allot the amount to them, imported from the party's open bills and spread by
// "Auto allot". The rules live in trade/rules/payments; this class wires them to the
// controls.
class TfrmPayBill : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    QComboBox *suicmbPayType() const { return m_payType; }
    QAction *btBB() const { return m_import; }
    QPushButton *spbtAutoPay() const { return m_autoPay; }
    QLineEdit *dbRePayName() const { return m_account; }

    // The operator chose list position `index` (PayType - 1).
    void PayTypeChanged(int index);
    // "Import": lines from the open bills the operator picks.
    void ImportOpenBills();
    // "Auto allot".
    void AutoPay();

protected:
    TfrmPayBill(posting::TradeSide side, QWidget *parent);

    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void BillOpened() override;
    void QueryBills() override;

    // The open-bill list and the stored-bill list of the side.
    virtual std::unique_ptr<TfrmSelectPayDetail> createOpenBillPicker() = 0;
    virtual std::unique_ptr<bills::TfrmRootSelectOrder> createBillPicker() = 0;

private:
    int payType();
    void showPayType();
    void setAccountEnabled(bool enabled);
    // The editor a validation message is about takes the focus.
    void focusFailedField(const QString &message);

    posting::TradeSide m_side;
    QLineEdit *m_party;
    QComboBox *m_payType;
    QLineEdit *m_account;
    QLineEdit *m_amount;
    QAction *m_import;
    QPushButton *m_autoPay;
};

} // namespace tvx::trade
