/*
 * Drives the account window through its pages: server settings, book list, login and first
 * password, and then the change of book or of operator from a running program. init() gives each
 * test a new test server, a connection to the registry and an empty login context, and cleanup()
 * takes them down again. Start-up tests show the window with show() and work it directly. Tests of
 * a change call the program's own function, which blocks in a modal window, so they arm a callback
 * first. Results are read from the window, the shared context and the rows stored in the books.
 */
#include "backoffice/frame/forms/account/AccountChange.h"
#include "backoffice/frame/forms/account/TfrmUseAccount.h"
#include "backoffice/frame/forms/rights/TfrmOpertorLogin.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginBook.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordHash.h"

#include "backoffice/frame/forms/AccountWindowDriver.h"
#include "backoffice/frame/routines/AccountTestServer.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace tvx;
using frame::TfrmUseAccount;
using Driver = test::AccountWindowDriver;

namespace {

// The first line of the refusal; the server's own reason follows after a line break.
const QString NotConnected =
    QStringLiteral("Cannot connect with the appointed server ! Please ensure that the info is right.");

// Gives the column as stored, whether hash or plain text. A missing operator and a failed query
// both come back as an empty text.
QString storedPassword(db::Connection &book, const QString &userName)
{
    return book.scalar(QStringLiteral("SELECT Password FROM JBUser WHERE UserName = :n"), {{QStringLiteral("n"), userName}})
        .valueOr({})
        .toString();
}

// Stores the password as given, without hashing it. The login accepts such a plain password and
// replaces it by a hash, which the test of the completed change of book relies on.
void addOperator(db::Connection &book, const QString &no, const QString &name, const QString &password, int stop = 0)
{
    const auto r = book.execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, Password, StopFlag) "
                                               "VALUES (:no, :code, :name, :pw, :stop)"),
                                {{QStringLiteral("no"), no},
                                 {QStringLiteral("code"), name.toLower()},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("pw"), password},
                                 {QStringLiteral("stop"), stop}});
    // A helper outside the test class cannot fail a test in an orderly way, and a test without its
    // operator would mislead, so the run is aborted.
    if (!r)
        qFatal("%s", qPrintable(r.error()));
}

} // namespace

class tst_UseAccount : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::AccountTestServer> m_server;
    std::unique_ptr<test::MessageRecorder> m_messages;
    std::unique_ptr<TfrmUseAccount> m_window;

    // The account window as start-up shows it, on the given page.
    TfrmUseAccount *show(TfrmUseAccount::Page page, const QString &registryCatalog = {})
    {
        // The catalog name is given only by the test that wants a registry other than the test
        // server's. A window from an earlier call is destroyed here.
        m_window = std::make_unique<TfrmUseAccount>(frame::AccountWindowUse::StartUp, nullptr,
                                                    registryCatalog.isEmpty() ? m_server->registryCatalog()
                                                                              : registryCatalog);
        m_window->setPage(page);
        m_window->show();
        // Keys reach the window's own handling through the focused control of the active window.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the account window did not become active");
        // The test class keeps the ownership; the pointer is good until the next show() or
        // cleanup().
        return m_window.get();
    }
    // The one connection the whole program works on. Choosing a book moves it to that book, so a
    // query through it tells which book is really open.
    db::Connection &connection() { return frame::DMFM().PADOConnetion1(); }
    // The organisation name of the book the program's connection is on.
    QString openBookName()
    {
        return connection().scalar(QStringLiteral("SELECT OrganName FROM JBOrgan")).valueOr({}).toString();
    }
    void nameBook(const frame::AccountBook &book, const QString &organName)
    {
        // The name is what openBookName() reads back. The code 1300 becomes OrgDptNo when the book
        // is selected; a book that was not given this row shows 1111 in the first-login test.
        QVERIFY(m_server->bookConnection(book).execute(
            QStringLiteral("INSERT INTO JBOrgan (OrganNO, OrganCode, OrganName) VALUES ('001', '1300', :n)"),
            {{QStringLiteral("n"), organName}}));
    }
    // Logs the clerk in to the Shop book without the window, as start-up would have.
    void startInShop(const frame::AccountBook &shop)
    {
        // The first listed book is taken, so Shop has to be added before any other. The comparison
        // with shop.AccountNo below catches a wrong order.
        auto books = frame::ReadVisibleAccountBooks(m_server->registry(), {});
        QVERIFY(books && !books->isEmpty());
        auto selected = frame::SelectAccountBook(connection(), m_server->registry(), books->first(), frame::context());
        // Two conditions: the call had no error, and the book was really selected.
        QVERIFY(selected && *selected);
        QCOMPARE(frame::context().CurrentAccountNo, shop.AccountNo);
        // The operator is only written into the context. No JBUser row is needed for it, and the
        // cancelled change of book runs without one.
        frame::context().CurrentUserNo = QStringLiteral("002");
        frame::context().CurrentUserCode = QStringLiteral("clerk");
        frame::context().CurrentUserName = QStringLiteral("Clerk");
    }

