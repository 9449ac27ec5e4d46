/*
 * Sets up the shared bill selection dialog with a title and two query names, one for bills, one
 * for details.
 */
#include "backoffice/stock/forms/inout/TfrmSelecCKOtherInOut.h"

namespace tvx::stock {

TfrmSelecCKOtherInOut::TfrmSelecCKOtherInOut(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SQLSelectCKOther"));
    setDDataSQL(QStringLiteral("SQLSelectCKOtherDetail"));
}

} // namespace tvx::stock
