/*
 * Runs the pick dialog from dictionary SQL to chosen bill number. IniForm loads the two SQL texts,
 * presets the search fields and runs the first Query. Query and AdvancedSearch each build a
 * condition and hand it to openList, which replaces m_main; the cursor move this causes reaches
 * showLines through the observer and refills m_detail. Choose and Exit settle m_orderNo before the
 * dialog closes, so the caller's WhereStr has to be set before IniForm runs.
 */
#include "backoffice/bills/forms/pick/TfrmRootSelectOrder.h"

#include "backoffice/bills/forms/pick/PickControls.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/GridExport.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tvx::bills {

namespace {

// IniForm writes the date fields in this form and Query reads them back through PickDateOf, so
// both must agree on it. In Qt's format, capital MM is the month and mm would be minutes.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString BadSqlText = QStringLiteral("The SQL sentence of the DD has solecism!");

// Dictionary SQL of a key; empty, with the reason shown, when it cannot be read.
QString dictionarySql(const QString &dataNo)
{
    const Result<QString> sql = frame::GetModuleSQL(frame::DMFM().PADOConnetion1(), dataNo);
    if (!sql) {
        frame::ShowFailureBox(sql.error());
        return {};
    }
    return *sql;
}

} // namespace

TfrmRootSelectOrder::TfrmRootSelectOrder(QWidget *parent)
    : TfrmRootDialog(parent), m_beginDate(PickEditor(this, "dbtBeginDate")), m_endDate(PickEditor(this, "dbtEndDate")),
      m_orderNoPart(PickEditor(this, "edtOrderNo")), m_status(new QComboBox(this)), m_mainGrid(new grid::DataGrid(this)),
      m_detailGrid(new grid::DataGrid(this))
{
    m_status->setObjectName(QStringLiteral("suicmbStatus"));
    // The order of the entries must follow the values of PickState: IniForm casts a state to an
    // index, and ChosenState compares the index with the cast states.
    m_status->addItems({QStringLiteral("Pending bill"), QStringLiteral("Audited bill"), QStringLiteral("All bill")});
    for (QLineEdit *date : {m_beginDate, m_endDate})
        date->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));

    m_mainGrid->setObjectName(QStringLiteral("dbgMain"));
    m_detailGrid->setObjectName(QStringLiteral("dbgDetail"));
    for (grid::DataGrid *g : {m_mainGrid, m_detailGrid}) {
        g->setReadOnly(true);
        g->setRowSelect(true);
    }
    m_mainGrid->setDataSet(&m_main);
    m_detailGrid->setDataSet(&m_detail);
    // Without this registration currentRowChanged is not called and the lower grid would not
    // follow the cursor of the list.
    m_main.addObserver(this);
    connect(m_mainGrid, &grid::DataGrid::rowDoubleClicked, this, &TfrmRootSelectOrder::Choose);
    // The key is fetched by a lambda when the menu needs it, since a subclass's override cannot be
    // reached while this base constructor is still running.
    frame::AddGridColumnMenu(*m_mainGrid, this, [this] { return MDataSQL(); }, QStringLiteral("Set Columns"));
    frame::AddGridColumnMenu(*m_detailGrid, this, [this] { return DDataSQL(); }, QStringLiteral("Set Columns"));

    QPushButton *query = PickButton(this, "btQuery", QStringLiteral("Search"));
    QPushButton *select = PickButton(this, "btSelect", QStringLiteral("Select"));
    QPushButton *advanced = PickButton(this, "suiButton3", QStringLiteral("Advanced search"));
    QPushButton *exportList = PickButton(this, "suiButton5", QStringLiteral("Export"));
    QPushButton *exit = PickButton(this, "suiButton6", QStringLiteral("Exit"));
    connect(query, &QPushButton::clicked, this, &TfrmRootSelectOrder::Query);
    connect(select, &QPushButton::clicked, this, &TfrmRootSelectOrder::Choose);
    connect(advanced, &QPushButton::clicked, this, &TfrmRootSelectOrder::AdvancedSearch);
    connect(exportList, &QPushButton::clicked, this, &TfrmRootSelectOrder::Export);
    connect(exit, &QPushButton::clicked, this, &TfrmRootSelectOrder::Exit);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Date"), this));
    top->addWidget(m_beginDate);
    top->addWidget(new QLabel(QStringLiteral("To"), this));
    top->addWidget(m_endDate);
    top->addWidget(new QLabel(QStringLiteral("Bill No."), this));
    top->addWidget(m_orderNoPart);
    top->addWidget(new QLabel(QStringLiteral("State"), this));
    top->addWidget(m_status);
    top->addWidget(query);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton *b : {select, advanced, exportList, exit})
        bottom->addWidget(b);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_mainGrid);
    split->addWidget(m_detailGrid);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    resize(860, 560);
}

// The data sets are members and go before the base class deletes the child grids, so the grids are
// detached here. The observer is removed while this object can still take a notification.
TfrmRootSelectOrder::~TfrmRootSelectOrder()
{
    m_main.removeObserver(this);
    m_mainGrid->setDataSet(nullptr);
    m_detailGrid->setDataSet(nullptr);
}

void TfrmRootSelectOrder::LoadUserRights() {}

