#pragma once

namespace tvx::trade {

// The purchase and sales stock bills, for the menu, the tiles and the drill-downs.
void registerStockBillWindows();

} // namespace tvx::trade
