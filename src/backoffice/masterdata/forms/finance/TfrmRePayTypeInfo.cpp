/*
 * Sets up the list of settlement accounts purely by configuration: its query, table and key, the
 * editor for adding and changing, the delete rule and the report menu. The base list does the
 * rest.
 */
#include "backoffice/masterdata/forms/finance/TfrmRePayTypeInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/finance/TfrmRePayEdit.h"
#include "backoffice/masterdata/forms/parties/ReportMenu.h"

namespace tvx::masterdata {

TfrmRePayTypeInfo::TfrmRePayTypeInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Payment Account"));
    setMDataSQL(QStringLiteral("SQLRePayTypeInfo"));
    // A condition true for every row, so the list starts unfiltered.
    setBWhere(QStringLiteral("1=1"));
    setMTableName(QStringLiteral("JBAccountDetail"));
    setBTableKey(QStringLiteral("AccSubjectNo"));
    // The list is the editor's parent, so Qt deletes the editor together with it.
    setRootSetForm(new TfrmRePayEdit(this));
    UseMasterRowDelete(*this, MasterKind::SettlementAccount);
    // Payment bills, gathering bills, cash and bank.
    AddReportMenu(*this, {QStringLiteral("N106"), QStringLiteral("N107"), QStringLiteral("-"), QStringLiteral("N112"),
                          QStringLiteral("N113"), QStringLiteral("-"), QStringLiteral("NReportBankTotal"),
                          QStringLiteral("NReportBankDetail")});
}

} // namespace tvx::masterdata
