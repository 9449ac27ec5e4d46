/*
 * Runs a report window: a stored statement, a condition and the grid that shows the rows.
 * IniForm() loads the statement and the first condition; quick search, advanced search and time
 * presets then each derive a new condition through m_where and pass it to OpenReport(), which
 * alone replaces the rows. When the opening fails, the callers put the earlier m_where back, so
 * the explanation keeps matching the grid. Drill-downs open further windows through m_owned and
 * hand them their key or bill number through the shared login context.
 */
#include "backoffice/reports/forms/TfrmRootReport.h"

#include "backoffice/bills/forms/colorsize/TfrmCSShowForm.h"
#include "backoffice/bills/rules/LineSort.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/GridExport.h"
#include "backoffice/frame/routines/common/DatePeriods.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/reports/forms/OwnedWindows.h"
#include "backoffice/reports/forms/PanelEditors.h"
#include "backoffice/reports/forms/QuickPanel.h"
#include "backoffice/reports/rules/BillTypes.h"
#include "backoffice/reports/rules/ReportFooters.h"
#include "backoffice/reports/rules/TimePresets.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportRenderer.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/RowWriting.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::reports {

namespace {

// These captions are also state: the code compares an action's text with them to decide what a
// click does. A caption changed elsewhere would change the behaviour.
const QString AdvancedSearchText = QStringLiteral("Advanced Search");
const QString QuickSearchText = QStringLiteral("Quik Search");
const QString HideConditionText = QStringLiteral("Hide Condition");
const QString ShowConditionText = QStringLiteral("Show Condition");

// IniForm(), runPreset() and ShowColorSize() ask hasConnection() before they come here. The
// searches and Refresh test m_reportSQL instead, which IniForm() fills only after that check.
db::Connection &connection() { return frame::DMFM().PADOConnetion1(); }

} // namespace

TfrmRootReport::TfrmRootReport(QWidget *parent)
    : TfrmRootMDI(parent), m_toolbar(new QToolBar(this)), m_queryMenu(new QMenu(this)), m_timeMenu(new QMenu(this)),
      m_panel(new QuickPanel(this)), m_explainPanel(new QWidget(this)), m_explain(new QLabel(m_explainPanel)),
      m_reportPanel(new QWidget(this)), m_grid(new grid::DataGrid(m_reportPanel)), m_owned(new OwnedWindows(this))
{
    m_toolbar->setObjectName(QStringLiteral("suitbHead"));
    m_queryMenu->setObjectName(QStringLiteral("suiQaueryType"));
    m_timeMenu->setObjectName(QStringLiteral("suipopDateTime"));
    m_explainPanel->setObjectName(QStringLiteral("pnlQueryExplain"));
    m_explain->setObjectName(QStringLiteral("lblExplain"));
    m_reportPanel->setObjectName(QStringLiteral("pnlReport"));
    m_grid->setObjectName(QStringLiteral("dbgReport"));
    // Needs the toolbar and both menus, which the initializer list has already created.
    buildToolbar();

    auto *explainLayout = new QHBoxLayout(m_explainPanel);
    explainLayout->setContentsMargins(4, 0, 4, 0);
    explainLayout->addWidget(new QLabel(QStringLiteral("Condition of query:"), m_explainPanel));
    explainLayout->addWidget(m_explain, 1);

    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    // The grid and the printed report both hold the address of m_report. OpenReport() may
    // therefore replace its contents, but the object has to stay the same.
    m_grid->setDataSet(&m_report);
    setFrDBDataSet1(&m_report);
    frame::AddGridColumnMenu(*m_grid, this, [this] { return MDataSQL(); }, QStringLiteral("Set Columns"));
    // The view type is read at the time of the click, and the call is virtual, so a derived window
    // can give the double click another meaning.
    connect(m_grid, &grid::DataGrid::rowDoubleClicked, this, [this] { DrillDown(m_viewType); });
    auto *reportLayout = new QVBoxLayout(m_reportPanel);
    reportLayout->setContentsMargins(0, 0, 0, 0);
    reportLayout->addWidget(m_grid);

    connect(m_panel->searchButton(), &QPushButton::clicked, this, &TfrmRootReport::Search);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_panel);
    layout->addWidget(m_explainPanel);
    layout->addWidget(m_reportPanel, 1);
    resize(960, 600);
}

