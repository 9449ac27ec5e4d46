#pragma once

namespace tvx::bills {

// Registers the bill windows' classes for the main menu.
void registerBillWindows();

} // namespace tvx::bills
