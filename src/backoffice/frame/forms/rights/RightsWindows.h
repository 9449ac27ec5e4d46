#pragma once

namespace tvx::frame {

// Registers the main menu's windows of this folder ("Operator and Authorization", "Change
// Password") with the module registry. The program calls it once at start.
void RegisterRightsWindows();

} // namespace tvx::frame
