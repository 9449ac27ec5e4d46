/*
 * Points the base order picker at the sales return order queries, spelled "SReOrder" although the
 * class says "ReSOrder".
 */
#include "backoffice/bills/forms/pick/TfrmSelectReSOrder.h"

namespace tvx::bills {

TfrmSelectReSOrder::TfrmSelectReSOrder(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SQLSelectSReOrder"));
    setDDataSQL(QStringLiteral("SQLSelectSReOrderDetail"));
}

} // namespace tvx::bills
