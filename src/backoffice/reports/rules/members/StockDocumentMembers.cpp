/*
 * Defines sixteen query members for eight kinds of stock document, each kind as a bill list and a
 * bill summary. stockPair makes the list first and then hands it to the summary, whose rows open
 * that list by bill number. The small functions above it make the panel fields, and their object
 * names are what the editor copies refer to. The members carry SQL keys, column names, panels,
 * masked columns and drill targets, so a change here alters what a report shows and where a row
 * leads.
 */
#include "backoffice/reports/rules/members/CatalogA.h"
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

namespace {

const QString OrderNo = QStringLiteral("OrderNo");
// The bill number qualified with the table name a, the form in which the lists filter it; OrderNo
// is the bare name of the row's field. The bill number edit of each list here and the drill
// condition share this form, so change both together.
const QString KeyOrderNo = QStringLiteral("a.OrderNo");
const QString CKAmount = QStringLiteral("CKAmount");
const QString CKPrice = QStringLiteral("CKPrice");

// The filter column is a parameter because the queries differ: every list here passes a.OrderNo,
// while a summary passes either a.OrderNo or plain OrderNo. TextContains lets part of a number
// match, unlike the lookup fields below, which compare with TextEquals.
PanelField billNo(const QString &hint)
{
    return textField(QStringLiteral("suiEdtOrderNo"), hint, QStringLiteral("Bill No."), TextContains);
}
PanelField store()
{
    return textField(QStringLiteral("suiEdtStore"), QStringLiteral("StoreName"), QStringLiteral("Warehouse "),
                     TextEquals, StoreLookup);
}
// The object name has to equal the one passed to sameEditor in the purchase pair, or the picked
// supplier would not reach the list on a drill-down. The same holds for client() and the sales
// pair.
PanelField supplier()
{
    return textField(QStringLiteral("suiEdtSupplier"), QStringLiteral("SupplierName"), QStringLiteral("Supplier"),
                     TextEquals, SupplierLookup);
}
PanelField client()
{
    return textField(QStringLiteral("suiEdtClient"), QStringLiteral("ClientName"), QStringLiteral("Client"), TextEquals,
                     ClientLookup);
}
// The allocation panels hold this field and inStore() side by side, so the two differ in object
// name, filter column and lookup.
PanelField outStore()
{
    return textField(QStringLiteral("suiEdtOutStore"), QStringLiteral("OutStoreName"),
                     QStringLiteral("Out-allocate warehouse "), TextEquals, OutStoreLookup);
}
PanelField inStore()
{
    return textField(QStringLiteral("suiEdtInStore"), QStringLiteral("InStoreName"),
                     QStringLiteral("In-allocate warehouse"), TextEquals, InStoreLookup);
}
PanelField product()
{
    return textField(QStringLiteral("suiEdtGoods"), QStringLiteral("ProductName"), QStringLiteral("Goods Name"),
                     TextEquals, GoodsLookup);
}

// Both members are held by value and can be adjusted after stockPair returns, but documentSummary
// has run by then and does not see a later change to the list.
struct Pair {
    QueryMember list;
    QueryMember summary;
};

// A stock document pair whose summary drills by the bill number and copies the dates and
// `copied`; the list masks `listCost`, the summary `summaryCost`.
Pair stockPair(const QString &name, const QString &listCaption, const QString &summaryCaption, const QString &listKey,
               const QString &summaryKey, const QStringList &sums, const QString &billClass,
               const QList<PanelField> &listPanel, const QList<PanelField> &summaryPanel,
               const QList<EditorCopy> &copied, const QStringList &listCost, const QStringList &summaryCost)
{
    Pair pair;
    // The list has to exist before the summary, which takes it as an argument. A name of CKMove
    // gives the classes TfrmQryCKMoveDetail and TfrmQryCKMoveTotal; the SQL keys are passed whole
    // and not built from the name.
    pair.list =
        documentList(QStringLiteral("TfrmQry%1Detail").arg(name), listCaption, listKey, sums, billClass, listPanel);
    pair.list.costColumns = listCost;
    // KeyOrderNo is the column the opened list is restricted by and OrderNo the field of the
    // summary row that supplies the value: a row with bill number 1001 opens the list for
    // a.OrderNo 1001. Both members get the same sums.
    pair.summary = documentSummary(QStringLiteral("TfrmQry%1Total").arg(name), summaryCaption, summaryKey, sums,
                                   pair.list, KeyOrderNo, OrderNo, copied, summaryPanel);
    // Assigned after the call, so summaryCost replaces whatever documentSummary may have set. An
    // empty list masks no column.
    pair.summary.costColumns = summaryCost;
    return pair;
}

} // namespace

