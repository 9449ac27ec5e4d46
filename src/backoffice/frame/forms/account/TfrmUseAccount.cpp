/*
 * Leads the user from a database server through the list of account books to an operator login, on
 * four stacked pages. connectNext opens the registry through the data module's connection,
 * chooseBook selects a book, and enter checks the operator, with a detour over the password page
 * when none is set yet. Moves between pages go through enterPage, which also loads the new page's
 * content. m_pendingUser carries the checked operator until completeLogin sets the login flag and
 * accepts the dialog.
 */
#include "backoffice/frame/forms/account/TfrmUseAccount.h"

#include "backoffice/frame/forms/base/DialogButtons.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/books/BookWindows.h"
#include "backoffice/frame/forms/books/DeleteAccountBook.h"
#include "backoffice/frame/forms/books/RunDataProcessing.h"
#include "backoffice/frame/forms/main/TfrmLogoImage.h"
#include "backoffice/frame/forms/main/menu/SupportCommands.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/books/DefaultAccount.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginBook.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginServerSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

const char *const NotConnectedText = "Cannot connect with the appointed server ! Please ensure that the info is right.";

// The server's reason, or why the server name could not be resolved; empty once connected.
QString refusalOf(const Result<ConnectOutcome> &reached)
{
    return reached ? reached->refusal : reached.error();
}

QLineEdit *editor(const char *name, QWidget *parent, bool masked = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// Meta is part of the mask so that holding it as well makes the comparison fail. Modifiers outside
// the mask, such as the keypad flag, don't matter.
bool onlyCtrlAltShift(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    return held == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
}

} // namespace

