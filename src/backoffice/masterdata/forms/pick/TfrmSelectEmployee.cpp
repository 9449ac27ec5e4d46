/*
 * Sets up the shared pick dialog for employees; the constructor hands its settings to the
 * TfrmSelect base and adds no logic.
 */
#include "backoffice/masterdata/forms/pick/TfrmSelectEmployee.h"

#include "backoffice/masterdata/forms/parties/TfrmEmployeeEdit.h"

namespace tvx::masterdata {

TfrmSelectEmployee::TfrmSelectEmployee(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose employee"));
    setMDataSQL(QStringLiteral("SQLSelectEmployee"));
    setRightModuleNo(QStringLiteral("frmEmployeeInfo"));
    setTableKey(QStringLiteral("a.EmployeeNo"));
    setCodeFieldName(QStringLiteral("a.EmployeeCode"));
    setNameFieldName(QStringLiteral("a.EmployeeName"));
    // The tree is built from departments, not from a type table, and its last argument is true
    // where the client and supplier pickers pass false.
    setTypeTree(QStringLiteral("JBDepartMent"), QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName"),
                QStringLiteral("ParentNo"), true);
    setRootSetForm(new TfrmEmployeeEdit(this));
}

} // namespace tvx::masterdata
