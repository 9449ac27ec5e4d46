/*
 * Runs a pick dialog the caller has built, then opens the chosen bill. The window is switched to
 * Browsing only if OpenBill succeeds.
 */
#include "backoffice/stock/forms/StockBillSearch.h"

#include "backoffice/bills/forms/TfrmRootOrder.h"
#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

namespace tvx::stock {

void SearchStockBills(frame::TfrmRootOrder &window, bills::TfrmRootSelectOrder &dialog)
{
    dialog.exec();
    if (!dialog.OrderNo().isEmpty() && window.OpenBill(dialog.OrderNo()))
        window.SetsuiToolar(frame::TfrmRootOrder::Browsing);
}

} // namespace tvx::stock
