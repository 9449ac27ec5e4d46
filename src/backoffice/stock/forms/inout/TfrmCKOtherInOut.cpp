/*
 * Runs the window of the other in/out bill, where the direction, 0 for in and 1 for out, decides
 * which business types are offered. Opening a bill shows its stored direction; choosing one during
 * an edit unlocks the type box and lists the types again. The chosen direction reaches the header
 * in ValidateBill, just before the bill is checked.
 */
#include "backoffice/stock/forms/inout/TfrmCKOtherInOut.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/bills/forms/pickers/HeaderChoice.h"
#include "backoffice/stock/forms/inout/TfrmSelecCKOtherInOut.h"
#include "backoffice/stock/rules/inout/OtherInOutBill.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QComboBox>

namespace tvx::stock {

namespace {

const QString InOutFlagField = QStringLiteral("InOutFlag");

} // namespace

TfrmCKOtherInOut::TfrmCKOtherInOut(QWidget *parent) : TfrmRootOrderBill(parent), m_direction(nullptr), m_type(nullptr)
{
    setBillKind(OtherInOutKind());
    addHeaderPicker(QStringLiteral("Warehouse"), bills::HeaderReference::Store);
    m_direction = new bills::HeaderChoice(*this, QStringLiteral("in-and-out type"), QStringLiteral("suiCmbStoreType"),
                                          QString());
    m_direction->setItems({{QStringLiteral("In-Warehouse Type"), 0}, {QStringLiteral("Out-Warehouse Type"), 1}});
    m_direction->box()->setProperty(bills::HeaderFieldProperty, InOutFlagField);
    m_type = new bills::HeaderChoice(*this, QStringLiteral("Business type"), QStringLiteral("suidblkbInOutType"),
                                     QStringLiteral("InOutTypeNo"));
    addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
    connect(m_direction, &bills::HeaderChoice::chosen, this, &TfrmCKOtherInOut::directionChosen);
    // The direction is open while the bill is written; the business type only once a direction
    // was chosen in this edit.
    QAction *save = tvxAction().bSave;
    // The changed signal does not say what changed, so the slot reads the save action's state
    // itself. Each signal also closes the type box again, until directionChosen opens it.
    connect(save, &QAction::changed, this, [this, save] {
        m_direction->box()->setEnabled(save->isEnabled());
        m_type->box()->setEnabled(false);
    });
}

Status TfrmCKOtherInOut::ValidateBill(bills::BillDocument &bill)
{
    const QVariant direction = m_direction->chosenValue();
    // Null means no direction is chosen, and the header keeps its flag. The in direction is 0 but
    // not null, so it is written like the other.
    if (!direction.isNull()) {
        bill.header.first();
        if (!bill.header.setValue(InOutFlagField, direction))
            return Status::failure(QStringLiteral("The bill header can not be changed now."));
    }
    return bills::FocusOnFailure(*this, CheckOtherInOut(bill));
}

bills::PostingHooks TfrmCKOtherInOut::Postings() const { return OtherInOutPostings(); }

// Shows the direction of a stored bill, reading a missing flag as 0. A bill not yet stored, or a
// flag other than 0 and 1, shows no direction, so the user has to choose one.
void TfrmCKOtherInOut::BillOpened()
{
    TfrmRootOrderBill::BillOpened();
    const db::DataSet &header = bill().header;
    QVariant direction;
    if (bill().isStored() && !header.isEmpty()) {
        const QVariant stored = header.value(0, InOutFlagField);
        if (stored.isNull() || stored.toInt() == 0)
            direction = 0;
        else if (stored.toInt() == 1)
            direction = 1;
    }
    m_direction->showValue(direction);
    // The types are listed without a direction even when the stored one is known; a list for a
    // given direction is read in directionChosen.
    listTypes(QVariant());
}

// An enabled save action stands for a bill being written; at other times the choice is ignored and
// the type box stays as it is.
void TfrmCKOtherInOut::directionChosen(const QVariant &inOutFlag)
{
    if (!tvxAction().bSave->isEnabled())
        return;
    m_type->box()->setEnabled(true);
    listTypes(inOutFlag);
}

// Replaces the entries of the type box with those read for the direction. If the read fails, the
// error is shown and the earlier entries remain.
void TfrmCKOtherInOut::listTypes(const QVariant &inOutFlag)
{
    auto types = InOutTypes(bill().connection(), inOutFlag);
    if (!types)
        return frame::ShowErrorBox(types.error());
    QList<bills::HeaderChoice::Item> items;
    for (const InOutType &type : *types)
        items.append({type.name, type.typeNo});
    m_type->setItems(items);
}

void TfrmCKOtherInOut::QueryBills() { bills::PickStoredBill<TfrmSelecCKOtherInOut>(*this); }

} // namespace tvx::stock
