#pragma once

namespace tvx::frame {

// Registers the navigation form, which the main window opens after the login and its
// Window menu opens again.
void RegisterNavigationWindows();

} // namespace tvx::frame
