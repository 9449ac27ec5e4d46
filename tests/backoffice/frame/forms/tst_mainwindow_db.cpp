/*
 * Runs the back-office main window against a test server with two account books, First and Second,
 * and checks its tabs, exit question, operator and book changes, window layout and icon. The
 * server and books last for the whole run, while the login, the program connection and the main
 * window are rebuilt before a test and torn down after it. Tests act through menu items, tabs and
 * the modal account window, then compare the shared login context, status panels, open windows and
 * database rows. Because files, logs and module registrations outlive a single test, the order of
 * tests and data rows matters in places.
 */
#include "backoffice/frame/forms/admin/BackupScheduler.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/forms/main/ProgramIcon.h"
#include "backoffice/frame/forms/main/TfrmMain.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "backoffice/frame/routines/session/UnattendedLogin.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/ProgramFolder.h"

#include "accountdb/Procedures.h"
#include "backoffice/frame/forms/AccountWindowDriver.h"
#include "backoffice/frame/forms/BookHold.h"
#include "backoffice/frame/routines/AccountTestServer.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace tvx;
using frame::TfrmMain;
using frame::TfrmUseAccount;
using test::AccountWindowDriver;

namespace testwindows {

// Opened through the registry by its class name. Its title is what the main window appends to its
// own caption, and the clerk's rights rows refer to it as module 00010901.
class TfrmGoodsModule : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmGoodsModule(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Goods"); }
};

// The module for which the clerk gets no rights row, so a change to that operator has to take its
// window away.
class TfrmStockModule : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmStockModule(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Stock"); }
};

// Stand-ins for the navigation form and the desktop, which the main window opens by name.
class TfrmGuidForm : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmGuidForm(QWidget *parent = nullptr) : TfrmRootMDI(parent) {}
};

class TfrmMainDock : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmMainDock(QWidget *parent = nullptr) : TfrmRootMDI(parent) {}
};

} // namespace testwindows

using namespace testwindows;

namespace {

const QString AdminPassword = QStringLiteral("admin-pw");
const QString ClerkPassword = QStringLiteral("clerk-pw");
// Belongs to operator 001 of book Second, who has a different password in First, so a login with
// it shows which book's users were checked.
const QString SecondPassword = QStringLiteral("second-pw");

void setPassword(db::Connection &book, const QString &userNo, const QString &password)
{
    // A failure ends the process, because later logins depend on these passwords and would
    // otherwise fail with misleading errors.
    if (auto st = frame::SetFirstPassword(book, userNo, password); !st)
        qFatal("%s", qPrintable(st.error()));
}

// The catalog the program's connection is on.
QString openCatalog()
{
    // For SQLite the name is the file name without its folder and last suffix, so a file
    // "x/book.db" gives "book"; other servers report the database name directly. Callers compare
    // in lower case.
    const db::ConnectionParams &p = frame::DMFM().PADOConnetion1().params();
    return p.kind == db::ServerKind::Sqlite ? QFileInfo(p.sqliteFile).completeBaseName() : p.database;
}

} // namespace

// Qt Test runs the private slots in declaration order, with init and cleanup around each data row.
// A new test therefore has to respect its position: whatever it registers or writes to a book is
// seen by the tests after it.
class tst_MainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void mainShowFlagChoosesTheView_data();
    void mainShowFlagChoosesTheView();
    void moduleWindowsAreTabsThatSplitAndCombine();
    void exitQuestion_data();
    void exitQuestion();
    void changeOfOperator_data();
    void changeOfOperator();
    void changeOfOperatorAppliesTheNewRightsToTheOpenWindows();
    void changeOfBookCancelledKeepsTheBookAndItsOperator();
    void changeOfBookLogsInToTheChosenBook();
    void windowsFillTheTabsAndCascadeWhenSplit();
    void programIconIsEveryWindowsIcon();
    // Registers the workbench stand-ins, so it comes last: earlier tests open no workbench.
    void changeOfBookClosesTheWindowsAndOpensTheWorkbench_data();
    void changeOfBookClosesTheWindowsAndOpensTheWorkbench();

