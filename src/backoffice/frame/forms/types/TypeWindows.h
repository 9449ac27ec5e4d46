#pragma once

namespace tvx::frame {

// Registers the type-tree windows with the module registry under the class names the main
// menu opens. The program calls it once at start.
void RegisterTypeWindows();

} // namespace tvx::frame