// m_report is destroyed before the base class deletes the child widgets, so the grid would
// otherwise keep a pointer to a data set that is gone.
TfrmRootReport::~TfrmRootReport() { m_grid->setDataSet(nullptr); }

// The order of the put() calls is the order of the buttons. Actions from tvxAction() belong to the
// base window and are only captioned and connected here; own() creates the additional ones.
void TfrmRootReport::buildToolbar()
{
    const frame::TvxActions &a = tvxAction();
    const auto put = [this](QAction *action, const char *buttonName, const QString &caption) {
        action->setText(caption);
        m_toolbar->addAction(action);
        // The toolbar creates the button when the action is added, so it can be looked up only
        // afterwards.
        auto *button = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(action));
        button->setObjectName(QString::fromLatin1(buttonName));
        return button;
    };
    const auto own = [this](const char *name, const QString &caption) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    QToolButton *query = put(a.bQuery, "suitbAdd", AdvancedSearchText);
    query->setMenu(m_queryMenu);
    // The main part of the button triggers the action, while its arrow opens the menu with the two
    // kinds of search.
    query->setPopupMode(QToolButton::MenuButtonPopup);
    connect(a.bQuery, &QAction::triggered, this, [this] {
        if (tvxAction().bQuery->text() == AdvancedSearchText)
            startAdvancedSearch();
        else
            showQuickSearch();
    });
    QAction *quick = m_queryMenu->addAction(QuickSearchText);
    quick->setObjectName(QStringLiteral("N8"));
    connect(quick, &QAction::triggered, this, [this] {
        // Choosing an entry also changes the caption, so the next click on the main part repeats
        // that kind of search.
        tvxAction().bQuery->setText(QuickSearchText);
        showQuickSearch();
    });
    QAction *advanced = m_queryMenu->addAction(AdvancedSearchText);
    advanced->setObjectName(QStringLiteral("N9"));
    connect(advanced, &QAction::triggered, this, [this] {
        tvxAction().bQuery->setText(AdvancedSearchText);
        startAdvancedSearch();
    });

    // The main part of "Time" does nothing: the periods are its menu.
    QToolButton *time = put(a.bOtherC, "bbtCC", QStringLiteral("Time"));
    time->setMenu(m_timeMenu);
    time->setPopupMode(QToolButton::InstantPopup);
    const QList<TimePreset> &presets = TimePresets();
    for (int i = 0; i < presets.size(); ++i) {
        QAction *item = m_timeMenu->addAction(PresetCaption(presets[i]));
        item->setObjectName(QStringLiteral("N%1").arg(i + 1));
        // Only the index is captured. runPreset() looks it up in TimePresets() again, so both rely
        // on the same order of that list.
        connect(item, &QAction::triggered, this, [this, i] { runPreset(i); });
    }

    put(a.bOtherB, "bbtBB", QStringLiteral("Refresh"));
    connect(a.bOtherB, &QAction::triggered, this, &TfrmRootReport::refresh);
    put(a.bOtherA, "bbtAA", HideConditionText);
    connect(a.bOtherA, &QAction::triggered, this, &TfrmRootReport::toggleCondition);

    QToolButton *print = put(a.bPrint, "suitbPrint", QStringLiteral("Print"));
    a.bPrint->setMenu(suiPrintMenu());
    print->setPopupMode(QToolButton::InstantPopup);
    put(a.bExcel, "suitbExcel", QStringLiteral("Export"));
    connect(a.bExcel, &QAction::triggered, this, &TfrmRootReport::exportGrid);

    QAction *colorSize = own("actColorSize", QStringLiteral("Color Size"));
    put(colorSize, "ToolButton2", colorSize->text());
    colorSize->setVisible(false);
    connect(colorSize, &QAction::triggered, this, &TfrmRootReport::ShowColorSize);
    // Both buttons run the same drill-down. They start hidden, and IniForm() shows the one that
    // fits the view type.
    for (const auto &[name, caption] : {std::pair{"tbB", "List"}, std::pair{"tbC", "Bill"}}) {
        QAction *drill = own(name, QString::fromLatin1(caption));
        put(drill, name, drill->text());
        drill->setVisible(false);
        connect(drill, &QAction::triggered, this, [this] { DrillDown(m_viewType); });
    }

    put(a.bQuit, "suitbQuit", QStringLiteral("exit"));
    connect(a.bQuit, &QAction::triggered, this, [this] {
        m_grid->clearFooters();
        close();
    });
}

