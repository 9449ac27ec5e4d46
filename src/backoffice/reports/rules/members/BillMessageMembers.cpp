/*
 * Describes the window that lists all bills and the two stock alarm windows as data: captions, SQL
 * keys, search panels, footer fields and drill-downs. The all-bills member is filled in step by
 * step because its panel takes the bill types as choices; the alarms share one builder and differ
 * in their texts, gap column and the order of their panel fields.
 */
#include "backoffice/reports/rules/members/CatalogA.h"

#include "backoffice/reports/rules/BillTypes.h"
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

namespace {

PanelField goodsCode()
{
    return textField(QStringLiteral("suiEdtGoodsCode"), QStringLiteral("GoodsCode"), QStringLiteral("Goods Code"),
                     TextContains);
}
PanelField goodsName()
{
    return textField(QStringLiteral("suiEdtGoodsName"), QStringLiteral("GoodsName"), QStringLiteral("Goods Name"),
                     TextContains, GoodsLookup);
}
PanelField store()
{
    return textField(QStringLiteral("suiEdtStore"), QStringLiteral("StoreName"), QStringLiteral("Warehouse"),
                     TextEquals, StoreLookup);
}

// A stock alarm: no period, the current and the short or excess quantity summed.
QueryMember alarm(const QString &className, const QString &caption, const QString &sqlKey, const QString &gap,
                  const QList<PanelField> &panel)
{
    // No period field, view type or drill-down is set here, so those keep the defaults of
    // QueryMember.
    QueryMember member;
    member.className = className;
    member.caption = caption;
    member.sqlKey = sqlKey;
    // The first name is the footer's label column, so GoodsCode carries the label while
    // NowQuantity and the gap column are summed.
    member.sumFields = {QStringLiteral("GoodsCode"), QStringLiteral("NowQuantity"), gap};
    member.panel = panel;
    return member;
}

} // namespace

QList<QueryMember> billMessageMembers()
{
    QueryMember allBills;
    allBills.className = QStringLiteral("TfrmQryAllOrderMsg");
    allBills.caption = QStringLiteral("单据汇总信息");
    allBills.sqlKey = QStringLiteral("SQLQryAllOrderMsg");
    allBills.viewType = ViewDetail;
    allBills.periodField = QStringLiteral("OrderDate");
    allBills.panel = {
        {QStringLiteral("dtBeginDate"), QStringLiteral("OrderDate"), QStringLiteral("开始日期"), PeriodFrom, 0},
        {QStringLiteral("dtEndDate"), QStringLiteral("OrderDate"), QStringLiteral("结束日期"), PeriodTo, 0},
        textField(QStringLiteral("suiEdtOrderType"), QStringLiteral("OrderType"), QStringLiteral("Bill Type"),
                  TextContains)};
    // The choices go to whichever field is last, so the bill type edit has to stay at the end of
    // the panel above.
    for (const BillType &type : BillTypes())
        allBills.panel.last().items << type.caption;
    // No target window is named, because the rows are bills of different types: OrderNo identifies
    // the bill and the row's OrderType tells which kind it is.
    allBills.drill = {DrillKind::BillType, {}, {}, QStringLiteral("OrderNo"), {}, {}, QStringLiteral("OrderType")};

    return {allBills,
            alarm(QStringLiteral("TfrmQryCKGoodsLack"), QStringLiteral("Stock lack alarm"),
                  QStringLiteral("SQLQryCKGoodsLack"), QStringLiteral("LackQuantity"),
                  {goodsCode(), store(), goodsName()}),
            alarm(QStringLiteral("TfrmQryCKOverTotal"), QStringLiteral("Over stock alarm"),
                  QStringLiteral("SQLQryCKGoodsAlarm"), QStringLiteral("OverQuantity"),
                  {goodsName(), goodsCode(), store()})};
}

} // namespace tvx::reports::members
