#pragma once

namespace tvx::backoffice {

// Registers every window the back office's main menu and navigation pages open, and the
// pickers and procedures they rely on. Called once at start-up.
void registerBackOfficeWindows();

} // namespace tvx::backoffice
