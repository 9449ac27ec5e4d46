#pragma once

namespace tvx::masterdata {

// Registers the barcode, label and photo windows with the module registry.
void registerGoodsCodeWindows();

} // namespace tvx::masterdata