void TfrmRootSelectOrder::IniForm()
{
    TfrmRootDialog::IniForm();
    // Clears the result of an earlier run, so that closing the dialog by any way other than Choose
    // leaves OrderNo empty.
    m_orderNo.clear();
    if (!frame::DMFM().hasConnection())
        return;
    m_mainSql = dictionarySql(MDataSQL());
    // An empty m_mainSql also makes Query and AdvancedSearch return at once, so the dialog stays
    // open but inactive.
    if (m_mainSql.isEmpty())
        return;
    // Has to be loaded before Query below, because opening the list already asks showLines for the
    // first bill's lines. A dialog without a detail key keeps the text empty and shows none.
    m_detailSql = DDataSQL().isEmpty() ? QString() : dictionarySql(DDataSQL());

    // The computer's clock, as the operator reads the dates.
    const QDate today = QDate::currentDate();
    m_beginDate->setText(today.addDays(-PickDefaultDays).toString(DateFormat));
    m_endDate->setText(today.toString(DateFormat));
    // When the caller's condition already demands audited bills, the drop-down is set to that
    // state and locked, so the operator cannot pick a state that contradicts it.
    const bool auditedOnly = FixesAuditedState(m_where);
    m_status->setCurrentIndex(int(auditedOnly ? PickState::Audited : PickState::Pending));
    m_status->setEnabled(!auditedOnly);

    Query();
    frame::initDbGrid(*m_mainGrid, MDataSQL());
    if (!DDataSQL().isEmpty())
        frame::initDbGrid(*m_detailGrid, DDataSQL());
}

PickState TfrmRootSelectOrder::ChosenState() const
{
    // isHidden is true only for a widget hidden in its own right. isVisible would also be false
    // while the dialog itself is not yet shown, and a query run that early would then ignore the
    // chosen state.
    if (m_status->isHidden())
        return PickState::All;
    switch (m_status->currentIndex()) {
    case int(PickState::Pending):
        return PickState::Pending;
    case int(PickState::Audited):
        return PickState::Audited;
    default:
        return PickState::All;
    }
}

void TfrmRootSelectOrder::Query()
{
    if (m_mainSql.isEmpty())
        return;
    const BillPickSearch search{m_where, ChosenState(), PickDateOf(m_beginDate->text()), PickDateOf(m_endDate->text()),
                                m_orderNoPart->text()};
    // Both dates are required: a missing or unreadable one gives the hint and leaves the current
    // list in place.
    if (!search.begin.isValid() || !search.end.isValid()) {
        frame::ShowHintBox(QLatin1String(PickDatesMissingText));
        return;
    }
    openList(PickSearchCondition(frame::DMFM().PADOConnetion1().dialect(), search));
}

void TfrmRootSelectOrder::AdvancedSearch()
{
    if (m_mainSql.isEmpty())
        return;
    frame::SqlCondition filter;
    QString explain;
    if (!ShowFilterDialog(filter, explain)) {
        frame::ShowErrorBox(QStringLiteral("The fields of the advanced search could not be read."));
        return;
    }
    // An empty filter changes nothing: list, search fields and ExplainWhere stay as they were.
    if (filter.isEmpty())
        return;
    m_explainWhere = explain;
    // The filter replaces the date and number search, so those fields are emptied to match the
    // list. The audit state still applies. A plain search afterwards needs both dates typed again.
    for (QLineEdit *e : {m_beginDate, m_endDate, m_orderNoPart})
        e->clear();
    openList(PickFilterCondition(m_where, filter, ChosenState()));
}

void TfrmRootSelectOrder::openList(const Result<frame::SqlCondition> &condition)
{
    // A condition that could not be built is passed on as a failed result, so it shares the error
    // path with a failed query and *condition is read only when it exists.
    Result<db::DataSet> rows = condition ? OpenPickRows(frame::DMFM().PADOConnetion1(), m_mainSql, *condition)
                                         : Result<db::DataSet>::failure(condition.error());
    if (!rows) {
        m_main.clear();
        frame::ShowErrorBox(BadSqlText + u'\n' + rows.error());
        return;
    }
    // The reset moves the cursor to the first bill, which loads its lines.
    m_main = std::move(*rows);
}

QString TfrmRootSelectOrder::currentOrderNo() const
{
    // No current row, as in an empty list, gives an empty number, which Choose treats as nothing
    // chosen.
    return m_main.currentRow() >= 0 ? m_main.text(QStringLiteral("OrderNo")) : QString();
}

void TfrmRootSelectOrder::showLines()
{
    if (m_detailSql.isEmpty())
        return;
    Result<db::DataSet> lines =
        OpenPickRows(frame::DMFM().PADOConnetion1(), m_detailSql, PickLinesCondition(currentOrderNo()));
    if (!lines) {
        m_detail.clear();
        frame::ShowErrorBox(BadSqlText + u'\n' + lines.error());
        return;
    }
    m_detail = std::move(*lines);
}

// Accepts only with a bill number in hand, so an accepted dialog has a non-empty OrderNo. With no
// bill under the cursor, "Select" closes the dialog as a cancel.
void TfrmRootSelectOrder::Choose()
{
    m_orderNo = currentOrderNo();
    if (m_orderNo.isEmpty())
        reject();
    else
        accept();
}

void TfrmRootSelectOrder::Exit()
{
    // Drops the number before closing, so the caller reads an empty OrderNo after Exit.
    m_orderNo.clear();
    reject();
}

void TfrmRootSelectOrder::Export() { frame::ExportGridAskingForFile(*m_mainGrid, this); }

bool TfrmRootSelectOrder::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in a search field searches instead of closing the dialog.
    if (enter && (focus == m_orderNoPart || focus == m_beginDate || focus == m_endDate)) {
        Query();
        return true;
    }
    // The focus may sit on a widget inside the grid, hence isAncestorOf instead of a comparison;
    // focus can be null and is tested first. Enter in the lines grid falls through to the base
    // class.
    if (enter && focus && m_mainGrid->isAncestorOf(focus)) {
        Choose();
        return true;
    }
    return TfrmRootDialog::FormKeyDown(event, focus);
}

} // namespace tvx::bills
