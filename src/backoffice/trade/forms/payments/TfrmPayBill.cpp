/*
 * Runs the payment bill window for either trade side, with the side choosing texts, party field
 * and rules. The payment type in the header steers the rest: it decides whether an account applies
 * and whether the bill has lines. Lines come from the open bills picked in ImportOpenBills, and
 * AutoPay spreads the header's amount over them. Saving passes through ValidateBill, which
 * prepares the bill, checks it and points to the field at fault.
 */
#include "backoffice/trade/forms/payments/TfrmPayBill.h"

#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"
#include "backoffice/trade/forms/payments/TfrmSelectPayDetail.h"
#include "backoffice/trade/rules/payments/AutoAllot.h"
#include "backoffice/trade/rules/payments/OpenBills.h"
#include "backoffice/trade/rules/payments/PayBillPostings.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "backoffice/trade/rules/payments/PayBills.h"
#include "backoffice/trade/rules/payments/PayTypes.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/MessageBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace tvx::trade {

TfrmPayBill::TfrmPayBill(posting::TradeSide side, QWidget *parent)
    : TfrmRootOrderBill(parent), m_side(side), m_payType(new QComboBox(this)),
      m_import(new QAction(QStringLiteral("Import"), this)), m_autoPay(new QPushButton(QStringLiteral("Auto allot"), this))
{
    const PayBillTexts &texts = payBillTexts(side);
    setBillKind(PayBillKind(side));
    const bool purchase = side == posting::TradeSide::Purchase;
    m_party = addHeaderPicker(texts.partyCaption,
                              purchase ? bills::HeaderReference::Supplier : bills::HeaderReference::Client);
    m_payType->setObjectName(QStringLiteral("suicmbPayType"));
    m_payType->addItems(texts.payTypes);
    m_payType->setEnabled(false);
    addHeaderRow(texts.typeCaption, m_payType);
    m_account = addHeaderPicker(texts.accountCaption, bills::HeaderReference::Account);
    addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    m_autoPay->setObjectName(QStringLiteral("spbtAutoPay"));
    // Keeps Enter in a dialog from pressing this button.
    m_autoPay->setAutoDefault(false);
    m_amount = addHeaderEditor(texts.amountCaption, QStringLiteral("Amount"), false, m_autoPay);
    addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
    m_import->setObjectName(QStringLiteral("btBB"));
    suitbHead()->addAction(m_import);

    // The activated signal comes from the operator's choice and not from setCurrentIndex, so
    // showPayType does not lead back into PayTypeChanged.
    connect(m_payType, &QComboBox::activated, this, &TfrmPayBill::PayTypeChanged);
    connect(m_import, &QAction::triggered, this, &TfrmPayBill::ImportOpenBills);
    connect(m_autoPay, &QPushButton::clicked, this, &TfrmPayBill::AutoPay);
    // The type can be chosen exactly while the bill can be saved.
    QAction *save = tvxAction().bSave;
    connect(save, &QAction::changed, m_payType, [this, save] { m_payType->setEnabled(save->isEnabled()); });
}

int TfrmPayBill::payType()
{
    const db::DataSet &header = bill().header;
    // Gives 0 when there is no header row or the type is null.
    return header.isEmpty() ? 0 : header.value(0, QStringLiteral("PayType")).toInt();
}

void TfrmPayBill::setAccountEnabled(bool enabled)
{
    m_account->setEnabled(enabled);
    // The account's pick button is recognised by its Tag property, so it opens and closes together
    // with the editor.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (button->property("Tag").toInt() == SettleAccountPicker)
            button->setEnabled(enabled);
}

void TfrmPayBill::showPayType()
{
    const int type = payType();
    // Types count from 1 and list positions from 0: type 3 selects position 2. A value that is no
    // payment type selects nothing.
    m_payType->setCurrentIndex(IsPayType(type) ? type - 1 : -1);
    // The account stays open while no valid type is set.
    setAccountEnabled(!IsPayType(type) || PayTypeUsesAccount(type));
}

void TfrmPayBill::BillOpened()
{
    TfrmRootOrderBill::BillOpened();
    db::DataSet &header = bill().header;
    // A new bill starts as a payment on account.
    if (!bill().isStored() && !header.isEmpty() && header.isNull(QStringLiteral("PayType"))) {
        // The default goes to new bills whose type is still null; stored bills and types already
        // filled in are left alone.
        header.first();
        header.setValue(QStringLiteral("PayType"), int(PayType::OnAccount));
        if (Status st = header.post(); !st)
            frame::ShowErrorBox(st.error());
    }
    showPayType();
}

