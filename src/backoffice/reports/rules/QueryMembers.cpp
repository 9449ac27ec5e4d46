/*
 * Builds the list of query windows, each described as data: three rows written out here, followed
 * by those of the two catalogs. The list is made once, on first use, and shared by all callers;
 * the search by class name points into it. A summary row and its detail row are tied together by
 * the drill-down, which names the detail window's class and the column to restrict.
 */
#include "backoffice/reports/rules/QueryMembers.h"

#include "backoffice/reports/rules/members/CatalogA.h"
#include "backoffice/reports/rules/members/CatalogB.h"

namespace tvx::reports {

namespace {

// Lookup kinds of the quick panel.
constexpr int SettleAccountLookup = 4;

// Operator codes of the quick panel.
constexpr int TextEquals = 21;
constexpr int TextContains = 23;
constexpr int PeriodFrom = 31;
constexpr int PeriodTo = 32;

// Both date editors filter OrderDate, one as the lower and one as the upper end of the period. The
// bill number column is passed in because the detail window filters it as "a.OrderNo" and the
// summary as "OrderNo".
QList<PanelField> expensePanel(const QString &orderNoColumn)
{
    return {
        {QStringLiteral("dtBeginDate"), QStringLiteral("OrderDate"), QStringLiteral("Date"), PeriodFrom, 0},
        {QStringLiteral("dtEndDate"), QStringLiteral("OrderDate"), QStringLiteral("Date"), PeriodTo, 0},
        {QStringLiteral("suiEdtOrderNo"), orderNoColumn, QStringLiteral("Bill No."), TextContains, 0},
        {QStringLiteral("suiEdtAccount"), QStringLiteral("AccSubjectName"), QStringLiteral("Payable Acccount"),
         TextEquals, SettleAccountLookup},
    };
}

QList<QueryMember> buildMembers()
{
    QueryMember expenseDetail;
    expenseDetail.className = QStringLiteral("TfrmQryCWExpenseDetail");
    expenseDetail.caption = QStringLiteral("Other-Expense Bill  list");
    expenseDetail.sqlKey = QStringLiteral("SQLQryCWExpenseDetail");
    expenseDetail.viewType = ViewDetail;
    expenseDetail.sumFields = {QStringLiteral("OrderNo"), QStringLiteral("Amount")};
    expenseDetail.periodField = QStringLiteral("OrderDate");
    expenseDetail.panel = expensePanel(QStringLiteral("a.OrderNo"));
    // With no choices listed, BillWindowOfNumber falls through to TfrmCWExpense for any bill
    // number. The key column stays empty, as it belongs to the Detail kind.
    expenseDetail.drill = {DrillKind::Bill, QStringLiteral("TfrmCWExpense"), {}, QStringLiteral("OrderNo"), {}};

    QueryMember expenseTotal;
    expenseTotal.className = QStringLiteral("TfrmQryCWExpenseTotal");
    expenseTotal.caption = QStringLiteral("Other-Expense Bill  summary");
    expenseTotal.sqlKey = QStringLiteral("SQLQryCWExpenseTotal");
    expenseTotal.viewType = ViewTotal;
    expenseTotal.sumFields = {QStringLiteral("OrderNo"), QStringLiteral("Amount")};
    expenseTotal.periodField = QStringLiteral("OrderDate");
    expenseTotal.panel = expensePanel(QStringLiteral("OrderNo"));
    // Reads the class name from expenseDetail, which must therefore be filled in before this
    // point. The key is the detail query's column and the next name the summary row's; the two
    // copies carry the chosen period over to the same editors of the opened window.
    expenseTotal.drill = {DrillKind::Detail,
                          expenseDetail.className,
                          QStringLiteral("a.OrderNo"),
                          QStringLiteral("OrderNo"),
                          {{QStringLiteral("dtBeginDate"), {}, QStringLiteral("dtBeginDate")},
                           {QStringLiteral("dtEndDate"), {}, QStringLiteral("dtEndDate")}}};

    // Setting chartLabels is what makes this a chart window. View type and drill-down keep their
    // defaults, so a double click does nothing, and no period column is set.
    QueryMember clientLevel;
    clientLevel.className = QStringLiteral("TfrmQryClientLevel");
    clientLevel.caption = QStringLiteral("Client level analysis");
    clientLevel.sqlKey = QStringLiteral("SQLQryClientLevel");
    clientLevel.sumFields = {QStringLiteral("LevelName"), QStringLiteral("Qty")};
    clientLevel.quickPanelHidden = true;
    clientLevel.conditionPanelHidden = true;
    clientLevel.hiddenButtons = {QStringLiteral("suitbAdd"), QStringLiteral("bbtCC"), QStringLiteral("bbtBB"),
                                 QStringLiteral("bbtAA")};
    clientLevel.chartLabels = QStringLiteral("LevelName");
    clientLevel.chartValues = QStringLiteral("Qty");

    // The order here is the order of the finished list, so the summary comes before its detail
    // although it is built after it.
    return QList<QueryMember>{expenseTotal, expenseDetail, clientLevel} + members::catalogAMembers() + CatalogBMembers();
}

} // namespace

const QList<QueryMember> &QueryMembers()
{
    // Being static, the list keeps its rows in place, which keeps the pointers from
    // FindQueryMember valid.
    static const QList<QueryMember> members = buildMembers();
    return members;
}

const QueryMember *FindQueryMember(const QString &className)
{
    for (const QueryMember &member : QueryMembers())
        if (member.className == className)
            return &member;
    return nullptr;
}

} // namespace tvx::reports
