/*
 * Takes the program from its settings file to an open account book: splash, connection to the
 * account registry, login, hold on the book, upgrade check. The login context is shared by these
 * steps and filled as they go, so their order matters. Without a connection an attended start
 * falls back to the account window's server page, while an unattended one ends. IniMain returns
 * true only when the operator is logged in, the book is held and no upgrade took place.
 */
#include "backoffice/frame/forms/main/TfrmMain.h"

#include "backoffice/frame/forms/account/TfrmUseAccount.h"
#include "backoffice/frame/forms/admin/MessageNotice.h"
#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/books/BookWindows.h"
#include "backoffice/frame/forms/desk/TfrmMsg.h"
#include "backoffice/frame/forms/main/TfrmSplash.h"
#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/AccountUpgrade.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/books/DefaultAccount.h"
#include "backoffice/frame/routines/common/SystemNames.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginServerSettings.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace tvx::frame {

namespace {

// Keeps the UI thread painting while the splash stays up.
void wait(int milliseconds)
{
    // A splash time of 0 skips the wait altogether.
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Clicks and key presses made meanwhile are held back, not discarded; Qt delivers them once
    // events are processed without this flag.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The busy notice that shows the texts of a long step, made when the first text comes and
// closed by an empty text.
class StepNotice {
public:
    explicit StepNotice(QWidget *owner) : m_owner(owner) {}

    void operator()(const QString &text)
    {
        if (text.isEmpty()) {
            m_notice.reset();
            return;
        }
        if (!m_notice) {
            m_notice = std::make_shared<TfrmMsg>(m_owner);
            m_notice->show();
        }
        m_notice->setMessage(text);
        // Paints the new text at once, since the step that reports it keeps the UI thread busy.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QWidget *m_owner;
    // The shared pointer keeps StepNotice copyable. A copy made while the notice is up refers to
    // the same window, which goes when the last copy lets go of it.
    std::shared_ptr<TfrmMsg> m_notice;
};

} // namespace

bool TfrmMain::IniMain(const StartupOptions &options)
{
    LoginContext &login = context();
    // Comes first because the server settings are read from this path.
    login.ConfigIniFile = ConfigServerIniPath();
    const ServerSettings server = ReadServerSettings(login.ConfigIniFile);
    login.ServerName = server.server;
    login.IsWindowsXP = GetWindowsName() == QLatin1String("Windows Xp");

    auto splash = std::make_unique<TfrmSplash>(this);
    splash->setModal(false);
    splash->startAnimation();
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A connection that is already set is reused. The reference taken below serves the rest of the
    // function, so the data module's connection must not be replaced meanwhile.
    if (!DMFM().hasConnection())
        DMFM().setConnection(std::make_unique<db::Connection>(db::ConnectionParams{}));
    db::Connection &connection = DMFM().PADOConnetion1();
    const auto opened = OpenAccountRegistry(connection, server, m_registryCatalog, login);
    // Two levels: the outer result fails with an error text, the inner one can be a refusal with
    // its own text. Both must hold to go on, and the refusal shown further down is taken from
    // whichever level failed.
    const bool connected = opened && *opened;

    bool loggedIn = false;
    if (connected) {
        wait(options.splashMilliseconds);
        // Has to precede CreateDemoAccount, which is given DMFM().server().
        DMFM().setServer(ServerOfConnection(connection));
        CreateDemoAccount(connection, DMFM().server(), currentMessagePresenter(), MessageNotice());
        splash->stopAnimation();
        // The splash goes before a login window or message box opens.
        splash.reset();
        if (options.unattended) {
            auto started = StartUnattendedLogin(connection, m_registryCatalog, *options.unattended, login);
            // The window gets ready while the password is checked, and shows once the login
            // succeeded: painted once off screen, its styles, layout, fonts and pictures are
            // there when it first paints.
            if (started)
                grab();
            // A failed start is turned into the same result type, so the lines below report a
            // failure of either stage in one place.
            const Result<Logged> done =
                started ? started->finish(connection, login) : Result<Logged>::failure(started.error());
            if (done)
                ShowLogFailure(done->log);
            else
                ShowErrorBox(done.error());
            // Trouble with the log is shown above but does not undo the login.
            loggedIn = done.ok();
        } else {
            TfrmUseAccount account(AccountWindowUse::StartUp, this, m_registryCatalog);
            account.setPage(TfrmUseAccount::tbsSelectAccount);
            account.exec();
            loggedIn = account.Loginflag();
        }
    } else {
        const QString refusal = opened ? opened->refusal : opened.error();
        TfrmUseAccount::ShowNotConnected(refusal);
        splash->stopAnimation();
        splash.reset();
        // An unattended start opens no window here, so loggedIn stays false and IniMain ends.
        if (!options.unattended) {
            // the window takes the server settings, then goes on to the books and the login
            TfrmUseAccount account(AccountWindowUse::StartUp, this, m_registryCatalog);
            account.setPage(TfrmUseAccount::tbsConnect);
            account.showServerRefusal(refusal);
            account.exec();
            loggedIn = account.Loginflag();
        }
    }
    if (!loggedIn)
        return false;

    // The branch without a connection has not set the server itself, and both the hold and the
    // upgrade below use it.
    DMFM().setServer(ServerOfConnection(connection));
    // Needs the finished login, as it holds the book named in the login context. It shows its own
    // error, so none is added here.
    if (!holdOpenBook())
        return false;

    UpgradeSetup upgrade;
    upgrade.registryCatalog = m_registryCatalog;
    upgrade.notice = StepNotice(this);
    upgrade.createNewBook = [this] { return CreateAccountBookWindow(this, m_registryCatalog); };
    // Unchanged is the one result that lets the program start. Upgraded returns false as well,
    // because the user is told to leave and enter again.
    switch (UpdateOldAccount(connection, DMFM().server(), login.CurrentUserCode, currentMessagePresenter(), upgrade)) {
    case UpgradeResult::Failed:
        ShowHintBox(QStringLiteral("Upgrading the account book failed! "));
        return false;
    case UpgradeResult::Upgraded:
        ShowHintBox(QStringLiteral("Exit the system after upgrade, and then enter again!"));
        return false;
    case UpgradeResult::Unchanged:
        break;
    }
    return true;
}

} // namespace tvx::frame
