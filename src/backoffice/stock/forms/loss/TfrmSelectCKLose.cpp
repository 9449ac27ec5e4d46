/*
 * Gives the shared bill selection dialog its title and its two query names for loss bills.
 */
#include "backoffice/stock/forms/loss/TfrmSelectCKLose.h"

namespace tvx::stock {

TfrmSelectCKLose::TfrmSelectCKLose(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("选择报损单"));
    setMDataSQL(QStringLiteral("SelectSQLCKLose"));
    setDDataSQL(QStringLiteral("SelectSQLCKLoseDetail"));
}

} // namespace tvx::stock
