#include "backoffice/masterdata/forms/finance/FinanceWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/query/ConditionPickers.h"
#include "backoffice/frame/routines/MessageBoxes.h"
#include "backoffice/masterdata/forms/finance/TfrmBalanceType.h"
#include "backoffice/masterdata/forms/finance/TfrmExpenseInfo.h"
#include "backoffice/masterdata/forms/finance/TfrmInOutTypeInFo.h"
#include "backoffice/masterdata/forms/finance/TfrmRePayTypeInfo.h"
#include "backoffice/masterdata/forms/finance/TfrmSelectExpense.h"
#include "backoffice/masterdata/forms/finance/TfrmSelectRePay.h"
#include "backoffice/masterdata/forms/pick/PickDialogs.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"

namespace tvx::masterdata {

namespace {

// Value kinds of the query-condition dialog.
constexpr int ExpenseItemValue = 16;
constexpr int PaymentAccountValue = 17;

using SelectRoutine = Result<bool> (*)(const QString &, const QString &, const QString &, db::DataSet &, QWidget *);

// A condition picker over a lookup-or-pick routine: the dialog opens at once with every row;
// the chosen row's `keyField` is compared, its `textField` shown.
frame::ConditionPickers::Picker conditionPicker(SelectRoutine select, const QString &codeField,
                                                const QString &keyField, const QString &textField)
{
    return [=](QWidget *parent) -> std::optional<frame::PickedConditionValue> {
        db::DataSet row;
        const Result<bool> chosen = select(codeField, QString(), QStringLiteral("1=1"), row, parent);
        if (!chosen) {
            frame::ShowErrorBox(chosen.error());
            return std::nullopt;
        }
        if (!*chosen)
            return std::nullopt;
        return frame::PickedConditionValue{row.text(keyField), row.text(textField)};
    };
}

} // namespace

void registerFinanceWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmBalanceType>();
    registry.add<TfrmRePayTypeInfo>();
    registry.add<TfrmExpenseInfo>();
    registry.add<TfrmInOutTypeInFo>();

    PickDialogs &dialogs = PickDialogs::instance();
    dialogs.set(LookupKind::Expense, [](QWidget *owner) { return new TfrmSelectExpense(owner); });
    dialogs.set(LookupKind::RePay, [](QWidget *owner) { return new TfrmSelectRePay(owner); });

    frame::ConditionPickers &pickers = frame::ConditionPickers::instance();
    pickers.set(ExpenseItemValue, conditionPicker(&SelectExpense, QStringLiteral("ExpenseCode"),
                                                  QStringLiteral("ExpenseNo"), QStringLiteral("ExpenseCode")));
    pickers.set(PaymentAccountValue, conditionPicker(&SelectRePay, QStringLiteral("AccSubjectCode"),
                                                     QStringLiteral("AccSubjectNo"), QStringLiteral("AccSubjectName")));
}

} // namespace tvx::masterdata
