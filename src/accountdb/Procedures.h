#pragma once

namespace tvx::accountdb {

// Registers the stored procedures of the account-book database with
// db::ProcedureRegistry. Programs and tests call it once at start; registration at static
// initialisation would be dropped by the linker from a static library.
void registerProcedures();

} // namespace tvx::accountdb
