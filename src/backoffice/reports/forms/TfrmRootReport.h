#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/reports/rules/QueryMember.h"
#include "backoffice/reports/rules/QueryWhere.h"
#include "platform/db/DataSet.h"
#include "shared/routines/SqlCondition.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::reports {

class OwnedWindows;
class QuickPanel;

// The base of the query windows: one read-only grid over the report SQL of the window's key
// (MDataSQL), whose one %s takes the condition. The window keeps the condition's parts
// (QueryWhere), a quick-filter panel, the advanced search, time presets, footer totals,
// print and export, and drills down from a total row to its detail window and from a detail
// row to its bill. A member window only configures it before it is first shown.
class TfrmRootReport : public frame::TfrmRootMDI {
    Q_OBJECT

public:
    explicit TfrmRootReport(QWidget *parent = nullptr);
    ~TfrmRootReport() override;

    // Configuration, before the first show.
    void setViewFormType(int viewType) { m_viewType = viewType; }
    int ViewFormType() const { return m_viewType; }
    void setSumFieldsList(const QStringList &fields) { m_sumFields = fields; }
    const QStringList &SumFieldsList() const { return m_sumFields; }
    void setDrillTarget(const DrillTarget &target) { m_drill = target; }
    // Cost columns masked for operators without the cost-price right, on every opening.
    void setCostColumns(const QStringList &columns) { m_costColumns = columns; }
    // Searches bind these from the panel in place of a where text (see QueryMember).
    void setNamedParameters(const QList<NamedParameter> &parameters) { m_parameters = parameters; }
    // Opens on the server's current month of `dateField`, which the period editors show.
    void setDefaultPeriod(const QString &dateField);
    QueryWhere &where() { return m_where; }
    // The colour x size view of the current goods: rows of `sql` (the goods number in the
    // first row's GoodsNo), their `fieldName` shown in the matrix.
    void setCSShow(const frame::SqlCondition &sql, const QString &fieldName);

    const QString &ReportSQL() const { return m_reportSQL; }
    db::DataSet &dtsReport() { return m_report; }
    grid::DataGrid *dbgReport() const { return m_grid; }
    QuickPanel *pnlSimpleQuery() const { return m_panel; }
    QWidget *pnlQueryExplain() const { return m_explainPanel; }
    QLabel *lblExplain() const { return m_explain; }
    QToolBar *toolbar() const { return m_toolbar; }
    QMenu *suiQaueryType() const { return m_queryMenu; }
    QMenu *suipopDateTime() const { return m_timeMenu; }
    QWidget *pnlReport() const { return m_reportPanel; }

    void IniForm() override;
    void SetReportVariables(report::ReportData &report) override;
    bool CanPrint() override;
    void PrintFromMenu(QAction *item) override;
    void ReportDataOpened(const report::ReportTemplate &report) override;
    void done(int result) override;

    // Grid columns from the key's dictionary columns; two stay in place when scrolling.
    virtual void initDbGrid(grid::DataGrid &grid, const QString &dataNo);
    virtual void SetReportFooters();
    virtual void AdvancedQuery();
    virtual void ApplyTimePreset(bool quickPanelVisible, const QString &explain, const QDate &from, const QDate &to);
    // Follows the window's drill target; a member with a drill-down of its own overrides it.
    virtual void DrillDown(int viewType);
    // Opens the bill window of a bill-type caption on OpenBillNo; false when the caption is
    // no bill type or nothing was opened.
    virtual bool OpenBillByType(const QString &caption);

    // "Search" of the quick panel.
    void Search();
    void ShowColorSize();

signals:
    // The result was opened again (by any command), so that views of it follow.
    void reportOpened();

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;
    // Opens the report SQL with `where`; an error is shown and the grid keeps its rows.
    bool OpenReport(const frame::SqlCondition &where);
    OwnedWindows &ownedWindows() const { return *m_owned; }

private:
    void buildToolbar();
    void showQuickSearch();
    void startAdvancedSearch();
    void toggleCondition();
    void refresh();
    void exportGrid();
    void runPreset(int index);
    void drillToDetail();
    void drillToBill();
    void drillToBillOfType();
    void searchByParameters(const QString &explain);
    void showExplain();

    QString m_reportSQL;
    frame::SqlCondition m_openedWhere;
    bool m_footersPending = false;
    QueryWhere m_where;
    QString m_periodField;
    QStringList m_sumFields;
    int m_viewType = ViewPlain;
    DrillTarget m_drill;
    QStringList m_costColumns;
    QList<NamedParameter> m_parameters;
    frame::SqlCondition m_csShowSQL;
    QString m_csShowFieldName;

    db::DataSet m_report;
    QToolBar *m_toolbar;
    QMenu *m_queryMenu;
    QMenu *m_timeMenu;
    QuickPanel *m_panel;
    QWidget *m_explainPanel;
    QLabel *m_explain;
    QWidget *m_reportPanel;
    grid::DataGrid *m_grid;
    OwnedWindows *m_owned;
};

} // namespace tvx::reports
