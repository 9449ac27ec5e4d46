/*
 * Describes other-income bills as a linked pair of query windows, where a summary row opens the
 * list narrowed to its bill and a list row opens the bill itself.
 */
#include "backoffice/reports/rules/members/CatalogA.h"
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

QList<QueryMember> financeDocumentMembers()
{
    const PanelField account = textField(QStringLiteral("suiEdtAccount"), QStringLiteral("AccSubjectName"),
                                         QStringLiteral("Gathering account"), TextEquals, AccountLookup);
    const QStringList sums = {QStringLiteral("OrderNo"), QStringLiteral("Amount")};
    // Built first because the summary takes its drill target from this list's class name.
    const QueryMember list =
        documentList(QStringLiteral("TfrmQryCWInComeDetail"), QStringLiteral("Other-Income Bill list"),
                     QStringLiteral("SQLQryCWInComeDetail"), sums, QStringLiteral("TfrmCWIncome"),
                     {dateFrom(), account, dateTo(),
                      textField(QStringLiteral("suiEdtOrderNo"), QStringLiteral("a.OrderNo"),
                                QStringLiteral("Bill No."), TextContains)});
    // No extra editors are copied, so drilling hands on the dates and the key a.OrderNo = the
    // row's OrderNo, but neither the account nor the typed bill number.
    const QueryMember summary = documentSummary(
        QStringLiteral("TfrmQryCWInComeTotal"), QStringLiteral("Other-Income Bill summary"),
        QStringLiteral("SQLQryCWInComeTotal"), sums, list, QStringLiteral("a.OrderNo"), QStringLiteral("OrderNo"), {},
        {dateFrom(), account, dateTo(),
         textField(QStringLiteral("suiEdtOrderNo"), QStringLiteral("OrderNo"), QStringLiteral("Bill No."),
                   TextContains)});
    return {summary, list};
}

} // namespace tvx::reports::members
