#pragma once

namespace tvx::trade {

// Makes the purchase and sales expense bills known to the menus, tiles and drill-downs.
void registerExpenseWindows();

} // namespace tvx::trade
