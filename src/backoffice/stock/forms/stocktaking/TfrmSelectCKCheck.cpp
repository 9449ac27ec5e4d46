/*
 * Sets the title and the two query keys with which the shared picker lists first-method bills.
 */
#include "backoffice/stock/forms/stocktaking/TfrmSelectCKCheck.h"

namespace tvx::stock {

TfrmSelectCKCheck::TfrmSelectCKCheck(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("选择盘点单(方法1)"));
    setMDataSQL(QStringLiteral("SQLSelectCKCheck"));
    setDDataSQL(QStringLiteral("SQLSelectCKCheckDetail"));
}

} // namespace tvx::stock
