/*
 * Sets up the base pick dialog with names that start with SelectSQL, unlike the SQLSelect of the
 * assembly dialog.
 */
#include "backoffice/stock/forms/assembly/TfrmSelectCKDepart.h"

namespace tvx::stock {

TfrmSelectCKDepart::TfrmSelectCKDepart(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("选择拆卸单"));
    setMDataSQL(QStringLiteral("SelectSQLCKDepart"));
    setDDataSQL(QStringLiteral("SelectSQLCKDepartDetail"));
}

} // namespace tvx::stock
