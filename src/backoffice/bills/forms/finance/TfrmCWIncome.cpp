/*
 * Turns the general bill window into the income bill by passing FinanceBill::Income to the shared
 * finance rules for kind, checking and postings. The constructor sets the kind and adds the header
 * editors; the overrides hold no rules of their own and only forward.
 */
#include "backoffice/bills/forms/finance/TfrmCWIncome.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/finance/FinanceBillEditors.h"
#include "backoffice/bills/forms/pick/PickStoredBill.h"
#include "backoffice/bills/forms/pick/TfrmSelectCWInCome.h"
#include "backoffice/bills/rules/FinanceBills.h"

namespace tvx::bills {

TfrmCWIncome::TfrmCWIncome(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(FinanceBillKind(FinanceBill::Income));
    AddFinanceBillEditors(*this, QStringLiteral("Gathering account"));
}

Status TfrmCWIncome::ValidateBill(BillDocument &bill)
{
    return FocusOnFailure(*this, CheckFinanceBill(FinanceBill::Income, bill));
}

PostingHooks TfrmCWIncome::Postings() const { return FinanceBillPostings(FinanceBill::Income); }

void TfrmCWIncome::QueryBills() { PickStoredBill<TfrmSelectCWInCome>(*this); }

} // namespace tvx::bills