TfrmUseAccount::TfrmUseAccount(AccountWindowUse use, QWidget *parent, const QString &registryCatalog)
    : TfrmRootSui(parent), m_registryCatalog(registryCatalog)
{
    setWindowTitle(QStringLiteral("SyseTem Set"));
    setModal(true);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pcMain"));
    // The pages must be added in the order of the Page values, because setPage and page() convert
    // directly between the enum and the stack index.
    m_pages->addWidget(buildConnectPage());
    m_pages->addWidget(buildSelectPage());
    m_pages->addWidget(buildLoginPage());
    m_pages->addWidget(buildNewPasswordPage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(560, 380);
    // Changing the operator keeps the open book, so the login page leads nowhere else.
    m_loginPrevious->setVisible(use != AccountWindowUse::ChangeOperator);
}

TfrmUseAccount::~TfrmUseAccount() = default;

QWidget *TfrmUseAccount::buildConnectPage()
{
    // Created without a parent, like the other pages; adding it to the stack hands over the
    // ownership.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsConnect"));
    m_serverName = editor("edtServerName", page);
    m_adminName = editor("edtAdminName", page);
    m_adminPassword = editor("edtAdminPassword", page, true);
    // Server and user come from the stored settings, with "." and "sa" when they are empty. The
    // password is left blank and has to be typed.
    const ServerSettings stored = ReadServerSettings(ConfigServerIniPath());
    m_serverName->setText(stored.server.isEmpty() ? QStringLiteral(".") : stored.server);
    m_adminName->setText(stored.user.isEmpty() ? QStringLiteral("sa") : stored.user);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Server Name"), m_serverName);
    form->addRow(QStringLiteral("Administrator Name"), m_adminName);
    form->addRow(QStringLiteral("Administartor Password"), m_adminPassword);
    m_serverRefusal = new QLabel(page);
    m_serverRefusal->setObjectName(QStringLiteral("lblServerRefusal"));
    m_serverRefusal->setWordWrap(true);
    // Lets the user select and copy the server's message.
    m_serverRefusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_serverRefusal->setStyleSheet(QStringLiteral("color: #b00000"));
    m_serverRefusal->hide();
    form->addRow(m_serverRefusal);

    auto *help = new QLabel(
        QStringLiteral("   The server's name is the name of the SQL server, That 's the name of computer with  SQL "
                       "server.  The administrator's name is the name of the SQL server's administrator(sa).\n"
                       "   \".\" is the database folder of this program on this computer; a PostgreSQL server is "
                       "named by its host, followed by \":\" and the port when that is not 5432."),
        page);
    help->setObjectName(QStringLiteral("lblHelp"));
    help->setWordWrap(true);

    auto *remote = new QLabel(QStringLiteral("<a href=\"remote\">Remote assistance</a>"), page);
    remote->setObjectName(QStringLiteral("lblRemote"));
    // QLabel doesn't open links itself unless told to, so the address in the text serves only to
    // make it clickable and this handler does the work.
    connect(remote, &QLabel::linkActivated, this, [] { OfferRemoteAssistance(); });
    auto *support = new QToolButton(page);
    support->setObjectName(QStringLiteral("imgSupport"));
    support->setIcon(QIcon::fromTheme(QStringLiteral("help-browser")));
    support->setToolTip(QStringLiteral("Help Online"));
    support->setAutoRaise(true);
    connect(support, &QToolButton::clicked, this, [] { OpenSupportChat(); });

    QPushButton *tryConnect = DialogButton(QStringLiteral("Try Connect"), "btnTryConnect", page);
    QPushButton *next = DialogButton(QStringLiteral("Next"), "btnConnectNext", page);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnConnectCancel", page);
    connect(tryConnect, &QPushButton::clicked, this, &TfrmUseAccount::tryConnect);
    connect(next, &QPushButton::clicked, this, &TfrmUseAccount::connectNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *links = new QHBoxLayout;
    links->addWidget(remote);
    links->addWidget(support);
    links->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(help);
    layout->addLayout(links);
    layout->addStretch();
    layout->addLayout(ButtonRow({tryConnect, next, cancel}));
    return page;
}

QWidget *TfrmUseAccount::buildSelectPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsSelectAccount"));
    m_grid = new QTableWidget(0, 4, page);
    m_grid->setObjectName(QStringLiteral("grdAccount"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Name of Account"),
                                       QStringLiteral("Name of Database"), QStringLiteral("POS Account")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A double click does the same as Next; the clicked cell is not needed, as its row has become
    // the current one.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { chooseBook(); });

    m_createAccount = DialogButton(QStringLiteral("Create Account"), "btnCreateAccount", page);
    m_deleteAccount = DialogButton(QStringLiteral("Delete Account"), "btnDeleteAccount", page);
    m_dataProcess = DialogButton(QStringLiteral("数据处理"), "btnDataProcess", page);
    // Stays hidden but is still in use: FormKeyDown clicks it from code for Ctrl+Alt+Shift+Z, and
    // click() works on a hidden button as long as it is enabled.
    m_dataProcess->hide();
    QPushButton *previous = DialogButton(QStringLiteral("Previous"), "btnSelectPrevious", page);
    m_selectNext = DialogButton(QStringLiteral("Next"), "btnSelectNext", page);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnSelectCancel", page);
    connect(m_createAccount, &QPushButton::clicked, this, &TfrmUseAccount::createAccount);
    connect(m_deleteAccount, &QPushButton::clicked, this, [this] { workOnSelectedBook(&DeleteAccountBookAfterLogin); });
    connect(m_dataProcess, &QPushButton::clicked, this, [this] { workOnSelectedBook(&RunDataProcessing); });
    connect(previous, &QPushButton::clicked, this, [this] { enterPage(tbsConnect); });
    connect(m_selectNext, &QPushButton::clicked, this, &TfrmUseAccount::chooseBook);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QHBoxLayout;
    left->addWidget(m_createAccount);
    left->addWidget(m_deleteAccount);
    left->addWidget(m_dataProcess);
    left->addStretch();
    left->addWidget(previous);
    left->addWidget(m_selectNext);
    left->addWidget(cancel);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_grid);
    layout->addLayout(left);
    return page;
}

QWidget *TfrmUseAccount::buildLoginPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsLogin"));
    auto *logo = new QLabel(page);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setScaledContents(true);
    // The logo is picked by the software name that the context holds while the window is being
    // built; a later change of the name doesn't reach this label.
    frmLogoImage().LoadImage(context().SoftwareName, logo);

    m_userName = new QComboBox(page);
    m_userName->setObjectName(QStringLiteral("cbxUserName"));
    m_userName->setEditable(false);
    m_password = editor("edtPassword", page, true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Name"), m_userName);
    form->addRow(QStringLiteral("Password"), m_password);

    m_loginPrevious = DialogButton(QStringLiteral("Previous"), "btnLoginPrevious", page);
    m_enter = DialogButton(QStringLiteral("Enter"), "btnEnter", page);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnLoginCancel", page);
    // Going back through enterPage reads the book list again.
    connect(m_loginPrevious, &QPushButton::clicked, this, [this] { enterPage(tbsSelectAccount); });
    connect(m_enter, &QPushButton::clicked, this, &TfrmUseAccount::enter);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(logo, 1);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_loginPrevious, m_enter, cancel}));
    return page;
}

