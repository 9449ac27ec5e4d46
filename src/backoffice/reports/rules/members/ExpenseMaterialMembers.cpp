/*
 * Describes the expense, other-income, taken-material, returned-material and opening-stock windows
 * as data, each as a pair of a list and a summary. A list is built first and then handed to its
 * summary, which drills into it. The expense and income summaries pass the kind code on, the
 * others the bill number. The small field builders at the top keep edit names and columns alike
 * across the pairs, which the drill-downs that fill edits by name depend on, while each window
 * arranges its own panel.
 */
#include "backoffice/reports/rules/members/CatalogA.h"
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

namespace {

// The caption is a parameter because the material bills show the same DepartmentName column as
// "Workshop".
PanelField department(const QString &caption)
{
    return textField(QStringLiteral("suiEdtDepartment"), QStringLiteral("DepartmentName"), caption, TextEquals,
                     DepartmentLookup);
}
PanelField seller()
{
    return textField(QStringLiteral("suiEdtEmployee"), QStringLiteral("EmployeeName"), QStringLiteral("Seller"),
                     TextEquals, EmployeeLookup);
}
// Serves expense and income windows alike, so both have an edit named suiedtExpense that
// kindSummary can fill. The column is qualified with "a." for use in the SQL condition, unlike the
// plain ExpenseName that is read from a summary row. A lookup of 0 is passed for expenses,
// ExpenseLookup for income.
PanelField expense(const QString &caption, int lookup)
{
    return textField(QStringLiteral("suiedtExpense"), QStringLiteral("a.ExpenseName"), caption, TextContains, lookup);
}
PanelField store()
{
    return textField(QStringLiteral("suiEdtStore"), QStringLiteral("StoreName"), QStringLiteral("Warehouse"),
                     TextEquals, StoreLookup);
}
PanelField billNo()
{
    return textField(QStringLiteral("suiEdtOrderNo"), QStringLiteral("OrderNo"), QStringLiteral("Bill No."),
                     TextContains);
}
// The three strings are read as Latin-1, so a caption with Chinese characters can not go through
// here; such texts need QStringLiteral and textField.
PanelField text(const char *objectName, const char *hint, const char *caption)
{
    return textField(QString::fromLatin1(objectName), QString::fromLatin1(hint), QString::fromLatin1(caption),
                     TextContains);
}

// A summary of expense or income kinds drills into its list by the expense code, filling the
// list's expense edit with the row's name.
QueryMember kindSummary(const QString &className, const QString &caption, const QString &sqlKey,
                        const QueryMember &list, const QList<PanelField> &panel)
{
    // ExpenseCode has three uses: it is the footer's label column, the column the list is filtered
    // on and the column of the row that gives the value. Department and employee are carried over
    // between edits of the same name, while the expense edit takes its text from the row. A new
    // panel for such a summary should therefore keep the edit names of department(), seller() and
    // expense().
    QueryMember summary =
        documentSummary(className, caption, sqlKey, {QStringLiteral("ExpenseCode"), QStringLiteral("Amount")}, list,
                        QStringLiteral("ExpenseCode"), QStringLiteral("ExpenseCode"),
                        {sameEditor(QStringLiteral("suiEdtDepartment")),
                         sameEditor(QStringLiteral("suiEdtEmployee")),
                         {{}, QStringLiteral("ExpenseName"), QStringLiteral("suiedtExpense")}},
                        panel);
    return summary;
}

} // namespace

