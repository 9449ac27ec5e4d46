/*
 * Gives the shared order picker a window title and the keys of its main and detail queries,
 * nothing more.
 */
#include "backoffice/stock/forms/stocktaking/TfrmSelectCKAllCheck.h"

namespace tvx::stock {

TfrmSelectCKAllCheck::TfrmSelectCKAllCheck(QWidget *parent) : TfrmRootSelectOrder(parent)
{
    setWindowTitle(QStringLiteral("Check Bill(second method) list"));
    setMDataSQL(QStringLiteral("SQLSelectCKWholeCheck"));
    setDDataSQL(QStringLiteral("SQLSelectCKWholeCheckDetail"));
}

} // namespace tvx::stock
