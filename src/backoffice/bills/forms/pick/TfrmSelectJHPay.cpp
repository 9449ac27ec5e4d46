/*
 * Points the base order picker at the supplier payment queries; only the query names distinguish
 * it from similarly titled pickers.
 */
#include "backoffice/bills/forms/pick/TfrmSelectJHPay.h"

namespace tvx::bills {

TfrmSelectJHPay::TfrmSelectJHPay(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SQLSelectJHPay"));
    setDDataSQL(QStringLiteral("SQLSelectJHPayDetail"));
}

} // namespace tvx::bills
