/*
 * Turns one query row into a window that is set up but not yet shown: it picks the window class,
 * then copies the row's settings into it. Showing it is left to the caller.
 */
#include "backoffice/reports/forms/MemberWindow.h"

#include "backoffice/reports/forms/QuickPanel.h"
#include "backoffice/reports/forms/TfrmRootQryChart.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace tvx::reports {

TfrmRootReport *CreateMemberWindow(const QueryMember &member, QWidget *owner)
{
    TfrmRootReport *window = nullptr;
    if (member.isChart()) {
        // setChartColumns is called through the chart type, so it comes before the pointer is kept
        // as a plain report window.
        auto *chart = new TfrmRootQryChart(owner);
        chart->setChartColumns(member.chartLabels, member.chartValues);
        window = chart;
    } else {
        window = new TfrmRootReport(owner);
    }
    window->setModuleNo(member.formName());
    window->setWindowTitle(member.caption);
    window->setMDataSQL(member.sqlKey);
    window->setViewFormType(member.viewType);
    window->setSumFieldsList(member.sumFields);
    // An empty period field leaves the window's own default period alone.
    if (!member.periodField.isEmpty())
        window->setDefaultPeriod(member.periodField);
    for (const PanelField &field : member.panel)
        window->pnlSimpleQuery()->addField(field);
    window->setDrillTarget(member.drill);
    window->setCostColumns(member.costColumns);
    window->setNamedParameters(member.parameters);
    window->pnlSimpleQuery()->setVisible(!member.quickPanelHidden);
    window->pnlQueryExplain()->setVisible(!member.conditionPanelHidden);
    // Names without a matching tool button, or whose button has no default action, are skipped
    // silently.
    for (const QString &name : member.hiddenButtons)
        if (auto *button = window->toolbar()->findChild<QToolButton *>(name); button && button->defaultAction())
            button->defaultAction()->setVisible(false);
    return window;
}

} // namespace tvx::reports
