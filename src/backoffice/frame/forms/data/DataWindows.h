#pragma once

namespace tvx::frame {

// Registers the main menu's windows of this folder ("Set Columns") with the module
// registry. The program calls it once at start.
void RegisterDataWindows();

} // namespace tvx::frame
