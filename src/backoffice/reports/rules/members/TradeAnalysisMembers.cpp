/*
 * Defines the purchase and sales analysis members, grouped by supplier, client, goods, seller,
 * goods type and warehouse, plus one member for new goods. Most groupings form a chain: a total
 * row opens the detail of the same grouping, and a detail row opens the purchase or sales bill.
 * The goods type and warehouse totals stand alone and have no drill-down. The helpers build the
 * shared parts, namely the date range, the sums and the drill target, so the table at the end
 * states only what differs.
 */
#include "backoffice/reports/rules/members/CatalogB.h"
#include "backoffice/reports/rules/members/MemberRows.h"

namespace tvx::reports {

using namespace rows;

namespace {

// Both goods-type totals filter the type's auto code, so that a picked type takes its subtypes.
PanelField goodsType()
{
    return {QStringLiteral("suiGoodsType"), QStringLiteral("GoodstypeAutoCode"), QStringLiteral("Goods Type"),
            TextEquals, GoodsTypeLookup};
}

// The bill forms that the detail rows open through billOf: the first for each purchase detail, the
// second for each sales detail.
const QString PurchaseBill = QStringLiteral("TfrmCKJHOrder");
const QString SalesBill = QStringLiteral("TfrmCKXSOrder");

// Leaving out drill gives the member an empty DrillTarget, which is how the goods type and
// warehouse totals are made. The caption is read as UTF-8, while the class name and SQL key are
// read as Latin-1 and should stay plain ASCII.
QueryMember member(const char *className, const char *caption, const char *sqlKey, int viewType,
                   const QStringList &sums, QList<PanelField> panel, DrillTarget drill = {})
{
    QueryMember m =
        periodMember(QLatin1String(className), QString::fromUtf8(caption), QLatin1String(sqlKey), viewType, sums);
    // This assignment replaces any panel that periodMember may have set. The two dates therefore
    // come first in each member built here, followed by the caller's fields in the order given.
    m.panel = {beginDate(), endDate()};
    m.panel += panel;
    m.drill = std::move(drill);
    return m;
}

// A total's drill-down: the detail restricted to the row's name, with the dates and the named
// editors of the panel handed on.
DrillTarget byName(const char *detailClass, const char *nameField, const QStringList &editors)
{
    // The date copies come first, then one copy for each editor name. An editor is copied under
    // the same name on both sides, so it has to carry that name in the total's panel and in the
    // detail's.
    QList<EditorCopy> copies = dateCopies();
    for (const QString &editor : editors)
        copies << sameEditor(editor);
    // The name field is passed twice because the column that restricts the detail and the field
    // read from the total's row have the same name. A goods row named Tea opens
    // TfrmQryCKGoodsDetail with GoodsName Tea.
    return detailOf(QLatin1String(detailClass), QLatin1String(nameField), QLatin1String(nameField), copies);
}

// Puts the trade amount before the quantity, for the totals: SupplierCode and BuyAmount give
// SupplierCode, BuyAmount, Quantity, TaxAmount, Amount.
QStringList sums(const char *label, const char *amount)
{
    return {QLatin1String(label), QLatin1String(amount), QStringLiteral("Quantity"), QStringLiteral("TaxAmount"),
            QStringLiteral("Amount")};
}
// Holds the same five names as sums() but with the quantity before the trade amount, for the
// details: SupplierCode, Quantity, BuyAmount, TaxAmount, Amount.
QStringList lineSums(const char *label, const char *amount)
{
    return {QLatin1String(label), QStringLiteral("Quantity"), QLatin1String(amount), QStringLiteral("TaxAmount"),
            QStringLiteral("Amount")};
}

} // namespace

QList<QueryMember> TradeAnalysisMembers()
{
    // Object names of panel editors, not column names. A renamed editor has to be renamed here
    // too, or its value no longer goes along with the drill-down. The supplier and goods purchase
    // totals share this list.
    const QStringList purchaseEditors = {QStringLiteral("suiEdtSupplier"), QStringLiteral("suiStore"),
                                         QStringLiteral("suiGoodsName")};
    // Shared by the seller totals of both purchases and sales, whose panels offer the same seller,
    // warehouse and goods edits.
    const QStringList sellerEditors = {QStringLiteral("suiEdtEmployee"), QStringLiteral("suiStore"),
                                       QStringLiteral("suiGoodsName")};
    const QStringList salesEditors = {QStringLiteral("suiEdtClient"), QStringLiteral("suiGoodsName"),
                                      QStringLiteral("suiStore")};
    // The new goods' receipts, sales and stock, over all time.
    QueryMember newGoods;
    // Filled in by hand because member() would add the date range, and this report has none. It
    // also sets no view type and no drill target, so both keep the defaults of QueryMember.
    newGoods.className = QStringLiteral("TfrmQryNewGoodsTotal");
    newGoods.caption = QStringLiteral("New goods Purchase-Sale-Store integrative bill");
    newGoods.sqlKey = QStringLiteral("SQLQryNewGoodsTotal");
    newGoods.sumFields = {QStringLiteral("GoodsCode"),   QStringLiteral("InQuantity"), QStringLiteral("InAmount"),
                          QStringLiteral("OutQuantity"), QStringLiteral("OutAmount"),  QStringLiteral("Quantity"),
                          QStringLiteral("Amount")};
    // Both edits ask for TextContains, so part of a goods name or code is enough to find a row.
    newGoods.panel = {goodsNameEdit(TextContains), goodsCodeEdit(TextContains)};
    // The class name given to byName has to be that of a detail member in this same table, and its
    // name field has to be known to both queries. ViewTotal goes with a drill to a detail,
    // ViewDetail with a drill to a bill, and ViewPlain with no drill. The SQL keys are written out
    // because they need not follow the class name: TfrmQryCKXSGoodsTypeTotal uses
    // SQLQryCKXSGoodsType.
    return {
        member("TfrmQryCKSupplierTotal", "Supplier purchase summary", "SQLQryCKSupplierTotal", ViewTotal,
               sums("SupplierCode", "BuyAmount"), {goodsNameEdit(), storeEdit(), supplierEdit()},
               byName("TfrmQryCKSupplierDetail", "SupplierName", purchaseEditors)),
        member("TfrmQryCKSupplierDetail", "Supplier purchase list", "SQLQryCKSupplierDetail", ViewDetail,
               lineSums("SupplierCode", "BuyAmount"), {supplierEdit(), storeEdit(), goodsNameEdit()},
               billOf(PurchaseBill)),
        member("TfrmQryCKGoodsTotal", "Goods purchase summary", "SQLQryCKGoodsTotal", ViewTotal,
               sums("GoodsCode", "BuyAmount"), {goodsNameEdit(), storeEdit(), supplierEdit()},
               byName("TfrmQryCKGoodsDetail", "GoodsName", purchaseEditors)),
        member("TfrmQryCKGoodsDetail", "Goods Purchase list", "SQLQryCKGoodsDetail", ViewDetail,
               lineSums("GoodsCode", "BuyAmount"),
               {goodsNameEdit(TextEquals, QStringLiteral("Goods  Name")), storeEdit(), supplierEdit()},
               billOf(PurchaseBill)),
        member("TfrmQryCKEmployeeTotal", "Seller purchase summary ", "SQLQryCKEmployeeTotal", ViewTotal,
               sums("EmployeeCode", "BuyAmount"), {sellerEdit(), goodsNameEdit(), storeEdit()},
               byName("TfrmQryCKEmployeeDetail", "EmployeeName", sellerEditors)),
        member("TfrmQryCKEmployeeDetail", "Seller purchase list", "SQLQryCKEmployeeDetail", ViewDetail,
               {QStringLiteral("EmployeeCode"), QStringLiteral("Quantity"), QStringLiteral("TaxAmount"),
                QStringLiteral("BuyAmount"), QStringLiteral("Amount")},
               {goodsNameEdit(), storeEdit(), sellerEdit()}, billOf(PurchaseBill)),
        member("TfrmQryCKGoodsTypeTotal", "Goods type purchase  summary", "SQLQryCKGoodsTypeTotal", ViewPlain,
               sums("GoodsTypeCode", "BuyAmount"), {goodsType(), storeEdit()}),
        member("TfrmQryCKJHStoreTotal", "Warehouse purchase summary ", "SQLQryCKJHStoreTotal", ViewPlain,
               sums("StoreCode", "BuyAmount"), {goodsNameEdit(), storeEdit(), supplierEdit()}),
        member("TfrmQryCKXSClientTotal", "Client sales summary", "SQLQryCKXSClientTotal", ViewTotal,
               sums("ClientCode", "SaleAmount"), {clientEdit(), storeEdit(), goodsNameEdit()},
               byName("TfrmQryCKXSClientDetail", "ClientName", salesEditors)),
        member("TfrmQryCKXSClientDetail", "Client sales list", "SQLQryCKXSClientDetail", ViewDetail,
               lineSums("ClientCode", "SaleAmount"), {clientEdit(), storeEdit(), goodsNameEdit()}, billOf(SalesBill)),
        member("TfrmQryCKXSGoodsTotal", "Goods sales summary", "SQLQryCKXSGoodsTotal", ViewTotal,
               sums("GoodsCode", "SaleAmount"), {goodsNameEdit(), storeEdit(), clientEdit()},
               byName("TfrmQryCKXSGoodsDetail", "GoodsName", salesEditors)),
        member("TfrmQryCKXSGoodsDetail", "Goods sales list", "SQLQryCKXSGoodsDetail", ViewDetail,
               lineSums("GoodsCode", "SaleAmount"), {goodsNameEdit(), storeEdit(), clientEdit()}, billOf(SalesBill)),
        member("TfrmQryCKXSEmployeeTotal", "Seller sales summary", "SQLQryCKXSEmployeeTotal", ViewTotal,
               sums("EmployeeCode", "SaleAmount"), {sellerEdit(), storeEdit(), goodsNameEdit()},
               byName("TfrmQryCKXSEmployeeDetail", "EmployeeName", sellerEditors)),
        member("TfrmQryCKXSEmployeeDetail", "Seller sales list", "SQLQryCKXSEmployeeDetail", ViewDetail,
               lineSums("GoodsCode", "SaleAmount"), {storeEdit(), sellerEdit(), goodsNameEdit()}, billOf(SalesBill)),
        member("TfrmQryCKXSGoodsTypeTotal", "Goods type sales  summary", "SQLQryCKXSGoodsType", ViewPlain,
               sums("GoodsTypeCode", "SaleAmount"), {goodsType(), storeEdit()}),
        member("TfrmQryCKXSStoreTotal", "Warehouse sales summary ", "SQLQryCKXSStoreTotal", ViewPlain,
               sums("StoreCode", "SaleAmount"), {storeEdit(), goodsNameEdit(), clientEdit()}),
        newGoods,
    };
}

} // namespace tvx::reports
