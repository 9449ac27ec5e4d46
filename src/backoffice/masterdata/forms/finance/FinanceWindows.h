#pragma once

namespace tvx::masterdata {

// Registers the finance lists (payment methods and accounts, expense and income items, other
// stock in/out types) with the module registry, their pick dialogs with the lookup-or-pick
// routines, and the expense item, account and expense type pickers of the query-condition
// dialog. The program calls it once at start.
void registerFinanceWindows();

} // namespace tvx::masterdata
