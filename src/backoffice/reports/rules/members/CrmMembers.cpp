/*
 * Describes the client relation windows as data: four charts that count clients by a class, and
 * grids of opportunities, visits and follow-ups. The charts and grids each have a builder that
 * sets what they share. Two of the grids are summaries that drill into a list, so each list is
 * built before its summary, which takes the list's class name, although the returned order puts
 * the summary first.
 */
#include "backoffice/reports/rules/members/CatalogA.h"
#include "backoffice/reports/rules/members/PairBuilders.h"

namespace tvx::reports::members {

namespace {

// Both names serve as panel columns and as source columns of the drill-down copies; ClientCode is
// also the footer label of the grids and the key of the follow-up drill-down.
const QString ClientCode = QStringLiteral("ClientCode");
const QString ClientName = QStringLiteral("ClientName");

// A chart counting clients by one of their classes; only Refresh stays on its toolbar.
QueryMember clientChart(const QString &className, const QString &caption, const QString &sqlKey, const QString &label)
{
    QueryMember chart;
    chart.className = className;
    chart.caption = caption;
    chart.sqlKey = sqlKey;
    // The label and Qty columns feed the footer as well as the chart, so a renamed result column
    // has to be changed in both places.
    chart.sumFields = {label, QStringLiteral("Qty")};
    chart.quickPanelHidden = true;
    chart.conditionPanelHidden = true;
    chart.hiddenButtons = {QStringLiteral("suitbAdd"), QStringLiteral("bbtCC"), QStringLiteral("bbtAA")};
    chart.chartLabels = label;
    chart.chartValues = QStringLiteral("Qty");
    return chart;
}

// The order matters to crmMembers, which picks these fields by position: 0 is the code, 1 the
// name.
QList<PanelField> clientPanel()
{
    return {
        textField(QStringLiteral("suiEdtclientCode"), ClientCode, QStringLiteral("客户编号"), TextContains),
        textField(QStringLiteral("suiEdtClient"), ClientName, QStringLiteral("客户名称"), TextEquals, ClientLookup)};
}

// A grid over all records of the client relations: no period.
QueryMember clientGrid(const QString &className, const QString &caption, const QString &sqlKey, int viewType,
                       const QStringList &sumFields)
{
    QueryMember grid;
    grid.className = className;
    grid.caption = caption;
    grid.sqlKey = sqlKey;
    grid.viewType = viewType;
    grid.sumFields = sumFields;
    grid.panel = clientPanel();
    return grid;
}

// Each entry takes a column of the summary row and names the edit of the list window that receives
// it. The edit names must match those in clientPanel letter for letter, including the small "c" in
// suiEdtclientCode.
QList<EditorCopy> clientCopies()
{
    return {{{}, ClientCode, QStringLiteral("suiEdtclientCode")}, {{}, ClientName, QStringLiteral("suiEdtClient")}};
}

} // namespace

QList<QueryMember> crmMembers()
{
    const QueryMember chanceList = clientGrid(
        QStringLiteral("TfrmQryClientChanceDetail"), QStringLiteral("Sales opportunity list"),
        QStringLiteral("SqlQryClientChanceDetail"), ViewPlain,
        {ClientCode, QStringLiteral("WeAmount"), QStringLiteral("ClientAmount"), QStringLiteral("DiffAmount")});
    QueryMember chanceSummary =
        clientGrid(QStringLiteral("TfrmQryClientChanceTotal"), QStringLiteral("客户销售机会分析汇总"),
                   QStringLiteral("SqlQryClientChanceTotal"), ViewTotal,
                   {ClientCode, QStringLiteral("DiffAmount"), QStringLiteral("PreAmount")});
    // The key is named twice: a.SaleChanceNo is the qualified column for the list's condition,
    // SaleChanceNo the column of the summary row that supplies the value. A row with number 17
    // opens the list where a.SaleChanceNo equals 17.
    chanceSummary.drill = {DrillKind::Detail,
                           chanceList.className,
                           QStringLiteral("a.SaleChanceNo"),
                           QStringLiteral("SaleChanceNo"),
                           clientCopies(),
                           {},
                           {}};

    QueryMember interviews =
        clientGrid(QStringLiteral("TfrmQryClientInterview"), QStringLiteral("visit in turn anlysis"),
                   QStringLiteral("SqlQryClientInterview"), ViewPlain, {ClientCode});
    // The same two fields as in the other grids, with the name before the code.
    interviews.panel = {clientPanel().at(1), clientPanel().at(0)};

    const QueryMember linkList =
        clientGrid(QStringLiteral("TfrmQryClientLinkDetail"), QStringLiteral("Follow-up client list"),
                   QStringLiteral("SqlQryClientLinkDetail"), ViewPlain, {ClientCode});
    // ClientCode is the one sum field, so the footer gets its label and no totals.
    QueryMember linkSummary =
        clientGrid(QStringLiteral("TfrmQryClientLinkTotal"), QStringLiteral("Follow-up client summary"),
                   QStringLiteral("SqlQryClientLinkTotal"), ViewTotal, {ClientCode});
    // Drills by client rather than by single record, so the list shows the follow-ups of the row's
    // client; the condition and the row use the same column name here.
    linkSummary.drill = {DrillKind::Detail, linkList.className, ClientCode, ClientCode, clientCopies(), {}, {}};

    return {clientChart(QStringLiteral("TfrmQryClientSource"), QStringLiteral("Client resource analysis"),
                        QStringLiteral("SqlQryClientSource"), QStringLiteral("KHSoureceName")),
            clientChart(QStringLiteral("TfrmQryClientKind"), QStringLiteral("Client kind  analysis"),
                        QStringLiteral("SQLQryClientKind"), QStringLiteral("ClientKindName")),
            clientChart(QStringLiteral("TfrmQryClientIndustry"), QStringLiteral("Industry type analysis"),
                        QStringLiteral("SQLQryClientIndustry"), QStringLiteral("IndustryName")),
            clientChart(QStringLiteral("TfrmQryClientStatus"), QStringLiteral("Client state  analysis"),
                        QStringLiteral("SQLQryClientStatus"), QStringLiteral("KHStatusName")),
            chanceSummary,
            chanceList,
            interviews,
            linkSummary,
            linkList};
}

} // namespace tvx::reports::members
