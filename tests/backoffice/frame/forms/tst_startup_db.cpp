/*
 * Takes the program from an empty program folder to its main window on a real database and checks
 * what the operator would meet. The tests depend on their order: the first creates the default
 * book and sets the administrator's password, the next logs in to that same book, and the last
 * swaps in server settings that reach nothing. The program folder, the catalogs, the process-wide
 * connection and the login context carry over from one to the next. IniMain blocks while the
 * account window is open, so a callback that works the window is armed before the call.
 */
#include "backoffice/frame/forms/account/TfrmUseAccount.h"
#include "backoffice/frame/forms/main/TfrmMain.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginServerSettings.h"
#include "shared/routines/ProgramFolder.h"

#include "accountdb/Procedures.h"
#include "backoffice/frame/forms/AccountWindowDriver.h"
#include "backoffice/frame/forms/BookHold.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tvx;
using frame::TfrmUseAccount;
using test::AccountWindowDriver;

namespace {

const QString DefaultBook = QStringLiteral("Clothes(Default)");
const QString FirstPassword = QStringLiteral("first-pw");

// A program folder as a new installation has it: the registry script, the template book
// and the upgrade package, and no ini file.
class FreshProgramFolder {
public:
    // TOVEX_HOME is set first, because ProgramFolder() and DataFolder() are asked for right
    // afterwards and have to lead into the temporary folder. A missing source file aborts the
    // whole run, since no start-up could work without it.
    FreshProgramFolder()
    {
        qputenv("TOVEX_HOME", m_home.path().toLocal8Bit());
        // /proc/self/exe is a link to the running test binary. canonicalPath() follows it and
        // gives the folder of the binary, where the three files are expected.
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/');
        // QFile::copy creates no folders, so the data folder has to exist before Data/Tovex.dat is
        // copied.
        QDir().mkpath(frame::DataFolder());
        for (const char *file : {"account.tvx", "Upgrade.dat", "Data/Tovex.dat"})
            if (!QFile::copy(bin + QLatin1String(file), frame::ProgramFolder() + QLatin1String(file)))
                qFatal("no %s beside the test", file);
    }
    ~FreshProgramFolder() { qunsetenv("TOVEX_HOME"); }

private:
    // Removed from disk with its contents when the object goes, which is after the destructor body
    // has unset the variable.
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/tovex-start-XXXXXX")};
};

// The server settings that reach the test server; the embedded server needs none.
frame::ServerSettings testServerSettings()
{
    // Host and port become one text: db1 and 5433 give "db1:5433".
    const db::ServerParams p = test::testServerParams();
    return {QStringLiteral("%1:%2").arg(p.host).arg(p.port), p.user, p.password};
}

} // namespace

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init() before each test function and again before each data row, so the
    // message counts start from zero every time.
    void init() { m_messages = std::make_unique<test::MessageRecorder>(); }
    void cleanup() { m_messages.reset(); }

    void firstStartCreatesTheDefaultBookAndOpensTheMainWindow();
    void laterStartsLogInWithThePasswordSetAtTheFirst_data();
    void laterStartsLogInWithThePasswordSetAtTheFirst();
    void unreachableServerOpensTheServerPage();

private:
    frame::StartupOptions options() const;
    void dropServerCatalogs();

    // Kept for the whole run: the book and the password made by the first test must still be there
    // for the later ones.
    std::unique_ptr<FreshProgramFolder> m_folder;
    std::unique_ptr<test::MessageRecorder> m_messages;
    QString m_registryCatalog;
};

void tst_Startup::initTestCase()
{
    accountdb::registerProcedures();
    m_folder = std::make_unique<FreshProgramFolder>();
    if (test::usePostgres()) {
        // The server is shared by the tests: a registry of this run's own, and no default
        // book left over from another run.
        m_registryCatalog = test::uniqueCatalogName(QStringLiteral("msdb"));
        dropServerCatalogs();
        QVERIFY(frame::WriteServerSettings(frame::ConfigServerIniPath(), testServerSettings()));
    } else {
        m_registryCatalog = db::registryCatalog;
    }
}

void tst_Startup::cleanupTestCase()
{
    // The program's connection is given up before the catalogs are dropped, because PostgreSQL
    // normally refuses to drop a database that still has sessions. The folder goes last.
    frame::DMFM().takeConnection();
    if (test::usePostgres())
        dropServerCatalogs();
    m_folder.reset();
}

