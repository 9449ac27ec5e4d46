/*
 * Builds the query windows of production: plans, manufacture orders, receipts into stock and
 * material use. Windows chain by class name: a receipt summary of goods opens the manufacture
 * orders, an order opens its lines, and a line opens its bill. Most rows are built by one helper
 * on the OrderDate period; the two material rows search by named parameters instead, which are
 * derived from their panel fields.
 */
#include "backoffice/reports/rules/members/CatalogB.h"
#include "backoffice/reports/rules/members/MemberRows.h"

namespace tvx::reports {

using namespace rows;

namespace {

// The caption is decoded as UTF-8 because the callers pass Chinese text; class name and key are
// read as Latin-1. Leaving `drill` out gives an empty target, as for TfrmQrySCMPTotal.
QueryMember member(const char *className, const char *caption, const char *sqlKey, int viewType,
                   const QStringList &sums, QList<PanelField> panel, DrillTarget drill = {})
{
    QueryMember m =
        periodMember(QLatin1String(className), QString::fromUtf8(caption), QLatin1String(sqlKey), viewType, sums);
    m.panel = std::move(panel);
    m.drill = std::move(drill);
    return m;
}

// `label` goes first: OrderNo for the order summary, GoodsCode for the receipt summaries.
QStringList manufactureSums(const char *label)
{
    return {QLatin1String(label), QStringLiteral("JGQuantity"), QStringLiteral("InStoreQty"),
            QStringLiteral("UnFinishQty")};
}

// The receipt summaries open the manufacture orders of the row's goods for their dates.
QList<EditorCopy> goodsCopies()
{
    // The << chain refers to the temporary from dateCopies(); returning by value copies it before
    // that temporary ends, so the return type must not become a reference.
    return dateCopies() << rowField(QStringLiteral("GoodsCode"), QStringLiteral("suiEdtGoodsCode"))
                        << rowField(QStringLiteral("GoodsName"), QStringLiteral("suiGoodsName"));
}

PanelField departmentCodeEdit()
{
    return {QStringLiteral("suiEdtDepartmentCode"), QStringLiteral("DepartmentCode"), QStringLiteral("部门编号"),
            TextContains, NoLookup};
}

// Material taken less material returned, by goods or by workshop and goods, of a period.
QueryMember materialUse(const char *className, const char *caption, const char *sqlKey, const char *label,
                        QList<PanelField> panel)
{
    // Starts from an empty row and not from periodMember, so periodField stays unset and the dates
    // reach the query as BeginDate and EndDate parameters.
    QueryMember m;
    m.className = QLatin1String(className);
    m.caption = QLatin1String(caption);
    m.sqlKey = QLatin1String(sqlKey);
    m.sumFields = {QLatin1String(label), QStringLiteral("TakeQty"), QStringLiteral("ReturnQty"),
                   QStringLiteral("UsedQty")};
    m.hiddenButtons = {QStringLiteral("suitbAdd")};
    m.panel = {beginDate(), endDate()};
    m.panel += panel;
    m.parameters = periodParameters();
    // Runs over the caller's `panel` and not m.panel, which also holds the dates that
    // periodParameters() already covers. Each hint becomes the parameter name: goodsCodeEdit gives
    // GoodsCode, read from suiEdtGoodsCode. A hint such as a.OrderNo would carry its prefix into
    // the name. The goods window ends with four parameters and the workshop window with six.
    for (const PanelField &field : panel)
        m.parameters << textOf(field.hint, field);
    return m;
}

} // namespace

QList<QueryMember> ProductionMembers()
{
    // Must equal the class name of the manufacture order row below, or the receipt summaries would
    // point at a window this list does not build.
    const QString manuOrders = QStringLiteral("TfrmQrySCManuDetail");
    const DrillTarget ordersOfGoods =
        detailOf(manuOrders, QStringLiteral("GoodsCode"), QStringLiteral("GoodsCode"), goodsCopies());
    // A copy, so the department editor added next does not reach the goods summary: that one hands
    // on four editors, this one five.
    DrillTarget ordersOfDepartment = ordersOfGoods;
    ordersOfDepartment.copies << rowField(QStringLiteral("DepartmentName"), QStringLiteral("suiEdtDepartment"));

    // Drill targets name other rows of this same list, so renaming a class means changing both
    // places. TfrmQrySCInStoreTotal, for example, opens TfrmQrySCInStoreDetail, with the dates
    // copied and the bill, department and store taken from the row.
    return {
        member("TfrmQrySCMPDetail", "主生产计划单汇总表", "SqlQrySCMPDetail", ViewDetail,
               {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("ManuQuantity")},
               {beginDate(), endDate(), goodsCodeEdit(TextEquals), goodsNameEdit()},
               billOf(QStringLiteral("TfrmSCMPlan"))),
        member("TfrmQrySCMPTotal", "主生产计划商品汇总表", "SqlQrySCMPTotal", ViewPlain,
               {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("ManuQuantity")},
               {beginDate(), endDate(), goodsNameEdit(), goodsCodeEdit(TextEquals)}),
        // The order summary hands on the bill number only: the lines keep their own dates.
        member("TfrmQrySCManuDetail", "加工单汇总表", "SqlQrySCManuDetail", ViewTotal, manufactureSums("OrderNo"),
               {beginDate(), goodsCodeEdit(TextEquals, QStringLiteral("c.GoodsCode")), goodsNameEdit(), endDate(),
                departmentEdit(), orderNoEdit(TextEquals, QStringLiteral("a.OrderNo"))},
               detailOf(QStringLiteral("TfrmQrySCManuDetail_TT"), QStringLiteral("a.OrderNo"),
                        QStringLiteral("OrderNo"), {sameEditor(QStringLiteral("suiEdtOrderNo"))})),
        member("TfrmQrySCManuDetail_TT", "加工单明细表", "SqlQrySCManuDetail_TT", ViewDetail,
               {QStringLiteral("OrderNo"), QStringLiteral("Quantity"), QStringLiteral("TakeQuantity"),
                QStringLiteral("UsedQty")},
               {beginDate(), endDate(), orderNoEdit(TextEquals, QStringLiteral("a.OrderNo"))},
               billOf(QStringLiteral("TfrmSCManuOrder"))),
        member("TfrmQrySCInStoreGoodsTotal", "商品生产入库汇总表", "SqlQrySCInStoreGoodsTotal", ViewTotal,
               manufactureSums("GoodsCode"), {beginDate(), endDate(), goodsCodeEdit(TextEquals), goodsNameEdit()},
               ordersOfGoods),
        member("TfrmQrySCInStoreDepTotal", "部门生产入库汇总表", "SqlQrySCInStoreDepTotal", ViewTotal,
               manufactureSums("GoodsCode"),
               {beginDate(),
                endDate(),
                goodsCodeEdit(TextContains),
                goodsNameEdit(),
                departmentEdit(),
                departmentCodeEdit()},
               ordersOfDepartment),
        member("TfrmQrySCInStoreTotal", "生产验收入库汇总表", "SqlQrySCInStoreTotal", ViewTotal,
               {QStringLiteral("OrderNo"), QStringLiteral("Quantity"), QStringLiteral("CKAmount")},
               {beginDate(), endDate(), orderNoEdit(TextContains, QStringLiteral("OrderNo")), storeEdit(),
                departmentEdit()},
               detailOf(QStringLiteral("TfrmQrySCInStoreDetail"), QStringLiteral("a.OrderNo"),
                        QStringLiteral("OrderNo"),
                        dateCopies() << rowField(QStringLiteral("OrderNo"), QStringLiteral("suiEdtOrderNo"))
                                     << rowField(QStringLiteral("DepartmentName"), QStringLiteral("suiEdtDepartment"))
                                     << rowField(QStringLiteral("StoreName"), QStringLiteral("suiStore")))),
        member("TfrmQrySCInStoreDetail", "生产验收入库明细表", "SqlSqySCInStoreDetail", ViewDetail,
               {QStringLiteral("OrderNo"), QStringLiteral("Quantity")},
               {beginDate(), storeEdit(), departmentEdit(), endDate(),
                orderNoEdit(TextContains, QStringLiteral("a.OrderNo"))},
               billOf(QStringLiteral("TfrmSCInStoreOrder"))),
        materialUse("TfrmQrySCTakeGoodsTotal", "Goods taken material summary", "SqlQrySCTakeGoodsTotal", "GoodsCode",
                    {goodsCodeEdit(TextContains), goodsNameEdit(TextContains)}),
        materialUse("TfrmQrySCTakeDepGoodsTotal", "Workshop taken material summary", "SqlQrySCTakeDepGoodsTotal",
                    "DepartmentName",
                    {goodsCodeEdit(TextContains), goodsNameEdit(), departmentEdit(),
                     departmentCodeEdit()}),
    };
}

} // namespace tvx::reports
