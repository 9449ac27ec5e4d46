#include "backoffice/stock/forms/loss/TfrmCKLose.h"

#include "backoffice/stock/forms/StockBillEditors.h"
#include "backoffice/stock/forms/StoredBillSearch.h"
#include "backoffice/stock/forms/loss/TfrmSelectCKLose.h"
#include "backoffice/stock/rules/loss/LossBill.h"

namespace tvx::stock {

TfrmCKLose::TfrmCKLose(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(LossBillKind());
    AddStockBillEditors(*this, {{QStringLiteral("Warehouse"), bills::HeaderReference::Store}});
}

Status TfrmCKLose::ValidateBill(bills::BillDocument &bill) { return ValidateLossBill(bill); }

bills::PostingHooks TfrmCKLose::Postings() const { return LossBillPostings(); }

void TfrmCKLose::QueryBills() { SearchStoredBill<TfrmSelectCKLose>(*this); }

} // namespace tvx::stock
