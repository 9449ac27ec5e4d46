/*
 * Two windows for point-of-sale bills: a picker that lists the bills with their lines, and a
 * read-only view of one bill that can also delete it. Both get their rows through openDictionary,
 * which looks up a named statement, fills in a condition and runs it. In the bill window m_orderNo
 * says which bill is shown and is empty when there is none; ReloadBill keeps it in step with the
 * header and lines. Query passes the picker's choice to ReloadBill, and Delete ends with it, so
 * the view follows the database.
 */
#include "backoffice/frontdesk/forms/TfrmQTSaleOrder.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/rules/PosBills.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace tvx::frontdesk {

namespace {

// Opens the dictionary SQL `dataNo` with `condition`; an empty data set and the error shown
// when it cannot be opened.
db::DataSet openDictionary(const QString &dataNo, const QString &condition, const db::Params &params = {})
{
    if (!frame::DMFM().hasConnection())
        return {};
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    const Result<QString> sql = frame::GetModuleSQL(connection, dataNo);
    // If the lookup failed, its error is carried on in place of a filled statement, so the one
    // test below covers both steps.
    const Result<QString> filled = sql ? frame::FillSqlCondition(*sql, condition) : sql;
    if (!filled) {
        frame::ShowErrorBox(filled.error());
        return {};
    }
    Result<db::DataSet> rows = connection.query(*filled, params);
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return {};
    }
    // The result is wrapped in a Result, so it has to be moved out explicitly to avoid copying the
    // rows.
    return std::move(*rows);
}

// Expects the dictionary statement to use the alias a for the table that holds OrderNo. The number
// itself is passed as the parameter OrderNo.
const QString ByOrderNo = QStringLiteral("a.OrderNo = :OrderNo");

} // namespace

