/*
 * Sets up the list of counters by giving the base form its query name, table, key column and a
 * TfrmShopTemEdit as record editor.
 */
#include "backoffice/frontdesk/forms/TfrmShopTemInfo.h"

#include "backoffice/frontdesk/forms/TfrmShopTemEdit.h"

namespace tvx::frontdesk {

TfrmShopTemInfo::TfrmShopTemInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Shelves  data"));
    setMDataSQL(QStringLiteral("SQLShopTemInfo"));
    setMTableName(QStringLiteral("QTShopTem"));
    setBTableKey(QStringLiteral("ShopTemNo"));
    setRootSetForm(new TfrmShopTemEdit(this));
}

} // namespace tvx::frontdesk
