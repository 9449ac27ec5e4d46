#pragma once

#include "backoffice/bills/rules/lines/LineRow.h"
#include "platform/db/Result.h"

#include <QList>

namespace tvx::stock {

// The transfer line's own arithmetic, in place of the common one: the quantity in the line's
// unit and the base quantity follow each other through the line's UnitRate (units per base
// unit), MixUnit shows the unit quantity with the unit, and Amount and CKAmount are the base
// quantity at Price and at CKPrice. There is no discount, tax or unit-price arithmetic, and
// typed amounts change no other column.
Status TransferLineChanged(bills::LineRow &row, bills::LineColumn changed);

// The columns whose change runs it.
const QList<bills::LineColumn> &TransferLineColumns();

} // namespace tvx::stock
