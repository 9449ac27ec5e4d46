/*
 * Turns the general bill window into the expense bill by passing FinanceBill::Expense to the
 * shared finance rules for kind, checking and postings. The constructor sets the kind and adds the
 * header editors; the overrides hold no rules of their own and only forward.
 */
#include "backoffice/bills/forms/finance/TfrmCWExpense.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/finance/FinanceBillEditors.h"
#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/bills/forms/pick/TfrmSelectCWExpense.h"
#include "backoffice/bills/rules/FinanceBills.h"

namespace tvx::bills {

TfrmCWExpense::TfrmCWExpense(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(FinanceBillKind(FinanceBill::Expense));
    AddFinanceBillEditors(*this, QStringLiteral("Payable Acccount"));
}

Status TfrmCWExpense::ValidateBill(BillDocument &bill)
{
    return FocusOnFailure(*this, CheckFinanceBill(FinanceBill::Expense, bill));
}

PostingHooks TfrmCWExpense::Postings() const { return FinanceBillPostings(FinanceBill::Expense); }

void TfrmCWExpense::QueryBills() { PickStoredBill<TfrmSelectCWExpense>(*this); }

} // namespace tvx::bills