private slots:
    void init()
    {
        m_messages = std::make_unique<test::MessageRecorder>();
        m_server = std::make_unique<test::AccountTestServer>();
        // The context belongs to the process, so an operator or book of the previous test would
        // still be in it.
        frame::context() = frame::LoginContext();
        // The program gets its own connection with the parameters of the registry, as it stands
        // before a book is chosen. It is opened before it is handed over, so a failure shows here.
        auto connection = std::make_unique<db::Connection>(m_server->registry().params());
        QVERIFY(connection->open());
        frame::DMFM().setConnection(std::move(connection));
    }

    void cleanup()
    {
        // The window goes first because it works on the connection, and the connection goes before
        // the server it leads to. The recorder is last, so a message raised on the way is still
        // caught.
        m_window.reset();
        frame::DMFM().takeConnection();
        m_server.reset();
        m_messages.reset();
    }

    void listCreatesAMissingRegistryAndShowsNoBook()
    {
        // A new catalog without the AccountInfo table, so the window has to create the registry
        // itself.
        test::ScratchCatalog empty(QStringLiteral("noreg"));
        TfrmUseAccount *w = show(TfrmUseAccount::tbsSelectAccount, empty.name());
        QCOMPARE(Driver::listedBooks(w), QStringList());
        QVERIFY(frame::CatalogObjectExists(empty.connection(), {}, QStringLiteral("AccountInfo")).valueOr(false));
        // Creating the registry is part of a normal first start and must not bother the operator
        // with a message.
        QVERIFY2(m_messages->messages.isEmpty(), qPrintable(m_messages->lastText()));
    }

    void listShowsTheVisibleBooksOfThisEdition()
    {
        m_server->addBook(QStringLiteral("Shop"));
        const frame::AccountBook hidden = m_server->addBook(QStringLiteral("Hidden"));
        QVERIFY(frame::HideAccountBook(m_server->registry(), hidden.AccountNo));
        // Written directly, because the row has to carry a VersionFlag of 12. It is visible but
        // belongs to another edition, so the list has to leave it out.
        QVERIFY(m_server->registry().execute(QStringLiteral(
            "INSERT INTO AccountInfo (AccountNo, AccountName, DBName, VersionFlag) VALUES (9, 'Older', 'Older12', 12)")));
        m_server->addBook(QStringLiteral("Outlet"));

        TfrmUseAccount *w = show(TfrmUseAccount::tbsSelectAccount);
        // Of the four books, Hidden and Older are missing, and the other two keep the order in
        // which they were added.
        QCOMPARE(Driver::listedBooks(w), (QStringList{QStringLiteral("Shop"), QStringLiteral("Outlet")}));
        auto *grid = Driver::control<QTableWidget>(w, "grdAccount");
        // Column 3 carries the check mark. The first book is marked from the start, so Return or
        // Next works without a choice.
        QCOMPARE(grid->item(0, 3)->checkState(), Qt::Checked);
        QCOMPARE(grid->item(1, 3)->checkState(), Qt::Unchecked);
        QCOMPARE(grid->currentColumn(), 1);
        // isVisibleTo() asks about the button itself within the window, whatever the state of the
        // window on the screen.
        QVERIFY(!Driver::control(w, "btnDataProcess")->isVisibleTo(w));
        QVERIFY(Driver::control(w, "btnCreateAccount")->isVisibleTo(w));
    }

    void firstLoginWithoutPasswordSetsOneBeforeTheWindowCloses()
    {
        const frame::AccountBook shop = m_server->addBook(QStringLiteral("Shop"));
        TfrmUseAccount *w = show(TfrmUseAccount::tbsSelectAccount);
        Driver::control<QTableWidget>(w, "grdAccount")->setFocus();
        // Return in the grid does the same as Next and takes the marked book.
        QTest::keyClick(Driver::control<QTableWidget>(w, "grdAccount"), Qt::Key_Return);
        QCOMPARE(w->page(), TfrmUseAccount::tbsLogin);
        QVERIFY(w->SelectAccountFlag());
        QCOMPARE(frame::context().CurrentAccountName, QStringLiteral("Shop"));
        // This book has no organisation name or code from nameBook(), and 1111 is the value it is
        // opened with.
        QCOMPARE(frame::context().OrgDptNo, QStringLiteral("1111"));
        QCOMPARE(Driver::control<QComboBox>(w, "cbxUserName")->currentText(), QStringLiteral("Administrator"));

        Driver::logIn(w, QStringLiteral("Administrator"), QString());
        // An empty password is right for an account that has none yet, but it leads only to the
        // page where one must be set.
        QCOMPARE(w->page(), TfrmUseAccount::tbsNewPassword);
        QVERIFY(!w->Loginflag());
        // Until a password is set the login is not complete: neither the window nor the context
        // may name an operator.
        QVERIFY(frame::context().CurrentUserName.isEmpty());

        QTest::keyClicks(Driver::control<QLineEdit>(w, "edtNewPassword"), QStringLiteral("n3w"));
        // Differs from n3w in the last letter, so the two fields do not match.
        QTest::keyClicks(Driver::control<QLineEdit>(w, "edtConfirmPassword"), QStringLiteral("n3x"));
        QTest::mouseClick(Driver::control(w, "btnNewPasswordOk"), Qt::LeftButton);
        QCOMPARE(m_messages->lastText(), QStringLiteral("The two passwords are different!"));
        QVERIFY(w->isVisible());

        // keyClicks adds to the text in the field; without clearing it the result could be
        // "n3xn3w".
        Driver::control<QLineEdit>(w, "edtConfirmPassword")->clear();
        QTest::keyClicks(Driver::control<QLineEdit>(w, "edtConfirmPassword"), QStringLiteral("n3w"));
        Driver::control<QLineEdit>(w, "edtConfirmPassword")->setFocus();
        // Return in the last field does the same as the OK button.
        QTest::keyClick(Driver::control<QLineEdit>(w, "edtConfirmPassword"), Qt::Key_Return);
        QVERIFY(!w->isVisible());
        QVERIFY(w->Loginflag());
        QCOMPARE(w->strUseName(), QStringLiteral("Administrator"));
        QCOMPARE(frame::context().CurrentUserName, QStringLiteral("Administrator"));
        QCOMPARE(frame::context().CurrentUserCode, QStringLiteral("system"));
        // A condition that is true for every row, so the administrator's view of the clients is
        // not narrowed.
        QCOMPARE(frame::context().ClientRightWhere, QStringLiteral(" 1=1 "));
        db::Connection &book = m_server->bookConnection(shop);
        // The stored text is a hash and cannot be compared with "n3w" directly.
        QVERIFY(frame::VerifyPassword(storedPassword(book, QStringLiteral("Administrator")), QStringLiteral("n3w")));
        // Exactly one entry: neither the step to the new password nor the mismatch may be logged
        // as a login. A failed query gives 0 and fails as well.
        QCOMPARE(book.scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = 'Log on system'"))
                     .valueOr(0)
                     .toInt(),
                 1);
    }

    void refusedLoginsShowTheirMessage_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("removeFirst");
        QTest::addColumn<QString>("message");
        // Differs from "secret" only in the case of the last letter.
        QTest::newRow("wrong password") << "Clerk" << "secreT" << false << "The password imported is wrong!";
        QTest::newRow("stopped") << "Stopped" << "secret" << false << "该用户帐号已停止！请与系统管理员联系";
        // The password is checked before the stop flag, so someone who does not know it is not
        // told that the account is stopped.
        QTest::newRow("stopped, wrong password") << "Stopped" << "x" << false << "The password imported is wrong!";
        // The operator is deleted after the login page has opened, so the name is one the page
        // could still offer.
        QTest::newRow("removed meanwhile") << "Clerk" << "secret" << true << "The User Name imported is wrong!";
    }

    void refusedLoginsShowTheirMessage()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, removeFirst);
        QFETCH(QString, message);
        const frame::AccountBook shop = m_server->addBook(QStringLiteral("Shop"));
        db::Connection &book = m_server->bookConnection(shop);
        addOperator(book, QStringLiteral("002"), QStringLiteral("Clerk"), QStringLiteral("secret"));
        // The last argument sets StopFlag; the password is right, so only the flag stands in the
        // way.
        addOperator(book, QStringLiteral("003"), QStringLiteral("Stopped"), QStringLiteral("secret"), 1);

        TfrmUseAccount *w = show(TfrmUseAccount::tbsSelectAccount);
        QTest::mouseClick(Driver::control(w, "btnSelectNext"), Qt::LeftButton);
        QCOMPARE(w->page(), TfrmUseAccount::tbsLogin);
        // The order matters: deleted before Next was pressed, the name would not test an operator
        // who disappears during the login.
        if (removeFirst)
            QVERIFY(book.execute(QStringLiteral("DELETE FROM JBUser WHERE UserName = :n"), {{QStringLiteral("n"), user}}));
        Driver::logIn(w, user, password);
        QCOMPARE(m_messages->lastText(), message);
        QCOMPARE(m_messages->lastTitle(), QStringLiteral("Error!"));
        QVERIFY(w->isVisible());
        QVERIFY(!w->Loginflag());
        // A refusal must leave no trace of the attempt, neither in the window nor in the context.
        QVERIFY(w->strUseName().isEmpty());
        QVERIFY(frame::context().CurrentUserName.isEmpty());
    }

    void hidingKeysHideOneBookAndShowAllAgain()
    {
        m_server->addBook(QStringLiteral("Shop"));
        m_server->addBook(QStringLiteral("Outlet"));
        TfrmUseAccount *w = show(TfrmUseAccount::tbsSelectAccount);
        auto *grid = Driver::control<QTableWidget>(w, "grdAccount");
        // The row is found by name, so the test does not depend on the order of the list. The
        // hiding key works on the current row.
        grid->setCurrentCell(static_cast<int>(Driver::listedBooks(w).indexOf(QStringLiteral("Outlet"))), 1);
        grid->setFocus();
        const Qt::KeyboardModifiers three = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

        // Y with only two of the three modifiers must do nothing, not even ask.
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(m_messages->messages.isEmpty());

        // With No the question appears but both books stay in the list.
        m_messages->answer = frame::MessageAnswer::No;
        QTest::keyClick(grid, Qt::Key_Y, three);
        QCOMPARE(m_messages->lastText(), QStringLiteral("Are you sure to set the〖Outlet〗s hiding state ?"));
        QCOMPARE(m_messages->lastTitle(), QStringLiteral("Hint"));
        QCOMPARE(Driver::listedBooks(w).size(), 2);

        m_messages->answer = frame::MessageAnswer::Yes;
        QTest::keyClick(grid, Qt::Key_Y, three);
        QCOMPARE(Driver::listedBooks(w), QStringList{QStringLiteral("Shop")});

        // The answer is still Yes from above, so the question is confirmed and the hidden book
        // comes back.
        QTest::keyClick(grid, Qt::Key_X, three);
        QCOMPARE(m_messages->lastText(), QStringLiteral("Are you sure to set the account book as seeable state?"));
        QCOMPARE(Driver::listedBooks(w), (QStringList{QStringLiteral("Shop"), QStringLiteral("Outlet")}));

        // The data processing begins with the re-login of an administrator of the chosen book.
        frame::DMFM().setServer(test::testServerParams());
        // Stays empty if the login window never opens, and the comparison of the title then fails.
        QString asked;
        test::whenModal<frame::TfrmOpertorLogin>([&asked](frame::TfrmOpertorLogin *login) {
            asked = login->windowTitle();
            // Cancelling the login stops the data processing before it starts, so the list has to
            // be unchanged afterwards.
            login->reject();
        });
        QTest::keyClick(grid, Qt::Key_Z, three);
        QCOMPARE(asked, QStringLiteral("用户登陆"));
        QCOMPARE(Driver::listedBooks(w), (QStringList{QStringLiteral("Shop"), QStringLiteral("Outlet")}));
    }

    void serverPageStoresTheSettingsAndOpensTheList()
    {
        m_server->addBook(QStringLiteral("Shop"));
        TfrmUseAccount *w = show(TfrmUseAccount::tbsConnect);
        auto *server = Driver::control<QLineEdit>(w, "edtServerName");
        auto *admin = Driver::control<QLineEdit>(w, "edtAdminName");
        auto *password = Driver::control<QLineEdit>(w, "edtAdminPassword");
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        const frame::ServerSettings good = test::AccountTestServer::settings();
        // On PostgreSQL a port where nothing normally listens; with the embedded server a data
        // path under /proc, where no folder can be made.
        const QString unreachable =
            test::usePostgres() ? QStringLiteral("localhost:1") : QStringLiteral("/proc/no-such-folder/data");
        auto *reason = Driver::control<QLabel>(w, "lblServerRefusal");
        // The server's reason shows under the fields and under the message of the box.
        const auto refusalShown = [&] {
            // These checks leave only the lambda when they fail, so the test goes on with the next
            // button.
            QVERIFY(reason->isVisible());
            QVERIFY(!reason->text().isEmpty());
            QCOMPARE(m_messages->lastText(), NotConnected + QLatin1Char('\n') + reason->text());
        };
        server->setText(unreachable);
        QTest::mouseClick(Driver::control(w, "btnTryConnect"), Qt::LeftButton);
        refusalShown();
        // Next makes the same attempt as the try button, and on a failure it also has to stay on
        // the page.
        QTest::mouseClick(Driver::control(w, "btnConnectNext"), Qt::LeftButton);
        refusalShown();
        QCOMPARE(w->page(), TfrmUseAccount::tbsConnect);

        // Removed so that whatever the ini file holds at the end was written by this successful
        // run.
        QFile::remove(frame::ConfigServerIniPath());
        server->setText(good.server);
        admin->setText(good.user);
        password->setText(good.password);
        QTest::mouseClick(Driver::control(w, "btnTryConnect"), Qt::LeftButton);
        QCOMPARE(m_messages->lastText(), QStringLiteral("Connect success, You can carry out next step!"));
        // A success has to take away the reason left by the last refusal, or the page would
        // contradict the message.
        QVERIFY(reason->isHidden());
        // Next stores the settings, connects and fills the list; the checks below follow these
        // three results.
        QTest::mouseClick(Driver::control(w, "btnConnectNext"), Qt::LeftButton);
        QCOMPARE(w->page(), TfrmUseAccount::tbsSelectAccount);
        QCOMPARE(Driver::listedBooks(w), QStringList{QStringLiteral("Shop")});

        const QString ini = frame::ConfigServerIniPath();
        QCOMPARE(frame::ReadIniValue(ini, QStringLiteral("SysSet"), QStringLiteral("servername")), good.server);
        QCOMPARE(frame::ReadIniValue(ini, QStringLiteral("SysSet"), QStringLiteral("adm")), good.user);
        // The file must not hold the password in plain text. An empty password is left out, as it
        // could not be told apart from its stored form by this comparison.
        if (!good.password.isEmpty())
            QVERIFY(frame::ReadIniValue(ini, QStringLiteral("SysSet"), QStringLiteral("admpsw")) != good.password);
        // Reading through the program's own function gives the original password back.
        QCOMPARE(frame::ReadServerSettings(ini).password, good.password);
        // Masks the permissions down to the two read bits of group and others and expects neither
        // to be set.
        QCOMPARE(QFile::permissions(ini) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QVERIFY(connection().isOpen());
        // The table is found through the program's connection, which shows that it is on the
        // registry catalog.
        QVERIFY(frame::CatalogObjectExists(connection(), {}, QStringLiteral("AccountInfo")).valueOr(false));
    }

    void cancelledChangeOfBookKeepsThePreviousBookAndOperator()
    {
        const frame::AccountBook shop = m_server->addBook(QStringLiteral("Shop"));
        const frame::AccountBook outlet = m_server->addBook(QStringLiteral("Outlet"));
        // Different organisation names tell the two books apart when read through the program's
        // connection.
        nameBook(shop, QStringLiteral("Shop Ltd"));
        nameBook(outlet, QStringLiteral("Outlet Ltd"));
        startInShop(shop);

        bool reachedLogin = false;
        test::whenModal<TfrmUseAccount>([&](TfrmUseAccount *w) {
            Driver::chooseBook(w, QStringLiteral("Outlet"));
            // At the login page the connection is already on Outlet, so cancelling has to bring it
            // back and not just close the window. The value is kept in a variable and checked
            // after the window has closed.
            reachedLogin = w->page() == TfrmUseAccount::tbsLogin && openBookName() == QStringLiteral("Outlet Ltd");
            QTest::mouseClick(Driver::control(w, "btnLoginCancel"), Qt::LeftButton);
        });
        // Blocks in the account window until the callback above cancels it.
        QCOMPARE(frame::ChangeAccountBook(nullptr, m_server->registryCatalog()), frame::BookChange::Kept);
        QVERIFY(reachedLogin);
        QCOMPARE(openBookName(), QStringLiteral("Shop Ltd"));
        QCOMPARE(frame::context().CurrentAccountName, QStringLiteral("Shop"));
        QCOMPARE(frame::context().CurrentDBName, shop.DBName);
        // 1300 is the code nameBook() wrote; it has to be in the context again with the rest of
        // the book's data.
        QCOMPARE(frame::context().OrgDptNo, QStringLiteral("1300"));
        // The operator was set by hand in startInShop(), so the name can come back only if the
        // previous context was kept.
        QCOMPARE(frame::context().CurrentUserName, QStringLiteral("Clerk"));
        QCOMPARE(frame::context().CurrentUserNo, QStringLiteral("002"));
    }

    void completedChangeOfBookWorksOnTheNewBookWithItsOperator()
    {
        const frame::AccountBook shop = m_server->addBook(QStringLiteral("Shop"));
        const frame::AccountBook outlet = m_server->addBook(QStringLiteral("Outlet"));
        // Only Outlet gets a name. If the connection were still on Shop, the name read at the end
        // would be empty.
        nameBook(outlet, QStringLiteral("Outlet Ltd"));
        // Stored in plain text on purpose: the last check of this test wants it hashed by the
        // login.
        addOperator(m_server->bookConnection(outlet), QStringLiteral("005"), QStringLiteral("Seller"),
                    QStringLiteral("plain"));
        startInShop(shop);

        test::whenModal<TfrmUseAccount>([](TfrmUseAccount *w) {
            Driver::chooseBook(w, QStringLiteral("Outlet"));
            Driver::logIn(w, QStringLiteral("Seller"), QStringLiteral("plain"));
        });
        QCOMPARE(frame::ChangeAccountBook(nullptr, m_server->registryCatalog()), frame::BookChange::Changed);
        QCOMPARE(openBookName(), QStringLiteral("Outlet Ltd"));
        QCOMPARE(frame::context().CurrentAccountName, QStringLiteral("Outlet"));
        QCOMPARE(frame::context().CurrentUserName, QStringLiteral("Seller"));
        QCOMPARE(frame::context().CurrentUserNo, QStringLiteral("005"));
        // connection() is on Outlet by now, so this reads Seller's row there.
        QVERIFY(frame::IsPasswordHash(storedPassword(connection(), QStringLiteral("Seller"))));
    }

    void changeOfOperatorOffersOnlyTheLoginOfTheOpenBook()
    {
        const frame::AccountBook shop = m_server->addBook(QStringLiteral("Shop"));
        addOperator(m_server->bookConnection(shop), QStringLiteral("002"), QStringLiteral("Clerk"),
                    QStringLiteral("secret"));
        addOperator(m_server->bookConnection(shop), QStringLiteral("004"), QStringLiteral("Buyer"),
                    QStringLiteral("buy"));
        startInShop(shop);

        bool previousHidden = false;
        test::whenModal<TfrmUseAccount>([&](TfrmUseAccount *w) {
            // The previous page would lead to the list of books, and a change of operator must
            // stay in the open one. Visibility is read while the window is up, since everything in
            // a closed window is invisible.
            previousHidden = w->page() == TfrmUseAccount::tbsLogin && !Driver::control(w, "btnLoginPrevious")->isVisible();
            QTest::mouseClick(Driver::control(w, "btnLoginCancel"), Qt::LeftButton);
        });
        // False means that the login was cancelled and the clerk stays the operator.
        QVERIFY(!frame::ChangeOperator(nullptr));
        QVERIFY(previousHidden);
        QCOMPARE(frame::context().CurrentUserName, QStringLiteral("Clerk"));

        // Armed anew for the second call: the first callback was used up by the cancelled login.
        test::whenModal<TfrmUseAccount>([](TfrmUseAccount *w) { Driver::logIn(w, QStringLiteral("Buyer"), QStringLiteral("buy")); });
        QVERIFY(frame::ChangeOperator(nullptr));
        QCOMPARE(frame::context().CurrentUserName, QStringLiteral("Buyer"));
        QCOMPARE(frame::context().CurrentUserNo, QStringLiteral("004"));
        // Only the operator has changed; the book stays as it was.
        QCOMPARE(frame::context().CurrentAccountName, QStringLiteral("Shop"));
    }
};

// The tests show real windows, so this main() creates a QApplication and not just a core
// application.
QTEST_MAIN(tst_UseAccount)
#include "tst_useaccount_db.moc"
