/*
 * Points the shared picker at the count-input bills through two query keys and titles its window.
 */
#include "backoffice/stock/forms/stocktaking/TfrmSelectInputCheck.h"

namespace tvx::stock {

TfrmSelectInputCheck::TfrmSelectInputCheck(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("选择盘点录入单（方法2）"));
    setMDataSQL(QStringLiteral("SQLSelectCKSaveCheck"));
    setDDataSQL(QStringLiteral("SQLSelectCKSaveCheckDetail"));
}

} // namespace tvx::stock
