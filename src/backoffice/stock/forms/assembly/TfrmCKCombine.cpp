/*
 * Fixes the shared assembly window to the Combine kind and gives its search the matching pick
 * dialog, which lives until SearchStockBills has read the choice.
 */
#include "backoffice/stock/forms/assembly/TfrmCKCombine.h"

#include "backoffice/stock/forms/StockBillSearch.h"
#include "backoffice/stock/forms/assembly/TfrmSelectCKCombine.h"

namespace tvx::stock {

TfrmCKCombine::TfrmCKCombine(QWidget *parent) : AssemblyBillWindow(AssemblyBill::Combine, parent) {}

void TfrmCKCombine::QueryBills()
{
    TfrmSelectCKCombine dialog(this);
    SearchStockBills(*this, dialog);
}

} // namespace tvx::stock
