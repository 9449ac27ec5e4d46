/*
 * Fits the shared order-bill window to loss bills. The constructor sets the bill kind and adds a
 * single warehouse editor; after that the window keeps no state of its own, and its overrides hand
 * checking, posting and searching to the loss rules and the selection dialog.
 */
#include "backoffice/stock/forms/loss/TfrmCKLose.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/stock/forms/StockBillEditors.h"
#include "backoffice/stock/forms/loss/TfrmSelectCKLose.h"
#include "backoffice/stock/rules/loss/LossBill.h"

namespace tvx::stock {

TfrmCKLose::TfrmCKLose(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(LossBillKind());
    AddStockBillEditors(*this, {{QStringLiteral("Warehouse"), bills::HeaderReference::Store}});
}

Status TfrmCKLose::ValidateBill(bills::BillDocument &bill) { return bills::FocusOnFailure(*this, CheckLossBill(bill)); }

bills::PostingHooks TfrmCKLose::Postings() const { return LossBillPostings(); }

void TfrmCKLose::QueryBills() { bills::PickStoredBill<TfrmSelectCKLose>(*this); }

} // namespace tvx::stock