void TfrmPayBill::PayTypeChanged(int index)
{
    // Without a bill that can be saved the choice is ignored.
    if (!tvxAction().bSave->isEnabled() || bill().header.isEmpty())
        return;
    const int type = index + 1;
    db::DataSet &header = bill().header;
    header.first();
    header.setValue(QStringLiteral("PayType"), type);
    // A type that uses no account must not keep the one entered under an earlier type, so its
    // three fields become null.
    if (!PayTypeUsesAccount(type)) {
        for (const char *field : {"RePayType", "BankNo", "RePayName"})
            header.setValue(QString::fromLatin1(field), QVariant());
    }
    // A refused header ends the change here, before any line is removed.
    if (Status st = header.post(); !st)
        return frame::ShowErrorBox(st.error());
    // Switching to a type without lines discards the lines entered so far and fills the grid with
    // blank rows again.
    if (!PayTypeHasLines(type)) {
        frame::ClearDataSet(bill().lines);
        if (Status st = frame::PadDataSetRows(bill().lines, ShownLineRows); !st)
            frame::ShowErrorBox(st.error());
    }
    // The editors are refreshed from the header, where the account may just have been cleared.
    showHeader();
    showPayType();
}

void TfrmPayBill::ImportOpenBills()
{
    if (!PayTypeHasLines(payType()))
        return;
    const PayBillTexts &texts = payBillTexts(m_side);
    // A read-only line grid is the sign that the bill is not being edited.
    if (dbgDetail()->isReadOnly())
        return frame::ShowErrorBox(texts.notEditing);
    // The party is needed first, because the picker lists the open bills of that party.
    const QString party = bill().header.value(0, PartyField(m_side)).toString();
    if (party.trimmed().isEmpty())
        return frame::ShowHintBox(texts.noParty);
    db::DataSet &lines = bill().lines;
    // Blank filler rows go before the import, so that new lines follow the filled ones without a
    // gap.
    if (Status st = frame::DeleteBlankRows(lines, bill().kind().blankColumn); !st)
        frame::ShowErrorBox(st.error());
    std::unique_ptr<TfrmSelectPayDetail> picker = createOpenBillPicker();
    // The picker builds its condition from this number in IniForm, so it has to be set before the
    // dialog runs.
    picker->SupplierNo = party;
    if (picker->exec() == QDialog::Accepted) {
        QStringList imported;
        if (Status st = trade::ImportOpenBills(lines, picker->openBills(), picker->chosenRows(), imported); !st)
            frame::ShowErrorBox(st.error());
        // The import hands back the bill numbers to report, and each gets its own hint.
        for (const QString &billNo : imported)
            frame::ShowHintBox(texts.alreadyImported.arg(billNo));
    }
    // The filler rows return on every way out of the picker, including a cancelled choice or a
    // failed import.
    if (Status st = frame::PadDataSetRows(lines, ImportedLineRows); !st)
        frame::ShowErrorBox(st.error());
}

void TfrmPayBill::AutoPay()
{
    if (payType() == int(PayType::Advance) || dbgDetail()->isReadOnly())
        return;
    // Moving the focus to the grid ends an edit still open in another field before the amount is
    // read from the header.
    dbgDetail()->setFocus();
    const auto left = AutoAllot(m_side, bill().lines, bill().header.value(0, QStringLiteral("Amount")).toDouble());
    // The rest after allotment is not used here; just a failure matters, and it sends the operator
    // back to the amount.
    if (!left) {
        frame::ShowErrorBox(left.error());
        m_amount->setFocus();
    }
}

Status TfrmPayBill::ValidateBill(bills::BillDocument &bill)
{
    // Preparation comes first, so the check judges the bill as it will be saved. A failure here is
    // returned without moving the focus.
    if (Status st = PreparePayBillForSave(bill); !st)
        return st;
    Status valid = ValidatePayBill(m_side, bill);
    if (!valid)
        focusFailedField(valid.error());
    return valid;
}

void TfrmPayBill::focusFailedField(const QString &message)
{
    const PayBillTexts &texts = payBillTexts(m_side);
    // Fields are matched by the message text itself, so the check must return exactly these texts.
    // A message not in the list leaves the focus alone.
    const QList<std::pair<QString, QWidget *>> fields{
        {QString::fromUtf8(BillDateEmptyText), findChild<QLineEdit *>(QStringLiteral("dbOrderDate"))},
        {texts.partyEmpty, m_party},
        {texts.typeEmpty, m_payType},
        {texts.accountEmpty, m_account},
        {texts.amountEmpty, m_amount},
        {texts.sumDiffers, m_amount}};
    for (const auto &[text, field] : fields)
        if (text == message && field)
            field->setFocus();
}

bills::PostingHooks TfrmPayBill::Postings() const { return PayBillPostings(m_side); }

void TfrmPayBill::QueryBills()
{
    // Each side supplies its own list of stored bills; an empty number after it closes leaves the
    // current bill open.
    std::unique_ptr<bills::TfrmRootSelectOrder> picker = createBillPicker();
    picker->exec();
    const QString chosen = picker->OrderNo();
    if (!chosen.isEmpty())
        OpenBill(chosen);
}

} // namespace tvx::trade
