#pragma once

#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/posting/TradeSide.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

// The purchase stock bill (goods received from or returned to a supplier) and its sales twin
// (goods delivered to or taken back from a client). InOutTypeNo 1 is the normal direction,
// 2 the return.
enum class StockBillType { Normal = 1, Return = 2 };

bills::BillKind StockBillKind(posting::TradeSide side);

// The items of the bill-type box, normal direction first, and the box's caption.
QStringList StockBillTypeItems(posting::TradeSide side);
QString StockBillTypeCaption(posting::TradeSide side);
// The type an item of the box names; 0 for any other text.
int StockBillTypeOfText(posting::TradeSide side, const QString &text);
// The refusal of a bill without a valid type, at save and at audit.
QString StockBillTypeMissingText(posting::TradeSide side);
// A stored InOutTypeNo that is neither 1 nor 2 is refused with StockBillTypeMissingText.
Result<StockBillType> StockBillTypeOf(posting::TradeSide side, const QVariant &inOutTypeNo);

// The bill's checks, in order: date, party, warehouse, type, at least one line, the settlement
// account of a bill settled at once. A bill settled at once is settled in full, so its
// PatchAmount is written as its Amount; any other bill's is 0.
Status CheckStockBill(posting::TradeSide side, bills::BillDocument &bill);

// The header column the operator fills to pass the first check that `bill` fails (the shown
// name of a reference, OrderDate or InOutTypeNo); empty when it passes or its lines fail.
QString StockBillFailedField(posting::TradeSide side, const bills::BillDocument &bill);

} // namespace tvx::trade
