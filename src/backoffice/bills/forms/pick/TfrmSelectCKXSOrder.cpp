/*
 * Points the base order picker at the sales stock bill queries, by name; the title is in Chinese.
 */
#include "backoffice/bills/forms/pick/TfrmSelectCKXSOrder.h"

namespace tvx::bills {

TfrmSelectCKXSOrder::TfrmSelectCKXSOrder(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("选择销售出库单"));
    setMDataSQL(QStringLiteral("SQLSelectCKXS"));
    setDDataSQL(QStringLiteral("SQLSelectCKXSDetail"));
}

} // namespace tvx::bills
