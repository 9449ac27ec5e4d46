/*
 * Configures the supplier list: query name, table, key column, type tree and edit form go to the
 * base window, and row deletion, quick search and the report menu are attached to it afterwards.
 */
#include "backoffice/masterdata/forms/parties/TfrmSupplierInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/parties/TfrmSupplierEdit.h"
#include "backoffice/masterdata/forms/parties/QuickSearchPanel.h"
#include "backoffice/masterdata/forms/parties/ReportMenu.h"

namespace tvx::masterdata {

TfrmSupplierInfo::TfrmSupplierInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Supplier"));
    setMDataSQL(QStringLiteral("SQLSupplier"));
    setMTableName(QStringLiteral("JBSupplier"));
    setBTableKey(QStringLiteral("SupplierNo"));
    // ParentNo is the column that links a type to the one above it in the tree.
    setTypeTree(QStringLiteral("JBSupplierType"), QStringLiteral("SupplierTypeNo"), QStringLiteral("SupplierTypeName"),
                QStringLiteral("ParentNo"), TypeTreeLoading::ByAutoCode);
    setRootSetForm(new TfrmSupplierEdit(this));
    UseMasterRowDelete(*this, MasterKind::Supplier);
    // Both columns carry the prefix a, so the list's query has to know the supplier table by that
    // alias.
    new QuickSearchPanel(*this, QStringLiteral("a.SupplierCode"), QStringLiteral("a.SupplierName"));
    AddReportMenu(*this,
                  {"N90", "N91", "N93", "N94", "-", "N116", "N117", "-", "N172", "N173", "-", "N206", "N207", "N253"});
}

} // namespace tvx::masterdata
