#pragma once

#include <QString>

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::bills {

// The header editors the expense and the income bill share; only the account's caption
// differs.
void AddFinanceBillEditors(frame::TfrmRootOrderBill &window, const QString &accountCaption);

} // namespace tvx::bills
