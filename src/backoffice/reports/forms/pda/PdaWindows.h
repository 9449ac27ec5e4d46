#pragma once

namespace tvx::reports {

// Registers the handheld print server and the mobile clients' settings dialog.
void registerPdaWindows();

} // namespace tvx::reports
