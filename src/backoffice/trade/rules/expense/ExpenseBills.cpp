/*
 * Describes the purchase and sales expense bills: the who-pays texts, a BillKind and the check of
 * a filled-in document. Both kinds share the same functions, and the TradeSide argument picks
 * tables, names and messages. CheckExpenseBill relies on WhoPaysOf, which looks the text up in
 * WhoPaysTexts, so the choices offered and the choices accepted come from one list.
 */
#include "backoffice/trade/rules/expense/ExpenseBills.h"

#include "backoffice/bills/rules/BillDocument.h"

namespace tvx::trade {

using posting::TradeSide;

// The position in the list is the WhoPays value, because WhoPaysOf casts the index. A new order
// must be made in both lists and in the enum together.
QStringList WhoPaysTexts(TradeSide side)
{
    if (side == TradeSide::Purchase)
        return {QStringLiteral("supplier pay on behalf of us"), QStringLiteral("we pay on behalf of supplier"),
                QStringLiteral("self-operation fee")};
    return {QStringLiteral("client pay on behalf of us"), QStringLiteral("we pay on behalf of client"),
            QStringLiteral("self-operation fee")};
}

Result<WhoPays> WhoPaysOf(TradeSide side, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Result<WhoPays>::failure(side == TradeSide::Purchase
                                            ? QStringLiteral("The Expense Type can not be empty! ")
                                            : QStringLiteral("The the Expense type can not be empty! "));
    // The match is exact and case-sensitive. On the sales side "we pay on behalf of client" has
    // index 1 and becomes WhoPays::Us, while the purchase wording "we pay on behalf of supplier"
    // gives -1 and fails.
    const int index = WhoPaysTexts(side).indexOf(trimmed);
    if (index < 0)
        return Result<WhoPays>::failure(
            QStringLiteral("The Expense Type \"%1\" is not one of the choices offered! ").arg(trimmed));
    return WhoPays(index);
}

bills::BillKind ExpenseBillKind(TradeSide side)
{
    bills::BillKind kind;
    const bool purchase = side == TradeSide::Purchase;
    kind.caption = purchase ? QStringLiteral("Purchase Expense Bill") : QStringLiteral("Sales Expense Bill");
    kind.moduleNo = purchase ? QStringLiteral("frmJHExpense") : QStringLiteral("frmXSExpense");
    // The next names grow from this one, so it must be set first: a header table T gives TDetail
    // for the lines and the keys SQLT and SQLTDetail.
    kind.headerTable = posting::tradeTables(side).expenseBill;
    kind.linesTable = kind.headerTable + QStringLiteral("Detail");
    kind.headerKey = QStringLiteral("SQL") + kind.headerTable;
    kind.linesKey = kind.headerKey + QStringLiteral("Detail");
    // The sales series has always been spelt with eight letters.
    kind.billName = purchase ? QStringLiteral("JHExpense") : QStringLiteral("XSExpens");
    kind.blankColumn = QStringLiteral("ExpenseCode");
    kind.sumColumns = {QStringLiteral("Amount")};
    kind.footerColumns = {QStringLiteral("ExpenseName"), QStringLiteral("Amount")};
    kind.negatedColumns = {QStringLiteral("Amount"), QStringLiteral("PayAmount"), QStringLiteral("AdjustAmount")};
    kind.redMemo = purchase ? QStringLiteral("Invalided Bill [%1]") : QStringLiteral("Invalided bill [%1]");
    kind.auditStamp = bills::StampKind::DateOnly;
    kind.reloadBeforeAudit = true;
    return kind;
}

bills::BillCheck CheckExpenseBill(TradeSide side, const bills::BillDocument &bill)
{
    using Failure = bills::BillCheckFailure;
    const bool purchase = side == TradeSide::Purchase;
    const db::DataSet &header = bill.header;
    // A header without the field reads as empty text, so the checks below report it as not filled
    // in.
    const auto text = [&header](const QString &field) {
        return header.hasField(field) ? header.value(0, field).toString().trimmed() : QString();
    };
    if (header.value(0, QStringLiteral("OrderDate")).isNull())
        return Failure{QStringLiteral("OrderDate"), QStringLiteral("Billing date can not be empty!")};
    // The test is on the partner's key, so a name without a key is refused; the failure points to
    // the name field.
    if (text(posting::tradeTables(side).partyKey).isEmpty())
        return purchase ? Failure{QStringLiteral("SupplierName"), QStringLiteral("The supplier can not be empty! ")}
                        : Failure{QStringLiteral("ClientName"), QStringLiteral("The Client can not be empty! ")};
    if (auto who = WhoPaysOf(side, text(QStringLiteral("ExpenseType"))); !who)
        return Failure{QStringLiteral("ExpenseType"), who.error()};
    if (bill.lines.isEmpty())
        return Failure{QString(), QStringLiteral("Bill list can not be empty! ")};
    // Only CollateType 1 requires the account; a null reads as 0 and passes. Here too the key is
    // tested and the name field is reported.
    if (header.value(0, QStringLiteral("CollateType")).toInt() == 1 && text(QStringLiteral("RePayType")).isEmpty())
        return Failure{QStringLiteral("RePayName"),
                       purchase ? QStringLiteral("Please choose the Payment account when you pay for the money! ")
                                : QStringLiteral("Please choose the Gathering account when you  receive the money! ")};
    return std::nullopt;
}

} // namespace tvx::trade