void tst_Startup::dropServerCatalogs()
{
    const db::Server server(test::testServerParams());
    // A failed exists() counts as "not there", so nothing is dropped then. A failed drop is
    // recorded as a test failure but leaves only this function; the caller goes on.
    for (const QString &catalog : {QStringLiteral("TovexDe14"), m_registryCatalog})
        if (server.exists(catalog).valueOr(false))
            QVERIFY2(server.drop(catalog), qPrintable(catalog));
}

frame::StartupOptions tst_Startup::options() const
{
    // The splash gets no time, so a test does not wait for it. The unattended login is added by
    // the test that needs it.
    frame::StartupOptions o;
    o.splashMilliseconds = 0;
    return o;
}

void tst_Startup::firstStartCreatesTheDefaultBookAndOpensTheMainWindow()
{
    frame::TfrmMain main(m_registryCatalog);
    // This only arms the callback. It runs later, inside IniMain, once the account window is up.
    const test::ModalRun shown = test::whenModal<TfrmUseAccount>(
        [](TfrmUseAccount *w) {
            QCOMPARE(w->page(), TfrmUseAccount::tbsSelectAccount);
            // Nothing in the test made this book: the start itself has to create it before the
            // list is shown.
            QCOMPARE(AccountWindowDriver::listedBooks(w), QStringList{DefaultBook});
            AccountWindowDriver::chooseBook(w, DefaultBook);
            QCOMPARE(w->page(), TfrmUseAccount::tbsLogin);
            // the administrator of the new book has no password: the first login sets one
            AccountWindowDriver::logIn(w, QStringLiteral("Administrator"), QString());
            QCOMPARE(w->page(), TfrmUseAccount::tbsNewPassword);
            AccountWindowDriver::setFirstPassword(w, FirstPassword);
        });
    QVERIFY(main.IniMain(options()));
    // Without this check a start that never opened the window would skip the comparisons in the
    // callback unnoticed.
    QVERIFY(shown.ran());
    QVERIFY2(m_messages->messages.isEmpty(), qPrintable(m_messages->lastText()));

    const frame::LoginContext &login = frame::context();
    QCOMPARE(login.CurrentDBName, QStringLiteral("TovexDe14"));
    QCOMPARE(login.CurrentAccountName, DefaultBook);
    QCOMPARE(login.CurrentUserName, QStringLiteral("Administrator"));
    QVERIFY(login.PosFlag);
    // The embedded server keeps a book as a file in the data folder, so the file and the hold on
    // it can be checked only there.
    if (!test::usePostgres()) {
        QVERIFY(QFile::exists(frame::DataFolder() + QStringLiteral("TovexDe14.db")));
        // held for as long as the program works on it
        QVERIFY(test::isBookHeld(login.CurrentDBName));
    }
    QVERIFY(frame::IsConnectionAlive(frame::DMFM().PADOConnetion1()));

    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // With the embedded server the expected panel is the bare label "Server Name:".
    const QString server = test::usePostgres() ? testServerSettings().server : QString();
    QCOMPARE(main.statusPanel(0)->text(), QStringLiteral("Server Name:") + server);
    QCOMPARE(main.statusPanel(1)->text(), QStringLiteral("Account-book Name:Clothes(Default)"));
    QCOMPARE(main.statusPanel(2)->text(), QStringLiteral("Operator:Administrator"));
    // The version is read from the book itself, so the expected text follows whatever version the
    // new book has.
    const QString version = frame::GetDatabaseVersion(frame::DMFM().PADOConnetion1()).valueOr(QString());
    QVERIFY(!version.isEmpty());
    QCOMPARE(main.statusPanel(3)->text(), QStringLiteral("Edition:  Clothes V") + version);
    // the menu of the default book: the POS book, colours and sizes per goods
    frame::MainMenuBar *menu = main.mainMenu();
    for (const char *name : {"NJB", "NQT", "NQTShop", "NXT", "NXTChangeAccount", "Color1"})
        QVERIFY2(menu->item(QString::fromLatin1(name))->isVisible(), name);
    for (const char *name : {"NCGroup", "NSGroup", "NSC", "NFZOA", "NKH"})
        QVERIFY2(!menu->item(QString::fromLatin1(name))->isVisible(), name);
    QVERIFY(main.isTabbedView());
}

