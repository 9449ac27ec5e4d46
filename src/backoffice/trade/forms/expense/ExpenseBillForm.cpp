/*
 * One window serves both the purchase and the sales expense bill. The side given to the
 * constructor picks captions, partner and account pickers, and the same m_side later selects the
 * validation, the postings and the proposed values. BillOpened fills in the proposals of a new
 * bill before the base class and the expense type box show it.
 */
#include "backoffice/trade/forms/expense/ExpenseBillForm.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/pickers/HeaderChoice.h"
#include "backoffice/trade/rules/expense/ExpenseBills.h"
#include "backoffice/trade/rules/expense/ExpensePostings.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

namespace tvx::trade {

using posting::TradeSide;

ExpenseBillForm::ExpenseBillForm(TradeSide side, QWidget *parent)
    : TfrmRootOrderBill(parent), m_side(side), m_whoPays(nullptr), m_collateMoney(nullptr)
{
    const bool purchase = side == TradeSide::Purchase;
    setBillKind(ExpenseBillKind(side));
    addHeaderPicker(purchase ? QStringLiteral("Supplier") : QStringLiteral("Client"),
                    purchase ? bills::HeaderReference::Supplier : bills::HeaderReference::Client);
    m_whoPays = new bills::HeaderChoice(*this, QStringLiteral("Expense Type"), QStringLiteral("suidbExpenseType"),
                                        QStringLiteral("ExpenseType"));
    QList<bills::HeaderChoice::Item> items;
    // The text is both the value and the label of an item, so rewording an entry of WhoPaysTexts
    // also changes what is stored.
    for (const QString &text : WhoPaysTexts(side))
        items.append({text, text});
    m_whoPays->setItems(items);
    m_collateMoney = new QCheckBox(purchase ? QStringLiteral("Paid") : QStringLiteral("Gathering"), this);
    m_collateMoney->setObjectName(QStringLiteral("chkCollateMoney"));
    // Starts disabled and is enabled only through the save action below.
    m_collateMoney->setEnabled(false);
    addHeaderRow(QString(), m_collateMoney);
    bindCollateMoney(*m_collateMoney);
    addHeaderPicker(purchase ? QStringLiteral("Payment account") : QStringLiteral("Gathering account"),
                    bills::HeaderReference::Account);
    addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
    // Who pays and the settle box are the bill's own: usable exactly while it is written.
    QAction *save = tvxAction().bSave;
    // The signal comes on any change of the action, so the state is simply copied each time.
    // Passing `this` as context ends the connection with the window.
    connect(save, &QAction::changed, this, [this, save] {
        m_whoPays->box()->setEnabled(save->isEnabled());
        m_collateMoney->setEnabled(save->isEnabled());
    });
}

Status ExpenseBillForm::ValidateBill(bills::BillDocument &bill)
{
    // The rule check works on the bill alone; FocusOnFailure gets the window along with its
    // result.
    return bills::FocusOnFailure(*this, CheckExpenseBill(m_side, bill));
}

bills::PostingHooks ExpenseBillForm::Postings() const { return ExpenseBillPostings(m_side); }

void ExpenseBillForm::BillOpened()
{
    db::DataSet &header = bill().header;
    // Only an unstored bill whose expense type is still null gets proposals, so stored bills and
    // values already set are left alone. If the first value is refused, the second is not tried.
    if (!bill().isStored() && !header.isEmpty() && header.value(0, QStringLiteral("ExpenseType")).isNull()) {
        header.first();
        if (!header.setValue(QStringLiteral("ExpenseType"), WhoPaysTexts(m_side).first())
            || !header.setValue(QStringLiteral("CollateType"), 0))
            frame::ShowErrorBox(QStringLiteral("The bill header can not be changed now."));
    }
    // The base class runs after the proposals so that it already finds them in the header, and
    // showStored comes last to bring the box in line with the header.
    TfrmRootOrderBill::BillOpened();
    m_whoPays->showStored();
}

} // namespace tvx::trade