private:
    QMdiArea *area() { return m_main->moduleArea(); }
    // Chooses the menu item, which shows the account window, and drives that window.
    void runWithAccountWindow(const char *item, std::function<void(TfrmUseAccount *)> drive)
    {
        // The drive must be armed before the trigger, since the modal window holds up trigger()
        // until it closes. ran() then proves that the window really appeared and the drive was
        // called.
        const test::ModalRun shown = test::whenModal<TfrmUseAccount>(std::move(drive));
        m_main->mainMenu()->item(QString::fromLatin1(item))->trigger();
        QVERIFY(shown.ran());
        // Any message recorded since init cleared the list fails the change. A failed check here
        // or in the drive only returns from that function, which is why callers test
        // currentTestFailed() before going on.
        QVERIFY2(m_messages->messages.isEmpty(), qPrintable(m_messages->lastText()));
    }
    int logRows(const QString &userName, const QString &content)
    {
        // A failed query gives -1, which matches neither the 0 nor the 1 that the tests expect, so
        // an error can't pass as "no rows".
        return frame::DMFM()
            .PADOConnetion1()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE UserNo = :u AND ActionContent = :c"),
                    {{QStringLiteral("u"), userName}, {QStringLiteral("c"), content}})
            .valueOr(-1)
            .toInt();
    }
    QStringList panelTexts() const
    {
        // Copies the texts of panels 0 to 3, so a later call can be compared with the state before
        // an action.
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << m_main->statusPanel(i)->text();
        return texts;
    }

    // Lives from initTestCase to cleanupTestCase, longer than any main window or connection that
    // uses its books.
    std::unique_ptr<test::AccountTestServer> m_server;
    frame::AccountBook m_first;
    frame::AccountBook m_second;
    // Replaced for each test: created before the login and the window, and released after both are
    // gone.
    std::unique_ptr<test::MessageRecorder> m_messages;
    std::unique_ptr<TfrmMain> m_main;
};

void tst_MainWindow::initTestCase()
{
    accountdb::registerProcedures();
    // Windows are opened by class name, so the names must be registered first. Only these two are
    // added here; the workbench classes wait for the last test because registering them changes
    // what the main window opens.
    frame::ModuleRegistry::instance().add<TfrmGoodsModule>();
    frame::ModuleRegistry::instance().add<TfrmStockModule>();
    m_server = std::make_unique<test::AccountTestServer>();
    m_first = m_server->addBook(QStringLiteral("First"));
    m_second = m_server->addBook(QStringLiteral("Second"));
    // The book-change test expects the POS menu items to disappear, which only means something if
    // Second is not the POS book.
    QVERIFY(!m_second.PosFlag);
    // Makes the two books differ in this setting: the login context must show false while in First
    // and true after a login to Second.
    QVERIFY(m_server->registry().execute(QStringLiteral("UPDATE AccountInfo SET MinusStorage = 1 WHERE AccountNo = :n"),
                                         {{QStringLiteral("n"), m_second.AccountNo}}));
    db::Connection &first = m_server->bookConnection(m_first);
    setPassword(first, QStringLiteral("001"), AdminPassword);
    // The clerk starts with an empty password; setPassword then stores the real one through the
    // program's own routine, in the form the login expects.
    QVERIFY(first.execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, Password, StopFlag, SystemFlag) "
                                         "VALUES ('002', 'clerk', 'Clerk', '', 0, 0)")));
    setPassword(first, QStringLiteral("002"), ClerkPassword);
    // The clerk may open the goods module and change its rows; the stock module is not theirs.
    QVERIFY(first.execute(QStringLiteral("INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES "
                                         "('00010901', 'frmGoodsModule', 'Goods', 1, '0001'), "
                                         "('00010902', 'frmStockModule', 'Stock', 1, '0001')")));
    // These rows lead to what the operator test checks: in the goods window edit stays enabled
    // while add and delete do not. There is no row for 00010902, so the stock window must go.
    QVERIFY(first.execute(QStringLiteral("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES "
                                         "('002', '00010901', '1'), ('002', '00010901', '3')")));
    setPassword(m_server->bookConnection(m_second), QStringLiteral("001"), SecondPassword);
}

