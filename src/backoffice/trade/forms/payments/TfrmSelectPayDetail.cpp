/*
 * Lists the open bills of one party and returns the rows the operator marks. The caller sets
 * SupplierNo before the dialog starts; IniForm then loads the module's statement, fixes the base
 * condition and runs a first search. Query and AdvancedSearch each add their own filter to that
 * base condition, and both load through openRows into the data set the grid shows. Choose stores
 * the marked rows and closes the dialog.
 */
#include "backoffice/trade/forms/payments/TfrmSelectPayDetail.h"

#include "backoffice/bills/forms/pick/PickControls.h"
#include "backoffice/bills/rules/lines/CostColumns.h"
#include "backoffice/bills/rules/pick/BillPickConditions.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/GridExport.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/trade/rules/payments/OpenBills.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QDate>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tvx::trade {

namespace {

// The same form as the placeholder shown in the two date editors.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

TfrmSelectPayDetail::TfrmSelectPayDetail(QWidget *parent) : TfrmSelectPayDetail(posting::TradeSide::Purchase, parent) {}

TfrmSelectPayDetail::TfrmSelectPayDetail(posting::TradeSide side, QWidget *parent)
    : TfrmRootDialog(parent), m_side(side), m_beginDate(bills::PickEditor(this, "dbtBeginDate")),
      m_endDate(bills::PickEditor(this, "dbtEndDate")), m_orderNoPart(bills::PickEditor(this, "edtOrderNo")), m_grid(new grid::DataGrid(this))
{
    const PayBillTexts &texts = payBillTexts(side);
    setWindowTitle(texts.pickerCaption);
    // This key finds the module's SQL and also the grid's column settings.
    setMDataSQL(texts.pickerKey);
    for (QLineEdit *date : {m_beginDate, m_endDate})
        date->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    m_grid->setObjectName(QStringLiteral("dbgMain"));
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    // Several bills can be marked and taken over at once.
    m_grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid is given the address of m_rows, so later searches replace its content and not the
    // object.
    m_grid->setDataSet(&m_rows);
    connect(m_grid, &grid::DataGrid::rowDoubleClicked, this, &TfrmSelectPayDetail::Choose);
    // The key is read when it is asked for, not stored when the menu is made.
    frame::AddGridColumnMenu(*m_grid, this, [this] { return MDataSQL(); }, QStringLiteral("Set Columns"));

    QPushButton *query = bills::PickButton(this, "btQuery", QStringLiteral("Search"));
    QPushButton *advanced = bills::PickButton(this, "suiButton3", texts.advancedCaption);
    QPushButton *exportRows = bills::PickButton(this, "suiButton5", QStringLiteral("Export"));
    QPushButton *select = bills::PickButton(this, "btSelect", QStringLiteral("Select"));
    QPushButton *exit = bills::PickButton(this, "suiButton6", QStringLiteral("Exit"));
    connect(query, &QPushButton::clicked, this, &TfrmSelectPayDetail::Query);
    connect(advanced, &QPushButton::clicked, this, &TfrmSelectPayDetail::AdvancedSearch);
    connect(exportRows, &QPushButton::clicked, this, &TfrmSelectPayDetail::Export);
    connect(select, &QPushButton::clicked, this, &TfrmSelectPayDetail::Choose);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(texts.beginLabel, this));
    top->addWidget(m_beginDate);
    top->addWidget(new QLabel(texts.endLabel, this));
    top->addWidget(m_endDate);
    top->addWidget(new QLabel(QStringLiteral("Bill No."), this));
    top->addWidget(m_orderNoPart);
    top->addWidget(query);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton *b : {advanced, exportRows, select, exit})
        bottom->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(900, 520);
}

// Members are destroyed before the child widgets, so the grid must let go of m_rows while it still
// exists.
TfrmSelectPayDetail::~TfrmSelectPayDetail() { m_grid->setDataSet(nullptr); }

// Deliberately empty body: no rights are loaded for this dialog here.
void TfrmSelectPayDetail::LoadUserRights() {}

