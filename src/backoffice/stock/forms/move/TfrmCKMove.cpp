/*
 * Fits the shared order-bill window to transfers between two warehouses. The constructor sets the
 * bill kind, two warehouse editors and a label-printing action; checks and postings come from the
 * transfer rules, and the result of the check passes through FocusOnFailure() with this window.
 */
#include "backoffice/stock/forms/move/TfrmCKMove.h"

#include "backoffice/bills/forms/BillBarcodeLabels.h"
#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/stock/forms/StockBillEditors.h"
#include "backoffice/stock/forms/move/TfrmSelectCKMove.h"
#include "backoffice/stock/rules/move/StockTransferBill.h"
#include "backoffice/stock/rules/move/TransferLineArithmetic.h"

namespace tvx::stock {

TfrmCKMove::TfrmCKMove(QWidget *parent)
    : TfrmRootOrderBill(parent)
{
    setBillKind(StockTransferKind());
    AddStockBillEditors(*this, {{QStringLiteral("Out-Warehouse"), bills::HeaderReference::OutStore},
                                {QStringLiteral("In-Warehouse"), bills::HeaderReference::InStore}});
    // The action is kept only so that PrintBarCode1() can hand it out.
    m_printBarCode = bills::AddBillBarcodeLabels(*this, QStringLiteral("Print BarCode"), QStringLiteral("PrintBarCode1"));
}

Status TfrmCKMove::ValidateBill(bills::BillDocument &bill) { return bills::FocusOnFailure(*this, CheckStockTransfer(bill)); }

bills::PostingHooks TfrmCKMove::Postings() const { return StockTransferPostings(); }

void TfrmCKMove::QueryBills() { bills::PickStoredBill<TfrmSelectCKMove>(*this); }

void TfrmCKMove::WireLineEvents()
{
    // ReplacesCommon puts the transfer's handler in place of the common line arithmetic instead of
    // running it beside that.
    lineEntry().arithmetic()->wireOwn(TransferLineColumns(), &TransferLineChanged,
                                      bills::LineArithmetic::OwnWiring::ReplacesCommon);
}

void TfrmCKMove::PrintBarCode1Click() { bills::PrintBillBarcodeLabels(*this); }

} // namespace tvx::stock
