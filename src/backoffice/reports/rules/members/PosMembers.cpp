/*
 * Builds the query windows for front-desk sales: five summary and list pairs by goods, cashier,
 * guide, counter and member card, then three single windows. Small helpers turn plain literals
 * into panel fields and editor copies and put the OrderDate period in front of each pair's panel.
 * In a pair the list is built first, since the summary drills into it by one key column and fills
 * its editors from the clicked row. A list row in turn opens the POS bill.
 */
#include "backoffice/reports/rules/members/CatalogA.h"
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

namespace {

// Lookup kinds of the front-desk panels.
constexpr int GoodsTypeLookup = 10;
constexpr int CashierLookup = 13;
constexpr int GuideLookup = 60;

const QString PosBill = QStringLiteral("TfrmQTSaleOrder");

// Object names and hints are ASCII, but captions are decoded as UTF-8, since some of them are
// Chinese.
PanelField equals(const char *objectName, const char *hint, const char *caption, int lookup = 0)
{
    return textField(QString::fromLatin1(objectName), QString::fromLatin1(hint), QString::fromUtf8(caption), TextEquals,
                     lookup);
}
PanelField contains(const char *objectName, const char *hint, const char *caption)
{
    return textField(QString::fromLatin1(objectName), QString::fromLatin1(hint), QString::fromUtf8(caption),
                     TextContains);
}
// An empty first name marks the value as coming from a column of the row; sameEditor leaves the
// second one empty instead.
EditorCopy fromRow(const char *field, const char *editor)
{
    return {{}, QString::fromLatin1(field), QString::fromLatin1(editor)};
}

// A POS summary drilling into its list by `key` of the row, the period and `copies` copied.
QueryMember posSummary(const char *className, const char *caption, const char *sqlKey, const QStringList &sums,
                       const QueryMember &list, const char *key, const QList<EditorCopy> &copies,
                       const QList<PanelField> &panel)
{
    // `key` serves both as the list's filter column and as the row's column, so the two must share
    // one name. The window caption is decoded as Latin-1, unlike the field captions, so Chinese
    // text would be garbled here. The date editors are put before `panel`, which callers must
    // therefore pass without dates.
    return documentSummary(QString::fromLatin1(className), QString::fromLatin1(caption), QString::fromLatin1(sqlKey),
                           sums, list, QString::fromLatin1(key), QString::fromLatin1(key), copies,
                           QList<PanelField>{dateFrom(), dateTo()} + panel);
}

QueryMember posList(const char *className, const char *caption, const char *sqlKey, const QStringList &sums,
                    const QList<PanelField> &panel)
{
    // Every list built here opens the same bill class, found by the row's OrderNo.
    return documentList(QString::fromLatin1(className), QString::fromLatin1(caption), QString::fromLatin1(sqlKey), sums,
                        PosBill, QList<PanelField>{dateFrom(), dateTo()} + panel);
}

} // namespace

