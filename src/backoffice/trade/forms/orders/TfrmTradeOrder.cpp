/*
 * Builds one window for four order kinds, with the kind given to the constructor deciding
 * captions, header fields, rules and pick dialog. The header is laid out once during construction;
 * BillOpened then opens or closes the payment fields to suit the settle option of the bill shown.
 * Checks and postings are handed to the order rules together with the kind, and a failed check
 * comes back with the field that should take the focus.
 */
#include "backoffice/trade/forms/orders/TfrmTradeOrder.h"

#include "backoffice/bills/forms/lines/SettleOptionBoxes.h"
#include "backoffice/bills/forms/pick/TfrmSelectBOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectReBOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectReSOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectSOrder.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "backoffice/trade/rules/orders/OrderValidation.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

#include <memory>

namespace tvx::trade {

namespace {

bool purchaseSide(TradeOrder order) { return SideOf(order) == posting::TradeSide::Purchase; }

std::unique_ptr<bills::TfrmRootSelectOrder> pickDialogOf(TradeOrder order, QWidget *parent)
{
    // A new order kind needs its case here, because QueryBills uses the dialog without testing it
    // for null.
    switch (order) {
    case TradeOrder::BuyOrder: return std::make_unique<bills::TfrmSelectBOrder>(parent);
    case TradeOrder::SaleOrder: return std::make_unique<bills::TfrmSelectSOrder>(parent);
    case TradeOrder::BuyReturnOrder: return std::make_unique<bills::TfrmSelectReBOrder>(parent);
    case TradeOrder::SaleReturnOrder: return std::make_unique<bills::TfrmSelectReSOrder>(parent);
    }
    return nullptr;
}

} // namespace

TfrmTradeOrder::TfrmTradeOrder(TradeOrder order, QWidget *parent) : TfrmRootOrderBill(parent), m_order(order)
{
    setBillKind(OrderBillKind(order));
    buildHeader();
}

void TfrmTradeOrder::buildHeader()
{
    const bool purchase = purchaseSide(m_order);
    m_party = addHeaderPicker(purchase ? QStringLiteral("Supplier") : QStringLiteral("Client"),
                              purchase ? bills::HeaderReference::Supplier : bills::HeaderReference::Client);
    addHeaderPicker(QStringLiteral("Warehouse"), bills::HeaderReference::Store);
    // Return orders carry no delivery date.
    if (!IsReturnOrder(m_order))
        addHeaderEditor(purchase ? QStringLiteral("Delivery date") : QStringLiteral("Delivery Date"),
                        QStringLiteral("DeliveryDate"));
    addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    m_settle = new bills::SettleOptionBoxes(*this, this);
    // Captions are paired with their box by key, so the order of the rows in this table does not
    // matter.
    const struct {
        bills::SettleBox box;
        const char *purchase;
        const char *sales;
    } captions[] = {{bills::SettleBox::Store, "Stock-in ", "Stock-out"},
                    {bills::SettleBox::Pay, "Advance payment", "Advance gathering"},
                    {bills::SettleBox::PayNStore, "Stock-in  and Paid", "Stock-out and Gathering"}};
    for (const auto &c : captions)
        m_settle->box(c.box)->setText(QString::fromLatin1(purchase ? c.purchase : c.sales));
    // The boxes follow the save: open while the bill is written, closed while it is shown.
    connect(tvxAction().bSave, &QAction::enabledChanged, m_settle, &QWidget::setEnabled);
    addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    addHeaderRow(QString(), m_settle);

    m_preAmount = addHeaderEditor(purchase ? QStringLiteral("Advance payment") : QStringLiteral("Advance gathering"),
                                  QStringLiteral("PreAmount"));
    m_preAmount->setObjectName(QStringLiteral("suidbPreAmount"));
    m_account = addHeaderPicker(purchase ? QStringLiteral("Payment account") : QStringLiteral("Gathering account"),
                                bills::HeaderReference::Account);
    // ValidateBill looks the account editor up by this name; the two must be changed together.
    m_account->setObjectName(QStringLiteral("suidbRePayType"));
    addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
}

Status TfrmTradeOrder::ValidateBill(bills::BillDocument &bill)
{
    const auto failure = CheckOrder(m_order, bill);
    if (!failure)
        return {};
    // Editors are looked up by "db" and the field name, so a failure on DeliveryDate seeks
    // dbDeliveryDate. The account is the exception, as its editor was given a name of its own.
    const QString editor = failure->focusField == QStringLiteral("RePayName") ? QStringLiteral("suidbRePayType")
                                                                               : QStringLiteral("db") + failure->focusField;
    // If no editor has that name the focus stays where it is, and the message is returned all the
    // same.
    if (QWidget *focus = findChild<QWidget *>(editor))
        focus->setFocus();
    return Status::failure(failure->message);
}

bills::PostingHooks TfrmTradeOrder::Postings() const { return OrderPostings(m_order); }

void TfrmTradeOrder::BillOpened()
{
    // The base opens the bill before the controls are set, so that its work cannot undo the states
    // chosen below.
    TfrmRootOrderBill::BillOpened();
    const db::DataSet &header = bill().header;
    // A missing header row counts as option 0, which closes the advance and the account.
    const int option = header.isEmpty() ? 0 : header.value(0, QStringLiteral("SettleTypeFlag")).toInt();
    m_settle->SettleTypeFlagChanged(option);
    // Option 2 opens both the advance and the account, option 3 the account alone, and other
    // options neither.
    m_preAmount->setEnabled(option == 2);
    m_account->setEnabled(option == 2 || option == 3);
    // The account's pick button is found by name and has to follow the editor, or an account could
    // still be picked while the editor is closed.
    if (QWidget *button = findChild<QWidget *>(QStringLiteral("btSelectRePay")))
        button->setEnabled(option == 2 || option == 3);
}

void TfrmTradeOrder::QueryBills()
{
    const auto dialog = pickDialogOf(m_order, this);
    // A StopFlag that is null counts as 0, so bills where it was never set are offered too.
    dialog->setWhereStr({QStringLiteral("COALESCE(a.StopFlag, 0) = 0"), {}});
    dialog->exec();
    // An empty number means that nothing was picked, and the bill on show stays open.
    if (!dialog->OrderNo().isEmpty())
        OpenBill(dialog->OrderNo());
}

} // namespace tvx::trade
