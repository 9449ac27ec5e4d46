/*
 * Gives the base order picker a title and the names of the sales order's list and detail queries.
 */
#include "backoffice/bills/forms/pick/TfrmSelectSOrder.h"

namespace tvx::bills {

TfrmSelectSOrder::TfrmSelectSOrder(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SQLSelectSOrder"));
    setDDataSQL(QStringLiteral("SQLSelectSOrderDetail"));
}

} // namespace tvx::bills
