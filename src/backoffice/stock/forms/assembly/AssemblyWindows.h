#pragma once

namespace tvx::stock {

// The assembly and the split bill, opened from the menu, the tiles and the queries.
void registerAssemblyWindows();

} // namespace tvx::stock
