#pragma once

#include "backoffice/bills/rules/pickers/ReferencePickers.h"

#include <QList>
#include <QString>

#include <utility>

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::stock {

// The header editors of a stock bill: its warehouse pickers (caption and reference) first,
// then department, seller, memo and the audit stamp.
void AddStockBillEditors(frame::TfrmRootOrderBill &window,
                         const QList<std::pair<QString, bills::HeaderReference>> &warehouses);

} // namespace tvx::stock
