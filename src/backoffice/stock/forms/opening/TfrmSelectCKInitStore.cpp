/*
 * Gives the shared bill selection dialog its title and its two query names, for bills and details,
 * for opening stock.
 */
#include "backoffice/stock/forms/opening/TfrmSelectCKInitStore.h"

namespace tvx::stock {

TfrmSelectCKInitStore::TfrmSelectCKInitStore(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Bill List"));
    setMDataSQL(QStringLiteral("SelectSQLInitStore"));
    setDDataSQL(QStringLiteral("SelectSQLInitStoreDetail"));
}

} // namespace tvx::stock