// Takes effect in IniForm(), so it has to be called before that. An empty field name means no
// default period.
void TfrmRootReport::setDefaultPeriod(const QString &dateField) { m_periodField = dateField; }

// Kept until ShowColorSize() runs it; with an empty statement that command does nothing.
void TfrmRootReport::setCSShow(const frame::SqlCondition &sql, const QString &fieldName)
{
    m_csShowSQL = sql;
    m_csShowFieldName = fieldName;
}

// Each step needs the one before, so the first failure ends the preparation. If that happens
// before the statement is stored, m_reportSQL stays empty and searches, presets and Refresh return
// at once.
void TfrmRootReport::IniForm()
{
    TfrmRootMDI::IniForm();
    if (OpNoViewRight() || !frame::DMFM().hasConnection())
        return;
    findChild<QAction *>(QStringLiteral("tbB"))->setVisible(m_viewType == ViewTotal);
    findChild<QAction *>(QStringLiteral("tbC"))->setVisible(m_viewType == ViewDetail);
    db::Connection &db = connection();
    // A condition that was set before the window opened takes precedence over the default month.
    if (!m_periodField.isEmpty() && m_where.userPart().isEmpty()) {
        // The month comes from the server's clock, so a wrong date on the workstation does not
        // shift the period.
        const Result<QDateTime> now = frame::GetServerTime(db);
        if (!now) {
            frame::ShowErrorBox(now.error());
            return;
        }
        const PresetPeriod month = PresetPeriodOn(TimePreset::ThisMonth, now->date());
        const Result<frame::SqlCondition> period = DayRangeCondition(db.dialect(), {m_periodField}, month.from, month.to);
        if (!period) {
            frame::ShowErrorBox(period.error());
            return;
        }
        // The date editors get the same days as the condition, so a following Search starts from
        // the period already shown.
        m_panel->setPeriod(month.from, month.to);
        m_where.setUserPart(*period, QString::fromLatin1(ThisMonthExplain));
    }
    const Result<QString> sql = frame::GetModuleSQL(db, MDataSQL());
    if (!sql) {
        frame::ShowFailureBox(sql.error());
        return;
    }
    m_reportSQL = *sql;
    if (m_reportSQL.isEmpty())
        return;
    setMTableName(frame::GetSQLTableName(m_reportSQL));
    const Result<frame::SqlCondition> where = m_where.initial();
    if (!where) {
        frame::ShowErrorBox(where.error());
        return;
    }
    initDbGrid(*m_grid, MDataSQL());
    IniPrintMenu();
    // The footers need the result's columns: after a failed opening the first result that
    // opens (a Refresh of the same clause, a search) brings them.
    m_footersPending = true;
    // OpenReport() records the condition only on success. Storing it here first lets Refresh
    // repeat this opening after a failure.
    m_openedWhere = *where;
    showExplain();
    // A window whose filters are parameters has nothing to show before they are given.
    if (m_parameters.isEmpty())
        OpenReport(*where);
}

