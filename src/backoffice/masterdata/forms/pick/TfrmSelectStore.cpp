/*
 * Sets up the shared pick dialog for warehouses through the TfrmSelect base; unlike the client,
 * supplier and employee pickers it sets no type tree, so the list stands without one.
 */
#include "backoffice/masterdata/forms/pick/TfrmSelectStore.h"

#include "backoffice/masterdata/forms/parties/TfrmStoreEdit.h"

namespace tvx::masterdata {

TfrmSelectStore::TfrmSelectStore(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose warehouse"));
    setMDataSQL(QStringLiteral("SQLSelectStore"));
    setRightModuleNo(QStringLiteral("frmStoreInfo"));
    setTableKey(QStringLiteral("a.StoreNo"));
    setCodeFieldName(QStringLiteral("a.StoreCode"));
    setNameFieldName(QStringLiteral("a.StoreName"));
    setRootSetForm(new TfrmStoreEdit(this));
}

} // namespace tvx::masterdata
