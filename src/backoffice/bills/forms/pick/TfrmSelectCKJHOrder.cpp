/*
 * Gives the base order picker a title and the query names for purchase stock bills, the detail
 * name ending in "Detail".
 */
#include "backoffice/bills/forms/pick/TfrmSelectCKJHOrder.h"

namespace tvx::bills {

TfrmSelectCKJHOrder::TfrmSelectCKJHOrder(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Select Purchase Bill"));
    setMDataSQL(QStringLiteral("SQLSelectCKJH"));
    setDDataSQL(QStringLiteral("SQLSelectCKJHDetail"));
}

} // namespace tvx::bills