TfrmSelectQTSaleORder::TfrmSelectQTSaleORder(QWidget *parent)
    : TfrmRootDialog(parent), m_billGrid(new grid::DataGrid(this)), m_lineGrid(new grid::DataGrid(this))
{
    setWindowTitle(QStringLiteral("Chose the pos bill"));
    setMDataSQL(QStringLiteral("SQLSelectQTSaleOrder"));
    setDDataSQL(QStringLiteral("SQLSelectQTSaleOrderDetail"));
    m_billGrid->setObjectName(QStringLiteral("dbgBills"));
    m_lineGrid->setObjectName(QStringLiteral("dbgLines"));
    for (grid::DataGrid *g : {m_billGrid, m_lineGrid})
        g->setReadOnly(true);
    m_billGrid->setRowSelect(true);
    auto *choose = new QPushButton(QStringLiteral("Select"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    choose->setObjectName(QStringLiteral("btnSelect"));
    for (QPushButton *b : {choose, cancel})
        b->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &TfrmSelectQTSaleORder::Choose);
    connect(cancel, &QPushButton::clicked, this, &TfrmSelectQTSaleORder::reject);
    connect(m_billGrid, &grid::DataGrid::rowDoubleClicked, this, &TfrmSelectQTSaleORder::Choose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_billGrid);
    split->addWidget(m_lineGrid);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    m_billGrid->setDataSet(&m_bills);
    m_lineGrid->setDataSet(&m_lines);
    m_bills.addObserver(this);
    resize(800, 560);
}

TfrmSelectQTSaleORder::~TfrmSelectQTSaleORder()
{
    // The child grids are deleted only by the base class destructor, after m_bills and m_lines are
    // gone, so every tie to the two data sets is undone here.
    m_bills.removeObserver(this);
    m_billGrid->setDataSet(nullptr);
    m_lineGrid->setDataSet(nullptr);
}

void TfrmSelectQTSaleORder::IniForm()
{
    TfrmRootDialog::IniForm();
    frame::initDbGrid(*m_billGrid, MDataSQL());
    frame::initDbGrid(*m_lineGrid, DDataSQL());
    m_bills = openDictionary(MDataSQL(), QStringLiteral("1=1"));
    // Newest bills come first. Moving to the first row after sorting makes the newest one current,
    // and Choose would take it without a further click.
    m_bills.sort({{QStringLiteral("OrderDate"), Qt::DescendingOrder}});
    m_bills.first();
}

void TfrmSelectQTSaleORder::showLines()
{
    // With no current bill the query still runs, with an empty number, so that the lines of the
    // bill shown before are replaced.
    const QString orderNo = m_bills.currentRow() >= 0 ? m_bills.text(QStringLiteral("OrderNo")) : QString();
    m_lines = openDictionary(DDataSQL(), ByOrderNo, {{QStringLiteral("OrderNo"), orderNo}});
}

void TfrmSelectQTSaleORder::Choose()
{
    if (m_bills.currentRow() < 0)
        return;
    // The number is kept before the dialog closes, as the caller reads it after exec() returns.
    // Cancelling does not pass here and sets no number.
    m_orderNo = m_bills.text(QStringLiteral("OrderNo"));
    accept();
}

TfrmQTSaleOrder::TfrmQTSaleOrder(QWidget *parent)
    : TfrmRootMDI(parent), m_binding(new frame::RecordBinding(this)), m_toolbar(new QToolBar(this)),
      m_grid(new grid::DataGrid(this))
{
    setWindowTitle(QStringLiteral("Front-POS bill"));
    setMDataSQL(QStringLiteral("SQLQTSaleOrder"));
    setDDataSQL(QStringLiteral("SQLQTSaleOrderDetail"));
    setMTableName(QStringLiteral("QTSaleORder"));
    setDTableName(QStringLiteral("QTSaleORderDetail"));
    // The bill to start with comes from the session context; it is loaded in IniForm, once the
    // grid is set up.
    m_orderNo = frame::context().takeOpenBillNo();

    const frame::TvxActions &a = tvxAction();
    // The actions come from tvxAction() and get only their caption and handler here. The handler's
    // type is left open because close returns bool while Query and Delete return nothing.
    const auto put = [this](QAction *action, const QString &caption, auto run) {
        action->setText(caption);
        connect(action, &QAction::triggered, this, run);
        m_toolbar->addAction(action);
    };
    put(a.bQuery, QStringLiteral("Query"), &TfrmQTSaleOrder::Query);
    put(a.bDeleteOrder, QStringLiteral("Delete"), &TfrmQTSaleOrder::Delete);
    put(a.bQuit, QStringLiteral("Exit"), &TfrmQTSaleOrder::close);

    auto *head = new QWidget(this);
    auto *fields = new QGridLayout(head);
    const QList<std::pair<QString, QString>> shown{
        {QStringLiteral("OrderNo"), QStringLiteral("Bill No")},
        {QStringLiteral("OrderDate"), QStringLiteral("Date")},
        {QStringLiteral("Operator"), QStringLiteral("Operator")},
        {QStringLiteral("ShopName"), QStringLiteral("Shop")},
        {QStringLiteral("StoreName"), QStringLiteral("Warehouse")},
        {QStringLiteral("Amount"), QStringLiteral("Total amount")},
        {QStringLiteral("RealAmount"), QStringLiteral("Account receivable")},
        {QStringLiteral("CashierName"), QStringLiteral("Cashier")},
        {QStringLiteral("EmployeeName"), QStringLiteral("Shopping guide")},
        {QStringLiteral("CardCode"), QStringLiteral("Card Id")},
        {QStringLiteral("AdjustAmount"), QStringLiteral("Decimal deduction amount")},
        {QStringLiteral("Memo"), QStringLiteral("Memo")}};
    int cell = 0;
    // Each field takes two grid columns, label and input, with three fields to a row. CashierName
    // is cell 7: row 2, label in column 2 and input in column 3.
    for (const auto &[field, caption] : shown) {
        auto *edit = new QLineEdit(head);
        edit->setObjectName(QStringLiteral("edt") + field);
        edit->setReadOnly(true);
        fields->addWidget(new QLabel(caption, head), cell / 3, (cell % 3) * 2);
        fields->addWidget(edit, cell / 3, (cell % 3) * 2 + 1);
        m_binding->bind(edit, field);
        ++cell;
    }
    auto *balanced = new QCheckBox(QStringLiteral("Is Banlaced"), head);
    balanced->setObjectName(QStringLiteral("chkTotalFlag"));
    balanced->setEnabled(false);
    // After twelve fields cell is 12, which puts the box in row 4, column 1, under the first
    // column of inputs.
    fields->addWidget(balanced, cell / 3, (cell % 3) * 2 + 1);
    m_binding->bind(balanced, QStringLiteral("TotalFlag"));

    m_grid->setObjectName(QStringLiteral("dbgDetail"));
    m_grid->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(head);
    layout->addWidget(m_grid, 1);
    m_binding->setDataSet(&m_header);
    m_grid->setDataSet(&m_lines);
}

TfrmQTSaleOrder::~TfrmQTSaleOrder()
{
    // As in the picker, the data sets are destroyed before the child objects that point to them.
    m_binding->setDataSet(nullptr);
    m_grid->setDataSet(nullptr);
}

void TfrmQTSaleOrder::IniForm()
{
    TfrmRootMDI::IniForm();
    frame::initDbGrid(*m_grid, DDataSQL());
    // The sums are taken over the lines in the grid, apart from the total amount held in the
    // header.
    m_grid->setFooter(QStringLiteral("GoodsCode"), grid::FooterKind::Text, QStringLiteral("Total"));
    m_grid->setFooter(QStringLiteral("Quantity"), grid::FooterKind::Sum);
    m_grid->setFooter(QStringLiteral("Amount"), grid::FooterKind::Sum);
    ReloadBill(m_orderNo);
}

// Shows the given bill, or an empty window if it is not found. IniForm passes m_orderNo itself, so
// orderNo can be the same object and is empty too after the clear() below; nothing after that
// point may read it.
void TfrmQTSaleOrder::ReloadBill(const QString &orderNo)
{
    m_orderNo = orderNo;
    const db::Params bill{{QStringLiteral("OrderNo"), orderNo}};
    m_header = openDictionary(MDataSQL(), ByOrderNo, bill);
    if (m_header.isEmpty())
        m_orderNo.clear();
    // Uses m_orderNo, not the parameter: for a bill that was not found it is empty by now, so
    // header and lines stay in agreement.
    m_lines = openDictionary(DDataSQL(), ByOrderNo, {{QStringLiteral("OrderNo"), m_orderNo}});
    m_lines.sort({{QStringLiteral("SerialNo"), Qt::AscendingOrder}});
    // The inputs were bound to m_header in the constructor, and its content has just been
    // replaced, so they are read anew.
    m_binding->refresh();
}

void TfrmQTSaleOrder::Query()
{
    // Owned by the application, as the bill windows' pickers are: closing this window while
    // it is open does not take it away under the caller.
    auto picker = std::make_unique<TfrmSelectQTSaleORder>();
    picker->exec();
    // The result of exec() is not needed: an empty number already means that nothing was chosen,
    // and the bill on show then stays. The number is copied before the picker is destroyed.
    const QString chosen = picker->OrderNo();
    picker->clearOrderNo();
    picker.reset();
    if (!chosen.isEmpty())
        ReloadBill(chosen);
}

void TfrmQTSaleOrder::Delete()
{
    // An empty number means that no bill is shown, so there is nothing to delete.
    if (m_orderNo.isEmpty() || !frame::DMFM().hasConnection())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    const QString caption = ModuleCName().isEmpty() ? windowTitle() : ModuleCName();
    const QString &user = frame::context().CurrentUserName;
    // The daily balance may have run since the bill was shown: ask the database.
    const Result<bool> balanced = IsPosBillBalanced(connection, m_orderNo);
    if (!balanced) {
        frame::ShowErrorBox(balanced.error());
        return;
    }
    const QString refused = QStringLiteral("The Bill Daily-balance,it cannot be deleted!");
    // Comes before the question, so the user is not asked to confirm a deletion that will be
    // refused.
    if (*balanced) {
        frame::ShowErrorBox(refused);
        return;
    }
    const frame::Message question{
        QStringLiteral("Hint"),
        QStringLiteral("The bill deleted cannot be restored, Are you sure to delete the bill of document?"),
        frame::MessageIcon::Question, frame::MessageButtons::YesNo, frame::MessageAnswer::No};
    if (frame::ShowMessage(question) != frame::MessageAnswer::Yes)
        return;
    // A copy of its own, because ReloadBill clears m_orderNo when the bill is gone.
    const QString orderNo = m_orderNo;
    // The answer can still be Balanced although it was asked above, as the daily balance may run
    // while the question is open. That case gets the same refusal text.
    const Result<PosBillDeletion> deleted = DeletePosBill(connection, orderNo, user, caption);
    if (!deleted) {
        frame::ShowErrorBox(QStringLiteral("Deleting bill has failed!The reason:") + deleted.error());
        // The three texts are filled in by one arg() call, so a percent sign with a digit inside
        // the error text is not taken for another place to fill. The outcome of writing the log
        // goes to ShowLogFailure.
        frame::ShowLogFailure(frame::WriteUserLog(
            connection, user,
            QStringLiteral("Deleting[%1]failed!,the bill number is (%2)  the reason: %3").arg(caption, orderNo,
                                                                                             deleted.error())));
    } else if (*deleted == PosBillDeletion::Balanced) {
        frame::ShowErrorBox(refused);
    }
    // Runs after every outcome: a deleted bill is no longer found and the window empties, while a
    // refused or failed one is shown again as the database now holds it, balance flag included.
    ReloadBill(orderNo);
}

} // namespace tvx::frontdesk
