/*
 * Defines sixteen query members for the trade documents: orders, return orders, expense bills and
 * money bills, on the purchase side and on the sales side. Each kind is a list, whose rows lead to
 * the bill form, and a summary, whose rows lead to the list restricted to one bill number. A list
 * is always built before its summary, which takes it as an argument. The panels are written out
 * for each member because the editors' names, order and filter columns vary, and the editor copies
 * have to follow those names.
 */
#include "backoffice/reports/rules/members/CatalogA.h"
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

namespace {

PanelField supplier()
{
    return textField(QStringLiteral("suiEdtSupplier"), QStringLiteral("SupplierName"), QStringLiteral("Supplier"),
                     TextEquals, SupplierLookup);
}
// The client edit of the sales order pairs keeps the name the purchase forms gave it.
PanelField client(const QString &objectName)
{
    // The caller picks the object name while the filter column, caption and lookup stay fixed.
    // Whichever name a list and its summary use has to be repeated in the copy between them.
    return textField(objectName, QStringLiteral("ClientName"), QStringLiteral("Client"), TextEquals, ClientLookup);
}
PanelField store()
{
    return textField(QStringLiteral("suiEdtStore"), QStringLiteral("StoreName"), QStringLiteral("Warehouse"),
                     TextEquals, StoreLookup);
}
PanelField billNo(const QString &hint)
{
    return textField(QStringLiteral("suiEdtOrderNo"), hint, QStringLiteral("Bill No."), TextContains);
}
// The object name has a lower-case "edt", unlike its neighbours, and the copy in the purchase
// expense summary repeats that spelling exactly. The column is qualified with a, so the queries of
// the lists and of the summaries using this field must both name a table a.
PanelField expenseName()
{
    return textField(QStringLiteral("suiedtExpense"), QStringLiteral("a.ExpenseName"), QStringLiteral("Expense Name"),
                     TextContains);
}
// Only the caption varies, between payment and gathering; the object name and the filter column
// are the same for both.
PanelField account(const QString &caption)
{
    return textField(QStringLiteral("suiEdtAccount"), QStringLiteral("AccSubjectName"), caption, TextEquals,
                     AccountLookup);
}

const QString OrderNo = QStringLiteral("OrderNo");
// The qualified column for the expense, payment and gathering lists. Their summaries pass it with
// OrderNo, the first as the column to restrict and the second as the field of the clicked row.
const QString KeyOrderNo = QStringLiteral("a.OrderNo");

} // namespace

