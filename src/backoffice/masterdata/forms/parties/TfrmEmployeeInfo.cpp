/*
 * Sets up the employee list with the department tree, edit form, delete handling and report menu.
 * The department node chosen here is what the edit form presets for a new employee.
 */
#include "backoffice/masterdata/forms/parties/TfrmEmployeeInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/parties/TfrmEmployeeEdit.h"
#include "backoffice/masterdata/forms/parties/ReportMenu.h"

namespace tvx::masterdata {

TfrmEmployeeInfo::TfrmEmployeeInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Employee"));
    setMDataSQL(QStringLiteral("SQLEmployee"));
    setMTableName(QStringLiteral("JBEmployee"));
    setBTableKey(QStringLiteral("EmployeeNo"));
    // The tree is loaded by ParentNo links, whereas the client list loads its type tree by auto
    // code.
    setTypeTree(QStringLiteral("JBDepartMent"), QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName"),
                QStringLiteral("ParentNo"), TypeTreeLoading::ByParent);
    setRootSetForm(new TfrmEmployeeEdit(this));
    UseMasterRowDelete(*this, MasterKind::Employee);
    AddReportMenu(*this, {"N178", "N179", "N190", "N191"});
}

} // namespace tvx::masterdata
