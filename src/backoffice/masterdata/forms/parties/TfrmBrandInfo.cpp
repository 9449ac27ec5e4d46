/*
 * Sets up the brand list by naming its query, table and key column, then attaching the edit form
 * and the delete handling for MasterKind::Brand. The edit form is a child of the list, so Qt
 * destroys it together with the list.
 */
#include "backoffice/masterdata/forms/parties/TfrmBrandInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/parties/TfrmBrandEdit.h"

namespace tvx::masterdata {

TfrmBrandInfo::TfrmBrandInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Brand"));
    setMDataSQL(QStringLiteral("SQLBrand"));
    setMTableName(QStringLiteral("JBBrand"));
    setBTableKey(QStringLiteral("BrandNo"));
    setRootSetForm(new TfrmBrandEdit(this));
    UseMasterRowDelete(*this, MasterKind::Brand);
}

} // namespace tvx::masterdata
