/*
 * Purchase variant of the expense bill window: it fixes the side and looks up stored bills with
 * its own selection dialog.
 */
#include "backoffice/trade/forms/expense/TfrmJHExpense.h"

#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/bills/forms/pick/TfrmSelectJHExpense.h"

namespace tvx::trade {

TfrmJHExpense::TfrmJHExpense(QWidget *parent) : ExpenseBillForm(posting::TradeSide::Purchase, parent) {}

void TfrmJHExpense::QueryBills() { bills::PickStoredBill<bills::TfrmSelectJHExpense>(*this); }

} // namespace tvx::trade