QList<QueryMember> stockDocumentMembers()
{
    const QStringList costs = {CKAmount, CKPrice};
    const QStringList amount = {CKAmount};
    // The sums shared by the other in-and-out, assembling, teardown and abandon pairs, which have
    // no sale or tax amounts. The bill number stays first, as in the other lists of sums here.
    const QStringList qtyCost = {OrderNo, QStringLiteral("Quantity"), CKAmount};

    // No column is masked in this pair, since its sums hold purchase amounts and neither CKAmount
    // nor CKPrice. Besides the dates only the supplier is copied; the bill number of the row
    // already narrows the list, so the warehouse need not go along.
    const Pair purchase = stockPair(
        QStringLiteral("CKJHCheck"), QStringLiteral("Purchase bill  list"), QStringLiteral("Purchase bill  summary"),
        QStringLiteral("SQLQryCKJHCheckDetail"), QStringLiteral("SQLQryCKJHCheckTotal"),
        {OrderNo, QStringLiteral("Quantity"), QStringLiteral("BuyAmount"), QStringLiteral("TaxAmount"),
         QStringLiteral("Amount")},
        QStringLiteral("TfrmCKJHOrder"), {dateTo(), billNo(KeyOrderNo), supplier(), dateFrom(), store()},
        {dateFrom(), supplier(), dateTo(), billNo(KeyOrderNo), store()}, {sameEditor(QStringLiteral("suiEdtSupplier"))},
        {}, {});
    // The list masks both cost columns, the summary CKAmount alone. The sale, tax and total
    // amounts stay visible in both.
    const Pair sales =
        stockPair(QStringLiteral("CKXSCheck"), QStringLiteral("Sales bill list"), QStringLiteral("Sales bill summary"),
                  QStringLiteral("SQLQryCKXSCheckDetail"), QStringLiteral("SQLQryCKXSCheckTotal"),
                  {OrderNo, QStringLiteral("Quantity"), QStringLiteral("SaleAmount"), CKAmount,
                   QStringLiteral("TaxAmount"), QStringLiteral("Amount")},
                  QStringLiteral("TfrmCKXSOrder"), {dateFrom(), dateTo(), billNo(KeyOrderNo), client(), store()},
                  {dateFrom(), dateTo(), billNo(KeyOrderNo), client(), store()},
                  {sameEditor(QStringLiteral("suiEdtClient"))}, costs, amount);
    // With no editors to copy, a drill-down hands on the dates and the bill number only. From this
    // pair on, the summaries filter plain OrderNo while their lists keep a.OrderNo.
    const Pair move = stockPair(
        QStringLiteral("CKMove"), QStringLiteral("Warehouse Allocation Bill list"),
        QStringLiteral("Warehouse Allocation Bill summary"), QStringLiteral("SQLQryCKMoveDetail"),
        QStringLiteral("SQLQryCKMoveTotal"), {OrderNo, QStringLiteral("Quantity"), CKAmount, QStringLiteral("Amount")},
        QStringLiteral("TfrmCKMove"), {dateFrom(), dateTo(), billNo(KeyOrderNo), outStore(), inStore()},
        {dateFrom(), inStore(), dateTo(), outStore(), billNo(OrderNo)}, {}, costs, amount);
    const Pair otherInOut =
        stockPair(QStringLiteral("CKOtherInOut"), QStringLiteral("Other In-and-Out Bill list"),
                  QStringLiteral("Other In-and-Out Bill summary"), QStringLiteral("SQLQryCKOtherInOutDetail"),
                  QStringLiteral("SQLQryCKOtherInOutTotal"), qtyCost, QStringLiteral("TfrmCKOtherInOut"),
                  {dateFrom(), dateTo(), billNo(KeyOrderNo), store()}, {dateFrom(), store(), dateTo(), billNo(OrderNo)},
                  {}, costs, amount);
    const Pair combine = stockPair(QStringLiteral("CKCombine"), QStringLiteral("Assembling   bill list"),
                                   QStringLiteral("Assembling   bill summary"), QStringLiteral("SQLQryCKCombineDetail"),
                                   QStringLiteral("SQLQryCKCombineTotal"), qtyCost, QStringLiteral("TfrmCKCombine"),
                                   {dateFrom(), dateTo(), billNo(KeyOrderNo), product(), store()},
                                   {dateFrom(), dateTo(), billNo(OrderNo), product(), store()}, {}, costs, {});
    const Pair depart = stockPair(QStringLiteral("CKDepart"), QStringLiteral("Teardown bill list"),
                                  QStringLiteral("Teardown bill summary"), QStringLiteral("SQLQryCKDepartdetail"),
                                  QStringLiteral("SQLQryCKDepartTotal"), qtyCost, QStringLiteral("TfrmCKDepart"),
                                  {dateFrom(), dateTo(), billNo(KeyOrderNo), product(), store()},
                                  {dateFrom(), product(), store(), dateTo(), billNo(OrderNo)}, {}, costs, {});
    const Pair lose =
        stockPair(QStringLiteral("CKLose"), QStringLiteral("Abandon bill list"), QStringLiteral("Abandon bill summary"),
                  QStringLiteral("SQLQryCKCloseDetail"), QStringLiteral("SQLQryCKCloseTotal"), qtyCost,
                  QStringLiteral("TfrmCKLose"), {dateFrom(), dateTo(), billNo(KeyOrderNo), store()},
                  {dateFrom(), dateTo(), billNo(OrderNo), store()}, {}, costs, amount);
    // Not const, because the drill choices of the list are set after the pair is built. They send
    // a bill to TfrmCKCheck when its number has PD anywhere or starts with ST, so ST0012 and
    // X-PD-3 match but 12ST does not; TfrmCKAllCheck is the class given for the pair as a whole.
    Pair check =
        stockPair(QStringLiteral("CKCheck"), QStringLiteral("Check bill list"), QStringLiteral("Check bill summary"),
                  QStringLiteral("SQLQryCKCheckDetail"), QStringLiteral("SQLQryCKCheckTotal"),
                  {OrderNo, QStringLiteral("RealQuantity"), QStringLiteral("Quantity"),
                   QStringLiteral("AccountQuantity"), CKAmount},
                  QStringLiteral("TfrmCKAllCheck"), {dateFrom(), dateTo(), billNo(KeyOrderNo), store()},
                  {dateFrom(), dateTo(), billNo(OrderNo), store()}, {}, amount, amount);
    // First-method stocktaking bills carry "PD" in their number; this book numbers them "ST".
    check.list.drill.choices = {{BillMatch::Contains, QStringLiteral("PD"), QStringLiteral("TfrmCKCheck")},
                                {BillMatch::Prefix, QStringLiteral("ST"), QStringLiteral("TfrmCKCheck")}};

    // A pair counts only once both of its members are named here, so a new kind of document needs
    // an entry in this list as well as its stockPair call.
    return {purchase.list,   purchase.summary,   sales.list,   sales.summary,   move.list,   move.summary,
            otherInOut.list, otherInOut.summary, combine.list, combine.summary, depart.list, depart.summary,
            lose.list,       lose.summary,       check.list,   check.summary};
}

} // namespace tvx::reports::members