QList<QueryMember> posMembers()
{
    // Callers put a code or bill number in front, so the cashier list ends up with eight entries:
    // OrderNo and these seven amounts.
    const QStringList tenders = {QStringLiteral("CashAmount"),     QStringLiteral("CardAmount"),
                                 QStringLiteral("BankCardAmount"), QStringLiteral("CashCardAmount"),
                                 QStringLiteral("RealAmount"),     QStringLiteral("AdjustAmount"),
                                 QStringLiteral("Amount")};
    const QStringList quantities = {QStringLiteral("Quantity"), QStringLiteral("Amount")};
    const QStringList cardSums = {QStringLiteral("CardAmount"), QStringLiteral("CashAmount"),
                                  QStringLiteral("AdjustAmount"), QStringLiteral("Amount")};

    const QueryMember goodsList = posList(
        "TfrmQryQTXSGoodsDetail", "Goods retail sales list", "SqlQryQTXSGoodsDetail",
        {QStringLiteral("OrderNo"), QStringLiteral("Quantity"), QStringLiteral("DisAmount"), QStringLiteral("Amount")},
        {contains("suiedtGoodsCode", "GoodsCode", "Goods Code"),
         equals("suiGoodsName", "GoodsName", "Goods Name", GoodsLookup),
         equals("suiEditGoodsTypeName", "AutoCode", "Goods Type", GoodsTypeLookup),
         equals("suiStore", "StoreName", "Warehouse", StoreLookup)});
    // The editors are filled from the clicked row and not from the summary's own panel, so a row
    // for one store opens the list for that store even when the summary was not filtered by store.
    // The dates are added by documentSummary.
    const QueryMember goodsSummary =
        posSummary("TfrmQryQTXSGoodsTotal", "Goods retail sales summary", "SqlQryQTXSGoodsTotal",
                   QStringList{QStringLiteral("GoodsCode")} + quantities, goodsList, "GoodsCode",
                   {fromRow("GoodsTypeName", "suiEditGoodsTypeName"), fromRow("GoodsCode", "suiedtGoodsCode"),
                    fromRow("GoodsName", "suiGoodsName"), fromRow("StoreName", "suiStore")},
                   {equals("suiGoodsName", "GoodsName", "Goods Name", GoodsLookup),
                    equals("suiStore", "StoreName", "Warehouse", StoreLookup),
                    equals("suiEditGoodsTypeName", "AutoCode", "Goods Type", GoodsTypeLookup),
                    contains("suiedtGoodsCode", "GoodsCode", "Goods Code")});

    // Shared by both cashier windows. The list takes the two fields in reverse order through at(),
    // so reordering or extending this panel affects both windows and the indexes must be kept in
    // step.
    const QList<PanelField> cashierPanel = {equals("suiEdtCashierCode", "CashierCode", "Cashier Code"),
                                            equals("suiCashierName", "CashierName", "Cahier Name", CashierLookup)};
    const QueryMember cashierList =
        posList("TfrmQryQTXSCashierDetail", "Cashier sales  list", "SqlQryQTXSCashierDetail",
                QStringList{QStringLiteral("OrderNo")} + tenders, {cashierPanel.at(1), cashierPanel.at(0)});
    const QueryMember cashierSummary = posSummary(
        "TfrmQryQTXSCashierTotal", "Cashier sales summary", "SqlQryQTXSCashierTotal",
        QStringList{QStringLiteral("CashierCode")} + tenders, cashierList, "CashierCode",
        {fromRow("CashierName", "suiCashierName"), fromRow("CashierCode", "suiEdtCashierCode")}, cashierPanel);

    // The guide summary's edits filter as its list's do.
    const QList<PanelField> guidePanel = {equals("suiEdtEmployeeName", "EmployeeName", "导购员名称", GuideLookup),
                                          equals("suiEdtEmployeeCode", "EmployeeCode", "导购员编号")};
    const QueryMember guideList = posList("TfrmQryQTXSEmployeeDetail", "Guide sales list", "SQLQryQTXSEmployeeDetail",
                                          QStringList{QStringLiteral("OrderNo")} + quantities, guidePanel);
    const QueryMember guideSummary = posSummary(
        "TfrmQryQTXSEmployeeTotal", "Guide sales summary", "SQLQryQTXSEmployeeTotal",
        QStringList{QStringLiteral("EmployeeCode")} + quantities, guideList, "EmployeeCode",
        {fromRow("EmployeeName", "suiEdtEmployeeName"), fromRow("EmployeeCode", "suiEdtEmployeeCode")}, guidePanel);

    // Counter codes are typed: no picker chooses a counter.
    const QList<PanelField> counterPanel = {equals("suiEdtShopTemCode", "ShopTemCode", "柜组编号"),
                                            equals("suiEdtShopTemName", "ShopTemName", "柜组名称")};
    // The list takes name before code, the reverse of the summary.
    const QueryMember counterList =
        posList("TfrmQryQTXSShopTemDetail", "Shelves sals list", "SqlQryQTXSShopTemDetail",
                QStringList{QStringLiteral("OrderNo")} + quantities, {counterPanel.at(1), counterPanel.at(0)});
    const QueryMember counterSummary = posSummary(
        "TfrmQryQTXSShopTemTotal", "Shelves sals summary", "SqlQryQTXSShopTemTotal",
        QStringList{QStringLiteral("ShopTemCode")} + quantities, counterList, "ShopTemCode",
        {fromRow("ShopTemName", "suiEdtShopTemName"), fromRow("ShopTemCode", "suiEdtShopTemCode")}, counterPanel);

    const QueryMember cardList = posList("TfrmQryCardsDetail", "Sales by member cards list", "SqlQryQTCarddetail",
                                         QStringList{QStringLiteral("OrderNo")} + cardSums,
                                         {contains("suiEdtCardsCode", "CardsCode", "卡编号")});
    // The list's card editor matches by containment, so card 12 would also fit 123; the drill key
    // CardsCode is what narrows the list to the one card.
    const QueryMember cardSummary = posSummary("TfrmQryQTCardTotal", "Sales by member cards summary",
                                               "SqlQryQTCardTotal", QStringList{QStringLiteral("CardsCode")} + cardSums,
                                               cardList, "CardsCode", {fromRow("CardsCode", "suiEdtCardsCode")},
                                               {contains("suiEdtCardsCode", "CardsCode", "Member card ID")});

    // Has neither a period nor a list to drill into: periodField and drill keep their defaults,
    // and the panel holds the card editor alone.
    QueryMember consumption;
    consumption.className = QStringLiteral("TfrmQryCardsTotal");
    consumption.caption = QStringLiteral("Total consumption summery");
    consumption.sqlKey = QStringLiteral("SqlQryQTCardsTotal");
    consumption.sumFields = {QStringLiteral("CardsCode"), QStringLiteral("PointTotal")};
    consumption.panel = {contains("suiEdtCardsCode", "CardsCode", "卡编号")};
    consumption.hiddenButtons = {QStringLiteral("bbtCC")};

    // Cashier codes are typed: no picker chooses a cashier code.
    QueryMember handOver;
    handOver.className = QStringLiteral("TfrmQryQTOverTotal");
    handOver.caption = QStringLiteral("Cashier take cash summary");
    handOver.sqlKey = QStringLiteral("SqlQryQTOverTotal");
    handOver.sumFields = {QStringLiteral("CashierCode"), QStringLiteral("GetAmount")};
    handOver.periodField = QStringLiteral("OverTime");
    // dateFrom() and dateTo() are bound to OrderDate, so they do not fit here; these editors keep
    // the same object names but filter on OverTime, in step with periodField.
    handOver.panel = {
        {QStringLiteral("dtBeginDate"), QStringLiteral("OverTime"), QStringLiteral("Date"), PeriodFrom, 0},
        {QStringLiteral("dtEndDate"), QStringLiteral("OverTime"), QStringLiteral("Date"), PeriodTo, 0},
        equals("suiEdtCashierCode", "CashierCode", "收银员编号")};

    QueryMember shops;
    shops.className = QStringLiteral("TfrmQryShopSaleT");
    shops.caption = QStringLiteral("Shop sales summary");
    shops.sqlKey = QStringLiteral("SQLQryShopSaleT");
    shops.sumFields = QStringList{QStringLiteral("ShopCode")} + tenders;
    // removeOne compares whole strings, so it drops CardAmount and leaves BankCardAmount and
    // CashCardAmount. Of the eight entries seven remain, ShopCode first. The change touches this
    // copy only; `tenders` stays as the cashier windows use it.
    shops.sumFields.removeOne(QStringLiteral("CardAmount"));
    shops.periodField = QStringLiteral("OrderDate");
    shops.panel = {dateFrom(), dateTo()};

    // Each summary stands before its list, although the list had to be built first.
    return {goodsSummary, goodsList,   cashierSummary, cashierList, guideSummary, guideList, counterSummary,
            counterList,  cardSummary, cardList,       consumption, handOver,     shops};
}

} // namespace tvx::reports::members