void tst_Startup::laterStartsLogInWithThePasswordSetAtTheFirst_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("message");
    QTest::newRow("the password set") << FirstPassword << true << QString();
    QTest::newRow("no password") << QString() << false << "The password imported is wrong!";
    // Differs from the password set only in the case of two letters, so a comparison that ignores
    // case would let this row in.
    QTest::newRow("another password") << "first-PW" << false << "The password imported is wrong!";
}

// The unattended login of automated runs checks the password as the account window does.
void tst_Startup::laterStartsLogInWithThePasswordSetAtTheFirst()
{
    QFETCH(QString, password);
    QFETCH(bool, started);
    QFETCH(QString, message);
    // The context outlives a test. After the row that logs in, "Administrator" would still stand
    // in it and a refused row would look like a successful one.
    frame::context() = frame::LoginContext();
    frame::TfrmMain main(m_registryCatalog);
    frame::StartupOptions o = options();
    o.unattended = frame::UnattendedLogin{QString(), QStringLiteral("Administrator"), password};
    QCOMPARE(main.IniMain(o), started);
    QCOMPARE(m_messages->lastText(), message);
    // A refused login must leave no operator behind: started == false expects an empty name,
    // started == true a filled one.
    QCOMPARE(frame::context().CurrentUserName.isEmpty(), !started);

    // still the one default book
    auto registry = frame::ConnectAccountRegistry(frame::DMFM().PADOConnetion1(), m_registryCatalog);
    QVERIFY(registry);
    auto books = frame::ReadVisibleAccountBooks(**registry, {});
    QVERIFY(books);
    // Refused rows come here too. A second entry would mean that a later start had created the
    // default book again.
    QCOMPARE(books->size(), 1);
    QCOMPARE(books->first().DBName, QStringLiteral("TovexDe14"));
}

void tst_Startup::unreachableServerOpensTheServerPage()
{
    const frame::ServerSettings reachable = frame::ReadServerSettings(frame::ConfigServerIniPath());
    // Nothing normally listens on port 1, so the connection is refused instead of reaching a
    // server.
    const frame::ServerSettings unreachable{QStringLiteral("127.0.0.1:1"), QStringLiteral("tovex"), QStringLiteral("pw")};
    QVERIFY(frame::WriteServerSettings(frame::ConfigServerIniPath(), unreachable));
    frame::TfrmMain main(m_registryCatalog);
    QString reasonShown;
    const test::ModalRun shown = test::whenModal<TfrmUseAccount>(
        [this, &reasonShown](TfrmUseAccount *w) {
            QCOMPARE(w->page(), TfrmUseAccount::tbsConnect);
            // the message came while the splash was still up, before the window
            QCOMPARE(m_messages->messages.size(), 1);
            QCOMPARE(AccountWindowDriver::control<QLineEdit>(w, "edtServerName")->text(), QStringLiteral("127.0.0.1:1"));
            // the server's own reason stays on the page under the fields
            auto *reason = AccountWindowDriver::control<QLabel>(w, "lblServerRefusal");
            QVERIFY(reason->isVisible());
            // The text is copied out because it is compared after IniMain has returned, when the
            // window is closed.
            reasonShown = reason->text();
            // Cancelling ends the modal window, which lets IniMain return false.
            QTest::mouseClick(AccountWindowDriver::control(w, "btnConnectCancel"), Qt::LeftButton);
        });
    QVERIFY(!main.IniMain(options()));
    QVERIFY(shown.ran());
    QCOMPARE(m_messages->messages.size(), 1);
    QCOMPARE(m_messages->lastTitle(), QStringLiteral("Error!"));
    QVERIFY(!reasonShown.isEmpty());
    // The box carries the fixed sentence, a line break and then the same reason the page showed.
    QCOMPARE(m_messages->lastText(),
             QStringLiteral("Cannot connect with the appointed server ! Please ensure that the info is right.\n")
                 + reasonShown);
    QVERIFY(!main.isVisible());
    // Puts back the settings read at the start, so the ini file does not keep the unreachable
    // server.
    QVERIFY(frame::WriteServerSettings(frame::ConfigServerIniPath(), reachable));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_Startup)
#include "tst_startup_db.moc"
