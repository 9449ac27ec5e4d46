/*
 * Gives the base order picker a title and the names of the purchase order's list and detail
 * queries.
 */
#include "backoffice/bills/forms/pick/TfrmSelectBOrder.h"

namespace tvx::bills {

TfrmSelectBOrder::TfrmSelectBOrder(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Order List"));
    setMDataSQL(QStringLiteral("SQLSelectBOrder"));
    setDDataSQL(QStringLiteral("SQLSelectBOrderDetail"));
}

} // namespace tvx::bills
