/*
 * Points the base order picker at the other-income queries, whose names begin with "SelectSQL"
 * where the sibling pickers use "SQLSelect".
 */
#include "backoffice/bills/forms/pick/TfrmSelectCWInCome.h"

namespace tvx::bills {

TfrmSelectCWInCome::TfrmSelectCWInCome(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("frmSelectCWInCome"));
    setMDataSQL(QStringLiteral("SelectSQLCWIncome"));
    setDDataSQL(QStringLiteral("SelectSQLCWIncomeDetail"));
}

} // namespace tvx::bills