// Every test starts as the program does after the login: the administrator in book First.
void tst_MainWindow::init()
{
    m_messages = std::make_unique<test::MessageRecorder>();
    // The context is shared by the whole process and may still name book Second or the clerk from
    // the previous test.
    frame::context() = frame::LoginContext();
    frame::context().ConfigIniFile = frame::ConfigServerIniPath();
    // The view test leaves its last flag, "False", in the ini file. An empty value brings back the
    // tabbed view that the other tests start from.
    QVERIFY(frame::WriteIniValue(frame::ConfigServerIniPath(), QStringLiteral("MainForm"), QStringLiteral("MainShowFlag"),
                                 QString()));
    auto connection = std::make_unique<db::Connection>(m_server->registry().params());
    QVERIFY(connection->open());
    // The server must be read from the connection before the next line moves it away; afterwards
    // the local pointer is null.
    frame::DMFM().setServer(frame::ServerOfConnection(*connection));
    frame::DMFM().setConnection(std::move(connection));
    // The connection starts on the registry catalog; the login moves it to First and fills the
    // shared context, which the main window needs when it is built.
    auto st = frame::LogInUnattended(frame::DMFM().PADOConnetion1(), m_server->registryCatalog(),
                                     {QStringLiteral("First"), QStringLiteral("Administrator"), AdminPassword},
                                     frame::context());
    QVERIFY2(st, qPrintable(st.error()));
    m_main = std::make_unique<TfrmMain>(m_server->registryCatalog());
    m_main->resize(900, 600);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // Drops whatever the login and the start reported, so that the tests count only the messages
    // they cause themselves.
    m_messages->messages.clear();
}

void tst_MainWindow::cleanup()
{
    // The main window goes first, then the remaining top-level windows, and only then the
    // connection they may use.
    m_main.reset();
    for (QWidget *w : QApplication::topLevelWidgets())
        delete w;
    frame::DMFM().takeConnection();
    // Last, so the recorder is still in place while the windows are being destroyed.
    m_messages.reset();
}

void tst_MainWindow::cleanupTestCase() { m_server.reset(); }

void tst_MainWindow::mainShowFlagChoosesTheView_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("tabbed");
    QTest::newRow("not set") << QString() << true;
    QTest::newRow("True") << "True" << true;
    // The comparison is case-sensitive: "True" gives tabs, "true" does not. An empty value counts
    // as tabbed.
    QTest::newRow("true") << "true" << false;
    QTest::newRow("False") << "False" << false;
}

void tst_MainWindow::mainShowFlagChoosesTheView()
{
    QFETCH(QString, flag);
    QFETCH(bool, tabbed);
    QVERIFY(frame::WriteIniValue(frame::ConfigServerIniPath(), QStringLiteral("MainForm"), QStringLiteral("MainShowFlag"),
                                 flag));
    // A second window is needed because the one from init was built while the flag was empty.
    TfrmMain main(m_server->registryCatalog());
    main.show();
    QCOMPARE(main.isTabbedView(), tabbed);
    QCOMPARE(main.findChild<QTabBar *>() != nullptr, tabbed);
}

void tst_MainWindow::moduleWindowsAreTabsThatSplitAndCombine()
{
    QVERIFY(m_main->isTabbedView());
    QCOMPARE(m_main->windowTitle(), TfrmMain::MainFormCaption);
    frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), frame::OpenMode::Single, area(), m_main.get());
    frame::OpenModuleWindow(QStringLiteral("TfrmStockModule"), frame::OpenMode::Single, area(), m_main.get());
    QCOMPARE(area()->subWindowList().size(), 2);
    // The window opened last is the active one, so its title follows the dash.
    QCOMPARE(m_main->windowTitle(), QStringLiteral(" Tovex Clohes System-Stock"));

    auto *tabs = m_main->findChild<QTabBar *>(QStringLiteral("tabBar"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->shape(), QTabBar::RoundedSouth);
    // Opening Stock second makes its tab, index 1, the current one; the middle click below
    // therefore aims at the inactive tab 0.
    QCOMPARE(tabs->currentIndex(), 1);
    // only the active tab has its close button
    QVERIFY(!tabs->tabButton(0, QTabBar::RightSide)->isVisibleTo(tabs));
    QVERIFY(tabs->tabButton(1, QTabBar::RightSide)->isVisibleTo(tabs));
    QCOMPARE(tabs->tabRect(0).width(), 100);

    // a middle click closes the tab under the mouse, not the active one
    QTest::mouseClick(tabs, Qt::MiddleButton, {}, tabs->tabRect(0).center());
    // Closing finishes in the event loop, so the count is polled instead of read once.
    QTRY_COMPARE(area()->subWindowList().size(), 1);
    QVERIFY(qobject_cast<TfrmStockModule *>(area()->subWindowList().first()->widget()));

    // "Split Form" also closes the navigation windows
    QWidget desktop;
    // A plain widget with this object name is enough, since the split finds the desktop by name.
    // Closing it only hides it, as it isn't set to delete on close, so it may live on the stack.
    desktop.setObjectName(QStringLiteral("frmMainDock"));
    desktop.show();
    // The button is a child of the tab bar and disappears with it; neither pointer may be used
    // after the split.
    auto *split = tabs->findChild<QToolButton *>(QStringLiteral("btnSplitForm"));
    QVERIFY(split);
    QCOMPARE(split->toolTip(), QStringLiteral("Split Form"));
    QTest::mouseClick(split, Qt::LeftButton);
    QTRY_VERIFY(!m_main->isTabbedView());
    QVERIFY(!desktop.isVisible());
    QVERIFY(!m_main->findChild<QTabBar *>());
    QCOMPARE(area()->subWindowList().size(), 1);

    m_main->mainMenu()->item(QStringLiteral("CombinationForms1"))->trigger();
    QVERIFY(m_main->isTabbedView());
    // Combining builds a new tab bar, so it is looked up again instead of going through the old
    // pointer.
    QVERIFY(m_main->findChild<QTabBar *>(QStringLiteral("tabBar"))->findChild<QToolButton *>("btnSplitForm"));

    area()->closeAllSubWindows();
    QTRY_COMPARE(m_main->windowTitle(), TfrmMain::MainFormCaption);
}

