#include "backoffice/masterdata/forms/finance/TfrmSelectExpense.h"

#include "backoffice/frame/forms/data/TypeTreeLoaders.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/finance/TfrmExepenseEdit.h"

#include <QTreeWidget>

namespace tvx::masterdata {

namespace {

// The two top types every book has (clearing a book writes them back).
const QString IncomeTypeNo = QStringLiteral("10001");
const QString PayoutTypeNo = QStringLiteral("10002");

// The top node with the key, or the one at `position` below the root when the key is not
// found (a book whose top types were renumbered).
QTreeWidgetItem *topType(QTreeWidgetItem &root, const QString &typeNo, int position)
{
    for (int i = 0; i < root.childCount(); ++i) {
        const std::optional<frame::TNodeData> node = frame::NodeData(root.child(i));
        if (node && node->SonID == typeNo)
            return root.child(i);
    }
    return root.child(position);
}

} // namespace

TfrmSelectExpense::TfrmSelectExpense(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose Expense/Income"));
    setMDataSQL(QStringLiteral("SQLSelectExpense"));
    setRightModuleNo(QStringLiteral("frmExpenseInfo"));
    setTableKey(QStringLiteral("ExpenseNo"));
    setCodeFieldName(QStringLiteral("ExpenseCode"));
    setNameFieldName(QStringLiteral("ExpenseName"));
    setTypeTree(QStringLiteral("JBExpenseType"), QStringLiteral("TypeNo"), QStringLiteral("TypeName"),
                QStringLiteral("ParentNo"), true);
    setRootSetForm(new TfrmExepenseEdit(this));
}

void TfrmSelectExpense::IniForm()
{
    const bool income = frame::context().takeExpensePickIncome();
    TfrmSelect::IniForm();
    QTreeWidget *tree = suiTreeSelect();
    QTreeWidgetItem *root = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    QTreeWidgetItem *branch = root ? (income ? topType(*root, IncomeTypeNo, 0) : topType(*root, PayoutTypeNo, 1)) : nullptr;
    if (!branch)
        return;
    tree->setCurrentItem(branch);
    TypeNodeClicked(branch);
    tree->setFocus();
}

} // namespace tvx::masterdata
