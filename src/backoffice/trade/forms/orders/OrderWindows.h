#pragma once

namespace tvx::trade {

// The purchase and sales orders and return orders as modules of the main menu.
void registerOrderWindows();

} // namespace tvx::trade