void tst_MainWindow::exitQuestion_data()
{
    QTest::addColumn<frame::MessageAnswer>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("No keeps the window") << frame::MessageAnswer::No << false;
    QTest::newRow("Yes logs the exit") << frame::MessageAnswer::Yes << true;
}

void tst_MainWindow::exitQuestion()
{
    QFETCH(frame::MessageAnswer, answer);
    QFETCH(bool, ends);
    frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), frame::OpenMode::Single, area(), m_main.get());
    QSignalSpy closed(m_main.get(), &TfrmMain::closed);
    // Must be set before the trigger, because the recorder answers the question while trigger() is
    // still running.
    m_messages->answer = answer;
    m_main->mainMenu()->item(QStringLiteral("N45"))->trigger();

    QCOMPARE(m_messages->messages.size(), 1);
    const frame::Message &asked = m_messages->messages.first();
    QCOMPARE(asked.title, QStringLiteral("Hint"));
    QCOMPARE(asked.text, QStringLiteral("Are you sure to exit the system?"));
    QCOMPARE(asked.buttons, frame::MessageButtons::YesNo);
    QCOMPARE(asked.icon, frame::MessageIcon::Question);
    QCOMPARE(asked.defaultAnswer, frame::MessageAnswer::No);
    QCOMPARE(m_main->isVisible(), !ends);
    QCOMPARE(closed.size(), ends ? 1 : 0);
    // The book's log outlives a test, so the data rows depend on their order: No runs first and
    // finds 0 exit rows, then Yes finds exactly 1. With the rows swapped, No would find the row
    // that Yes had written.
    QCOMPARE(logRows(QStringLiteral("Administrator"), QStringLiteral("exit system")), ends ? 1 : 0);
    if (!ends)
        QCOMPARE(area()->subWindowList().size(), 1);
}

void tst_MainWindow::changeOfOperator_data()
{
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<QString>("operatorName");
    QTest::newRow("the clerk logs in") << true << "Clerk";
    QTest::newRow("cancelled") << false << "Administrator";
}

void tst_MainWindow::changeOfOperator()
{
    QFETCH(bool, logIn);
    QFETCH(QString, operatorName);
    frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), frame::OpenMode::Single, area(), m_main.get());
    const QStringList before = panelTexts();
    runWithAccountWindow("NXTChangeUeser", [logIn](TfrmUseAccount *w) {
        QCOMPARE(w->page(), TfrmUseAccount::tbsLogin);
        if (logIn)
            AccountWindowDriver::logIn(w, QStringLiteral("Clerk"), ClerkPassword);
    });
    // A failed check inside the drive or the helper doesn't stop this function by itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(frame::context().CurrentUserName, operatorName);
    // Compared exactly: there is no space after the colon here, whereas the text after a change of
    // book has one.
    QCOMPARE(m_main->statusPanel(2)->text(), QStringLiteral("Operator:") + operatorName);
    QCOMPARE(m_main->statusPanel(1)->text(), before.at(1));
    // the open windows stay as they are
    QCOMPARE(area()->subWindowList().size(), 1);
}