QWidget *TfrmUseAccount::buildNewPasswordPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsNewPassword"));
    m_newPasswordUser = new QLabel(page);
    m_newPasswordUser->setObjectName(QStringLiteral("lblNewPassword"));
    m_newPasswordUser->setWordWrap(true);
    m_newPassword = editor("edtNewPassword", page, true);
    m_confirmPassword = editor("edtConfirmPassword", page, true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("New Password"), m_newPassword);
    form->addRow(QStringLiteral("Confirm Password"), m_confirmPassword);

    QPushButton *previous = DialogButton(QStringLiteral("Previous"), "btnNewPasswordPrevious", page);
    m_newPasswordOk = DialogButton(QStringLiteral("OK"), "btnNewPasswordOk", page);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnNewPasswordCancel", page);
    // Going back runs IniOperator, so the login starts over with an empty password.
    connect(previous, &QPushButton::clicked, this, [this] { enterPage(tbsLogin); });
    connect(m_newPasswordOk, &QPushButton::clicked, this, &TfrmUseAccount::setFirstPassword);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_newPasswordUser);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(ButtonRow({previous, m_newPasswordOk, cancel}));
    return page;
}

// Switches the stack only; the content is loaded by IniForm, which enterPage calls right
// afterwards.
void TfrmUseAccount::setPage(Page page) { m_pages->setCurrentIndex(page); }

TfrmUseAccount::Page TfrmUseAccount::page() const { return static_cast<Page>(m_pages->currentIndex()); }

void TfrmUseAccount::showEvent(QShowEvent *event)
{
    // Every show starts without a choice; a spontaneous show only restores the window.
    if (!event->spontaneous()) {
        // Without the reset, a login from an earlier show would still count after a cancel.
        m_loginFlag = false;
        m_selectAccountFlag = false;
    }
    TfrmRootSui::showEvent(event);
}

void TfrmUseAccount::enterPage(Page page)
{
    // The page has to be set first, because IniForm decides by the current page what to load.
    setPage(page);
    IniForm();
}

void TfrmUseAccount::IniForm()
{
    TfrmRootSui::IniForm();
    switch (page()) {
    case tbsSelectAccount:
        loadBooks();
        break;
    case tbsLogin:
        IniOperator();
        break;
    case tbsNewPassword:
        m_newPassword->setFocus();
        break;
    case tbsConnect:
        m_serverName->setFocus();
        break;
    }
}

// ---- server page

void TfrmUseAccount::showServerRefusal(const QString &reason)
{
    m_serverRefusal->setText(reason);
    // An empty reason hides the label, which removes the message of an earlier attempt once a
    // connection succeeds.
    m_serverRefusal->setVisible(!reason.isEmpty());
}

void TfrmUseAccount::ShowNotConnected(const QString &reason)
{
    // The general text comes first, and the server's reason follows on a line of its own when
    // there is one.
    ShowErrorBox(reason.isEmpty() ? QString::fromLatin1(NotConnectedText)
                                  : QString::fromLatin1(NotConnectedText) + QLatin1Char('\n') + reason);
}

void TfrmUseAccount::tryConnect()
{
    // Tests the typed values and reports the outcome; storing them and moving on is left to
    // connectNext.
    const auto reached = TestConnection(m_serverName->text().trimmed(), m_adminName->text().trimmed(),
                                        m_adminPassword->text().trimmed(), {}, context());
    showServerRefusal(refusalOf(reached));
    // Two layers are checked, the Result and the ConnectOutcome inside it, and refusalOf takes its
    // text from whichever one applies.
    if (reached && *reached)
        ShowHintBox(QStringLiteral("Connect success, You can carry out next step!"));
    else
        ShowNotConnected(refusalOf(reached));
}

