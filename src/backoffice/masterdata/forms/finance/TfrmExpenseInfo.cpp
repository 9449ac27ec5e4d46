#include "backoffice/masterdata/forms/finance/TfrmExpenseInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/finance/TfrmExepenseEdit.h"
#include "backoffice/masterdata/forms/parties/ReportMenu.h"

namespace tvx::masterdata {

TfrmExpenseInfo::TfrmExpenseInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Expense/Income "));
    setMDataSQL(QStringLiteral("SQLExpense"));
    setBWhere(QStringLiteral("1=1"));
    setMTableName(QStringLiteral("JBExpense"));
    setBTableKey(QStringLiteral("ExpenseNo"));
    // The two top types have keys of their own length, so the tree is walked by parent.
    setTypeTree(QStringLiteral("JBExpenseType"), QStringLiteral("TypeNo"), QStringLiteral("TypeName"),
                QStringLiteral("ParentNo"), TypeTreeLoading::ByParent);
    setRootSetForm(new TfrmExepenseEdit(this));
    UseMasterRowDelete(*this, MasterKind::Expense);
    // Purchase, sales and other expense bills, then the expense and other-income reports.
    AddReportMenu(*this, {QStringLiteral("N148"), QStringLiteral("N149"), QStringLiteral("-"), QStringLiteral("N154"),
                          QStringLiteral("N155"), QStringLiteral("-"), QStringLiteral("N142"), QStringLiteral("N143"),
                          QStringLiteral("-"), QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("-"),
                          QStringLiteral("N7"), QStringLiteral("N8")});
}

} // namespace tvx::masterdata
