#pragma once

#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/posting/TradeSide.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

using posting::TradeSide;

// The supplier payment bill (JHPay) and the customer receipt bill (XSReceive): money paid to
// a supplier or received from a client, allotted over that party's open stock and expense
// bills by lines that name them in PayOrderNo.
bills::BillKind PayBillKind(TradeSide side);

// The party column of the header: SupplierNo or ClientNo.
QString PartyField(TradeSide side);

// What the save does before it checks: lines only for the types that keep them, and
// TAdjustAmount the sum of the lines' Adjust.
Status PreparePayBillForSave(bills::BillDocument &bill);

// Billing date, party, type, account (unless the type moves none), amount and, for the
// types with lines, lines whose Amount adds up to the header's at four decimals; the first
// failure's text.
Status ValidatePayBill(TradeSide side, bills::BillDocument &bill);

} // namespace tvx::trade