void TfrmUseAccount::connectNext()
{
    // Each step depends on the one before: the settings are written only after the test succeeded,
    // so a mistyped server doesn't replace stored ones, and the data module learns the server only
    // after the registry has opened.
    const ServerSettings typed{m_serverName->text(), m_adminName->text(), m_adminPassword->text()};
    const auto reached = TestConnection(typed.server, typed.user, typed.password, {}, context());
    showServerRefusal(refusalOf(reached));
    if (!reached || !*reached) {
        ShowNotConnected(refusalOf(reached));
        return;
    }
    if (auto st = WriteServerSettings(ConfigServerIniPath(), typed); !st) {
        ShowErrorBox(st.error());
        return;
    }
    // On the first pass the data module may have no connection yet. One with default parameters is
    // put in place, so that OpenAccountRegistry has an object to work on.
    if (!DMFM().hasConnection())
        DMFM().setConnection(std::make_unique<db::Connection>(db::ConnectionParams{}));
    db::Connection &connection = DMFM().PADOConnetion1();
    const ServerSettings trimmed{typed.server, typed.user, typed.password.trimmed()};
    const auto opened = OpenAccountRegistry(connection, trimmed, m_registryCatalog, context());
    showServerRefusal(refusalOf(opened));
    if (!opened || !*opened) {
        const QString reason = refusalOf(opened);
        ShowErrorBox(QStringLiteral("Cannot connect with the appointed server ! Please try again")
                     + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
        return;
    }
    // The parameters are read from the opened connection rather than from the typed text, so the
    // data module and the demo account use the server actually reached.
    const db::ServerParams server = ServerOfConnection(connection);
    DMFM().setServer(server);
    // A registry connection opened earlier may belong to another server. Dropping it makes
    // registry() open a new one for the list page.
    m_registry.reset();
    CreateDemoAccount(connection, db::Server(server), currentMessagePresenter());
    enterPage(tbsSelectAccount);
}

// ---- list page

db::Connection *TfrmUseAccount::registry()
{
    // An open connection is reused, so moving between pages doesn't connect again. The returned
    // pointer stays owned by m_registry and is invalid once connectNext resets it.
    if (m_registry && m_registry->isOpen())
        return m_registry.get();
    // Errors are shown here, so callers simply return on a null pointer.
    if (!DMFM().hasConnection()) {
        ShowErrorBox(QString::fromLatin1(NotConnectedText));
        return nullptr;
    }
    // The registry gets a connection of its own, because chooseBook needs it side by side with the
    // data module's connection.
    auto opened = ConnectAccountRegistry(DMFM().PADOConnetion1(), m_registryCatalog);
    if (!opened) {
        ShowErrorBox(opened.error());
        return nullptr;
    }
    m_registry = std::move(*opened);
    return m_registry.get();
}

void TfrmUseAccount::loadBooks()
{
    // List and grid are emptied before anything can fail, so after an error no rows of an older
    // list remain and selectedBook() gives null.
    m_books.clear();
    m_grid->setRowCount(0);
    db::Connection *books = registry();
    if (!books)
        return;
    // A returned text means failure; an empty optional lets the loading go on.
    if (auto failed = EnsureAccountRegistry(*books, ProgramFolder() + QStringLiteral("account.tvx"))) {
        ShowMessage(*failed);
        return;
    }
    const QString hosted = context().HostedDBName;
    // A hosted server name stands for exactly one book, which is not created or deleted here.
    m_createAccount->setVisible(hosted.isEmpty());
    m_deleteAccount->setVisible(hosted.isEmpty());
    auto listed = ReadVisibleAccountBooks(*books, hosted);
    if (!listed) {
        ShowErrorBox(listed.error());
        return;
    }
    m_books = *listed;
    // Row n of the grid shows m_books[n]. selectedBook() relies on this, so sorting or filtering
    // the grid alone would pick the wrong book.
    m_grid->setRowCount(static_cast<int>(m_books.size()));
    for (int row = 0; row < m_books.size(); ++row) {
        const AccountBook &b = m_books.at(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(b.AccountNo)));
        m_grid->setItem(row, 1, new QTableWidgetItem(b.AccountName));
        m_grid->setItem(row, 2, new QTableWidgetItem(b.DBName));
        auto *pos = new QTableWidgetItem;
        pos->setCheckState(b.PosFlag ? Qt::Checked : Qt::Unchecked);
        // The box only displays the flag. Switching off the edit triggers doesn't stop clicks on a
        // check box, so the item flag has to be removed as well.
        pos->setFlags(pos->flags() & ~Qt::ItemIsUserCheckable);
        m_grid->setItem(row, 3, pos);
    }
    m_grid->setColumnHidden(3, false);
    if (!m_books.isEmpty()) {
        // Making the first row current and focusing the grid lets Enter choose it at once, as
        // FormKeyDown turns that key into a click on Next.
        m_grid->setCurrentCell(0, 1);
        m_grid->setFocus();
    }
}

