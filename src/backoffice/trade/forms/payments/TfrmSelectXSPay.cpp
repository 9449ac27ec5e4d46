/*
 * Gives the shared bill picker its window title and the names of the two queries it works with.
 */
#include "backoffice/trade/forms/payments/TfrmSelectXSPay.h"

namespace tvx::trade {

TfrmSelectXSPay::TfrmSelectXSPay(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SQLSelectXSPay"));
    setDDataSQL(QStringLiteral("SQLSelectXSPayDetail"));
}

} // namespace tvx::trade
