#pragma once

#include "backoffice/bills/forms/TfrmRootOrder.h"

#include <QDialog>

namespace tvx::bills {

// "Search" of a bill window: the bill's pick dialog over every stored bill of its kind; the
// chosen bill opens in the window.
template <class PickDialog>
void PickStoredBill(frame::TfrmRootOrder &window)
{
    PickDialog dialog(&window);
    if (dialog.exec() == QDialog::Accepted && !dialog.OrderNo().isEmpty())
        window.OpenBill(dialog.OrderNo());
}

} // namespace tvx::bills
