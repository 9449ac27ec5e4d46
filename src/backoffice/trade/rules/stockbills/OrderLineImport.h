#pragma once

#include "backoffice/posting/TradeSide.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QString>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

// Where the lines of a new stock bill come from: an audited order (receiving, delivering) or
// return order (returns) of the same side.
enum class ImportSource { Order, ReturnOrder };

// The rows a new bill imports at most after an import: the lines padded to this many.
inline constexpr int ImportedLineRows = 20;

// The pick dialog's condition on the source orders (table a): the header's warehouse when it
// has one, else its party, else any; and only audited orders that are neither finished,
// stopped, red copies nor reversed. The values are parameters.
frame::SqlCondition ImportOrderCondition(posting::TradeSide side, const QString &partyNo, const QString &storeNo);

// Replaces the lines and colour/size rows of the bill being added with what is still open of
// source order `orderNo`, each line linked to its order line, and takes the order's party,
// warehouse, department and handler into the header with BillOrderNo and the memo naming the
// order. An order that is gone or no longer open for import is refused and changes nothing.
// The data sets' change hooks are silent meanwhile, so nothing is recalculated or picked.
Status ImportOrderLines(bills::BillDocument &bill, posting::TradeSide side, ImportSource source,
                        const QString &orderNo);

} // namespace tvx::trade
