/*
 * Gives the base pick dialog its title and two SQL names; listing and choosing are left to the
 * base class.
 */
#include "backoffice/stock/forms/assembly/TfrmSelectCKCombine.h"

namespace tvx::stock {

TfrmSelectCKCombine::TfrmSelectCKCombine(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("选择组装单"));
    setMDataSQL(QStringLiteral("SQLSelectCKCombine"));
    setDDataSQL(QStringLiteral("SQLSelectCKCombineDetail"));
}

} // namespace tvx::stock
