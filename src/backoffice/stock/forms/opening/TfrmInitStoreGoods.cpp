/*
 * Fits the shared order-bill window to opening stock. The constructor sets the bill kind and one
 * warehouse editor, the overrides pass checking, posting and searching on, and a change of cost
 * price gets a handler of its own.
 */
#include "backoffice/stock/forms/opening/TfrmInitStoreGoods.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/stock/forms/StockBillEditors.h"
#include "backoffice/stock/forms/opening/TfrmSelectCKInitStore.h"
#include "backoffice/stock/rules/opening/OpeningStockBill.h"

namespace tvx::stock {

TfrmInitStoreGoods::TfrmInitStoreGoods(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(OpeningStockKind());
    AddStockBillEditors(*this, {{QStringLiteral("Warehouse"), bills::HeaderReference::Store}});
}

Status TfrmInitStoreGoods::ValidateBill(bills::BillDocument &bill) { return bills::FocusOnFailure(*this, CheckOpeningStock(bill)); }

bills::PostingHooks TfrmInitStoreGoods::Postings() const { return OpeningStockPostings(); }

void TfrmInitStoreGoods::QueryBills() { bills::PickStoredBill<TfrmSelectCKInitStore>(*this); }

void TfrmInitStoreGoods::WireLineEvents()
{
    // Only CKPrice is wired here. BesidesCommon keeps the common arithmetic working, so the other
    // columns go on being calculated as in other bills.
    lineEntry().arithmetic()->wireOwn({bills::LineColumn::CKPrice}, &OpeningCostChanged,
                                      bills::LineArithmetic::OwnWiring::BesidesCommon);
}

} // namespace tvx::stock