// On failure it reports the error itself and returns false, with the old rows and m_openedWhere
// untouched. Callers need that result to decide whether their change to m_where stands.
bool TfrmRootReport::OpenReport(const frame::SqlCondition &where)
{
    // A statement with named parameters contains its own filters: it runs as it is, and only
    // where.params counts. Otherwise the condition's text is worked into the statement.
    const Result<QString> sql =
        m_parameters.isEmpty() ? frame::FillSqlCondition(m_reportSQL, where.text) : Result<QString>(m_reportSQL);
    if (!sql) {
        frame::ShowErrorBox(sql.error());
        return false;
    }
    Result<db::DataSet> rows = connection().query(*sql, where.params);
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return false;
    }
    // The cost columns are treated while the rows are still local. If one fails, the whole result
    // is dropped and the grid never shows a cost column that missed this step.
    for (const QString &column : m_costColumns)
        if (Status masked = frame::SetCostPriceFormat(connection(), frame::context(), *rows, column); !masked) {
            frame::ShowErrorBox(masked.error());
            return false;
        }
    // The sort keys belong to the data set that is about to be overwritten, so they are read first
    // and applied to the new rows. The operator's sorting thus survives a search or a Refresh.
    const QList<db::DataSet::SortKey> sort = m_report.sortKeys();
    m_report = std::move(*rows);
    if (!sort.isEmpty())
        m_report.sort(sort);
    m_openedWhere = where;
    if (m_footersPending) {
        // Cleared before the call, so footers that fail are reported once and not again with each
        // later result.
        m_footersPending = false;
        SetReportFooters();
    }
    // Comes last, so that listeners find the new rows, their order and the footers in place.
    emit reportOpened();
    return true;
}

void TfrmRootReport::showExplain() { m_explain->setText(m_where.explain()); }

// The frozen columns are released before the columns are rebuilt. Two are frozen again only if
// there are at least three, since with two or fewer nothing would be left to scroll.
void TfrmRootReport::initDbGrid(grid::DataGrid &grid, const QString &dataNo)
{
    grid.setFrozenColumns(0);
    frame::initDbGrid(grid, dataNo);
    if (grid.columns().size() > 2)
        grid.setFrozenColumns(2);
}

// Needs an open result, because the footers are chosen from its field names. Old footers are
// cleared first, so a repeated call does not leave stale ones.
void TfrmRootReport::SetReportFooters()
{
    m_grid->clearFooters();
    const Result<QList<ReportFooter>> footers = ReportFooters(m_sumFields, m_report.fieldNames());
    if (!footers) {
        frame::ShowErrorBox(footers.error());
        return;
    }
    for (const ReportFooter &footer : *footers) {
        if (footer.isLabel)
            m_grid->setFooter(footer.field, grid::FooterKind::Text, QString::fromLatin1(TotalLabel));
        else
            m_grid->setFooter(footer.field, grid::FooterKind::Sum);
    }
}

// Turns the panel into condition rows, those into a condition, and opens the report with it. Every
// step can stop the search, and the rows on screen then stay.
void TfrmRootReport::Search()
{
    if (m_reportSQL.isEmpty())
        return;
    db::Connection &db = connection();
    // The condition rows are loaded at the first search and then kept; a data set without fields
    // marks that this has not happened yet.
    if (dtsQuery.fieldCount() == 0) {
        Result<db::DataSet> rows = frame::OpenConditionRows(db);
        if (!rows) {
            frame::ShowErrorBox(rows.error());
            return;
        }
        dtsQuery = std::move(*rows);
    }
    if (Status filled = FillQuickFilterRows(dtsQuery, m_panel->values()); !filled) {
        frame::ShowHintBox(filled.error());
        return;
    }
    const Result<frame::ConditionWhere> built = frame::BuildConditionWhere(dtsQuery, db.dialect());
    if (!built) {
        frame::ShowErrorBox(built.error());
        return;
    }
    // A hand-over of a drill-down is used once, whatever the search gives.
    const frame::DrillDown pending = frame::context().takeDrillDown();
    if (!m_parameters.isEmpty()) {
        searchByParameters(built->explain);
        return;
    }
    // search() works on m_where itself. The copy brings back the earlier state when the condition
    // can not be built or the report does not open.
    const QueryWhere before = m_where;
    const Result<frame::SqlCondition> where = m_where.search(*built, pending);
    if (!where) {
        m_where = before;
        frame::ShowErrorBox(where.error());
        return;
    }
    if (!OpenReport(*where))
        m_where = before;
    // Runs after a rollback as well, so the line describes the rows actually shown.
    showExplain();
}