QList<QueryMember> tradeDocumentMembers()
{
    // Holds only the figures; each member puts its own key column in front. A list gets OrderNo
    // and then these five, the summary SupplierCode and then the same five, so the two stay in
    // step.
    const QStringList buyFields = {QStringLiteral("Quantity"), QStringLiteral("InStoreQty"),
                                   QStringLiteral("BuyAmount"), QStringLiteral("TaxAmount"), QStringLiteral("Amount")};
    // The sales counterpart of buyFields, with OutStoreQty and SaleAmount in the places of
    // InStoreQty and BuyAmount.
    const QStringList saleFields = {QStringLiteral("Quantity"), QStringLiteral("OutStoreQty"),
                                    QStringLiteral("SaleAmount"), QStringLiteral("TaxAmount"),
                                    QStringLiteral("Amount")};
    const EditorCopy supplierCopy = sameEditor(QStringLiteral("suiEdtSupplier"));
    const EditorCopy storeCopy = sameEditor(QStringLiteral("suiEdtStore"));
    // Joins two editors with different names: suiEdtClient on the sales order summary and
    // suiEdtSupplier on its list. sameEditor would not do here, as it expects one name on both
    // sides.
    const EditorCopy clientCopy = {QStringLiteral("suiEdtClient"), {}, QStringLiteral("suiEdtSupplier")};

    const QueryMember jhOrderList = documentList(
        QStringLiteral("TfrmQryJHOrderDetail"), QStringLiteral("Purchase order list"),
        QStringLiteral("SQLQryJHOrderDetail"), QStringList{OrderNo} + buyFields, QStringLiteral("TfrmBuyOrder"),
        {dateFrom(), dateTo(), supplier(), store(), billNo(QStringLiteral("OrderNo"))});
    // The rows are labelled by supplier code but still drill by bill number, so the query has to
    // return OrderNo as well. The panel has no bill number edit; supplier and warehouse are copied
    // to the list along with the dates.
    const QueryMember jhOrderSummary = documentSummary(
        QStringLiteral("TfrmQryJHOrderTotal"), QStringLiteral("Purchase order summary"),
        QStringLiteral("SQLQryJHOrderTotal"), QStringList{QStringLiteral("SupplierCode")} + buyFields, jhOrderList,
        OrderNo, OrderNo, {supplierCopy, storeCopy}, {dateFrom(), dateTo(), supplier(), store()});

    const QueryMember jhReturnList =
        documentList(QStringLiteral("TfrmQryJHReturnOrderDetail"), QStringLiteral("Purchase return order list"),
                     QStringLiteral("SQLQryJHReturnOrderDetail"), QStringList{OrderNo} + buyFields,
                     QStringLiteral("TfrmBuyReturnOrder"),
                     {dateFrom(), store(), supplier(), dateTo(), billNo(QStringLiteral("OrderNo"))});
    // The copies name the editors, not their positions, so the different order of the fields in
    // this panel and the list's does not matter to them.
    const QueryMember jhReturnSummary = documentSummary(
        QStringLiteral("TfrmQryJHReOederTatol"), QStringLiteral("Purchase return order summary"),
        QStringLiteral("SQLQryJHReOrderTotal"), QStringList{QStringLiteral("SupplierCode")} + buyFields, jhReturnList,
        OrderNo, OrderNo, {supplierCopy, storeCopy}, {dateFrom(), store(), dateTo(), supplier()});

    // The client edit is called suiEdtSupplier on this form although it filters ClientName.
    // Renaming it means changing clientCopy too.
    const QueryMember xsOrderList = documentList(
        QStringLiteral("TfrmQryXSOrderDetail"), QStringLiteral("Sales order list"),
        QStringLiteral("SQLQryXSOrderDetail"), QStringList{OrderNo} + saleFields, QStringLiteral("TfrmSaleOrder"),
        {store(), dateFrom(), dateTo(), client(QStringLiteral("suiEdtSupplier")), billNo(QStringLiteral("OrderNo"))});
    // Here the client edit is suiEdtClient, the first name in clientCopy; the picked client lands
    // in suiEdtSupplier on the list.
    const QueryMember xsOrderSummary = documentSummary(
        QStringLiteral("TfrmQryXSOrderTatol"), QStringLiteral("Sales order summary"), QStringLiteral("SQLXSOrderTotal"),
        QStringList{QStringLiteral("ClientCode")} + saleFields, xsOrderList, OrderNo, OrderNo, {clientCopy, storeCopy},
        {dateFrom(), store(), dateTo(), client(QStringLiteral("suiEdtClient"))});

    const QueryMember xsReturnList = documentList(
        QStringLiteral("TfrmQryXSReOrderDetail"), QStringLiteral("Sales return order list"),
        QStringLiteral("SQLQryXSReOrderDetail"), QStringList{OrderNo} + saleFields,
        QStringLiteral("TfrmSaleReturnOrder"),
        {store(), dateFrom(), client(QStringLiteral("suiEdtSupplier")), dateTo(), billNo(QStringLiteral("OrderNo"))});
    // Unlike in the sales order pair, both panels call the client edit suiEdtSupplier, so
    // sameEditor is enough and clientCopy would name an editor this panel lacks.
    const QueryMember xsReturnSummary =
        documentSummary(QStringLiteral("TfrmQryXSReOrderTotal"), QStringLiteral("Sales return order summary"),
                        QStringLiteral("SQLQryXSReOrderTotal"), QStringList{QStringLiteral("ClientCode")} + saleFields,
                        xsReturnList, OrderNo, OrderNo, {sameEditor(QStringLiteral("suiEdtSupplier")), storeCopy},
                        {store(), dateFrom(), dateTo(), client(QStringLiteral("suiEdtSupplier"))});

    // An expense bill has one expense type, so its number alone restricts the list to it.
    const QueryMember jhExpenseList = documentList(
        QStringLiteral("TfrmQryJHExpenseDetail"), QStringLiteral("Purchase expense bill list"),
        QStringLiteral("SQLQryJHExpenseDetail"), {OrderNo, QStringLiteral("Amount")}, QStringLiteral("TfrmJHExpense"),
        {dateFrom(), dateTo(), billNo(KeyOrderNo), supplier(), expenseName()});
    // The list is restricted by a.OrderNo, while the summary's own bill number edit filters plain
    // OrderNo. The two act on different queries and need not agree.
    const QueryMember jhExpenseSummary = documentSummary(
        QStringLiteral("TfrmQryJHExpenseTotal"), QStringLiteral("Purchase expense bill summary"),
        QStringLiteral("SQLQryJHExpenseTotal"), {QStringLiteral("SupplierCode"), QStringLiteral("Amount")},
        jhExpenseList, KeyOrderNo, OrderNo, {supplierCopy, sameEditor(QStringLiteral("suiedtExpense"))},
        {dateFrom(), dateTo(), billNo(QStringLiteral("OrderNo")), supplier(), expenseName()});

    // Adjust and NowCollated are summed only in the list; the summary keeps to the amount.
    const QueryMember jhPayList = documentList(
        QStringLiteral("TfrmQryJHPayDetail"), QStringLiteral("Payment bill list"), QStringLiteral("SQLQryJHPayDetail"),
        {OrderNo, QStringLiteral("Amount"), QStringLiteral("Adjust"), QStringLiteral("NowCollated")},
        QStringLiteral("TfrmJHPay"),
        {dateFrom(), dateTo(), billNo(KeyOrderNo), supplier(), account(QStringLiteral("Payment account"))});
    // The account picked here is not copied to the list. The row's bill number already restricts
    // the list to a single bill, so only the supplier and the dates go along.
    const QueryMember jhPaySummary =
        documentSummary(QStringLiteral("TfrmQryJHPayTotal"), QStringLiteral("Payment bill sumammary"),
                        QStringLiteral("SQLQryJHPayTotal"), {QStringLiteral("SupplierCode"), QStringLiteral("Amount")},
                        jhPayList, KeyOrderNo, OrderNo, {supplierCopy},
                        {dateFrom(), supplier(), dateTo(), billNo(QStringLiteral("OrderNo")),
                         account(QStringLiteral("Payment account"))});

    // The client edit is suiEditClient in this list but suiEdtClient in its summary, a difference
    // of one letter that the copy below has to bridge.
    const QueryMember xsExpenseList = documentList(
        QStringLiteral("TfrmQryXSExpenseDetail"), QStringLiteral("Sales expense bill list"),
        QStringLiteral("SQLQryXSExpenseDetail"), {OrderNo, QStringLiteral("Amount")}, QStringLiteral("TfrmXSExpense"),
        {dateFrom(), client(QStringLiteral("suiEditClient")), expenseName(), dateTo(), billNo(KeyOrderNo)});
    // The copy is written out because the two names differ: the summary's editor comes first and
    // the list's last. The expense name is left behind, as the bill number is enough to find the
    // bill.
    const QueryMember xsExpenseSummary = documentSummary(
        QStringLiteral("TfrmQryXSExpenseTotal"), QStringLiteral("Sales expense bill summary"),
        QStringLiteral("SQLQryXSExpenseTotal"), {QStringLiteral("ClientCode"), QStringLiteral("Amount")}, xsExpenseList,
        KeyOrderNo, OrderNo, {{QStringLiteral("suiEdtClient"), {}, QStringLiteral("suiEditClient")}},
        {client(QStringLiteral("suiEdtClient")), dateTo(), billNo(QStringLiteral("OrderNo")), expenseName(),
         dateFrom()});

    const QueryMember receiveList =
        documentList(QStringLiteral("TfrmQryXSReceiveDetail"), QStringLiteral("Gathering bill list"),
                     QStringLiteral("SQLQryXSReceiveDetail"),
                     {OrderNo, QStringLiteral("Amount"), QStringLiteral("Adjust"), QStringLiteral("NowCollated")},
                     QStringLiteral("TfrmXSPay"),
                     {dateFrom(), dateTo(), billNo(KeyOrderNo), client(QStringLiteral("suiEdtClient")),
                      account(QStringLiteral("Gathering account"))});
    // The first sum column is the bill number, where the payment summary has the supplier code.
    // Both panels use suiEdtClient, so the client is copied with sameEditor.
    const QueryMember receiveSummary =
        documentSummary(QStringLiteral("TfrmQryXSReceiveTotal"), QStringLiteral("Gathering bill summary"),
                        QStringLiteral("SQLQryXSReceiveTotal"), {OrderNo, QStringLiteral("Amount")}, receiveList,
                        KeyOrderNo, OrderNo, {sameEditor(QStringLiteral("suiEdtClient"))},
                        {dateFrom(), client(QStringLiteral("suiEdtClient")), dateTo(),
                         billNo(QStringLiteral("OrderNo")), account(QStringLiteral("Gathering account"))});

    // Each list stands directly before its summary. A member that is built above but left out here
    // does not reach the caller.
    return {jhOrderList,   jhOrderSummary,   jhReturnList,  jhReturnSummary,  xsOrderList, xsOrderSummary,
            xsReturnList,  xsReturnSummary,  jhExpenseList, jhExpenseSummary, jhPayList,   jhPaySummary,
            xsExpenseList, xsExpenseSummary, receiveList,   receiveSummary};
}

} // namespace tvx::reports::members
