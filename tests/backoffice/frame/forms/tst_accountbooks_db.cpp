/*
 * Drives the account-book windows through their real controls and checks both what the operator
 * sees and what the registry and the books hold afterwards. For each test init() builds a message
 * recorder, a test server and a blank login context, and gives the data module a connection to the
 * registry; cleanup() takes them down again. A modal dialog is handled by a test::whenModal
 * callback set up before the click that opens it, because that click returns only when the dialog
 * is done. Names for new databases come from newName(), which records them so that cleanup() can
 * drop the catalogs. The answer set on the message recorder decides which branch a window takes
 * after a question.
 */
#include "accountdb/Procedures.h"
#include "backoffice/frame/forms/account/TfrmUseAccount.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/books/BookWindows.h"
#include "backoffice/frame/forms/books/TfrmCreateAccount.h"
#include "backoffice/frame/forms/books/TfrmSelectDateNDisc.h"
#include "backoffice/frame/forms/books/TfrmSysTemReset.h"
#include "backoffice/frame/forms/rights/TfrmOpertorLogin.h"
#include "backoffice/frame/routines/books/AccountBooks.h"
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginBook.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginOperator.h"

#include "backoffice/frame/forms/AccountWindowDriver.h"
#include "backoffice/frame/routines/AccountTestServer.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tvx;
using Driver = test::AccountWindowDriver;

