#pragma once

namespace tvx::frame {

// Registers the windows of book administration with the module registry: backup, restore,
// the scheduled backup, the operation log, the upgrade-package builder and "About". The
// program calls it once at start.
void RegisterAdminWindows();

} // namespace tvx::frame
