#pragma once

namespace tvx::stock {

// Makes the other in/out bill known to the menus, tiles and drill-downs.
void registerInOutWindows();

} // namespace tvx::stock
