#pragma once

#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/stock/rules/assembly/AssemblyBills.h"

namespace tvx::stock {

// Audit: the assembly bill puts its header goods (with its colour and size) into the
// warehouse at the header's cost price and takes the components out; the split bill takes the
// goods out and puts the components in. Un-audit does the opposite and the red copy, whose
// quantities and colour/size rows are negated, posts like the audit. Every posting refuses
// negative stock unless the account allows minus stock.
bills::PostingHooks AssemblyPostings(AssemblyBill which);

} // namespace tvx::stock
