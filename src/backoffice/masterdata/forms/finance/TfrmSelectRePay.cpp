/*
 * Configures the base picker for settlement accounts: its query, its key, code and name fields,
 * and the editor it opens, which is a child of the picker and is deleted with it.
 */
#include "backoffice/masterdata/forms/finance/TfrmSelectRePay.h"

#include "backoffice/masterdata/forms/finance/TfrmRePayEdit.h"

namespace tvx::masterdata {

TfrmSelectRePay::TfrmSelectRePay(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose payment account"));
    setMDataSQL(QStringLiteral("SQLSelectRePay"));
    setRightModuleNo(QStringLiteral("frmRePayTypeInfo"));
    setTableKey(QStringLiteral("AccSubjectNo"));
    setCodeFieldName(QStringLiteral("AccSubjectCode"));
    setNameFieldName(QStringLiteral("AccSubjectName"));
    setRootSetForm(new TfrmRePayEdit(this));
}

} // namespace tvx::masterdata