void tst_MainWindow::changeOfOperatorAppliesTheNewRightsToTheOpenWindows()
{
    using frame::OpenMode;
    // Guarded pointers, because the change of operator may delete a window; they then turn null
    // instead of dangling.
    const QPointer<frame::TfrmRoot> goods =
        frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), OpenMode::Single, area(), m_main.get());
    // a window on its own as well as one in the area
    const QPointer<frame::TfrmRoot> stock =
        frame::OpenModuleWindow(QStringLiteral("TfrmStockModule"), OpenMode::Single, nullptr, m_main.get());
    QVERIFY(stock && stock->isWindow() && stock->isVisible());
    QVERIFY(goods->tvxAction().bAdd->isEnabled());

    runWithAccountWindow("NXTChangeUeser", [](TfrmUseAccount *w) {
        AccountWindowDriver::logIn(w, QStringLiteral("Clerk"), ClerkPassword);
    });
    if (QTest::currentTestFailed())
        return;
    // Either outcome counts as closed: the window was deleted, or it still exists but is hidden.
    QVERIFY(!stock || !stock->isVisible());
    QCOMPARE(area()->subWindowList().size(), 1);
    QVERIFY(!goods->tvxAction().bAdd->isEnabled());
    QCOMPARE(frame::TfrmRoot::RightTag(goods->tvxAction().bAdd), 0);
    QVERIFY(goods->tvxAction().bEdit->isEnabled());
    QVERIFY(!goods->tvxAction().bDeleteOrder->isEnabled());

    // Going back to the administrator shows that rights are worked out anew for an open window,
    // and not merely reduced: add is enabled again.
    runWithAccountWindow("NXTChangeUeser", [](TfrmUseAccount *w) {
        AccountWindowDriver::logIn(w, QStringLiteral("Administrator"), AdminPassword);
    });
    QVERIFY(goods->tvxAction().bAdd->isEnabled());
}

void tst_MainWindow::changeOfBookCancelledKeepsTheBookAndItsOperator()
{
    frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), frame::OpenMode::Single, area(), m_main.get());
    const QStringList before = panelTexts();
    QSignalSpy changed(m_main.get(), &TfrmMain::accountBookChanged);
    runWithAccountWindow("NXTChangeAccount", [](TfrmUseAccount *w) {
        AccountWindowDriver::chooseBook(w, QStringLiteral("Second"));
        QCOMPARE(w->page(), TfrmUseAccount::tbsLogin);
        // Choosing a book already switches the context, before anyone has logged in. Cancelling
        // therefore has to restore the old state, which the checks after the drive verify.
        QCOMPARE(frame::context().CurrentAccountName, QStringLiteral("Second"));
        QTest::mouseClick(AccountWindowDriver::control(w, "btnLoginCancel"), Qt::LeftButton);
    });
    if (QTest::currentTestFailed())
        return;

    // First is back in full: name, operator, both flags, catalog and a live connection, with the
    // panels unchanged and no change signal sent.
    const frame::LoginContext &login = frame::context();
    QCOMPARE(login.CurrentAccountName, QStringLiteral("First"));
    QCOMPARE(login.CurrentUserName, QStringLiteral("Administrator"));
    QVERIFY(!login.MinusStorage);
    QVERIFY(login.PosFlag);
    QCOMPARE(openCatalog().toLower(), m_first.DBName.toLower());
    QVERIFY(frame::IsConnectionAlive(frame::DMFM().PADOConnetion1()));
    QCOMPARE(panelTexts(), before);
    QCOMPARE(changed.size(), 0);
    // The hold on a book is checked only when the tests don't run on PostgreSQL. After the cancel,
    // Second must be free again.
    if (!test::usePostgres())
        QVERIFY(!test::isBookHeld(m_second.DBName));
    QVERIFY(m_main->mainMenu()->item(QStringLiteral("NQT"))->isVisible());
    // the change was a log-out: the book's windows closed before the list came
    QTRY_VERIFY(area()->subWindowList().isEmpty());
}

