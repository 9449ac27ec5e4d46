/*
 * Enters the finance lists, their pick dialogs and two query-condition pickers into three shared
 * registries. The lists are registered by window type, the dialogs by LookupKind and the pickers
 * by value number. The pickers name the same LookupKind as the dialogs, which ties a query
 * condition to the dialog for its kind.
 */
#include "backoffice/masterdata/forms/finance/FinanceWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/masterdata/forms/finance/TfrmBalanceType.h"
#include "backoffice/masterdata/forms/finance/TfrmExpenseInfo.h"
#include "backoffice/masterdata/forms/finance/TfrmInOutTypeInFo.h"
#include "backoffice/masterdata/forms/finance/TfrmRePayTypeInfo.h"
#include "backoffice/masterdata/forms/finance/TfrmSelectExpense.h"
#include "backoffice/masterdata/forms/finance/TfrmSelectRePay.h"
#include "backoffice/masterdata/forms/pick/LookupConditionPicker.h"
#include "backoffice/masterdata/forms/pick/PickDialogs.h"

namespace tvx::masterdata {

namespace {

// Value kinds of the query-condition dialog.
constexpr int ExpenseItemValue = 16;
// These numbers are the keys of the pickers set below, so they must agree with the ones the
// query-condition dialog uses.
constexpr int PaymentAccountValue = 17;

} // namespace

void registerFinanceWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmBalanceType>();
    registry.add<TfrmRePayTypeInfo>();
    registry.add<TfrmExpenseInfo>();
    registry.add<TfrmInOutTypeInFo>();

    PickDialogs &dialogs = PickDialogs::instance();
    // What is stored is a factory: each call makes a new dialog for the owner passed in.
    dialogs.set(LookupKind::Expense, [](QWidget *owner) { return new TfrmSelectExpense(owner); });
    dialogs.set(LookupKind::RePay, [](QWidget *owner) { return new TfrmSelectRePay(owner); });

    frame::ConditionPickers &pickers = frame::ConditionPickers::instance();
    // The expense item's code is shown, the account's name.
    pickers.set(ExpenseItemValue, LookupConditionPicker(LookupKind::Expense, QStringLiteral("ExpenseCode"),
                                                        QStringLiteral("ExpenseNo"), QStringLiteral("ExpenseCode")));
    // The last argument is the field shown: the expense picker repeats its code field there, this
    // one gives AccSubjectName.
    pickers.set(PaymentAccountValue, LookupConditionPicker(LookupKind::RePay, QStringLiteral("AccSubjectCode"),
                                                           QStringLiteral("AccSubjectNo"), QStringLiteral("AccSubjectName")));
}

} // namespace tvx::masterdata
