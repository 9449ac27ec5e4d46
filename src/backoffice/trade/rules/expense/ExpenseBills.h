#pragma once

#include "backoffice/bills/rules/BillCheck.h"
#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/posting/TradeSide.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::trade {

// The purchase expense bill (a supplier) and the sales expense bill (a client): costs such as
// freight or commissions, one line per expense item, borne by the partner, by us for the
// partner, or by ourselves.
enum class WhoPays { Partner, Us, OwnCost };

// The who-pays texts in the order the window offers them: partner pays, we pay, own cost.
QStringList WhoPaysTexts(posting::TradeSide side);
// The choice a stored or typed text names, compared after trimming; empty text or any other
// text is the failure the validation shows.
Result<WhoPays> WhoPaysOf(posting::TradeSide side, const QString &text);

bills::BillKind ExpenseBillKind(posting::TradeSide side);

// Billing date, partner, who pays, at least one line and, when settled at once, the account:
// the first failure.
bills::BillCheck CheckExpenseBill(posting::TradeSide side, const bills::BillDocument &bill);

} // namespace tvx::trade
