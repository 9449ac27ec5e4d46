/*
 * Points the base order picker at the purchase return order queries, which are spelled "BReOrder"
 * although the class says "ReBOrder".
 */
#include "backoffice/bills/forms/pick/TfrmSelectReBOrder.h"

namespace tvx::bills {

TfrmSelectReBOrder::TfrmSelectReBOrder(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Order List"));
    setMDataSQL(QStringLiteral("SQLSelectBReOrder"));
    setDDataSQL(QStringLiteral("SQLSelectBReOrderDetail"));
}

} // namespace tvx::bills
