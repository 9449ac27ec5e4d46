/*
 * Sales variant of the expense bill window: it fixes the side and looks up stored bills with its
 * own selection dialog.
 */
#include "backoffice/trade/forms/expense/TfrmXSExpense.h"

#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/bills/forms/pick/TfrmSelectXSExpense.h"

namespace tvx::trade {

TfrmXSExpense::TfrmXSExpense(QWidget *parent) : ExpenseBillForm(posting::TradeSide::Sales, parent) {}

void TfrmXSExpense::QueryBills() { bills::PickStoredBill<bills::TfrmSelectXSExpense>(*this); }

} // namespace tvx::trade
