/*
 * Builds the query windows that show how far orders have been fulfilled, plus a material
 * requirement window. The four order windows go through one helper, which adds a filter panel and
 * a bill drill-down to a row searched by OrderDate. The material window is filled in by hand and
 * gets no drill-down.
 */
#include "backoffice/reports/rules/members/CatalogB.h"
#include "backoffice/reports/rules/members/MemberRows.h"

namespace tvx::reports {

using namespace rows;

namespace {

// `done` and `open` name the columns for the quantity already moved and the quantity outstanding,
// such as InStoreQty and NotInQty for purchases. Captions pass through QLatin1String, so Chinese
// text in UTF-8 would come out garbled here.
QueryMember completion(const char *className, const char *caption, const char *sqlKey, const char *orderClass,
                       const char *done, const char *open, QList<PanelField> panel)
{
    QueryMember m = periodMember(
        QLatin1String(className), QLatin1String(caption), QLatin1String(sqlKey), ViewDetail,
        {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QLatin1String(done), QLatin1String(open)});
    m.panel = std::move(panel);
    // The drill-down reads the row's OrderNo, so the query behind `sqlKey` has to return that
    // column even though it is not among the sum fields.
    m.drill = billOf(QLatin1String(orderClass));
    return m;
}

} // namespace

QList<QueryMember> OrderCompletionMembers()
{
    QueryMember material = periodMember(QStringLiteral("TfrmQryMaterialAny"), QStringLiteral("物料需求分析"),
                                        QStringLiteral("SQLQryMaterialAny"), ViewPlain,
                                        {QStringLiteral("GoodsCode"), QStringLiteral("MaterialQty"),
                                         QStringLiteral("StQty"), QStringLiteral("DiffQty")});
    // Part of a bill number is enough here, while the goods codes below must match in full.
    material.panel = {beginDate(), endDate(),
                      orderNoEdit(TextContains, QStringLiteral("OrderNo"), QStringLiteral("单据编号"))};
    return {
        material,
        completion("TfrmQryJHOrderFinish", "State of purchase order  summary", "SQLQryJHOrderFinish", "TfrmBuyOrder",
                   "InStoreQty", "NotInQty",
                   {beginDate(), endDate(), supplierEdit(), goodsNameEdit(), storeEdit(), goodsCodeEdit(TextEquals)}),
        completion("TfrmQryJHReOrderFinish", "State of purchase return order  summary", "SqyQryJHReOrderFinish",
                   "TfrmBuyReturnOrder", "InStoreQty", "NotInQty",
                   {beginDate(), goodsCodeEdit(TextEquals), endDate(), goodsNameEdit(), storeEdit(), supplierEdit()}),
        completion("TfrmQryXSOrderFinish", "State of sales order  summary", "SqlQryXSOrderFinish", "TfrmSaleOrder",
                   "OutStoreQty", "NotOutQty",
                   {beginDate(), goodsCodeEdit(TextEquals), goodsNameEdit(), endDate(), clientEdit(), storeEdit()}),
        completion("TfrmQryXSReOrderFinish", "State of sales  return order  summary", "SqlQryXSReOrderFinish",
                   "TfrmSaleReturnOrder", "OutStoreQty", "NotOutQty",
                   {beginDate(), goodsCodeEdit(TextEquals), endDate(), goodsNameEdit(), clientEdit(), storeEdit()}),
    };
}

} // namespace tvx::reports
