#pragma once

#include "backoffice/bills/rules/BillKind.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// The assembly bill makes a quantity of an assembled goods out of its components; the split
// bill takes it apart into them. Both name the assembled goods (with colour, size, quantity
// and cost) in the header and list the components as lines.
enum class AssemblyBill { Combine, Depart };

bills::BillKind AssemblyBillKind(AssemblyBill which);

// The captions that tell the twins apart: the header goods and its quantity.
QString AssembledGoodsCaption(AssemblyBill which);
QString AssembledQuantityCaption(AssemblyBill which);
// The hint when the header quantity becomes 0.
QString ZeroQuantityText(AssemblyBill which);

// Billing date, warehouse, goods (an assembled goods with its components listed), quantity
// and at least one line, in that order; a bill that passes stores colour and size "001" where
// none was chosen.
Status ValidateAssemblyBill(AssemblyBill which, bills::BillDocument &bill);

} // namespace tvx::stock