void TfrmSelectPayDetail::IniForm()
{
    TfrmRootDialog::IniForm();
    // A choice from an earlier run must not be returned again.
    m_chosen.clear();
    if (!frame::DMFM().hasConnection())
        return;
    const Result<QString> sql = frame::GetModuleSQL(frame::DMFM().PADOConnetion1(), MDataSQL());
    if (!sql)
        return frame::ShowFailureBox(sql.error());
    // An empty statement switches the dialog off: both searches return at once when m_sql is
    // empty.
    m_sql = *sql;
    if (m_sql.isEmpty())
        return;
    // Side and party are fixed here once, and both searches build on this condition.
    m_where = OpenBillsWhere(m_side, SupplierNo);
    // The computer's clock, as the operator reads the dates.
    const QDate today = QDate::currentDate();
    // The first range runs from PickDefaultDays before today up to today; with 30 days, 31 March
    // would start at 1 March.
    m_beginDate->setText(today.addDays(-bills::PickDefaultDays).toString(DateFormat));
    m_endDate->setText(today.toString(DateFormat));
    Query();
    frame::initDbGrid(*m_grid, MDataSQL());
}

void TfrmSelectPayDetail::Query()
{
    if (m_sql.isEmpty())
        return;
    const OpenBillSearch search{bills::PickDateOf(m_beginDate->text()), bills::PickDateOf(m_endDate->text()),
                                m_orderNoPart->text()};
    const auto condition =
        OpenBillSearchCondition(m_side, frame::DMFM().PADOConnetion1().dialect(), m_where, search);
    // A search that cannot be turned into a condition is told as a hint, and the rows found before
    // stay.
    if (!condition)
        return frame::ShowHintBox(condition.error());
    openRows(*condition);
}

void TfrmSelectPayDetail::AdvancedSearch()
{
    if (m_sql.isEmpty())
        return;
    frame::SqlCondition filter;
    QString explain;
    if (!ShowFilterDialog(filter, explain))
        return frame::ShowErrorBox(QStringLiteral("The fields of the advanced search could not be read."));
    // With no filter set there is nothing to search for, so the rows on show are kept.
    if (filter.isEmpty())
        return;
    // Joined to the base condition, the operator's filter can narrow the party's open bills but
    // not reach beyond them.
    const auto condition = frame::JoinConditions({m_where, filter});
    if (!condition)
        return frame::ShowErrorBox(condition.error());
    // The simple search boxes play no part in this result, so they are emptied to avoid suggesting
    // that they do.
    for (QLineEdit *e : {m_beginDate, m_endDate, m_orderNoPart})
        e->clear();
    openRows(*condition);
    m_rows.first();
}

void TfrmSelectPayDetail::openRows(const frame::SqlCondition &condition)
{
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    Result<db::DataSet> rows = bills::OpenPickRows(connection, m_sql, condition);
    // After a failed query the old rows are removed, so they cannot pass for the new result.
    if (!rows) {
        m_rows.clear();
        return frame::ShowErrorBox(QStringLiteral("The SQL sentence of the DD has solecism!") + u'\n' + rows.error());
    }
    if (Status st = bills::MaskCostColumns(connection, frame::context(), *rows); !st)
        frame::ShowErrorBox(st.error());
    // The result is moved into the same object, which keeps the grid's pointer valid.
    m_rows = std::move(*rows);
}

void TfrmSelectPayDetail::Export() { frame::ExportGridAskingForFile(*m_grid, this); }

void TfrmSelectPayDetail::Choose()
{
    m_chosen.clear();
    for (const QModelIndex &index : m_grid->view()->selectionModel()->selectedRows())
        m_chosen << index.row();
    // The selection need not come in row order; sorting turns rows marked as 7, 2, 5 into 2, 5, 7.
    std::sort(m_chosen.begin(), m_chosen.end());
    // Choosing with nothing marked counts as a cancel, so an accepted dialog has at least one row.
    if (m_chosen.isEmpty())
        reject();
    else
        accept();
}

// The sales counterpart, which differs in the side it passes on.
TfrmSelectReciveDetail::TfrmSelectReciveDetail(QWidget *parent) : TfrmSelectPayDetail(posting::TradeSide::Sales, parent) {}

} // namespace tvx::trade
