/*
 * Sets up the shop list by giving the base form its query name, table, key column and a
 * TfrmShopInfoEdit as record editor.
 */
#include "backoffice/frontdesk/forms/TfrmShopInfo.h"

#include "backoffice/frontdesk/forms/TfrmShopInfoEdit.h"

namespace tvx::frontdesk {

TfrmShopInfo::TfrmShopInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Shop info"));
    setMDataSQL(QStringLiteral("SQLShopInfo"));
    setMTableName(QStringLiteral("QTShop"));
    setBTableKey(QStringLiteral("ShopNo"));
    setRootSetForm(new TfrmShopInfoEdit(this));
}

} // namespace tvx::frontdesk