// The pointer leads into m_books and is invalid as soon as loadBooks() clears the list. Null means
// that no row is current, where currentRow() gives -1.
const AccountBook *TfrmUseAccount::selectedBook() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_books.size() ? &m_books.at(row) : nullptr;
}

void TfrmUseAccount::chooseBook()
{
    // The pointer stays usable throughout, since neither registry() nor the move to the login page
    // reloads m_books.
    const AccountBook *book = selectedBook();
    db::Connection *books = registry();
    if (!book || !books)
        return;
    if (!DMFM().hasConnection())
        return;
    const auto selected = SelectAccountBook(DMFM().PADOConnetion1(), *books, *book, context());
    if (!selected) {
        ShowErrorBox(selected.error());
        return;
    }
    // A false value without an error ends the attempt without a further message, and the list
    // stays up.
    if (!*selected)
        return;
    m_selectAccountFlag = true;
    enterPage(tbsLogin);
}

void TfrmUseAccount::hideSelectedBook()
{
    const AccountBook *book = selectedBook();
    db::Connection *books = registry();
    if (!book || !books)
        return;
    if (!AskYesNo(QStringLiteral("Hint"),
                  QStringLiteral("Are you sure to set the〖") + book->AccountName + QStringLiteral("〗s hiding state ?")))
        return;
    if (auto st = HideAccountBook(*books, book->AccountNo); !st) {
        ShowErrorBox(st.error());
        return;
    }
    // Only visible books are read, so the reload is what takes the hidden one off the grid.
    loadBooks();
}

void TfrmUseAccount::showAllBooks()
{
    db::Connection *books = registry();
    // The registry is fetched before the question, so the user isn't asked about a change that
    // can't be made.
    if (!books || !AskYesNo(QStringLiteral("Hint"), QStringLiteral("Are you sure to set the account book as seeable state?")))
        return;
    if (auto st = ShowAllAccountBooks(*books); !st) {
        ShowErrorBox(st.error());
        return;
    }
    loadBooks();
}

void TfrmUseAccount::createAccount()
{
    CreateAccountBookWindow(this, m_registryCatalog);
    // Reloaded whether or not a book was created, since the outcome isn't asked for.
    loadBooks();
}

void TfrmUseAccount::workOnSelectedBook(bool (*work)(QWidget *, const QString &, const AccountBook &))
{
    const AccountBook *book = selectedBook();
    if (!book)
        return;
    // The list is read again afterwards, whatever became of the book.
    const AccountBook chosen = *book;
    // The work gets the copy rather than the pointer, which would dangle if m_books were reloaded
    // while the work runs.
    work(this, m_registryCatalog, chosen);
    loadBooks();
}

// ---- login page

void TfrmUseAccount::IniOperator()
{
    // Emptied first, so operators of a book chosen earlier don't remain when the new names can't
    // be read.
    m_userName->clear();
    m_userName->setEnabled(true);
    m_password->clear();
    if (!DMFM().hasConnection())
        return;
    const auto names = OperatorNames(DMFM().PADOConnetion1());
    if (!names) {
        ShowErrorBox(names.error());
        return;
    }
    m_userName->addItems(*names);
    // An index of -1 leaves the box without a choice when the book has no operators.
    m_userName->setCurrentIndex(names->isEmpty() ? -1 : 0);
    m_password->setFocus();
}

