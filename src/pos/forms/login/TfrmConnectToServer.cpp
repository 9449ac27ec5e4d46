/*
 * Holds two pages in one dialog: the settings for the database server and the login of a cashier.
 * One of the two open calls has to come before exec(): it stores what the page's buttons need,
 * clears that page's earlier outcome and brings the page to the front. The buttons then test or
 * save the typed server login, or try the cashier's code and password. Success is recorded in
 * m_connected or m_cashier before accept(), and a failure keeps the dialog open.
 */
#include "pos/forms/login/TfrmConnectToServer.h"

#include "pos/forms/base/DialogButtons.h"
#include "pos/forms/base/SysFilePicture.h"
#include "pos/forms/keypads/KeyInputField.h"
#include "pos/rules/KeyboardLauncher.h"
#include "pos/rules/PosSettings.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ServerLogin.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tvx::pos {

namespace {

const QString CannotConnectText =
    QStringLiteral("Cannot connect with the appointed server ! Please ensure that the info is right.");

// The login the settings page offers first: the point of sale's own role on a PostgreSQL
// server, never the server's administrator, since the file sits on every terminal.
const QString PosRoleName = QStringLiteral("tovexpos");

// Makes an edit that also opens the key pad on a double click; `masked` hides the typed characters
// on screen but leaves text() readable for the login.
QLineEdit *box(QWidget *parent, const QString &name, bool masked)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    OpenKeyInputOnDoubleClick(*edit);
    return edit;
}

} // namespace

TfrmConnectToServer::TfrmConnectToServer(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Login"));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pageControl"));
    // The server page becomes index 0 and the login page index 1; both open calls select their
    // page by these numbers.
    m_pages->addWidget(serverPage());
    m_pages->addWidget(loginPage());
    (new QVBoxLayout(this))->addWidget(m_pages);
}

QWidget *TfrmConnectToServer::serverPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsConnect"));
    auto *layout = new QVBoxLayout(page);
    m_conPhoto = new QLabel(page);
    m_conPhoto->setObjectName(QStringLiteral("ConPhoto"));
    layout->addWidget(m_conPhoto);
    auto *group = new QGroupBox(QStringLiteral("Online Information"), page);
    auto *form = new QFormLayout(group);
    auto *explain = new QLabel(QStringLiteral("The server that holds the account book of the point of sale, and the "
                                              "login of this terminal on it."),
                               group);
    explain->setWordWrap(true);
    form->addRow(explain);
    m_serverName = box(group, QStringLiteral("suiSerName"), false);
    m_userName = box(group, QStringLiteral("suiSaName"), false);
    m_password = box(group, QStringLiteral("suiSAPasssword"), true);
    form->addRow(QStringLiteral("Server Name"), m_serverName);
    form->addRow(QStringLiteral("Administrator Name"), m_userName);
    form->addRow(QStringLiteral("Administrator Password"), m_password);
    layout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    auto *tryButton = AddDialogButton(*buttons, page, QStringLiteral("Try Connect"), QStringLiteral("btnTryConnect"));
    auto *ok = AddDialogButton(*buttons, page, QStringLiteral("OK"), QStringLiteral("btnConnectOK"));
    auto *cancel = AddDialogButton(*buttons, page, QStringLiteral("Cancel"), QStringLiteral("btnConnectCancel"));
    layout->addLayout(buttons);
    // Try Connect only reports; OK runs the test again itself, so Try Connect need not be pressed
    // first.
    connect(tryButton, &QPushButton::clicked, this, &TfrmConnectToServer::tryConnect);
    connect(ok, &QPushButton::clicked, this, &TfrmConnectToServer::saveConnection);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *TfrmConnectToServer::loginPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsLogin"));
    auto *form = new QFormLayout(page);
    m_shopName = new QLabel(page);
    m_shopName->setObjectName(QStringLiteral("ShopName"));
    form->addRow(QStringLiteral("Shop Name"), m_shopName);
    m_code = box(page, QStringLiteral("suiEdiCode"), false);
    m_cashierPassword = box(page, QStringLiteral("suidbPassWord"), true);
    form->addRow(QStringLiteral("code"), m_code);
    form->addRow(QStringLiteral("password"), m_cashierPassword);
    auto *buttons = new QHBoxLayout;
    auto *ok = AddDialogButton(*buttons, page, QStringLiteral("OK"), QStringLiteral("btnLoginOK"));
    auto *cancel = AddDialogButton(*buttons, page, QStringLiteral("Cancel"), QStringLiteral("btnLoginCancel"));
    auto *keyboard = AddDialogButton(*buttons, page, QStringLiteral("Keyboard"), QStringLiteral("btnKeyboard"));
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmConnectToServer::logIn);
    connect(m_cashierPassword, &QLineEdit::returnPressed, this, &TfrmConnectToServer::logIn);
    // Enter in the code moves on to the password, and Enter there logs in; qOverload picks the
    // setFocus() without arguments.
    connect(m_code, &QLineEdit::returnPressed, m_cashierPassword, qOverload<>(&QWidget::setFocus));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(keyboard, &QPushButton::clicked, this, &TfrmConnectToServer::startKeyboard);
    return page;
}

