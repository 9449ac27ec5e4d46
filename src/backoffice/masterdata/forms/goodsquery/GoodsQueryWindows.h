#pragma once

namespace tvx::masterdata {

// Registers the colour x size summaries and the in-and-out list with the module registry.
void registerGoodsQueryWindows();

} // namespace tvx::masterdata
