/*
 * Points the base order picker at the other-expense bill queries, by name; the title is in
 * Chinese, like the sales stock picker's.
 */
#include "backoffice/bills/forms/pick/TfrmSelectCWExpense.h"

namespace tvx::bills {

TfrmSelectCWExpense::TfrmSelectCWExpense(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("选择其他费用单"));
    setMDataSQL(QStringLiteral("SQLSelectCWExpense"));
    setDDataSQL(QStringLiteral("SQLSelectCWExpenseDetail"));
}

} // namespace tvx::bills
