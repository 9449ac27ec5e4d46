/*
 * Configures the warehouse list by giving the base window its query name, table, key column and
 * edit form, then attaches row deletion and the report menu.
 */
#include "backoffice/masterdata/forms/parties/TfrmStoreInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/parties/TfrmStoreEdit.h"
#include "backoffice/masterdata/forms/parties/ReportMenu.h"

namespace tvx::masterdata {

TfrmStoreInfo::TfrmStoreInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Warehouse"));
    setMDataSQL(QStringLiteral("SQLStore"));
    setMTableName(QStringLiteral("JBStore"));
    setBTableKey(QStringLiteral("StoreNo"));
    // The edit form is a Qt child of this window and is destroyed with it.
    setRootSetForm(new TfrmStoreEdit(this));
    UseMasterRowDelete(*this, MasterKind::Store);
    AddReportMenu(*this, {"N183", "N195", "-", "N199", "N202", "-", "N214", "N215"});
}

} // namespace tvx::masterdata
