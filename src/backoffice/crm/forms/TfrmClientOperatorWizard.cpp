/*
 * Runs a two-page window that gives marked clients to one or more destination operators, either
 * shared or transferred. The constructor builds both pages, IniForm fills the choices and operator
 * lists, and Search loads the clients with a SelectFlag the user ticks. Next opens the second page
 * once a client is marked; there operators move between an available and a chosen data set. Finish
 * passes the marked clients, the source operator and the chosen operators to ChangeClientOperators
 * in one call. The kind set by the two small subclasses selects the texts and the few rules that
 * differ.
 */
#include "backoffice/crm/forms/TfrmClientOperatorWizard.h"

#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tvx::crm {

namespace {

// %1 takes an additional condition and may be empty. COALESCE makes a null flag count as 0, so
// operators whose flags were never set are listed, while a nonzero SystemFlag or StopFlag keeps
// one out.
const QString OperatorsSql = QStringLiteral(
    "SELECT a.UserNo, a.UserCode, a.UserName, d.DepartmentName FROM JBUser a "
    "LEFT JOIN JBDepartMent d ON d.DepartmentNo = a.DepartmentNo "
    "WHERE COALESCE(a.SystemFlag, 0) = 0 AND COALESCE(a.StopFlag, 0) = 0 %1 ORDER BY a.UserCode");

grid::GridColumn column(const char *field, const QString &caption, int width, bool readOnly = true)
{
    grid::GridColumn c;
    c.field = QLatin1String(field);
    c.caption = caption;
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

// In a Qt dialog Enter presses an auto-default button; turning that off keeps Enter in a search
// field from triggering one of these. Buttons without a name get no object name.
QPushButton *button(QWidget *parent, const QString &caption, const char *name = nullptr)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    if (name)
        b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// m_kind is set in the initialiser list because both page builders read it.
TfrmClientOperatorWizard::TfrmClientOperatorWizard(OperatorChange kind, QWidget *parent)
    : TfrmRootMDI(parent), m_kind(kind), m_pages(new QStackedWidget(this))
{
    // The search page must be added first: IniForm, Next and the button back to the first page use
    // the fixed indexes 0 and 1.
    m_pages->addWidget(findPage());
    m_pages->addWidget(operatorPage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

// The data sets are members and are destroyed before the grids, which are child widgets deleted
// later by the QWidget base. Detaching them here keeps the grids from pointing at dead data sets.
TfrmClientOperatorWizard::~TfrmClientOperatorWizard()
{
    m_clientGrid->setDataSet(nullptr);
    m_availableGrid->setDataSet(nullptr);
    m_chosenGrid->setDataSet(nullptr);
}

QWidget *TfrmClientOperatorWizard::findPage()
{
    const bool share = m_kind == OperatorChange::Share;
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("查询客户"), page));
    auto *condition = new QGroupBox(QStringLiteral("Condition of query"), page);
    auto *form = new QFormLayout(condition);
    m_code = new QLineEdit(condition);
    m_name = new QLineEdit(condition);
    m_level = new QComboBox(condition);
    m_source = new QComboBox(condition);
    m_state = new QComboBox(condition);
    m_type = new QLineEdit(condition);
    // When sharing, the type may be typed in. For a transfer the user can fill it only through the
    // picker.
    m_type->setReadOnly(!share);
    auto *pickType = button(condition, QStringLiteral("......."));
    connect(pickType, &QPushButton::clicked, this, [this] {
        // The field takes whatever name the picker returns, so an empty name clears it.
        m_type->setText(frame::PickTypeNode(QStringLiteral("TfrmClientTpye"), this).name);
    });
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_type);
    typeRow->addWidget(pickType);
    form->addRow(QStringLiteral("Client Code"), m_code);
    form->addRow(QStringLiteral("Client Name"), m_name);
    form->addRow(QStringLiteral("Client Level"), m_level);
    form->addRow(QStringLiteral("Client Resource"), m_source);
    form->addRow(QStringLiteral("Client Type"), typeRow);
    form->addRow(QStringLiteral("Client State"), m_state);
    auto *search = button(condition, QStringLiteral("Search"), "suibtSearch");
    connect(search, &QPushButton::clicked, this, &TfrmClientOperatorWizard::Search);
    form->addRow(search);
    layout->addWidget(condition);
    m_operatorGroup = new QGroupBox(QStringLiteral("Operator"), page);
    m_operator = new QComboBox(m_operatorGroup);
    (new QVBoxLayout(m_operatorGroup))->addWidget(m_operator);
    // Stays hidden until IniForm knows whether an administrator is making a transfer.
    m_operatorGroup->setVisible(false);
    layout->addWidget(m_operatorGroup);

    m_clientGrid = new grid::DataGrid(page);
    // The grid is bound once to the member data set; Search later replaces the contents, not the
    // object.
    m_clientGrid->setDataSet(&m_clients);
    // SelectFlag is the one column open for editing, so work in this grid changes which clients
    // are marked and nothing else.
    m_clientGrid->setColumns({column("SelectFlag", QStringLiteral("Choose"), 50, false),
                              column("ClientCode", QStringLiteral("Client Code"), 80),
                              column("ClientName", QStringLiteral("Client Name"), 150),
                              column("TypeName", QStringLiteral("Client Type"), 90),
                              column("LevelName", QStringLiteral("Client Level"), 80),
                              column("ClientKindName", QStringLiteral("Client Kind"), 80),
                              column("KHSoureceName", QStringLiteral("Client Resource"), 90),
                              column("KHStatusNAme", QStringLiteral("Client State"), 80),
                              column("CreaditNAme", share ? QStringLiteral("Credit rank") : QStringLiteral("Credit Rank"), 80),
                              column("IndustryName", QStringLiteral("Industry type"), 90),
                              column("Demand", QStringLiteral("Requirement description"), 160)});
    // A double-click ticks or clears the client.
    connect(m_clientGrid, &grid::DataGrid::rowDoubleClicked, this, [this](int row) {
        // The clicked row has to become current first, because value and setValue below name no
        // row.
        if (!m_clients.setCurrentRow(row))
            return;
        // Turns 0 or an unset flag into 1 and any other number into 0. Posting at once completes
        // the edit instead of leaving it for Next.
        m_clients.setValue(QStringLiteral("SelectFlag"), m_clients.value(QStringLiteral("SelectFlag")).toInt() ? 0 : 1);
        if (Status posted = m_clients.post(); !posted)
            frame::ShowErrorBox(posted.error());
    });
    layout->addWidget(m_clientGrid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *all = button(page, QStringLiteral("Choose All"));
    auto *none = button(page, QStringLiteral("Clear All"));
    auto *next = button(page, QStringLiteral("Next"), "suibtNext");
    auto *cancel = button(page, QStringLiteral("Cancel"));
    connect(all, &QPushButton::clicked, this, [this] { ChooseAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { ChooseAll(false); });
    connect(next, &QPushButton::clicked, this, &TfrmClientOperatorWizard::Next);
    connect(cancel, &QPushButton::clicked, this, &TfrmClientOperatorWizard::close);
    for (QPushButton *b : {all, none, next, cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    return page;
}

QWidget *TfrmClientOperatorWizard::operatorPage()
{
    const bool share = m_kind == OperatorChange::Share;
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("确定目的用户"), page));
    auto *lists = new QHBoxLayout;
    // Both operator grids use the same columns, as rows travel between them in either direction.
    const QList<grid::GridColumn> columns{column("UserCode", QStringLiteral("Operator code"), 90),
                                          column("UserName", QStringLiteral("Operator name"), 120)};
    m_availableGrid = new grid::DataGrid(page);
    m_availableGrid->setReadOnly(true);
    m_availableGrid->setDataSet(&m_available);
    m_availableGrid->setColumns(columns);
    m_chosenGrid = new grid::DataGrid(page);
    m_chosenGrid->setReadOnly(true);
    m_chosenGrid->setDataSet(&m_chosen);
    m_chosenGrid->setColumns(columns);
    // The move works on the list's current row, so the row number sent with the signal isn't
    // passed on.
    connect(m_availableGrid, &grid::DataGrid::rowDoubleClicked, this, [this] { MoveOperatorRow(true); });
    connect(m_chosenGrid, &grid::DataGrid::rowDoubleClicked, this, [this] { MoveOperatorRow(false); });
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    // Each entry holds the caption, the direction and whether the whole list moves. For "<<" that
    // is false and true, so the button calls MoveAllOperatorRows(false) and returns all chosen
    // operators to the available list.
    for (const auto &[caption, toChosen, all] : {std::tuple{">", true, false}, {">>", true, true}, {"<", false, false},
                                                 {"<<", false, true}}) {
        auto *b = button(page, QLatin1String(caption));
        // The captures are written as copies with initialisers because C++17 doesn't let a lambda
        // capture structured bindings directly. The copies also outlive the loop, which the click
        // handler needs.
        connect(b, &QPushButton::clicked, this, [this, toChosen = toChosen, all = all] {
            all ? MoveAllOperatorRows(toChosen) : MoveOperatorRow(toChosen);
        });
        moves->addWidget(b);
    }
    moves->addStretch();
    lists->addWidget(m_availableGrid, 1);
    lists->addLayout(moves);
    lists->addWidget(m_chosenGrid, 1);
    layout->addLayout(lists, 1);
    layout->addWidget(new QLabel(share ? QStringLiteral("Transgfer reason") : QStringLiteral("Transfer reason"), page));
    m_reason = new QPlainTextEdit(page);
    layout->addWidget(m_reason);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *finish = button(page, share ? QStringLiteral("OK") : QStringLiteral("完  成"), "suibtFinish");
    auto *cancel = button(page, share ? QStringLiteral("Cancel") : QStringLiteral("取  消"));
    auto *previous = button(page, share ? QStringLiteral("Previous") : QStringLiteral("上一步"));
    connect(finish, &QPushButton::clicked, this, &TfrmClientOperatorWizard::Finish);
    connect(cancel, &QPushButton::clicked, this, &TfrmClientOperatorWizard::close);
    connect(previous, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
    for (QPushButton *b : {finish, cancel, previous})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    return page;
}

// The blank item goes in before the query runs, so the list offers an empty choice even when the
// query fails.
void TfrmClientOperatorWizard::fillChoice(QComboBox *choice, const QString &sql)
{
    choice->clear();
    choice->addItem(QString());
    const auto names = frame::DMFM().PADOConnetion1().queryTexts(sql);
    if (!names) {
        frame::ShowErrorBox(names.error());
        return;
    }
    choice->addItems(*names);
}

// Starts on the search page and stops there without a connection. The operator lists have to be
// loaded before the source operator choice, which is built from m_available, and the first search
// comes last.
void TfrmClientOperatorWizard::IniForm()
{
    TfrmRootMDI::IniForm();
    m_pages->setCurrentIndex(0);
    if (!frame::DMFM().hasConnection())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    const frame::LoginContext &login = frame::context();
    const auto admin = frame::IsSystemAdmin(connection, login.CurrentUserCode);
    // A failed check counts as not being an administrator, which keeps the choice of a source
    // operator hidden.
    m_admin = admin && *admin;
    fillChoice(m_source, QStringLiteral("SELECT KHSoureceName FROM KHBSourece"));
    fillChoice(m_level, QStringLiteral("SELECT LevelName FROM JBClientLevel"));
    fillChoice(m_state, QStringLiteral("SELECT KHStatusNAme FROM KHBStatus"));
    auto available = connection.query(OperatorsSql.arg(QString()));
    // The impossible condition gives an empty list with the same columns as the available one, so
    // that MoveOperatorRow can copy fields by name both ways.
    auto chosen = connection.query(OperatorsSql.arg(QStringLiteral("AND 1=2")));
    // Neither list is replaced unless both queries worked, so the two can't come from different
    // loads.
    if (!available || !chosen) {
        frame::ShowErrorBox(available ? chosen.error() : available.error());
        return;
    }
    m_available = std::move(*available);
    m_chosen = std::move(*chosen);
    m_operatorGroup->setVisible(m_kind == OperatorChange::Transfer && m_admin);
    m_operator->clear();
    // isVisibleTo tells whether the group would show once the window does; isVisible is false
    // until then. It needs page 0 to be current, as a stacked widget hides its other pages. Each
    // item shows the name and carries UserNo, which sourceOperator reads back.
    if (m_operatorGroup->isVisibleTo(this))
        for (int row = 0; row < m_available.rowCount(); ++row)
            m_operator->addItem(m_available.value(row, QStringLiteral("UserName")).toString(),
                                m_available.value(row, QStringLiteral("UserNo")));
    Search();
}

// Sends the contents of all search fields, blank ones included, together with the login's
// CurrentUserNo. A new result replaces m_clients and with it the marks set so far; after an error
// the previous list stays.
void TfrmClientOperatorWizard::Search()
{
    if (!frame::DMFM().hasConnection())
        return;
    ClientSearch search;
    search.clientCode = m_code->text();
    search.clientName = m_name->text();
    search.typeName = m_type->text();
    search.levelName = m_level->currentText();
    search.sourceName = m_source->currentText();
    search.statusName = m_state->currentText();
    auto rows = FindShareClients(frame::DMFM().PADOConnetion1(), frame::context().CurrentUserNo, search);
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    m_clients = std::move(*rows);
}

// Covers the rows found by the last search, addressing them by index instead of through the
// current row.
void TfrmClientOperatorWizard::ChooseAll(bool chosen)
{
    for (int row = 0; row < m_clients.rowCount(); ++row)
        m_clients.setValueAt(row, m_clients.fieldIndex(QStringLiteral("SelectFlag")), chosen ? 1 : 0);
}

void TfrmClientOperatorWizard::Next()
{
    // A tick made in the grid may still be an open edit, so it is posted before the marks are
    // read. If posting fails, the user stays on this page.
    if (m_clients.state() != db::DataSetState::Browse) {
        if (Status posted = m_clients.post(); !posted) {
            frame::ShowErrorBox(posted.error());
            return;
        }
    }
    if (MarkedClients(m_clients).isEmpty()) {
        frame::ShowHintBox(m_kind == OperatorChange::Share ? QStringLiteral("Please choose client!")
                                                           : QStringLiteral("Please choose the client!"));
        return;
    }
    // The line is added below any text already present, so a reason typed earlier survives going
    // back and pressing Next again.
    m_reason->appendPlainText(ChangeReasonLine(m_kind, frame::context().CurrentUserName));
    m_pages->setCurrentIndex(1);
}

// Moves the current row of one list to the other by copying it into a new row and then deleting
// the original. Deletion comes last, so an operator whose new row can't be posted is still in the
// source list. Without a current row nothing happens.
void TfrmClientOperatorWizard::MoveOperatorRow(bool toChosen)
{
    db::DataSet &from = toChosen ? m_available : m_chosen;
    db::DataSet &to = toChosen ? m_chosen : m_available;
    if (from.currentRow() < 0)
        return;
    if (!to.append())
        return;
    // These are the columns OperatorsSql selects. One added there must be added here as well, or
    // its value is lost on the first move.
    for (const char *field : {"UserNo", "UserCode", "UserName", "DepartmentName"})
        to.setValue(QLatin1String(field), from.value(QLatin1String(field)));
    if (Status posted = to.post(); !posted) {
        frame::ShowErrorBox(posted.error());
        return;
    }
    from.deleteCurrent();
}

void TfrmClientOperatorWizard::MoveAllOperatorRows(bool toChosen)
{
    db::DataSet &from = toChosen ? m_available : m_chosen;
    while (!from.isEmpty()) {
        from.first();
        MoveOperatorRow(toChosen);
    }
}

// Names the operator the change starts from. In a transfer by an administrator it is the one
// picked on the first page; in a transfer by anyone else, and in every share, it is the logged-in
// user.
ChangeOperator TfrmClientOperatorWizard::sourceOperator() const
{
    const frame::LoginContext &login = frame::context();
    if (m_kind == OperatorChange::Transfer && m_admin && m_operator->currentIndex() >= 0)
        return {m_operator->currentData().toString(), m_operator->currentText()};
    return {login.CurrentUserNo, login.CurrentUserName};
}

// Needs at least one chosen operator. The marked clients are read from m_clients at this point, so
// the call uses the marks as they stand now and not a copy made by Next. After a failure the
// window stays open with all choices kept, so the user can try again.
void TfrmClientOperatorWizard::Finish()
{
    if (m_chosen.isEmpty()) {
        frame::ShowHintBox(QStringLiteral("Please choose the shared destination operator!"));
        return;
    }
    const bool share = m_kind == OperatorChange::Share;
    // Only a transfer is confirmed first. Any answer but Yes returns to the page with nothing
    // changed.
    if (!share) {
        const frame::Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to transfer the clients data?"),
                                      frame::MessageIcon::Question, frame::MessageButtons::YesNo, frame::MessageAnswer::No};
        if (frame::ShowMessage(question) != frame::MessageAnswer::Yes)
            return;
    }
    QList<ChangeOperator> destinations;
    for (int row = 0; row < m_chosen.rowCount(); ++row)
        destinations.append({m_chosen.value(row, QStringLiteral("UserNo")).toString(),
                             m_chosen.value(row, QStringLiteral("UserName")).toString()});
    const Status done = ChangeClientOperators(frame::DMFM().PADOConnetion1(), frame::context(), MarkedClients(m_clients),
                                              sourceOperator(), destinations, m_kind, m_reason->toPlainText());
    if (!done) {
        frame::ShowMessage({QStringLiteral("Hint"),
                            (share ? QStringLiteral("Sharing the data has faild! Reason:  ")
                                   : QStringLiteral("Transfering the data has faild! Reason: ")) + done.error(),
                            frame::MessageIcon::Error, frame::MessageButtons::Ok, frame::MessageAnswer::Ok});
        return;
    }
    frame::ShowHintBox(share ? QStringLiteral("Sharing the data has succeeded!") : QStringLiteral("Transfering the data has succeeded!"));
    // Windows created by openTransferWindow carry WA_DeleteOnClose, so closing also disposes of
    // them.
    close();
}

// A class of its own because openTransferWindow looks for open windows by class name; the
// behaviour comes from the kind.
TfrmShareClient::TfrmShareClient(QWidget *parent) : TfrmClientOperatorWizard(OperatorChange::Share, parent)
{
    setWindowTitle(QStringLiteral("Share Client Data"));
}

// The Transfer kind makes the type field read-only, lets an administrator pick the source operator
// and has Finish ask for confirmation.
TfrmMoveClient::TfrmMoveClient(QWidget *parent) : TfrmClientOperatorWizard(OperatorChange::Transfer, parent)
{
    setWindowTitle(QStringLiteral("Transfer Client Data"));
}

} // namespace tvx::crm
