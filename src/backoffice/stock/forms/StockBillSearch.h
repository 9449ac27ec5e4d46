#pragma once

namespace tvx::bills {
class TfrmRootSelectOrder;
}
namespace tvx::frame {
class TfrmRootOrder;
}

namespace tvx::stock {

// "Search" of a stock bill window: its pick dialog over every bill of the kind, and the bill
// chosen opened in the window.
void SearchStockBills(frame::TfrmRootOrder &window, bills::TfrmRootSelectOrder &dialog);

} // namespace tvx::stock