void tst_MainWindow::changeOfBookLogsInToTheChosenBook()
{
    QSignalSpy changed(m_main.get(), &TfrmMain::accountBookChanged);
    runWithAccountWindow("NXTChangeAccount", [](TfrmUseAccount *w) {
        AccountWindowDriver::chooseBook(w, QStringLiteral("Second"));
        QCOMPARE(w->page(), TfrmUseAccount::tbsLogin);
        AccountWindowDriver::logIn(w, QStringLiteral("Administrator"), SecondPassword);
    });
    if (QTest::currentTestFailed())
        return;

    const frame::LoginContext &login = frame::context();
    QCOMPARE(login.CurrentAccountName, QStringLiteral("Second"));
    // True only in Second, where initTestCase set it, so this proves the settings were reloaded
    // and not just the name.
    QVERIFY(login.MinusStorage);
    QCOMPARE(openCatalog().toLower(), m_second.DBName.toLower());
    QCOMPARE(m_main->statusPanel(0)->text(), QStringLiteral("Server Name: ") + test::AccountTestServer::settings().server);
    QCOMPARE(m_main->statusPanel(1)->text(), QStringLiteral("Account-book Name: Second"));
    QCOMPARE(m_main->statusPanel(2)->text(), QStringLiteral("Operator: Administrator"));
    // Only the beginning is compared, so the rest of the edition text may vary.
    QVERIFY(m_main->statusPanel(3)->text().startsWith(QStringLiteral("Edition:  Clothes V")));
    QCOMPARE(changed.size(), 1);
    QVERIFY2(m_main->backupScheduler()->isActive(), "the scheduled backup goes on for the new book");
    if (!test::usePostgres())
        QVERIFY(test::isBookHeld(m_second.DBName));
    // the menu follows the new book, which is not the POS book
    QVERIFY(!m_main->mainMenu()->item(QStringLiteral("NQT"))->isVisible());
    QVERIFY(!m_main->mainMenu()->item(QStringLiteral("NQTShop"))->isVisible());
}

void tst_MainWindow::windowsFillTheTabsAndCascadeWhenSplit()
{
    using frame::OpenMode;
    // room for five windows of the default size in one cascade
    m_main->resize(1200, 900);
    frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), OpenMode::Single, area(), m_main.get());
    frame::OpenModuleWindow(QStringLiteral("TfrmStockModule"), OpenMode::Single, area(), m_main.get());
    auto *tabs = m_main->findChild<QTabBar *>(QStringLiteral("tabBar"));
    // Stock's tab is current at the start, so 0, 1, 0 makes each step a real switch, including a
    // return to a window that was shown before.
    for (int tab : {0, 1, 0}) {
        tabs->setCurrentIndex(tab);
        QMdiSubWindow *shown = area()->activeSubWindow();
        QCOMPARE(shown, area()->subWindowList().at(tab));
        QVERIFY(shown->isMaximized());
        // Subwindow geometry is relative to the viewport, so filling it means equality with its
        // rect, which starts at 0,0.
        QCOMPARE(shown->geometry(), area()->viewport()->rect());
    }

    // This removes the tab bar, so tabs must not be used from here on.
    m_main->splitForms();
    const QRect room = area()->viewport()->rect();
    QList<QRect> before;
    for (QMdiSubWindow *sub : area()->subWindowList()) {
        QVERIFY(!sub->isMaximized());
        QVERIFY(room.contains(sub->geometry()));
        before << sub->geometry();
    }
    // NewEachTime opens another goods window although one is already open, giving 2 + 3 = 5
    // windows.
    for (int i = 0; i < 3; ++i)
        frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), OpenMode::NewEachTime, area(), m_main.get());
    // The list is in creation order by default: indexes 0 and 1 are the windows from before the
    // split, 2 to 4 the new ones.
    const QList<QMdiSubWindow *> windows = area()->subWindowList();
    QCOMPARE(windows.size(), 5);
    // Opening new windows must not move those already placed.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(windows[i]->geometry(), before[i]);
    for (int i = 2; i < 5; ++i) {
        QVERIFY(!windows[i]->isMaximized());
        QVERIFY2(room.contains(windows[i]->geometry()), qPrintable(QStringLiteral("window %1").arg(i)));
    }
    // each new one a step further down and to the right
    const QPoint step = windows[3]->pos() - windows[2]->pos();
    QVERIFY(step.x() > 0 && step.x() == step.y());
    // The offset has to repeat: with window 2 at (60, 60) and window 3 at (90, 90), window 4 must
    // be at (120, 120).
    QCOMPARE(windows[4]->pos() - windows[3]->pos(), step);
}

