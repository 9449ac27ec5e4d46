/*
 * Fixes the shared assembly window to the Depart kind and gives its search the matching pick
 * dialog, which lives until SearchStockBills has read the choice.
 */
#include "backoffice/stock/forms/assembly/TfrmCKDepart.h"

#include "backoffice/stock/forms/StockBillSearch.h"
#include "backoffice/stock/forms/assembly/TfrmSelectCKDepart.h"

namespace tvx::stock {

TfrmCKDepart::TfrmCKDepart(QWidget *parent) : AssemblyBillWindow(AssemblyBill::Depart, parent) {}

void TfrmCKDepart::QueryBills()
{
    TfrmSelectCKDepart dialog(this);
    SearchStockBills(*this, dialog);
}

} // namespace tvx::stock
