/*
 * Enters counts that belong to a whole count chosen from a combo box. Each time a bill is opened
 * the list is loaded anew into both a data set and the box, row for row, so the index of the
 * chosen entry is also the row handed to ChooseWholeCount(). The choice is written to the bill's
 * header and then shown. The box is enabled only while the bill is being written.
 */
#include "backoffice/stock/forms/stocktaking/TfrmCKInputCheck.h"

#include "backoffice/stock/forms/StockBillSearch.h"
#include "backoffice/stock/forms/stocktaking/CountWindowParts.h"
#include "backoffice/stock/forms/stocktaking/TfrmSelectInputCheck.h"
#include "backoffice/stock/rules/stocktaking/CountInput.h"
#include "backoffice/stock/rules/stocktaking/StocktakingKinds.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QComboBox>

namespace tvx::stock {

TfrmCKInputCheck::TfrmCKInputCheck(QWidget *parent) : TfrmRootOrderBill(parent), m_wholeCounts(new QComboBox(this))
{
    setBillKind(CountInputBillKind());
    m_wholeCounts->setObjectName(QStringLiteral("suidbCheckOrderNo"));
    addHeaderEditor(QStringLiteral("Check Bill No."), QStringLiteral("WholeOrderNo"), true, m_wholeCounts);
    // The warehouse is only shown here, not picked, and the empty caption leaves out the two time
    // rows.
    AddCountHeaderEditors(*this, false, QString());
    // activated is sent only for a choice made by the operator, so refilling the box in
    // loadWholeCounts() does not change the header.
    connect(m_wholeCounts, &QComboBox::activated, this, &TfrmCKInputCheck::WholeOrderNoChanged);
    for (QAction *start : {tvxAction().bAdd, tvxAction().bEdit})
        connect(start, &QAction::triggered, this, [this] { m_wholeCounts->setEnabled(intEdit() != Browsing); });
    m_wholeCounts->setEnabled(false);
}

Status TfrmCKInputCheck::ValidateBill(bills::BillDocument &bill) { return ValidateCountInput(bill); }

bills::PostingHooks TfrmCKInputCheck::Postings() const { return CountInputPostings(); }

void TfrmCKInputCheck::BillOpened()
{
    TfrmRootOrderBill::BillOpened();
    loadWholeCounts();
    m_wholeCounts->setEnabled(intEdit() != Browsing);
}

void TfrmCKInputCheck::QueryBills()
{
    TfrmSelectInputCheck dialog(this);
    SearchStockBills(*this, dialog);
}

void TfrmCKInputCheck::loadWholeCounts()
{
    auto open = OpenWholeCounts(bill().connection());
    // On failure the old list and its data set both stay, so they still match.
    if (!open) {
        frame::ShowErrorBox(open.error());
        return;
    }
    m_openWholeCounts = *open;
    m_wholeCounts->clear();
    for (int row = 0; row < m_openWholeCounts.rowCount(); ++row)
        m_wholeCounts->addItem(QStringLiteral("%1  %2").arg(m_openWholeCounts.value(row, QStringLiteral("OrderNo")).toString(),
                                                           m_openWholeCounts.value(row, QStringLiteral("StoreName")).toString()));
    // Qt selects the first item added to an empty box; -1 undoes that, so no whole count looks
    // chosen.
    m_wholeCounts->setCurrentIndex(-1);
}

void TfrmCKInputCheck::WholeOrderNoChanged(int index)
{
    if (intEdit() == Browsing)
        return;
    if (Status st = ChooseWholeCount(bill().header, m_openWholeCounts, index); !st) {
        frame::ShowErrorBox(st.error());
        return;
    }
    // Reached only after a successful choice; the header was changed in the data, so the editors
    // have to be shown again.
    showHeader();
}

} // namespace tvx::stock
