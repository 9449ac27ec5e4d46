#pragma once

#include "backoffice/bills/forms/TfrmRootOrder.h"

namespace tvx::stock {

// "Search" of a stock bill window: its pick dialog lists every stored bill of the kind, and
// the one chosen opens in the window; nothing chosen changes nothing.
template <typename PickDialog>
void SearchStoredBill(frame::TfrmRootOrder &window)
{
    PickDialog dialog(&window);
    dialog.setWhereStr({});
    dialog.exec();
    if (!dialog.OrderNo().isEmpty())
        window.OpenBill(dialog.OrderNo());
}

} // namespace tvx::stock