// Each parameter names its editor, which is looked up anywhere in the window. An editor that does
// not exist gives an empty text, and BindNamedParameters() decides whether that is acceptable.
void TfrmRootReport::searchByParameters(const QString &explain)
{
    QMap<QString, QString> texts;
    for (const NamedParameter &parameter : m_parameters)
        texts.insert(parameter.editor, EditorText(findChild<QWidget *>(parameter.editor)));
    const Result<db::Params> params = BindNamedParameters(m_parameters, texts);
    if (!params) {
        frame::ShowHintBox(params.error());
        return;
    }
    // The condition text stays empty because OpenReport() uses only the parameters here. The
    // explanation is stored after success, so a failed search keeps the old one.
    if (OpenReport({QString(), *params}))
        m_where.setUserPart({}, explain);
    showExplain();
}

void TfrmRootReport::showQuickSearch()
{
    m_panel->show();
    showExplain();
}

// Hiding the panel also switches the time presets: they then go by the module's date fields
// instead of the panel's date editors.
void TfrmRootReport::startAdvancedSearch()
{
    m_panel->hide();
    ClearEditors();
    AdvancedQuery();
}

void TfrmRootReport::AdvancedQuery()
{
    if (m_reportSQL.isEmpty())
        return;
    frame::SqlCondition filter;
    QString explain;
    // False means the filter fields could not be read. An empty filter is not an error and leaves
    // the current result alone.
    if (!ShowFilterDialog(filter, explain)) {
        frame::ShowErrorBox(QStringLiteral("The filter fields of this window can not be read."));
        return;
    }
    if (filter.isEmpty())
        return;
    const QueryWhere before = m_where;
    const Result<frame::SqlCondition> where = m_where.advanced(filter, explain);
    if (!where) {
        frame::ShowErrorBox(where.error());
        return;
    }
    if (!OpenReport(*where))
        m_where = before;
    showExplain();
}

void TfrmRootReport::runPreset(int index)
{
    if (!frame::DMFM().hasConnection())
        return;
    const Result<QDateTime> now = frame::GetServerTime(connection());
    if (!now) {
        frame::ShowErrorBox(now.error());
        return;
    }
    const PresetPeriod period = PresetPeriodOn(TimePresets().at(index), now->date());
    // isVisibleTo() asks whether the panel would show along with this window, so the answer does
    // not depend on the window itself being on screen.
    ApplyTimePreset(m_panel->isVisibleTo(this), period.explain, period.from, period.to);
}

// With the quick panel shown, a preset is just an ordinary search with new dates, so the other
// filters in the panel still apply. With the panel hidden, the period is put on the date fields
// listed for this module.
void TfrmRootReport::ApplyTimePreset(bool quickPanelVisible, const QString &explain, const QDate &from,
                                     const QDate &to)
{
    if (m_reportSQL.isEmpty())
        return;
    if (quickPanelVisible) {
        m_panel->setPeriod(from, to);
        Search();
        return;
    }
    db::Connection &db = connection();
    const Result<QStringList> fields = db.queryTexts(
        QStringLiteral("SELECT FieldsName FROM XTFCondition WHERE DataType = 3 AND TypeValue = 2 AND ModuleNo = :Module "
                       "AND FieldsName <> '' ORDER BY FieldsName"),
        {{QStringLiteral("Module"), ModuleNo()}});
    if (!fields) {
        frame::ShowErrorBox(fields.error());
        return;
    }
    const QueryWhere before = m_where;
    const Result<frame::SqlCondition> where = m_where.preset(db.dialect(), *fields, from, to, explain);
    if (!where) {
        frame::ShowErrorBox(where.error());
        return;
    }
    // Without any condition from the preset the query is not run, as it would not limit the rows
    // to the period.
    if (where->isEmpty())
        return;
    if (!OpenReport(*where))
        m_where = before;
    showExplain();
}

