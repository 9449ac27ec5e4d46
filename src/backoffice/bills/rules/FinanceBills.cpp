#include "backoffice/bills/rules/FinanceBills.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "platform/db/Connection.h"

namespace tvx::bills {

namespace {

// Adds `sign` times the header's Amount to the balance of the header's account. An account
// number without an account row changes nothing.
Status moveAccount(BillDocument &bill, double sign)
{
    auto moved = bill.connection().execute(
        QStringLiteral("UPDATE JBAccountDetail SET Amount = COALESCE(Amount, 0) + :Amount WHERE AccSubjectNo = :AccSubjectNo"),
        {{"Amount", sign * bill.header.value(0, QStringLiteral("Amount")).toDouble()},
         {"AccSubjectNo", bill.header.value(0, QStringLiteral("RePayType"))}});
    return moved ? Status() : Status::failure(moved.error());
}

} // namespace

BillKind FinanceBillKind(FinanceBill which)
{
    BillKind kind;
    const bool expense = which == FinanceBill::Expense;
    kind.caption = expense ? QStringLiteral("Other-Expense Bill") : QStringLiteral("Other-Income Bill");
    kind.moduleNo = expense ? QStringLiteral("frmCWExpense") : QStringLiteral("frmCWIncome");
    kind.headerKey = expense ? QStringLiteral("SQLCWExpense") : QStringLiteral("SQLCWIncome");
    kind.linesKey = kind.headerKey + QStringLiteral("Detail");
    kind.headerTable = expense ? QStringLiteral("CWExpense") : QStringLiteral("CWInCome");
    kind.linesTable = kind.headerTable + QStringLiteral("Detail");
    kind.billName = kind.headerTable;
    kind.blankColumn = QStringLiteral("ExpenseCode");
    kind.sumColumns = {QStringLiteral("Amount")};
    kind.footerColumns = {QStringLiteral("ExpenseCode"), QStringLiteral("Amount")};
    kind.negatedColumns = {QStringLiteral("Amount")};
    kind.auditStamp = StampKind::DateOnly;
    kind.reloadBeforeAudit = true;
    return kind;
}

Status ValidateFinanceBill(FinanceBill which, BillDocument &bill)
{
    if (bill.header.value(0, QStringLiteral("OrderDate")).isNull())
        return Status::failure(QStringLiteral("Billing date can not be empty!"));
    if (bill.header.value(0, QStringLiteral("RePayType")).toString().trimmed().isEmpty())
        return Status::failure(which == FinanceBill::Expense ? QStringLiteral("The payable acccount can not be empty! ")
                                                             : QStringLiteral("The payable Gathering account can not be empty! "));
    if (bill.lines.isEmpty())
        return Status::failure(QStringLiteral("Bill list can not be empty! "));
    return {};
}

PostingHooks FinanceBillPostings(FinanceBill which)
{
    const double auditSign = which == FinanceBill::Expense ? -1 : 1;
    return {
        [auditSign](BillDocument &bill) { return moveAccount(bill, auditSign); },
        [auditSign](BillDocument &bill) { return moveAccount(bill, -auditSign); },
        // The copy's amount is negated already: the audit's direction moves the balance back.
        [auditSign](BillDocument &copy) { return moveAccount(copy, auditSign); },
    };
}

} // namespace tvx::bills