void TfrmUseAccount::enter()
{
    // Cleared at the start and filled again only by completeLogin, so after a refused attempt it
    // holds no operator.
    m_user = {};
    if (!DMFM().hasConnection())
        return;
    const auto checked =
        CheckOperatorLogin(DMFM().PADOConnetion1(), m_userName->currentText().trimmed(), m_password->text().trimmed());
    if (!checked) {
        ShowErrorBox(checked.error());
        return;
    }
    switch (checked->outcome) {
    case LoginOutcome::LoggedIn:
        // The operator is only pending here, because completing the login can still fail.
        m_pendingUser = checked->user;
        completeLogin();
        return;
    case LoginOutcome::NewPasswordNeeded:
        // Kept across the change of page: setFirstPassword needs the UserNo and completeLogin the
        // whole record.
        m_pendingUser = checked->user;
        m_newPasswordUser->setText(
            QStringLiteral("%1 has no password yet. Set a password before you go on.").arg(m_pendingUser.UserName));
        // Emptied so that nothing typed for another operator is left on the page.
        m_newPassword->clear();
        m_confirmPassword->clear();
        enterPage(tbsNewPassword);
        return;
    // The refusals are spelled out instead of using a default, so a compiler can warn when
    // LoginOutcome gains a value. They share the message below.
    case LoginOutcome::UnknownUser:
    case LoginOutcome::WrongPassword:
    case LoginOutcome::Stopped:
        break;
    }
    ShowErrorBox(LoginRefusalText(checked->outcome));
    m_password->setFocus();
    // The refused password is selected, so typing replaces it.
    m_password->selectAll();
}

void TfrmUseAccount::setFirstPassword()
{
    const QString password = m_newPassword->text();
    // A mismatch is caught before the database is touched.
    if (password != m_confirmPassword->text()) {
        ShowErrorBox(QStringLiteral("The two passwords are different!"));
        m_confirmPassword->setFocus();
        m_confirmPassword->selectAll();
        return;
    }
    // After a failure the page stays up and m_pendingUser is still set, so the user can try
    // another password.
    if (auto st = SetFirstPassword(DMFM().PADOConnetion1(), m_pendingUser.UserNo, password); !st) {
        ShowErrorBox(st.error());
        m_newPassword->setFocus();
        m_newPassword->selectAll();
        return;
    }
    completeLogin();
}

void TfrmUseAccount::completeLogin()
{
    // Both ways to log in end here, directly from enter() or after a first password; m_pendingUser
    // must be set by then.
    const Result<Logged> done = CompleteLogin(DMFM().PADOConnetion1(), m_pendingUser, context());
    if (!done) {
        ShowErrorBox(done.error());
        return;
    }
    // Trouble with the log entry is reported but doesn't stop the login.
    ShowLogFailure(done->log);
    m_user = m_pendingUser;
    // Set before accept() closes the window, because the code that ran it tells a login from a
    // cancel by this flag.
    m_loginFlag = true;
    accept();
}

bool TfrmUseAccount::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The three Enter cases come before the base class, so that it can't take the key first. Each
    // one clicks the page's button and so follows the same path as the mouse.
    if (enterKey && focus == m_password) {
        m_enter->setFocus();
        m_enter->click();
        return true;
    }
    if (enterKey && focus == m_confirmPassword) {
        m_newPasswordOk->setFocus();
        m_newPasswordOk->click();
        return true;
    }
    if (enterKey && focus == m_grid) {
        m_selectNext->setFocus();
        m_selectNext->click();
        return true;
    }
    if (TfrmRootSui::FormKeyDown(event, focus))
        return true;
    // Returning false marks the key as not handled. The shortcuts below need the list page and all
    // three modifiers, so Ctrl+X alone has no effect here.
    if (page() != tbsSelectAccount || !onlyCtrlAltShift(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Y:
        hideSelectedBook();
        return true;
    case Qt::Key_X:
        showAllBooks();
        return true;
    case Qt::Key_Z:
        m_dataProcess->click();
        return true;
    default:
        return false;
    }
}

} // namespace tvx::frame
