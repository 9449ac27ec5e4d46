/*
 * Gives the shared bill selection dialog its title and its two query names, for bills and details,
 * for transfers.
 */
#include "backoffice/stock/forms/move/TfrmSelectCKMove.h"

namespace tvx::stock {

TfrmSelectCKMove::TfrmSelectCKMove(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Choose Warehouse Allocation Bill"));
    setMDataSQL(QStringLiteral("SQLSelectCKMove"));
    setDDataSQL(QStringLiteral("SQLSelectCKMoveDetail"));
}

} // namespace tvx::stock
