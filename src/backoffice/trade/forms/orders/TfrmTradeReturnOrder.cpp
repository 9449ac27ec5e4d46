/*
 * Lets a return order take its lines from an earlier order. The button opens the pick dialog of
 * the same trade side, and the chosen number goes to ImportSourceOrder, which changes the bill
 * through the import rule and then refreshes the window.
 */
#include "backoffice/trade/forms/orders/TfrmTradeReturnOrder.h"

#include "backoffice/bills/forms/pick/TfrmSelectBOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectSOrder.h"
#include "backoffice/trade/rules/orders/ReturnImport.h"
#include "shared/routines/MessageBoxes.h"

#include <QToolButton>

#include <memory>

namespace tvx::trade {

TfrmTradeReturnOrder::TfrmTradeReturnOrder(TradeOrder order, QWidget *parent)
    : TfrmTradeOrder(order, parent), m_bt(new QToolButton(this))
{
    m_bt->setObjectName(QStringLiteral("bt"));
    m_bt->setText(QStringLiteral("......."));
    // Without a focus policy the button stays out of the tab order and a click leaves the focus in
    // the current editor.
    m_bt->setFocusPolicy(Qt::NoFocus);
    addHeaderEditor(QStringLiteral("Order Bill No."), QStringLiteral("ReturnOrderNo"), true, m_bt);
    connect(m_bt, &QToolButton::clicked, this, &TfrmTradeReturnOrder::btClick);
}

void TfrmTradeReturnOrder::btClick()
{
    if (intEdit() != Adding)
        return frame::ShowErrorBox(QString::fromLatin1(NotEditingSourceText));
    std::unique_ptr<bills::TfrmRootSelectOrder> dialog;
    // These are the dialogs of the plain orders, not of the returns, because the source is an
    // order of the same side.
    if (SideOf(order()) == posting::TradeSide::Purchase)
        dialog = std::make_unique<bills::TfrmSelectBOrder>(this);
    else
        dialog = std::make_unique<bills::TfrmSelectSOrder>(this);
    dialog->setWhereStr(SourceOrderCondition(order(), bill()));
    dialog->exec();
    const QString chosen = dialog->OrderNo();
    // The dialog is destroyed before the import, which may show message boxes of its own.
    dialog.reset();
    if (!chosen.isEmpty())
        ImportSourceOrder(chosen);
}

void TfrmTradeReturnOrder::ImportSourceOrder(const QString &sourceNo)
{
    // The qualifier is needed: inside the class the plain name would find this method, not the
    // rule function.
    const auto imported = trade::ImportSourceOrder(order(), bill(), sourceNo);
    // The lines are shown, numbered and padded again whatever the import left.
    BillOpened();
    showHeader();
    // Three outcomes: an error is shown, a false result tells that nothing was executed, and true
    // passes silently.
    if (!imported)
        return frame::ShowErrorBox(imported.error());
    if (!*imported)
        frame::ShowHintBox(NothingExecutedText(order()));
}

} // namespace tvx::trade