namespace {

// The editor is emptied first because keyClicks() types at the cursor and would add to the text
// already there. Key events pass through the editor's validator and emit textEdited, which
// setText() does not do.
void retype(QWidget *w, const char *name, const QString &text)
{
    auto *edit = Driver::control<QLineEdit>(w, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The creation window's first page: the names, then "Next".
void nameNewBook(frame::TfrmCreateAccount *w, const QString &accountName, const QString &dbName)
{
    retype(w, "edtAccountName", accountName);
    retype(w, "edtDBName", dbName);
    QTest::mouseClick(Driver::control(w, "btnNext"), Qt::LeftButton);
}

// Makes one attempt to log in. A refused password leaves the dialog open, so it can be called
// again on the same window, as the delete test does with "wrong" and then "pw". The user is found
// by the shown name; findText() gives -1 for a missing one, which leaves the box without a choice.
void confirmAdministrator(frame::TfrmOpertorLogin *w, const QString &password)
{
    auto *users = Driver::control<QComboBox>(w, "cbbUserName");
    users->setCurrentIndex(users->findText(QStringLiteral("Administrator")));
    retype(w, "edtPassword", password);
    QTest::mouseClick(Driver::control(w, "btnOK"), Qt::LeftButton);
}

} // namespace

class tst_AccountBooks : public QObject {
    Q_OBJECT

private:
    // Made anew for each test, so neither the texts nor the chosen answer carry over to the next
    // one.
    std::unique_ptr<test::MessageRecorder> m_messages;
    // Null outside init() and cleanup(), so registry() may be called only while a test runs.
    std::unique_ptr<test::AccountTestServer> m_server;
    // Held by the class and not by the test, so a check that ends a test early still leaves the
    // window for cleanup() to close.
    std::unique_ptr<frame::TfrmUseAccount> m_window;
    // Each name newName() gave out during the current test, whether or not a database was made
    // under it.
    QStringList m_made;

    db::Connection &registry() { return m_server->registry(); }
    const db::Server &server() { return frame::DMFM().server(); }
    // The name is recorded before anything is created, so a book left half made by a failing test
    // is dropped too.
    QString newName()
    {
        m_made << test::uniqueCatalogName(QStringLiteral("wb"));
        return m_made.last();
    }
    // A failed query gives -1, which can't pass for an empty registry where a test expects 0.
    int registered() { return registry().scalar(QStringLiteral("SELECT count(*) FROM AccountInfo")).valueOr(-1).toInt(); }
    // Looks through the whole run of messages, for a text that others may have followed;
    // lastText() serves where it must be the last one.
    bool messageShown(const QString &text)
    {
        for (const frame::Message &m : m_messages->messages)
            if (m.text == text)
                return true;
        return false;
    }
    // A book restored from the template whose administrator has the password "pw"; no
    // connection of the test stays on it.
    frame::AccountBook templateBook(const QString &accountName)
    {
        const QString name = newName();
        const auto made = frame::CreateAccountBook(registry(), server(), frame::DataFolder() + QStringLiteral("Tovex.dat"),
                                                   false, accountName, name);
        // qFatal() and not QVERIFY here and below: QVERIFY leaves with a plain return, which a
        // function that returns a book can't use.
        if (!made)
            qFatal("template book: %s", qPrintable(made.error()));
        // The connection ends with this function. PostgreSQL by default refuses to drop a database
        // that still has sessions, and the delete tests drop this very book.
        auto book = server().connect(name);
        if (!book || !frame::SetFirstPassword(**book, QStringLiteral("001"), QStringLiteral("pw")))
            qFatal("template book administrator");
        return *made;
    }
    // Gives null when the connection fails, so a caller has to check the pointer before it reads
    // the book.
    std::unique_ptr<db::Connection> open(const QString &dbName)
    {
        auto c = server().connect(dbName);
        return c ? std::move(*c) : nullptr;
    }
    frame::TfrmUseAccount *showList()
    {
        // The window is pointed at the test's own registry catalog. Assigning to m_window also
        // destroys a window shown earlier in the same test.
        m_window = std::make_unique<frame::TfrmUseAccount>(frame::AccountWindowUse::StartUp, nullptr,
                                                           m_server->registryCatalog());
        m_window->setPage(frame::TfrmUseAccount::tbsSelectAccount);
        m_window->show();
        // Only a warning, since activation is up to the window system; checks that do not depend
        // on the focus can still run.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the account window did not become active");
        return m_window.get();
    }
    // Moves the grid's current cell to the named book, which the buttons and the shortcut then act
    // on. A failed QVERIFY here leaves only this helper: the test is marked as failed but goes on
    // with its next line.
    void select(frame::TfrmUseAccount *w, const QString &accountName)
    {
        const int row = static_cast<int>(Driver::listedBooks(w).indexOf(accountName));
        QVERIFY(row >= 0);
        Driver::control<QTableWidget>(w, "grdAccount")->setCurrentCell(row, 1);
    }
    // The program logged in as `userCode` to a book made from the schema.
    frame::AccountBook logInToSchemaBook(const QString &userCode)
    {
        const frame::AccountBook book = m_server->addBook(QStringLiteral("Shop"));
        // Two things can go wrong: the call can fail, or it can succeed with a value that says no.
        // The book counts as open only when both are passed.
        auto selected = frame::SelectAccountBook(frame::DMFM().PADOConnetion1(), registry(), book, frame::context());
        if (!selected || !*selected)
            qFatal("the book did not open");
        // The login window is bypassed, so the user is written into the context by hand, without a
        // password check.
        frame::context().CurrentUserCode = userCode;
        frame::context().CurrentUserName = userCode;
        // A code other than "system" gets the number 002. A test that logs in as "clerk" therefore
        // adds a JBUser row with UserNo 002 itself.
        frame::context().CurrentUserNo = userCode == QLatin1String("system") ? QStringLiteral("001") : QStringLiteral("002");
        return book;
    }

private slots:
    // Runs once, since both registrations hold for the whole program. The menu test relies on the
    // second one when it makes TfrmCreateAccount by name from the ModuleRegistry.
    void initTestCase()
    {
        accountdb::registerProcedures();
        frame::RegisterBookWindows();
    }

    void init()
    {
        m_messages = std::make_unique<test::MessageRecorder>();
        m_server = std::make_unique<test::AccountTestServer>();
        // The template lies in the Data folder beside the test program. QFile::copy() does not
        // overwrite, so init() also fails when the data folder already has a Tovex.dat.
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QVERIFY(QFile::copy(bin + QStringLiteral("/Data/Tovex.dat"), frame::DataFolder() + QStringLiteral("Tovex.dat")));
        // The context is one object for the whole program; without this the user, run mode and
        // options of one test would reach the next.
        frame::context() = frame::LoginContext();
        // A second connection to the same registry, apart from the one the test server keeps: the
        // data module takes ownership of this one.
        auto connection = std::make_unique<db::Connection>(registry().params());
        QVERIFY(connection->open());
        frame::DMFM().setConnection(std::move(connection));
        frame::DMFM().setServer(test::testServerParams());
    }

    // Runs after a failed test as well. The window goes first, while the registry and the recorder
    // it was shown with still exist, and the data module gives up its connection before the
    // catalogs are dropped.
    void cleanup()
    {
        m_window.reset();
        frame::DMFM().takeConnection();
        const db::Server catalogs(test::testServerParams());
        // A recorded name may have no database, because the test refused it or deleted the book,
        // so its existence is asked first. If even that question fails, the name is skipped.
        for (const QString &name : m_made)
            if (catalogs.exists(name).valueOr(false))
                ignoreResult(catalogs.drop(name), "clean-up; every test makes books of names of its own");
        m_made.clear();
        m_server.reset();
        m_messages.reset();
    }

    // Follows a new book from its creation to the first login. The operator answers No to the
    // question after the names, so the options page is passed over and the book is made at once.
    void aBookCreatedFromTheAccountWindowIsListedAndOpens()
    {
        frame::TfrmUseAccount *w = showList();
        const QString name = newName();
        m_messages->answer = frame::MessageAnswer::No;
        const test::ModalRun ran = test::whenModal<frame::TfrmCreateAccount>(
            [&](frame::TfrmCreateAccount *c) {
                QCOMPARE(Driver::control<QStackedWidget>(c, "pcMain")->currentIndex(), 0);
                // The blanks around the name are typed on purpose: the list below must show "Shop"
                // without them.
                nameNewBook(c, QStringLiteral(" Shop "), name);
                // The callback still runs inside the dialog's event loop, so the window is hidden
                // by now but can still be asked for its database name.
                QVERIFY(!c->isVisible());
                QCOMPARE(c->DBName(), name);
            });
        QTest::mouseClick(Driver::control(w, "btnCreateAccount"), Qt::LeftButton);
        // Checks in the callback return only from the callback. This one makes sure that the
        // dialog came up at all.
        QVERIFY(ran.ran());
        QVERIFY2(m_messages->lastText().startsWith(QStringLiteral("Congratulations!")), qPrintable(m_messages->lastText()));
        QCOMPARE(Driver::listedBooks(w), QStringList{QStringLiteral("Shop")});

        Driver::chooseBook(w, QStringLiteral("Shop"));
        QCOMPARE(w->page(), frame::TfrmUseAccount::tbsLogin);
        // The administrator of a new book has no password yet. The empty one leads to the page for
        // the first password, and only setting that completes the login.
        Driver::logIn(w, QStringLiteral("Administrator"), {});
        Driver::setFirstPassword(w, QStringLiteral("pw"));
        QVERIFY2(w->Loginflag(), qPrintable(m_messages->lastText()));
        QCOMPARE(frame::context().CurrentDBName, name);
    }

    // The demo book ships beside the program; a book made from "Demo data" has its rows.
    void aBookFromDemoDataHasTheDemoShopsRows()
    {
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        // init() provides only Tovex.dat, so the demo file is put beside it here.
        QVERIFY(QFile::copy(bin + QStringLiteral("/Data/yszt.dat"), frame::DataFolder() + QStringLiteral("yszt.dat")));
        frame::TfrmUseAccount *w = showList();
        const QString name = newName();
        m_messages->answer = frame::MessageAnswer::No;
        const test::ModalRun ran = test::whenModal<frame::TfrmCreateAccount>([&](frame::TfrmCreateAccount *c) {
            // The choice has to come before "Next": with the answer No that button creates the
            // book straight away.
            Driver::control<QRadioButton>(c, "rbDemoData")->click();
            nameNewBook(c, QStringLiteral("Demo shop"), name);
            QVERIFY(!c->isVisible());
        });
        QTest::mouseClick(Driver::control(w, "btnCreateAccount"), Qt::LeftButton);
        QVERIFY(ran.ran());
        QVERIFY2(m_messages->lastText().startsWith(QStringLiteral("Congratulations!")), qPrintable(m_messages->lastText()));
        auto book = open(name);
        QVERIFY(book);
        QVERIFY(book->scalar(QStringLiteral("SELECT count(*) FROM JBGoods"))->toInt() > 0);
        QVERIFY(book->scalar(QStringLiteral("SELECT count(*) FROM JBClothBarcode"))->toInt() > 0);
    }

    // The account name "Outlet" is new and only the database name is taken, so the refusal can
    // come from nothing else. The name is typed in upper case to show that case makes no
    // difference.
    void aNameInUseIsRefusedAndTheWindowStays()
    {
        const frame::AccountBook shop = templateBook(QStringLiteral("Shop"));
        const test::ModalRun ran = test::whenModal<frame::TfrmCreateAccount>(
            [&](frame::TfrmCreateAccount *c) {
                nameNewBook(c, QStringLiteral("Outlet"), shop.DBName.toUpper());
                QVERIFY(c->isVisible());
                QVERIFY(c->DBName().isEmpty());
                // The cursor is back in the field the operator has to correct.
                QCOMPARE(QApplication::focusWidget(), Driver::control<QLineEdit>(c, "edtDBName"));
            });
        frame::CreateAccountBookWindow(nullptr, m_server->registryCatalog());
        QVERIFY(ran.ran());
        QCOMPARE(m_messages->lastText(), QStringLiteral("The same name of account book or Database Name Name exist!"));
        // Only the first book is registered; the refused attempt left no row behind.
        QCOMPARE(registered(), 1);
    }

    // Covers the options page, which the answer Yes opens after the names, and follows its values
    // into the registry row of the new book.
    void theNewBooksOptionsKeepOnePointOfSaleBook()
    {
        templateBook(QStringLiteral("Shop"));
        const QString name = newName();
        m_messages->answer = frame::MessageAnswer::Yes;
        const test::ModalRun ran = test::whenModal<frame::TfrmCreateAccount>(
            [&](frame::TfrmCreateAccount *c) {
                nameNewBook(c, QStringLiteral("Outlet"), name);
                QCOMPARE(Driver::control<QStackedWidget>(c, "pcMain")->currentIndex(), 1);
                QVERIFY(Driver::control<QCheckBox>(c, "chkBirthAlarm")->isChecked());
                auto *pos = Driver::control<QCheckBox>(c, "chkPosFlag");
                // "Shop" is already registered. The click brings up the message about an existing
                // POS book and leaves the box unticked, and the row read at the end has PosFlag
                // off as well.
                pos->click();
                QVERIFY(!pos->isChecked());
                QVERIFY(m_messages->lastText().startsWith(QStringLiteral("Found a account book has been set to POS")));
                Driver::control<QCheckBox>(c, "chkMinusStorage")->click();
                auto *length = Driver::control<QSpinBox>(c, "spnOrderNoLength");
                // isHidden() asks for the widget's own state, whatever its parents do. The length
                // belongs to the second bill type only and appears when that one is chosen.
                QVERIFY(length->isHidden());
                Driver::control<QComboBox>(c, "cbxGetBillType")->setCurrentIndex(1);
                QVERIFY(!length->isHidden());
                length->setValue(6);
                QTest::mouseClick(Driver::control(c, "btnOK"), Qt::LeftButton);
                QVERIFY(!c->isVisible());
            });
        const auto created = frame::CreateAccountBookWindow(nullptr, m_server->registryCatalog());
        QVERIFY(ran.ran());
        QVERIFY(created);
        const auto row = frame::ReadAccountBookOfDatabase(registry(), name);
        // The outer result tells whether the query worked, the inner one whether there is a row
        // for this database.
        QVERIFY(row && *row);
        QVERIFY((*row)->MinusStorage);
        QCOMPARE((*row)->GetBillType, 1);
        QCOMPARE((*row)->OrderNoLength, 6);
        QVERIFY((*row)->BirthAlarm);
        QVERIFY(!(*row)->PosFlag);
        // The new book allows minus stock, but it is not the open book, so the running session
        // keeps its own setting. The menu test further down shows the opposite case.
        QVERIFY2(!frame::context().MinusStorage, "the open book's options stay");
    }

    // The delete is tried twice: first the login is cancelled and the book must survive, then a
    // wrong password is refused and the right one given in the same dialog.
    void deletingNeedsTheAdministratorsPasswordAgain()
    {
        const frame::AccountBook shop = templateBook(QStringLiteral("Shop"));
        // A second book, so that the list and the registry can show that only the chosen one went.
        templateBook(QStringLiteral("Outlet"));
        frame::TfrmUseAccount *w = showList();
        m_messages->answer = frame::MessageAnswer::Yes;

        select(w, QStringLiteral("Shop"));
        test::whenModal<frame::TfrmOpertorLogin>([](frame::TfrmOpertorLogin *login) { login->reject(); });
        QTest::mouseClick(Driver::control(w, "btnDeleteAccount"), Qt::LeftButton);
        // The fallback is always the value that fails the check: false where the book must exist,
        // true further down where it must be gone. A failed query can't pass for either.
        QVERIFY(server().exists(shop.DBName).valueOr(false));

        select(w, QStringLiteral("Shop"));
        // Taken while the dialog is still open, since the right password closes it, and checked
        // after the click has returned.
        bool wrongRefused = false;
        test::whenModal<frame::TfrmOpertorLogin>([&](frame::TfrmOpertorLogin *login) {
            confirmAdministrator(login, QStringLiteral("wrong"));
            wrongRefused = login->isVisible() && !login->Loginflag();
            confirmAdministrator(login, QStringLiteral("pw"));
        });
        QTest::mouseClick(Driver::control(w, "btnDeleteAccount"), Qt::LeftButton);
        QVERIFY(wrongRefused);
        QVERIFY(messageShown(frame::LoginRefusalText(frame::LoginOutcome::WrongPassword)));
        QVERIFY(!server().exists(shop.DBName).valueOr(true));
        QCOMPARE(Driver::listedBooks(w), QStringList{QStringLiteral("Outlet")});
        QCOMPARE(registered(), 1);
    }

    // The administrator of a book nobody has logged into yet has no password: the re-login
    // has him set one, as his first login would, and the delete goes on.
    void aNewBookIsDeletedOnceItsAdministratorSetsAPassword()
    {
        const QString name = newName();
        // Made directly and not through templateBook(), which would already set the password "pw".
        const auto made = frame::CreateAccountBook(registry(), server(), frame::DataFolder() + QStringLiteral("Tovex.dat"),
                                                   false, QStringLiteral("Fresh"), name);
        QVERIFY2(made, qPrintable(made.error()));
        frame::TfrmUseAccount *w = showList();
        m_messages->answer = frame::MessageAnswer::Yes;
        select(w, QStringLiteral("Fresh"));
        bool mismatchRefused = false;
        test::whenModal<frame::TfrmOpertorLogin>([&](frame::TfrmOpertorLogin *login) {
            // The empty password is accepted as that of a new administrator, and the same dialog
            // now shows the fields for a new one.
            confirmAdministrator(login, {});
            QVERIFY(Driver::control<QLineEdit>(login, "edtNewPassword")->isVisible());
            retype(login, "edtNewPassword", QStringLiteral("new-pw"));
            retype(login, "edtConfirmPassword", QStringLiteral("other"));
            QTest::mouseClick(Driver::control(login, "btnOK"), Qt::LeftButton);
            mismatchRefused = login->isVisible() && !login->Loginflag();
            // Only the confirmation is typed again. The delete goes through only if the refusal
            // left "new-pw" in the first field.
            retype(login, "edtConfirmPassword", QStringLiteral("new-pw"));
            QTest::mouseClick(Driver::control(login, "btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(Driver::control(w, "btnDeleteAccount"), Qt::LeftButton);
        QVERIFY(mismatchRefused);
        QVERIFY(messageShown(QStringLiteral("The two passwords are different!")));
        QVERIFY2(!server().exists(name).valueOr(true), qPrintable(m_messages->lastText()));
        QCOMPARE(registered(), 0);
    }

    // Copies a book into a reduced one: old bills are left out and prices are cut. The three
    // dialogs on the way, the balance callback and both books are checked, and the original has to
    // stay as it was.
    void dataProcessingMakesAProcessedCopyAndHidesNothing()
    {
        const frame::AccountBook shop = templateBook(QStringLiteral("Shop"));
        {
            auto book = open(shop.DBName);
            QVERIFY(book);
            // A price of 10 with the discount 0.5 typed below gives the 5.0 expected in the copy.
            QVERIFY(book->execute(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, SRefPrice) "
                                                 "VALUES ('0001', 'G1', 'Goods', 10)")));
            // One bill from 2000 and one from today. The dates offered by the dialog are left
            // alone, and only NOW comes through to the copy.
            QVERIFY(book->execute(QStringLiteral("INSERT INTO CKXSCheck (OrderNo, OrderDate) VALUES ('OLD', :old), "
                                                 "('NOW', :now)"),
                                  {{QStringLiteral("old"), QDateTime(QDate(2000, 1, 1), QTime(12, 0))},
                                   {QStringLiteral("now"), QDate::currentDate().startOfDay()}}));
        }
        // A copy of the POS book balances its till bills unattended, with minus stock allowed.
        QVERIFY(registry().execute(QStringLiteral("UPDATE AccountInfo SET PosFlag = 1 WHERE DBName = :Name"),
                                   {{QStringLiteral("Name"), shop.DBName}}));
        QStringList balanced;
        // Notes the state at the moment the copy is balanced. The expected "bills NOW" proves that
        // the old bill is gone by then, and the first two values that the run has switched the
        // context.
        frame::SetCopiedBookDailyBalance([&balanced](db::Connection &book) {
            balanced << QStringLiteral("RunMode %1, minus stock %2, bills %3")
                            .arg(frame::context().RunMode)
                            .arg(frame::context().MinusStorage)
                            .arg(book.queryTexts(QStringLiteral("SELECT OrderNo FROM CKXSCheck"))->join(u','));
        });
        frame::TfrmUseAccount *w = showList();
        select(w, QStringLiteral("Shop"));
        const QString name = newName();
        m_messages->answer = frame::MessageAnswer::No;
        int runMode = -1;
        // Three callbacks, one for each window type, are set up before the key press, because the
        // windows open one after another while that single call is still running.
        test::whenModal<frame::TfrmOpertorLogin>([](frame::TfrmOpertorLogin *login) { confirmAdministrator(login, QStringLiteral("pw")); });
        test::whenModal<frame::TfrmSelectDateNDisc>([](frame::TfrmSelectDateNDisc *d) {
            retype(d, "edtDisc", QStringLiteral("0,5"));
            QTest::mouseClick(Driver::control(d, "btnOK"), Qt::LeftButton);
            QVERIFY2(d->isVisible(), "a discount that is no number keeps the dialog open");
            retype(d, "edtDisc", QStringLiteral("0.5"));
            QTest::mouseClick(Driver::control(d, "btnOK"), Qt::LeftButton);
        });
        test::whenModal<frame::TfrmCreateAccount>([&](frame::TfrmCreateAccount *c) {
            // Read while the window is open, since the run mode is back to interactive when the
            // key press returns.
            runMode = frame::context().RunMode;
            nameNewBook(c, QStringLiteral("Shop processed"), name);
        });
        // The shortcut is sent to the grid itself, so the grid has to handle it.
        QTest::keyClick(Driver::control<QTableWidget>(w, "grdAccount"), Qt::Key_Z,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);

        // The callback refers to the local list, so it is removed before the first check that
        // could end the test and destroy that list.
        frame::SetCopiedBookDailyBalance({});
        frame::context().MinusStorage = false;
        QVERIFY2(messageShown(QStringLiteral("数据处理完成！")), qPrintable(m_messages->lastText()));
        QCOMPARE(balanced, QStringList{QStringLiteral("RunMode 1, minus stock 1, bills NOW")});
        QCOMPARE(runMode, frame::RunModeNewBookParameters);
        QCOMPARE(frame::context().RunMode, frame::RunModeInteractive);
        QCOMPARE(Driver::listedBooks(w), (QStringList{QStringLiteral("Shop"), QStringLiteral("Shop processed")}));
        auto copy = open(name);
        QVERIFY(copy);
        QCOMPARE(copy->queryTexts(QStringLiteral("SELECT OrderNo FROM CKXSCheck"))->join(u','), QStringLiteral("NOW"));
        QCOMPARE(copy->scalar(QStringLiteral("SELECT SRefPrice FROM JBGoods"))->toDouble(), 5.0);
        // The copy is marked with Statues 1 in the registry, yet it is still listed beside the
        // original.
        QCOMPARE(frame::ReadAccountBookOfDatabase(registry(), name)->value().Statues, 1);
        auto original = open(shop.DBName);
        // Both bills are still in the book that was copied.
        QCOMPARE(original->scalar(QStringLiteral("SELECT count(*) FROM CKXSCheck"))->toInt(), 2);
        // The run is logged in the book it copied and in the copy it made.
        for (db::Connection *book : {original.get(), copy.get()})
            QCOMPARE(book->scalar(QStringLiteral("SELECT count(*) FROM XTUserLog WHERE ActionContent LIKE '数据处理%'"))
                         ->toInt(),
                     1);
    }

    void theMenuShowsTheOpenBooksOptionsToTheAdministratorOnly()
    {
        // Made by name as the menu does it, before a book is opened. This way in leads to the
        // options page, index 1, and not to the names.
        std::unique_ptr<frame::TfrmRoot> fromMenu(frame::ModuleRegistry::instance().create(QStringLiteral("TfrmCreateAccount"), nullptr));
        QVERIFY(fromMenu);
        QCOMPARE(Driver::control<QStackedWidget>(fromMenu.get(), "pcMain")->currentIndex(), 1);

        const frame::AccountBook book = logInToSchemaBook(QStringLiteral("clerk"));
        QVERIFY(m_server->bookConnection(book).execute(
            QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'clerk')")));
        {
            frame::TfrmCreateAccount options(frame::TfrmCreateAccount::tsAccountOptions);
            options.setRegistryCatalog(m_server->registryCatalog());
            options.show();
            // The window closes itself some time after show(), so the check has to let events run
            // until it has gone.
            QTRY_VERIFY(!options.isVisible());
            QCOMPARE(m_messages->lastText(), QStringLiteral("Only the system administrator can use the function!"));
        }
        // Only the code changes, while the name and number remain the clerk's. That is enough for
        // the window to open, so the code is what decides.
        frame::context().CurrentUserCode = QStringLiteral("system");
        frame::TfrmCreateAccount options(frame::TfrmCreateAccount::tsAccountOptions);
        options.setRegistryCatalog(m_server->registryCatalog());
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        QVERIFY(Driver::control<QCheckBox>(&options, "chkPosFlag")->isChecked());
        Driver::control<QCheckBox>(&options, "chkMinusStorage")->click();
        QTest::mouseClick(Driver::control(&options, "btnOK"), Qt::LeftButton);
        QVERIFY(!options.isVisible());
        // These are the options of the open book, so saving changes the running session as well as
        // the registry row.
        QVERIFY(frame::context().MinusStorage);
        QVERIFY(frame::ReadAccountBook(registry(), book.AccountNo)->value().MinusStorage);
    }

    void clearingIsForTheAdministratorAndFollowsItsOptions()
    {
        const frame::AccountBook book = logInToSchemaBook(QStringLiteral("clerk"));
        db::Connection &connection = frame::DMFM().PADOConnetion1();
        // The clerk even gets a row in XTOPRight, and is refused all the same. The client is the
        // row that must survive the refusal and go with the real run.
        for (const char *sql : {"INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'clerk')",
                                "INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES ('002', '00110020', '1')",
                                "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('0001', 'C1', 'Client')"})
            QVERIFY(connection.execute(QString::fromLatin1(sql)));
        m_messages->answer = frame::MessageAnswer::Yes;

        frame::TfrmSysTemReset window;
        window.setRegistryCatalog(m_server->registryCatalog());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *basic = Driver::control<QCheckBox>(&window, "chkSaveBasic");
        auto *beginning = Driver::control<QCheckBox>(&window, "chkSaveBeginning");
        // The beginning balances can be kept only together with the basic data: ticking the first
        // box frees and ticks the second, and clearing it undoes both.
        QVERIFY(!beginning->isEnabled());
        basic->click();
        QVERIFY(beginning->isEnabled() && beginning->isChecked());
        basic->click();
        QVERIFY(!beginning->isEnabled() && !beginning->isChecked());

        QTest::mouseClick(Driver::control(&window, "btnOK"), Qt::LeftButton);
        QCOMPARE(m_messages->lastText(), QStringLiteral("Only the system administrator can use the function!"));
        QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM JBClient"))->toInt(), 1);

        frame::context().CurrentUserCode = QStringLiteral("system");
        // With only the operators kept, the client is deleted while both JBUser rows, the
        // administrator's and the clerk's, remain.
        Driver::control<QCheckBox>(&window, "chkSaveOperator")->click();
        QTest::mouseClick(Driver::control(&window, "btnOK"), Qt::LeftButton);
        QCOMPARE(m_messages->lastText(), QStringLiteral("Clearing date succeeds!"));
        QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM JBClient"))->toInt(), 0);
        QCOMPARE(connection.scalar(QStringLiteral("SELECT count(*) FROM JBUser"))->toInt(), 2);
        QVERIFY(Driver::control<QWidget>(&window, "pbClearing")->isHidden());
        Q_UNUSED(book);
    }
};

// Supplies main() with a QApplication. The .moc file has to be included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_AccountBooks)
#include "tst_accountbooks_db.moc"
