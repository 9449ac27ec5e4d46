#pragma once

namespace tvx::frame {

// Registers the main menu's windows of this folder ("Company Info", "Default selection")
// with the module registry. The program calls it once at start.
void RegisterAccountWindows();

} // namespace tvx::frame
