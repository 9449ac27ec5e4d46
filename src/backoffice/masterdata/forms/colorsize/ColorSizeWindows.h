#pragma once

namespace tvx::masterdata {

// Registers the colour, size and group lists under the class names the main menu opens.
void registerColorSizeWindows();

} // namespace tvx::masterdata
