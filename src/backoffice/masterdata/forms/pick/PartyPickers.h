#pragma once

namespace tvx::masterdata {

// Registers the pick dialogs of employees, salesmen, suppliers, clients and warehouses for
// the lookup-or-pick routines, and the same routines as the value pickers of the
// query-condition dialog (TypeValue 11 clients, 12 suppliers, 13 warehouses, 14 salesmen,
// 15 employees).
void registerPartyPickers();

} // namespace tvx::masterdata
