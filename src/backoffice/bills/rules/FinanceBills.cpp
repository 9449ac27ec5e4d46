/*
 * Supplies what sets the expense and income bills apart: table and column names, the check of a
 * bill's content, and the hooks that post its amount to one settlement account. The three hooks go
 * through one balance routine and differ only in the sign and the bill they pass. The reversal
 * relies on the kind listing Amount among its negated columns, so the two must be changed
 * together.
 */
#include "backoffice/bills/rules/FinanceBills.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/posting/BalanceUpdates.h"

namespace tvx::bills {

namespace {

QString missingAccountText(FinanceBill which)
{
    return which == FinanceBill::Expense ? QStringLiteral("The payable acccount can not be empty! ")
                                         : QStringLiteral("The payable Gathering account can not be empty! ");
}

// Adds `sign` times the header's Amount to the balance of the header's account. A bill stored
// without an account, or whose account is gone, moves nothing and is refused, so no amount is
// lost silently.
Status moveAccount(FinanceBill which, BillDocument &bill, double sign)
{
    const QString account = bill.header.value(0, QStringLiteral("RePayType")).toString().trimmed();
    if (account.isEmpty())
        return Status::failure(missingAccountText(which));
    // The sign gives the direction: an expense of 200 is audited with -1, which moves -200, and
    // un-audited with +1, which moves 200.
    return posting::UpdateAccountAmount(bill.connection(), account, true,
                                        sign * bill.header.value(0, QStringLiteral("Amount")).toDouble());
}

} // namespace

BillKind FinanceBillKind(FinanceBill which)
{
    BillKind kind;
    const bool expense = which == FinanceBill::Expense;
    kind.caption = expense ? QStringLiteral("Other-Expense Bill") : QStringLiteral("Other-Income Bill");
    kind.moduleNo = expense ? QStringLiteral("frmCWExpense") : QStringLiteral("frmCWIncome");
    kind.headerKey = expense ? QStringLiteral("SQLCWExpense") : QStringLiteral("SQLCWIncome");
    // The lines key and the lines table are built by suffix, so renaming a header key or header
    // table renames its lines too.
    kind.linesKey = kind.headerKey + QStringLiteral("Detail");
    kind.headerTable = expense ? QStringLiteral("CWExpense") : QStringLiteral("CWInCome");
    kind.linesTable = kind.headerTable + QStringLiteral("Detail");
    kind.billName = kind.headerTable;
    kind.blankColumn = QStringLiteral("ExpenseCode");
    kind.sumColumns = {QStringLiteral("Amount")};
    kind.footerColumns = {QStringLiteral("ExpenseName"), QStringLiteral("Amount")};
    kind.negatedColumns = {QStringLiteral("Amount")};
    kind.auditStamp = StampKind::DateOnly;
    kind.reloadBeforeAudit = true;
    return kind;
}

BillCheck CheckFinanceBill(FinanceBill which, const BillDocument &bill)
{
    if (bill.header.value(0, QStringLiteral("OrderDate")).isNull())
        return BillCheckFailure{QStringLiteral("OrderDate"), QStringLiteral("Billing date can not be empty!")};
    // The value tested is RePayType, but the failure names RePayName as its column. An account of
    // blanks counts as empty, the same rule moveAccount applies when posting.
    if (bill.header.value(0, QStringLiteral("RePayType")).toString().trimmed().isEmpty())
        return BillCheckFailure{QStringLiteral("RePayName"), missingAccountText(which)};
    if (bill.lines.isEmpty())
        return BillCheckFailure{QString(), QStringLiteral("Bill list can not be empty! ")};
    return std::nullopt;
}

PostingHooks FinanceBillPostings(FinanceBill which)
{
    const double auditSign = which == FinanceBill::Expense ? -1 : 1;
    // The fourth hook, prepareAudit, keeps its null default. For the reversal, an expense of 200
    // has a red copy of -200, and -1 times -200 puts 200 back.
    return {
        [which, auditSign](BillDocument &bill) { return moveAccount(which, bill, auditSign); },
        [which, auditSign](BillDocument &bill) { return moveAccount(which, bill, -auditSign); },
        // The copy's amount is negated already: the audit's direction moves the balance back.
        [which, auditSign](BillDocument &copy) { return moveAccount(which, copy, auditSign); },
    };
}

} // namespace tvx::bills