void tst_MainWindow::programIconIsEveryWindowsIcon()
{
    using frame::OpenMode;
    // QIcon has no equality operator, so the icons are compared as images rendered at the same
    // size.
    const QImage icon = frame::ProgramIcon().pixmap(32).toImage();
    QVERIFY(!icon.isNull());
    auto *tab = qobject_cast<frame::TfrmRootMDI *>(
        frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), OpenMode::Single, area(), m_main.get()));
    frame::TfrmRoot *own = frame::OpenModuleWindow(QStringLiteral("TfrmStockModule"), OpenMode::Single, nullptr, m_main.get());
    QVERIFY(tab && tab->subWindow() && own);
    // Covers the three kinds of window: the main window, the frame around a module in the area,
    // and a module on its own. The casts give the list one element type.
    for (const QWidget *w : {static_cast<QWidget *>(m_main.get()), static_cast<QWidget *>(tab->subWindow()),
                             static_cast<QWidget *>(own)})
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), icon);
}

void tst_MainWindow::changeOfBookClosesTheWindowsAndOpensTheWorkbench_data()
{
    QTest::addColumn<bool>("logIn");
    QTest::newRow("logged in to the chosen book") << true;
    QTest::newRow("cancelled") << false;
}

void tst_MainWindow::changeOfBookClosesTheWindowsAndOpensTheWorkbench()
{
    QFETCH(bool, logIn);
    // Registrations last for the rest of the process, so on the second data row the main window
    // from init already finds both classes and can open the workbench by itself.
    frame::ModuleRegistry::instance().add<TfrmGuidForm>();
    frame::ModuleRegistry::instance().add<TfrmMainDock>();
    // the workbench that the start opens after its first paint is closed again
    QCoreApplication::sendPostedEvents();
    // Forms are found by the class name without its leading T. Nothing found gives null, which is
    // skipped.
    for (const char *name : {"frmGuidForm", "frmMainDock"})
        if (QWidget *form = frame::FindOpenForm(QString::fromLatin1(name)))
            form->close();
    using frame::OpenMode;
    const QPointer<frame::TfrmRoot> goods =
        frame::OpenModuleWindow(QStringLiteral("TfrmGoodsModule"), OpenMode::Single, area(), m_main.get());
    const QPointer<frame::TfrmRoot> stock =
        frame::OpenModuleWindow(QStringLiteral("TfrmStockModule"), OpenMode::Single, nullptr, m_main.get());
    // Confirms a clean start, so a navigation form found later can only come from the change of
    // book.
    QVERIFY(!frame::FindOpenForm(QStringLiteral("frmGuidForm")));

    runWithAccountWindow("NXTChangeAccount", [logIn](TfrmUseAccount *w) {
        AccountWindowDriver::chooseBook(w, QStringLiteral("Second"));
        if (logIn)
            AccountWindowDriver::logIn(w, QStringLiteral("Administrator"), SecondPassword);
        else
            QTest::mouseClick(AccountWindowDriver::control(w, "btnLoginCancel"), Qt::LeftButton);
    });
    if (QTest::currentTestFailed())
        return;
    // Both rows share the checks below: even a cancelled change closes the book's windows and
    // brings the workbench back.
    QCOMPARE(frame::context().CurrentAccountName, logIn ? QStringLiteral("Second") : QStringLiteral("First"));
    QVERIFY(!goods || !goods->isVisible());
    QVERIFY(!stock || !stock->isVisible());
    // the navigation form and the desktop open as after a login
    for (const char *name : {"frmGuidForm", "frmMainDock"}) {
        auto *form = qobject_cast<frame::TfrmRootMDI *>(frame::FindOpenForm(QString::fromLatin1(name)));
        QVERIFY2(form && form->subWindow() && form->subWindow()->mdiArea() == area(), name);
    }
    // The two are the navigation form and the desktop. The count is polled because the closed
    // goods window may leave the area a little later; stock was never in it.
    QTRY_COMPARE(area()->subWindowList().size(), 2);
}

// The generated .moc is included after this because the Q_OBJECT classes are declared in this
// source file and not in a header; it needs their full definitions.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow_db.moc"
