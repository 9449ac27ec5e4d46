/*
 * Runs menu items by their object names in a host window and checks what comes of it: a child
 * window, a modal dialog, a recorded message, a call noted by the host, an opened URL or a started
 * program. The catalog, the session values and the registered window classes are set up once and
 * shared by the whole run. The home folder, message recorder and host window are made anew around
 * each test function and each data row, so recorded messages and calls start empty. A test
 * therefore writes its settings first, triggers the item, then compares the complete record.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/IniFile.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/forms/MenuHostWindow.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/TestDb.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

using namespace tvx;

namespace testwindows {

// Stand-ins for module windows of later issues, registered under the names the menu uses.
class TfrmEmployeeInfo : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmEmployeeInfo(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Employee"); }
};

class TfrmSupplierInfo : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmSupplierInfo(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Supplier"); }
};

class TfrmUserInfo : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmUserInfo(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Operators"); }
};

// Derives from the dialog base instead of the MDI base, which lets the tests tell a modal opening
// from a child window.
class TfrmChangePasswoed : public frame::TfrmRootDialog {
    Q_OBJECT
public:
    explicit TfrmChangePasswoed(QWidget *parent = nullptr) : TfrmRootDialog(parent) { setWindowTitle("Password"); }
};

// Receives URLs from QDesktopServices, which calls the slot by its name "open". That lookup needs
// Q_OBJECT and a slot declaration, so renaming the slot means changing the string given to
// setUrlHandler too.
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl &url) { urls << url; }

public:
    QList<QUrl> urls;
};

} // namespace testwindows

using namespace testwindows;

class tst_MainMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyItemIsAnActionNamedAfterIt();
    void unregisteredWindowShowsTheHint();
    void registeredWindowOpensOnce();
    void openingModesFollowTheItem();
    void commandsGoToTheMainWindow_data();
    void commandsGoToTheMainWindow();
    void versionPrcFollowsTheBook();
    void windowMenuArrangesTheChildren();
    void unsetSupportSettingsGiveAHint_data();
    void unsetSupportSettingsGiveAHint();
    void supportSettingsAreUsed();
    void remoteAssistanceAsksFirst();

private:
    void trigger(const char *name);
    void setSupport(const char *key, const QString &value);
    // An executable in the program folder that leaves the file `marker` when it runs.
    QString markerProgram(const QString &marker);

    // Lives for the whole run; optional because it is built in initTestCase, not with the test
    // object.
    std::optional<test::ScratchCatalog> m_catalog;
    std::unique_ptr<test::MessageRecorder> m_messages;
    // Created after the recorder and the home folder and destroyed before them, so both exist for
    // as long as the window does.
    std::unique_ptr<test::MenuHostWindow> m_main;
    std::unique_ptr<QTemporaryDir> m_home;
};

// Runs once before the tests. If the schema cannot be created, QVERIFY2 fails here and Qt Test
// runs none of the test functions.
void tst_MainMenu::initTestCase()
{
    accountdb::registerProcedures();
    m_catalog.emplace(QStringLiteral("menu"));
    auto created = accountdb::createBookSchema(m_catalog->connection());
    QVERIFY2(created.ok(), qPrintable(created.error()));
    // The data module gets a connection of its own, apart from the one that created the schema.
    // cleanupTestCase takes it back.
    frame::DMFM().setConnection(m_catalog->newConnection());
    frame::context().CurrentUserNo = "001";
    frame::context().CurrentUserCode = "system";
    frame::context().CurrentUserName = "Administrator";

    auto &registry = frame::ModuleRegistry::instance();
    // These four classes are what the menu can open in this run. An item whose window is not among
    // them has to end in the hint that unregisteredWindowShowsTheHint expects.
    registry.add<TfrmEmployeeInfo>();
    registry.add<TfrmSupplierInfo>();
    registry.add<TfrmUserInfo>();
    registry.add<TfrmChangePasswoed>();
}

void tst_MainMenu::init()
{
    // A new folder for each test keeps ConfigServer.ini and marker files from reaching the next
    // one. The variable is set before the window is built, so code that looks up the home folder
    // during construction already finds this one.
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("TOVEX_HOME", m_home->path().toUtf8());
    m_messages = std::make_unique<test::MessageRecorder>();
    m_main = std::make_unique<test::MenuHostWindow>(QSize(800, 600));
    m_main->show();
    // The geometry checks need a window that is really on screen with its layout done.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void tst_MainMenu::cleanup()
{
    // Reverse order of init: the window goes while the recorder, the variable and the folder are
    // still there.
    m_main.reset();
    m_messages.reset();
    qunsetenv("TOVEX_HOME");
    m_home.reset();
}

void tst_MainMenu::cleanupTestCase()
{
    // Must come before the reset, or the data module would keep a connection into a catalog that
    // is gone.
    frame::DMFM().takeConnection();
    m_catalog.reset();
}

// Finds the action by object name and fires it synchronously, so most results can be compared on
// the next line. A failed QVERIFY2 returns from this helper alone: the test is marked failed, but
// the caller goes on.
void tst_MainMenu::trigger(const char *name)
{
    // as the navigation pages run an item
    auto *action = m_main->findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY2(action, name);
    action->trigger();
}

// Writes one key of [Support] in the current test's home folder. Tests call it with the window
// already open and between two triggers, so they rely on the value being read when the item runs.
void tst_MainMenu::setSupport(const char *key, const QString &value)
{
    QVERIFY(frame::WriteIniValue(m_home->filePath("ConfigServer.ini"), "Support", key, value).ok());
}

// Returns the path relative to the home folder, as a setting would hold it: marker "remote" gives
// "tools/remote.sh", and running it creates "remote" directly in the home folder. The result is
// empty if the script cannot be written.
QString tst_MainMenu::markerProgram(const QString &marker)
{
    const QString script = "tools/" + marker + ".sh";
    QDir(m_home->path()).mkpath("tools");
    QFile file(m_home->filePath(script));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(m_home->filePath(marker)).toUtf8());
    // Closing writes out the buffered text and releases the file; a script still open for writing
    // may be refused when started.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Walks the menu model and compares each entry with the action built from it, so a new item is
// covered without a change to the loop. The fixed counts and end names below it do need updating
// when the bar or the help menu changes.
void tst_MainMenu::everyItemIsAnActionNamedAfterIt()
{
    const frame::MainMenuModel &menu = m_main->bar()->model();
    for (const frame::MenuItem &item : menu.items()) {
        auto *action = m_main->findChild<QAction *>(item.name);
        QVERIFY2(action, qPrintable(item.name));
        QCOMPARE(action, m_main->bar()->item(item.name));
        QCOMPARE(action->text(), item.caption);
        // An action carries a menu exactly when its entry is a SubMenu; both directions are
        // checked.
        QCOMPARE(action->menu() != nullptr, item.action == frame::MenuAction::SubMenu);
        QCOMPARE(action->isVisible(), item.visibleAtDesign);
    }
    QList<QAction *> bar = m_main->bar()->actions();
    // actions() lists hidden entries too, so the count does not depend on visibility.
    QCOMPARE(bar.size(), 14);
    QCOMPARE(bar.first()->objectName(), "NJB");
    QCOMPARE(bar.last()->objectName(), "NHelp");
    QList<QAction *> help = m_main->findChild<QAction *>("NHelp")->menu()->actions();
    QCOMPARE(help.size(), 4);
    QCOMPARE(help.last()->objectName(), "NHelpAbount");
    QVERIFY(!m_main->bar()->item("NoSuchItem"));
}

void tst_MainMenu::unregisteredWindowShowsTheHint()
{
    trigger("NJHORder");
    QCOMPARE(m_messages->messages.size(), 1);
    QCOMPARE(m_messages->lastTitle(), "Hint!");
    QCOMPARE(m_messages->lastText(), "This function is not available yet!");
    QVERIFY(m_main->area()->subWindowList().isEmpty());
}

void tst_MainMenu::registeredWindowOpensOnce()
{
    QMdiArea *area = m_main->area();
    trigger("NJBEmployee");
    QCOMPARE(area->subWindowList().size(), 1);
    QMdiSubWindow *sub = area->subWindowList().first();
    QVERIFY(qobject_cast<TfrmEmployeeInfo *>(sub->widget()));
    // The module window sits inside the sub-window as its widget, not beside it as a child of the
    // area.
    QCOMPARE(sub->widget()->parentWidget(), sub);

    // "Shopping guide" opens the same class: the open window comes back, restored
    area->setViewMode(QMdiArea::SubWindowView);
    sub->showMinimized();
    trigger("NQTEmployee");
    trigger("NJBEmployee");
    QCOMPARE(area->subWindowList().size(), 1);
    QVERIFY(!sub->isMinimized());
    QVERIFY(m_messages->messages.isEmpty());
}

// Covers the two modes besides the single window: NXTUser opens a further window on each trigger,
// and NXTChangePSW runs a modal dialog.
void tst_MainMenu::openingModesFollowTheItem()
{
    QMdiArea *area = m_main->area();
    trigger("NXTUser");
    trigger("NXTUser");
    QCOMPARE(area->subWindowList().size(), 2);

    bool ranModally = false;
    // Has to be arranged before the trigger, which does not return while the dialog is open. The
    // callback closes the dialog; without that the test would hang.
    test::whenModal<QWidget>([&](QWidget *modal) {
        ranModally = qobject_cast<TfrmChangePasswoed *>(modal) != nullptr;
        modal->close();
    });
    trigger("NXTChangePSW");
    QVERIFY(ranModally);
    // The dialog is destroyed after it closes, and the count below shows that it never became a
    // child window.
    QVERIFY(!m_main->findChild<TfrmChangePasswoed *>());
    QCOMPARE(area->subWindowList().size(), 2);
}

void tst_MainMenu::commandsGoToTheMainWindow_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("call");
    QTest::newRow("Change Operator") << "NXTChangeUeser" << "changeOperator";
    QTest::newRow("Change Account-book") << "NXTChangeAccount" << "changeAccountBook";
    QTest::newRow("Exit System") << "N45" << "exitSystem";
    QTest::newRow("Combination Forms") << "CombinationForms1" << "combineForms";
}

void tst_MainMenu::commandsGoToTheMainWindow()
{
    QFETCH(QString, item);
    QFETCH(QString, call);
    trigger(qPrintable(item));
    // Comparing the whole list proves one call and no other; each row has a new host, so nothing
    // is left from the row before.
    QCOMPARE(m_main->calls, QStringList{call});
    QVERIFY(m_messages->messages.isEmpty());
}

// Applies the rules twice to the same bar, first with both flags off and then with both on, to
// show that hiding is undone and does not pile up.
void tst_MainMenu::versionPrcFollowsTheBook()
{
    frame::MainMenuBar *bar = m_main->bar();
    frame::LoginContext book;
    book.PosFlag = false;
    book.BirthAlarm = true;
    book.USeOA = false;
    bar->applyVersionPrc(book);
    for (const char *name : {"NQT", "NQTShop", "NReportQT", "N273", "NCGroup", "NSGroup", "NFZOA", "NSC", "N295"})
        QVERIFY2(!bar->item(name)->isVisible(), name);
    QVERIFY(bar->item("Color1")->isVisible());
    // A submenu is hidden through its menu action, so that action must report the change as well.
    QVERIFY(!m_main->findChild<QAction *>("NReportQT")->menu()->menuAction()->isVisible());

    // after a change to the POS book the rules run again and give its items back
    frame::LoginContext posBook;
    posBook.PosFlag = true;
    posBook.USeOA = true;
    bar->applyVersionPrc(posBook);
    for (const char *name : {"NQT", "NQTShop", "NReportQT", "N273", "NCGroup", "NSGroup", "NFZOA", "NOASend"})
        QVERIFY2(bar->item(name)->isVisible(), name);
    // These stay hidden under the POS book too; NSC and N295 were hidden under the first book
    // already.
    for (const char *name : {"NQTShopTem", "NSC", "N295", "NKH", "NDesign"})
        QVERIFY2(!bar->item(name)->isVisible(), name);
    // the development menu, once shown, has its items
    bar->item("NDesign")->setVisible(true);
    // Visibility is kept per action, so items under a hidden menu can still be marked visible
    // themselves.
    QVERIFY(bar->item("SQL1")->isVisible());
    QVERIFY(bar->item("N298")->isVisible());
}

void tst_MainMenu::windowMenuArrangesTheChildren()
{
    QMdiArea *area = m_main->area();
    area->setViewMode(QMdiArea::SubWindowView);
    trigger("NJBEmployee");
    trigger("NJBSupplier");
    QCOMPARE(area->subWindowList().size(), 2);
    // Measured after the switch to separate windows, because the tab bar of the tabbed view takes
    // room from the viewport.
    const QSize room = area->viewport()->size();

    trigger("H2");
    // The list is in creation order by default, so index 0 is the employee window and index 1 the
    // supplier window.
    QRect first = area->subWindowList()[0]->geometry();
    QRect second = area->subWindowList()[1]->geometry();
    // QRect::bottom() is top + height - 1. With a room height of 561 the first window gets 561 / 2
    // = 280 rows, 0 to 279; the second starts at 280 and ends at 560, taking the odd row.
    QCOMPARE(first, QRect(0, 0, room.width(), room.height() / 2));
    QCOMPARE(second.top(), first.bottom() + 1);
    QCOMPARE(second.bottom(), room.height() - 1);

    trigger("T1");
    first = area->subWindowList()[0]->geometry();
    second = area->subWindowList()[1]->geometry();
    QCOMPARE(first, QRect(0, 0, room.width() / 2, room.height()));
    QCOMPARE(second.left(), first.right() + 1);
    QCOMPARE(second.right(), room.width() - 1);

    trigger("C2");
    for (QMdiSubWindow *sub : area->subWindowList())
        QVERIFY(sub->isMinimized());
    trigger("Arrange1");
    first = area->subWindowList()[0]->geometry();
    second = area->subWindowList()[1]->geometry();
    QCOMPARE(first.bottom(), room.height() - 1);
    QCOMPARE(second.bottom(), room.height() - 1);
    // The minimized windows must not overlap, but either may stand on the left.
    QVERIFY(first.right() < second.left() || second.right() < first.left());

    // Makes the supplier window the active one, so that the employee window is the one left after
    // closing.
    area->setActiveSubWindow(area->subWindowList()[1]);
    trigger("l1");
    // Retries with the event loop running, since a closed sub-window may leave the list later.
    QTRY_COMPARE(area->subWindowList().size(), 1);
    QVERIFY(qobject_cast<TfrmEmployeeInfo *>(area->subWindowList()[0]->widget()));

    // the tabbed view is left for separate windows first, which are then arranged
    area->setViewMode(QMdiArea::TabbedView);
    trigger("C2");
    // The list holds this one entry, so the earlier items of this test made no call to the host.
    QCOMPARE(m_main->calls, QStringList{QStringLiteral("splitForms")});
    QCOMPARE(area->viewMode(), QMdiArea::SubWindowView);
    QVERIFY(area->subWindowList()[0]->isMinimized());
}

void tst_MainMenu::unsetSupportSettingsGiveAHint_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    const QString notSetUp = "This function is not set up: enter %1 in section [Support] of ConfigServer.ini.";
    QTest::newRow("Counter") << "N55" << notSetUp.arg("Calculator");
    QTest::newRow("Help Online") << "QQ1" << notSetUp.arg("ChatLink");
    QTest::newRow("Remote assistance") << "Remoteassistance1" << notSetUp.arg("RemoteSupport");
    // The expected text contains the home folder, which does not exist yet when the data function
    // runs, before init. The empty value tells the test to build the text itself.
    QTest::newRow("Help") << "NHelpDocunment" << QString();
}

void tst_MainMenu::unsetSupportSettingsGiveAHint()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    trigger(qPrintable(item));
    QCOMPARE(m_messages->messages.size(), 1);
    QCOMPARE(m_messages->lastTitle(), "Hint!");
    if (text.isEmpty())
        text = "The help file " + m_home->filePath("Tovex Software's Instruction.Chm") + " was not found.";
    QCOMPARE(m_messages->lastText(), text);
}

void tst_MainMenu::supportSettingsAreUsed()
{
    setSupport("Calculator", markerProgram("calculator"));
    trigger("N55");
    // The program runs as a separate process, so its marker can appear some time after the trigger
    // returns.
    QTRY_VERIFY(QFile::exists(m_home->filePath("calculator")));

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("tovextest", &recorder, "open");
    setSupport("ChatLink", "tovextest://support/chat?contact=service");
    trigger("QQ1");
    // Removed before the recorder goes out of scope, so that no handler points to a destroyed
    // object.
    QDesktopServices::unsetUrlHandler("tovextest");
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl("tovextest://support/chat?contact=service")});

    // a local file is no chat address, and a program that is not there is an error
    setSupport("ChatLink", "file:///bin/sh");
    trigger("QQ1");
    QCOMPARE(m_messages->lastText(), "This function is not set up: enter ChatLink in section [Support] of ConfigServer.ini.");
    setSupport("Calculator", "tools/missing");
    trigger("N55");
    QCOMPARE(m_messages->lastTitle(), "Error!");
    QCOMPARE(m_messages->lastText(), "Cannot start tools/missing.");
    // Two messages in all, both from the rejected settings, so the two working ones raised none.
    QCOMPARE(m_messages->messages.size(), 2);
}

void tst_MainMenu::remoteAssistanceAsksFirst()
{
    // A program that is not there: had "No" started it, the failed start would be a second message.
    setSupport("RemoteSupport", "tools/absent.sh");
    setSupport("SupportPhone", "0755-1234567");
    // The recorder gives this answer in place of a user, so it has to be set before the trigger.
    m_messages->answer = frame::MessageAnswer::No;
    trigger("Remoteassistance1");
    QCOMPARE(m_messages->messages.size(), 1);
    // Copied, because the later trigger can add to the list.
    const frame::Message asked = m_messages->messages.first();
    QCOMPARE(asked.title, "Hint");
    QCOMPARE(asked.icon, frame::MessageIcon::Question);
    QCOMPARE(asked.buttons, frame::MessageButtons::YesNo);
    QVERIFY(asked.text.contains("0755-1234567"));
    QVERIFY(asked.text.endsWith("Do you accept remote assistance?"));

    setSupport("RemoteSupport", markerProgram("remote"));
    m_messages->answer = frame::MessageAnswer::Yes;
    trigger("Remoteassistance1");
    QTRY_VERIFY(QFile::exists(m_home->filePath("remote")));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(tst_MainMenu)
#include "tst_mainmenu.moc"