// Repeats the last opened condition and does not read the panel, so edits made since then count
// only with the next Search.
void TfrmRootReport::refresh()
{
    if (!m_reportSQL.isEmpty())
        OpenReport(m_openedWhere);
}

// Works on the line that explains the condition, not on the quick panel. As with the search
// button, the caption tells which state is current.
void TfrmRootReport::toggleCondition()
{
    QAction *toggle = tvxAction().bOtherA;
    const bool hide = toggle->text() == HideConditionText;
    m_explainPanel->setVisible(!hide);
    toggle->setText(hide ? ShowConditionText : HideConditionText);
}

void TfrmRootReport::exportGrid() { frame::ExportGridAskingForFile(*m_grid, this, frame::XlsSuffix::Always); }

// The configured drill kind decides, not the view type passed in. With any other kind a double
// click does nothing.
void TfrmRootReport::DrillDown(int viewType)
{
    Q_UNUSED(viewType);
    if (m_drill.kind == DrillKind::Detail)
        drillToDetail();
    else if (m_drill.kind == DrillKind::Bill)
        drillToBill();
    else if (m_drill.kind == DrillKind::BillType)
        drillToBillOfType();
}

// Opens the detail window, copies texts into its panel and has it search with the key. The
// condition is built first, so a key that can not be used opens no window.
void TfrmRootReport::drillToDetail()
{
    // An empty result still opens the detail, on a key no row has.
    const QVariant key = m_report.currentRow() >= 0 ? m_report.value(m_drill.rowField) : QVariant(QString());
    const Result<frame::DrillDown> handOver = m_where.drillDown(m_drill.keyField, key);
    if (!handOver) {
        frame::ShowErrorBox(handOver.error());
        return;
    }
    // The cast also gives null when nothing was opened or the window is not a report; in both
    // cases no hand-over is left in the context.
    auto *detail = qobject_cast<TfrmRootReport *>(m_owned->open(m_drill.className));
    if (!detail)
        return;
    for (const EditorCopy &copy : m_drill.copies) {
        // A copy takes its text from this window's editor if it names one, otherwise from the
        // current row. It happens after the opening, so it overrides what the detail put into its
        // panel itself.
        const QString text = copy.fromEditor.isEmpty() ? m_report.text(copy.fromField)
                                                       : EditorText(findChild<QWidget *>(copy.fromEditor));
        SetEditorText(detail->findChild<QWidget *>(copy.toEditor), text);
    }
    // Set directly before the detail's Search(), which takes it out of the context again, so that
    // no other window's search picks it up.
    frame::context().DrillDownWhere = handOver->where;
    frame::context().DrillDownExplain = handOver->explain;
    detail->Search();
}

void TfrmRootReport::drillToBill()
{
    if (m_report.currentRow() < 0)
        return;
    const QString billNo = m_report.text(m_drill.rowField).trimmed();
    if (billNo.isEmpty())
        return;
    const QString className = BillWindowOfNumber(m_drill, billNo);
    if (className.isEmpty())
        return;
    // open() receives only a class name, so the number has to be in the context before the window
    // is created.
    frame::context().OpenBillNo = billNo;
    // Nothing opened means nobody will use the number. Taking it out keeps it from reaching a bill
    // window opened later for another reason.
    if (!m_owned->open(className))
        frame::context().takeOpenBillNo();
}

// Differs from drillToBill() in how the window is found: by the type caption in the row, not by
// the bill number.
void TfrmRootReport::drillToBillOfType()
{
    if (m_report.currentRow() < 0)
        return;
    const QString billNo = m_report.text(m_drill.rowField).trimmed();
    if (billNo.isEmpty())
        return;
    frame::context().OpenBillNo = billNo;
    // An unknown caption makes OpenBillByType() return before it touches the number, so it is
    // taken out here.
    if (!OpenBillByType(m_report.text(m_drill.typeField)))
        frame::context().takeOpenBillNo();
}

