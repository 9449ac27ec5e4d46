#pragma once

namespace tvx::stock {

// The transfer, opening-stock and loss bill windows, opened by the main menu, their tiles
// and drill-downs by class name.
void registerStockMoveWindows();

} // namespace tvx::stock