QList<QueryMember> expenseMaterialMembers()
{
    const QStringList amounts = {QStringLiteral("OrderNo"), QStringLiteral("Amount")};
    const QString orderNo = QStringLiteral("OrderNo");
    // The qualified name goes into the condition on the list, the plain one above reads the value
    // from the summary row. Both have to be passed in that order to documentSummary.
    const QString keyOrderNo = QStringLiteral("a.OrderNo");

    // One list of the three expense bills: the number's prefix names the bill's window, in
    // the series this book numbers them with and in the older one.
    QueryMember expenseList = documentList(QStringLiteral("TfrmQryExpenseDetail"), QStringLiteral("Expense list"),
                                           QStringLiteral("SQLExpenseDetail"), amounts, {},
                                           {dateFrom(), department(QStringLiteral("Department")),
                                            expense(QStringLiteral("Expense Name"), 0), dateTo(), seller()});
    // The bill window was left empty in the call above because it depends on the row. Each window
    // appears under two prefixes: a number such as XF0001 or XE0001 leads to TfrmXSExpense, FY or
    // EX to TfrmCWExpense, CY or JE to TfrmJHExpense. A new number series needs its own entry
    // here.
    expenseList.drill.choices = {{BillMatch::Prefix, QStringLiteral("XF"), QStringLiteral("TfrmXSExpense")},
                                 {BillMatch::Prefix, QStringLiteral("FY"), QStringLiteral("TfrmCWExpense")},
                                 {BillMatch::Prefix, QStringLiteral("CY"), QStringLiteral("TfrmJHExpense")},
                                 {BillMatch::Prefix, QStringLiteral("XE"), QStringLiteral("TfrmXSExpense")},
                                 {BillMatch::Prefix, QStringLiteral("EX"), QStringLiteral("TfrmCWExpense")},
                                 {BillMatch::Prefix, QStringLiteral("JE"), QStringLiteral("TfrmJHExpense")}};
    // Built after the choices are set, so the list it receives is already complete.
    const QueryMember expenseSummary =
        kindSummary(QStringLiteral("TfrmQryExpenseTotal"), QStringLiteral("Expense summary"),
                    QStringLiteral("SQLExpenseTotal"), expenseList,
                    {dateTo(), expense(QStringLiteral("Expense Name"), 0), dateFrom(), seller(),
                     department(QStringLiteral("Department"))});

    // Income has a single bill window, so its name is passed directly and no prefix choices are
    // needed.
    const QueryMember incomeList =
        documentList(QStringLiteral("TfrmQryInComeDetail"), QStringLiteral("Other-income list"),
                     QStringLiteral("SQLIncomeDetail"), amounts, QStringLiteral("TfrmCWIncome"),
                     {department(QStringLiteral("Department")), dateFrom(),
                      expense(QStringLiteral("Income Name"), ExpenseLookup), dateTo(), seller()});
    const QueryMember incomeSummary =
        kindSummary(QStringLiteral("TfrmQryInComeTotal"), QStringLiteral("Other-income summary"),
                    QStringLiteral("SQLCWIncomeTotal"), incomeList,
                    {dateFrom(), dateTo(), seller(), department(QStringLiteral("Department")),
                     expense(QStringLiteral("Income Name"), ExpenseLookup)});

    // The empty sum fields mean that neither window of this pair has a footer; the
    // returned-material pair below does the same.
    const QueryMember takeList =
        documentList(QStringLiteral("TfrmQryTakeMaterialDetail"), QStringLiteral("Taken-material Bill list"),
                     QStringLiteral("SQLQryTakeMaterialDetail"), {}, QStringLiteral("TfrmSCTakeMaterial"),
                     {store(), department(QStringLiteral("Workshop")), dateFrom(), dateTo(), billNo()});
    // Filters the list by bill number, and the empty copies mean that no edit of the list is
    // filled from the row.
    const QueryMember takeSummary =
        documentSummary(QStringLiteral("TfrmQryTakeMateriTotal"), QStringLiteral("Taken-material Bill summary"),
                        QStringLiteral("SQLQryTakeMateriTotal"), {}, takeList, keyOrderNo, orderNo, {},
                        {dateFrom(), dateTo(), billNo(), store(), department(QStringLiteral("Workshop"))});

    const QueryMember returnList =
        documentList(QStringLiteral("TfrmQryTakeReMaterialDetail"), QStringLiteral("Returned-material Bill list"),
                     QStringLiteral("SQLQryTakeReMaterialDetail"), {}, QStringLiteral("TfrmReturnMaterial"),
                     {dateFrom(), dateTo(), billNo(), store(), department(QStringLiteral("Workshop"))});
    const QueryMember returnSummary =
        documentSummary(QStringLiteral("TfrmQryTakeReMaterialTotal"), QStringLiteral("Returned-material Bill summary"),
                        QStringLiteral("QryTakeReMaterialTotal"), {}, returnList, keyOrderNo, orderNo, {},
                        {dateFrom(), dateTo(), billNo(), store(), department(QStringLiteral("Workshop"))});

    // Shared by the list and the summary of the opening stock, so both results must have these
    // columns: OrderNo carries the label, Quantity and CKAmount are summed.
    const QStringList stockSums = {orderNo, QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    QueryMember initList =
        documentList(QStringLiteral("TfrmQryInitStoreDetail"), QStringLiteral("Input Beginning Stock list"),
                     QStringLiteral("SQLQryInitStoreDetail"), stockSums, QStringLiteral("TfrmInitStoreGoods"),
                     {dateFrom(), dateTo(), billNo(), store(), text("suiEdtGoodsCode", "GoodsCode", "Goods Code"),
                      text("suiEdtGoodsName", "GoodsName", "Goods Name")});
    // Set before the summary is built from this list. CKAmount is a cost column and a footer sum
    // at once, so a change to its name has to reach stockSums too.
    initList.costColumns = {QStringLiteral("CKAmount"), QStringLiteral("CKPrice")};
    QueryMember initSummary =
        documentSummary(QStringLiteral("TfrmQryInitStoreTotal"), QStringLiteral("Input Beginning Stock summary"),
                        QStringLiteral("SQLQryInitStoreTotal"), stockSums, initList, keyOrderNo, orderNo, {},
                        {dateFrom(), dateTo(), billNo(), store()});
    // Names the amount alone, whereas the list also has the CKPrice column. The summary's panel
    // likewise leaves out the goods code and name, which the list can be searched by.
    initSummary.costColumns = {QStringLiteral("CKAmount")};

    // The members are copied into the result here, so changes to a list or summary must come
    // before this line. In this group each list stands before its summary.
    return {expenseList, expenseSummary, incomeList,    incomeSummary, takeList,
            takeSummary, returnList,     returnSummary, initList,      initSummary};
}

} // namespace tvx::reports::members
