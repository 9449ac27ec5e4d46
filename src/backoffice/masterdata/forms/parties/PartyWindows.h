#pragma once

namespace tvx::masterdata {

// Registers the list windows of employees, suppliers, clients, client levels, warehouses and
// brands under the class names the main menu opens, and their pick dialogs and condition
// pickers. The program calls it once at start.
void registerPartyWindows();

} // namespace tvx::masterdata
