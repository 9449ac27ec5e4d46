#include "backoffice/stock/forms/move/TfrmCKMove.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "backoffice/stock/forms/StockBillEditors.h"
#include "backoffice/stock/forms/move/TfrmSelectCKMove.h"
#include "backoffice/stock/rules/move/StockTransferBill.h"
#include "backoffice/stock/rules/move/TransferLineArithmetic.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>

namespace tvx::stock {

TfrmCKMove::TfrmCKMove(QWidget *parent)
    : TfrmRootOrderBill(parent), m_printBarCode(new QAction(QStringLiteral("Print BarCode"), this))
{
    setBillKind(StockTransferKind());
    AddStockBillEditors(*this, {{QStringLiteral("Out-Warehouse"), bills::HeaderReference::OutStore},
                                {QStringLiteral("In-Warehouse"), bills::HeaderReference::InStore}});
    m_printBarCode->setObjectName(QStringLiteral("PrintBarCode1"));
    connect(m_printBarCode, &QAction::triggered, this, &TfrmCKMove::PrintBarCode1Click);
    if (auto *menuOwner = findChild<QWidget *>(QStringLiteral("pnlMain")))
        menuOwner->addAction(m_printBarCode);
}

Status TfrmCKMove::ValidateBill(bills::BillDocument &bill) { return bills::FocusOnFailure(*this, CheckStockTransfer(bill)); }

bills::PostingHooks TfrmCKMove::Postings() const { return StockTransferPostings(); }

void TfrmCKMove::QueryBills() { bills::PickStoredBill<TfrmSelectCKMove>(*this); }

void TfrmCKMove::WireLineEvents()
{
    lineEntry().arithmetic()->wireOwn(TransferLineColumns(), &TransferLineChanged,
                                      bills::LineArithmetic::OwnWiring::ReplacesCommon);
}

void TfrmCKMove::PrintBarCode1Click()
{
    if (bill().colorSizes.isEmpty()) {
        frame::ShowHintBox(QStringLiteral("No barcode  data!"));
        return;
    }
    masterdata::TfrmPrintBarcode labels(this);
    labels.strBTableDetail = bill().kind().linesTable;
    labels.strBTableDetailCS = bill().kind().csTable;
    labels.strBOrderNo = bill().orderNo();
    labels.exec();
}

} // namespace tvx::stock