void TfrmConnectToServer::openServerPage(const QString &iniFile, const frame::HostedServerSettings &hosted,
                                         const QString &dataRoot)
{
    m_iniFile = iniFile;
    m_hosted = hosted;
    m_dataRoot = dataRoot;
    // Clears the result of an earlier run, so that cancelling leaves blnIsConnected() false.
    m_connected = false;
    m_serverName->setText(QStringLiteral("."));
    m_userName->setText(PosRoleName);
    m_password->clear();
    LoadSysFilePicture(*m_conPhoto, QStringLiteral("ConPhoto"));
    m_pages->setCurrentIndex(0);
    m_serverName->setFocus();
}

void TfrmConnectToServer::openLoginPage(PosConnections &stores, const PosShop &shop, LoginThrottle &throttle,
                                        PosLog &log, const QString &programFolder)
{
    // Stores, throttle and log are kept as plain pointers and not owned, so they must live until
    // the dialog is done; the shop's number and name are copied.
    m_stores = &stores;
    m_shopNo = shop.shopNo;
    m_throttle = &throttle;
    m_log = &log;
    m_programFolder = programFolder;
    // blnIsLogin() is just whether a cashier is held, so an earlier login has to go before a new
    // try.
    m_cashier.reset();
    m_shopName->setText(shop.shopName);
    m_code->clear();
    m_cashierPassword->clear();
    m_pages->setCurrentIndex(1);
    m_code->setFocus();
}

// Builds the login from the page's three edits and leaves the third member empty. With `trimmed`,
// spaces at both ends go from each of them, the password too: " pos " becomes "pos".
frame::ServerLogin TfrmConnectToServer::typedLogin(bool trimmed) const
{
    const auto text = [trimmed](const QLineEdit *edit) { return trimmed ? edit->text().trimmed() : edit->text(); };
    return {text(m_serverName), text(m_userName), QString(), text(m_password)};
}

void TfrmConnectToServer::tryConnect()
{
    QString hostedDBName;
    const auto outcome = frame::TestServerLogin(typedLogin(true), m_hosted, m_dataRoot, hostedDBName);
    // The outcome has two layers: whether the test could run, and whether it succeeded. A no at
    // either layer gets the same text.
    if (outcome && *outcome)
        frame::ShowHintBox(QStringLiteral("Connect success, You can carry out next step!"));
    else
        frame::ShowErrorBox(CannotConnectText);
}

void TfrmConnectToServer::saveConnection()
{
    // The same `login` is tested and then written, so the settings get exactly what passed the
    // test.
    const frame::ServerLogin login = typedLogin(false);
    QString hostedDBName;
    const auto outcome = frame::TestServerLogin(login, m_hosted, m_dataRoot, hostedDBName);
    if (!outcome || !*outcome) {
        frame::ShowErrorBox(CannotConnectText);
        m_serverName->setFocus();
        return;
    }
    // A failed write leaves m_connected false and the dialog open, so OK can be pressed again.
    if (Status st = WriteConnectSettings(m_iniFile, {login.server, login.user, login.password}); !st) {
        frame::ShowFailureBox(st.error());
        return;
    }
    m_connected = true;
    accept();
}

// Uses the pointers set by openLoginPage, which are null until then.
void TfrmConnectToServer::logIn()
{
    const auto attempt = TryCashierLogin(*m_stores, *m_throttle, *m_log, m_shopNo, m_code->text(),
                                         m_cashierPassword->text());
    // An error means the attempt itself failed; a login that was turned down comes back as a value
    // with no cashier and a refusal to show.
    if (!attempt) {
        frame::ShowFailureBox(attempt.error());
        return;
    }
    if (!attempt->cashier) {
        frame::ShowHintBox(attempt->refusal);
        m_code->setFocus();
        return;
    }
    m_cashier = attempt->cashier;
    accept();
}

void TfrmConnectToServer::startKeyboard()
{
    // Only a failure to start is told; the login page stays as it is either way.
    if (Status st = StartTouchKeyboard(m_programFolder); !st)
        frame::ShowHintBox(st.error());
}

} // namespace tvx::pos
