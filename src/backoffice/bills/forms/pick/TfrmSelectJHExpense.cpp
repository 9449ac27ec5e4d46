/*
 * Points the base order picker at the purchase expense queries; its title "Bill List" is shared
 * with several sibling pickers.
 */
#include "backoffice/bills/forms/pick/TfrmSelectJHExpense.h"

namespace tvx::bills {

TfrmSelectJHExpense::TfrmSelectJHExpense(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SQLSelectJHExpense"));
    setDDataSQL(QStringLiteral("SQLSelectJHExpenseDetail"));
}

} // namespace tvx::bills
