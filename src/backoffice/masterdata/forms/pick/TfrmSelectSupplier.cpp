/*
 * Sets up the shared pick dialog for suppliers: the constructor gives the TfrmSelect base its
 * statement names, key, code and name columns, and type tree.
 */
#include "backoffice/masterdata/forms/pick/TfrmSelectSupplier.h"

#include "backoffice/masterdata/forms/parties/TfrmSupplierEdit.h"

namespace tvx::masterdata {

TfrmSelectSupplier::TfrmSelectSupplier(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose supplier"));
    setMDataSQL(QStringLiteral("SQLSelectSupplier"));
    setAddEditSQL(QStringLiteral("SQLSupplier"));
    setRightModuleNo(QStringLiteral("frmSupplierInfo"));
    setTableKey(QStringLiteral("a.SupplierNo"));
    setCodeFieldName(QStringLiteral("a.SupplierCode"));
    setNameFieldName(QStringLiteral("a.SupplierName"));
    setTypeTree(QStringLiteral("JBSupplierType"), QStringLiteral("SupplierTypeNo"), QStringLiteral("SupplierTypeName"),
                QStringLiteral("ParentNo"), false);
    // The editor gets this dialog as its parent, so Qt's parent ownership deletes it and no delete
    // is needed here.
    setRootSetForm(new TfrmSupplierEdit(this));
}

} // namespace tvx::masterdata
