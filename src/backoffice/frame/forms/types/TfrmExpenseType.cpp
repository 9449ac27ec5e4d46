/*
 * Sets up the shared type tree for expense and income types with their table and a titled editor.
 */
#include "backoffice/frame/forms/types/TfrmExpenseType.h"

#include "backoffice/frame/forms/types/TfrmTypeEdit.h"

namespace tvx::frame {

// Its Q_OBJECT sits in a source file, hence the moc include at the end.
class TfrmExpenseTypeEdit : public TfrmTypeEdit {
    Q_OBJECT

public:
    explicit TfrmExpenseTypeEdit(QWidget *parent) : TfrmTypeEdit(parent) { setWindowTitle(QStringLiteral("Expense/Income Type Edit")); }
};

TfrmExpenseType::TfrmExpenseType(QWidget *parent) : TfrmTypeBase(parent)
{
    setWindowTitle(QStringLiteral("Expense/Income Type"));
    setTreeTable(ExpenseTypeTable());
    setTypeEdit(new TfrmExpenseTypeEdit(this));
}

} // namespace tvx::frame

#include "TfrmExpenseType.moc"
