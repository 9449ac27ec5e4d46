/*
 * Runs a whole count, whose lines are filled by the program and not typed. "Begin Check" has the
 * rules fill the bill under a progress dialog, then shows it as an opened bill in browsing state;
 * "Total Quantity" later brings the counts into the stored bill. The edit state of the base window
 * decides when "Begin Check" is offered, so followState() has to run after whatever changes that
 * state.
 */
#include "backoffice/stock/forms/stocktaking/TfrmCKAllCheck.h"

#include "backoffice/stock/forms/StockBillSearch.h"
#include "backoffice/stock/forms/stocktaking/CountWindowParts.h"
#include "backoffice/stock/forms/stocktaking/TfrmSelectCKAllCheck.h"
#include "backoffice/stock/rules/stocktaking/CountHeader.h"
#include "backoffice/stock/rules/stocktaking/CountPostings.h"
#include "backoffice/stock/rules/stocktaking/StocktakingKinds.h"
#include "backoffice/stock/rules/stocktaking/WholeCountFill.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QToolBar>

namespace tvx::stock {

TfrmCKAllCheck::TfrmCKAllCheck(QWidget *parent)
    : TfrmRootOrderBill(parent), m_beginCheck(new QAction(QStringLiteral("Begin Check"), this)),
      m_totalQuantity(new QAction(QStringLiteral("Total Quantity"), this))
{
    setBillKind(WholeCountBillKind());
    AddCountHeaderEditors(*this, true, QStringLiteral("Date"));
    m_beginCheck->setObjectName(QStringLiteral("suibtCreateGoods"));
    m_totalQuantity->setObjectName(QStringLiteral("suibtDistrCheck"));
    suitbHead()->addSeparator();
    suitbHead()->addAction(m_beginCheck);
    suitbHead()->addAction(m_totalQuantity);
    connect(m_beginCheck, &QAction::triggered, this, &TfrmCKAllCheck::BeginCheck);
    connect(m_totalQuantity, &QAction::triggered, this, &TfrmCKAllCheck::TotalQuantity);
    // After the base's own handling of each action.
    for (QAction *action : {tvxAction().bAdd, tvxAction().bEdit, tvxAction().bCancel, tvxAction().bSave})
        connect(action, &QAction::triggered, this, &TfrmCKAllCheck::followState);
    // Sets the starting state, as no action has been triggered and no bill opened yet.
    followState();
    connect(dbgDetail(), &grid::DataGrid::rowDoubleClicked, this, [this] {
        const QString field = CurrentLineField(*this);
        // Only the two quantity columns react, whatever the case of the field name. The matrix
        // opens for viewing only, since nothing is counted in this bill.
        if (field.compare(QStringLiteral("AccountQuantity"), Qt::CaseInsensitive) == 0
            || field.compare(QStringLiteral("RealQuantity"), Qt::CaseInsensitive) == 0)
            OpenCountMatrix(*this, field, false);
    });
}

Status TfrmCKAllCheck::ValidateBill(bills::BillDocument &bill) { return ValidateWholeCountBill(bill); }

// The question is passed in as a function, so the posting rules can ask it without knowing this
// window.
bills::PostingHooks TfrmCKAllCheck::Postings() const { return WholeCountPostings(&PostMovedStock); }

void TfrmCKAllCheck::BillOpened()
{
    TfrmRootOrderBill::BillOpened();
    const db::DataSet &header = bill().header;
    // The test for an empty header comes first because row 0 is read after it. Totalling is
    // offered only while CheckFlag is 0.
    m_totalQuantity->setEnabled(!header.isEmpty() && header.value(0, QStringLiteral("CheckFlag")).toInt() == 0);
    followState();
}

void TfrmCKAllCheck::QueryBills()
{
    TfrmSelectCKAllCheck dialog(this);
    SearchStockBills(*this, dialog);
}

void TfrmCKAllCheck::followState()
{
    // Set again each time, so the grid stays closed to typing whatever the edit state became.
    dbgDetail()->setReadOnly(true);
    m_beginCheck->setEnabled(intEdit() == Adding);
}

void TfrmCKAllCheck::BeginCheck()
{
    // The method is public and can be called without the action, so the disabled button alone
    // would not keep it to new bills.
    if (intEdit() != Adding)
        return;
    QProgressDialog progress(QStringLiteral("Filling the bill with the stock of the warehouse..."), QStringLiteral("Cancel"),
                             0, 100, this);
    progress.setObjectName(QStringLiteral("BeginCheckProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once; by default Qt waits a few seconds first.
    progress.setMinimumDuration(0);
    // The fill calls this with its progress and goes on while it returns true. The range is set
    // before the value: 30 of 120 shows as 25%. processEvents() lets the click on Cancel arrive,
    // without which wasCanceled() could stay false during the fill.
    const Status filled = BeginWholeCheck(bill(), [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    // Takes the progress dialog away before a message box can appear.
    progress.reset();
    if (!filled) {
        // A cancelled fill is the operator's own choice and ends without a message.
        if (!bills::WasCancelled(filled))
            frame::ShowHintBox(filled.error());
        return;
    }
    BillOpened();
    SetsuiToolar(Browsing);
    // BillOpened() already followed the state, but before the toolbar was set to browsing, so it
    // is followed once more to switch "Begin Check" off.
    followState();
}

void TfrmCKAllCheck::TotalQuantity()
{
    // The totals are made from the order and warehouse numbers of header row 0, so a bill that is
    // not stored yet is turned away first.
    if (!bill().isStored()) {
        frame::ShowHintBox(QStringLiteral("The empty bill can not be totaled!"));
        return;
    }
    const db::DataSet &header = bill().header;
    if (Status st = TotalCounts(bill().connection(), header.value(0, QStringLiteral("OrderNo")).toString(),
                                header.value(0, QStringLiteral("StoreNo")).toString());
        !st)
        frame::ShowHintBox(st.error());
}

} // namespace tvx::stock
