#pragma once

namespace tvx::stock {

// The stocktaking bills of both methods, opened from the menu, the tiles and the queries.
void registerStocktakingWindows();

} // namespace tvx::stock
