#pragma once

namespace tvx::masterdata {

// Registers the goods list under the class name the main menu opens.
void registerGoodsWindows();

} // namespace tvx::masterdata