// The caller puts the bill number into the context first. A caption without a window class gives
// false without a message.
bool TfrmRootReport::OpenBillByType(const QString &caption)
{
    const QString className = BillWindowClass(caption);
    if (className.isEmpty())
        return false;
    if (m_owned->open(className))
        return true;
    frame::context().takeOpenBillNo();
    return false;
}

void TfrmRootReport::ShowColorSize()
{
    if (m_csShowSQL.isEmpty() || !frame::DMFM().hasConnection())
        return;
    db::Connection &db = connection();
    Result<db::DataSet> rows = db.query(m_csShowSQL.text, m_csShowSQL.params);
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    // The first row's GoodsNo stands for the whole matrix; no rows or an empty number ends the
    // command silently.
    const QString goodsNo = rows->isEmpty() ? QString() : rows->value(0, QStringLiteral("GoodsNo")).toString();
    if (goodsNo.isEmpty())
        return;
    bills::CSShowSetup setup;
    setup.strGoodsNo = goodsNo;
    // The form gets a pointer to the local rows. That holds because exec() below returns before
    // they go out of scope.
    setup.dtsCSDetail = &*rows;
    setup.strFieldName = m_csShowFieldName;
    bills::TfrmCSShowForm matrix(db, frame::context(), setup, this);
    matrix.setWindowTitle(QStringLiteral("Goods list-[GoodsNo: ") + goodsNo + u']');
    // Loaded before the form is shown, so a failure gives a message instead of an empty matrix.
    if (Status loaded = matrix.LoadMatrix(); !loaded) {
        frame::ShowErrorBox(loaded.error());
        return;
    }
    matrix.exec();
}

// Adds the explanation of the current condition to the base's variables, so a printout can state
// what its rows were filtered by. It is passed as quoted text because the variable would otherwise
// not be read as a plain string.
void TfrmRootReport::SetReportVariables(report::ReportData &report)
{
    TfrmRootMDI::SetReportVariables(report);
    report.setVariable(QStringLiteral("查询条件"), report::ReportData::quotedText(m_where.explain()));
}

bool TfrmRootReport::CanPrint()
{
    if (m_report.rowCount() > 0)
        return true;
    frame::ShowHintBox(QStringLiteral("No data can be printed!"));
    return false;
}

void TfrmRootReport::PrintFromMenu(QAction *item)
{
    // The grid shows the same data set that is being printed, so it takes no input until the base
    // has finished with the rows.
    m_grid->setEnabled(false);
    TfrmRootMDI::PrintFromMenu(item);
    m_grid->setEnabled(true);
}

// A template can name its row order in the variable StortStr. No usable keys leave the order
// alone; otherwise m_report itself is sorted, so the grid changes its order too.
void TfrmRootReport::ReportDataOpened(const report::ReportTemplate &report)
{
    const Result<QVariant> sort = report::ReportRenderer::variableValue(report, report::ReportData(), QStringLiteral("StortStr"));
    if (!sort) {
        frame::ShowErrorBox(sort.error());
        return;
    }
    const QList<db::DataSet::SortKey> keys = bills::LineSortKeys(sort->toString());
    if (!keys.isEmpty() && !m_report.sort(keys))
        frame::ShowErrorBox(QStringLiteral("The rows can not be sorted by %1.").arg(sort->toString()));
}

bool TfrmRootReport::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The parent test limits this to edits placed directly in the panel. The line edit inside a
    // date editor has that editor as its parent and is left to the base.
    if (enter && qobject_cast<QLineEdit *>(focus) && focus->parentWidget() == m_panel) {
        if (const int kind = QuickPanel::lookupKind(focus); kind != 0) {
            m_panel->pick(kind);
            return true;
        }
    }
    return TfrmRootMDI::FormKeyDown(event, focus);
}

// The windows opened from here are closed before the base finishes this one.
void TfrmRootReport::done(int result)
{
    m_owned->closeAll();
    TfrmRootMDI::done(result);
}

} // namespace tvx::reports
