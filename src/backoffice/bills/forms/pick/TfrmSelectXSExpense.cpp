/*
 * Points the base order picker at the sales expense queries; the constructor sets only the title
 * and two names.
 */
#include "backoffice/bills/forms/pick/TfrmSelectXSExpense.h"

namespace tvx::bills {

TfrmSelectXSExpense::TfrmSelectXSExpense(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SQLSelectXSExpense"));
    setDDataSQL(QStringLiteral("SQLSelectXSExpenseDetail"));
}

} // namespace tvx::bills
