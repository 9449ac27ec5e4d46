/*
 * Tests the base window classes against a database session: how an operator's rights switch a
 * window's actions, what is logged on show and close, how OpenModuleWindow opens, reuses and
 * deletes windows, and how keys move the focus. Small window classes play the modules, and
 * initTestCase adds the users, module rows and rights they are checked with. A test puts an
 * operator into the shared login context or takes the one already there, drives a window, then
 * reads back action states, recorded messages and XTUserLog rows. The log is emptied before each
 * test, so expected row counts hold for that test alone.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/routines/rights/ModuleRights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using namespace tvx;
using frame::TfrmRoot;

namespace testwindows {

// A module window that counts its initialisations.
class TfrmTestModule : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    // The title ends up in the log texts: with no module name set, showing this window logs "Enter
    // Test module Module".
    explicit TfrmTestModule(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Test module"); }
    void IniForm() override
    {
        TfrmRootMDI::IniForm();
        ++iniFormRuns;
    }
    // Stays at 1 for a window shown once, even if the operator is refused or the rights are
    // applied again later.
    int iniFormRuns = 0;
};

// A window that XTModule does not know.
class TfrmUnlisted : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    // Has no XTModule row and is not registered either, so the tests create it with new instead of
    // through OpenModuleWindow.
    explicit TfrmUnlisted(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Unlisted"); }
};

// A dialog of the test module with controls in tab order.
class TfrmTestDialog : public frame::TfrmRootDialog {
    Q_OBJECT
public:
    // Qt's default tab order follows the order in which the widgets are created: edit1, edit2,
    // memo, list, edit3. The expected targets in keysMoveTheFocus_data depend on it, so a control
    // added or moved here changes them.
    explicit TfrmTestDialog(QWidget *parent = nullptr) : TfrmRootDialog(parent)
    {
        setWindowTitle("Test dialog");
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"edit1", "edit2"})
            layout->addWidget(named(new QLineEdit(this), name));
        layout->addWidget(named(new QPlainTextEdit(this), "memo"));
        auto *list = new QListWidget(this);
        // Two items make row 0 the first and row 1 the last, which the Up and Down cases at the
        // ends of the list need.
        list->addItems({"a", "b"});
        layout->addWidget(named(list, "list"));
        layout->addWidget(named(new QLineEdit(this), "edit3"));
    }

private:
    // Returns the widget so that it can be created, named and added to the layout in one
    // expression. The tests find the controls by these names.
    static QWidget *named(QWidget *w, const char *name)
    {
        w->setObjectName(name);
        return w;
    }
};

} // namespace testwindows

using namespace testwindows;

// Qt Test runs the private slots as tests in the order declared. initTestCase and cleanupTestCase
// run once around them all, init and cleanup around each test and each of its data rows, and a
// slot ending in _data supplies the rows for the test of the same name.
class tst_BaseForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void moduleNoComesFromTheClass();
    void rightsOnTheActions_data();
    void rightsOnTheActions();
    void rightsAreNotAppliedWithoutAnOperator();
    void reappliedRightsFollowTheNewOperator_data();
    void reappliedRightsFollowTheNewOperator();
    void everyShowAndCloseIsLogged();
    void exitLogUsesTheModuleName();
    void singleOpensOncePerFormName();
    void newEachTimeSharesTheModuleNo();
    void modalRunsAndIsDeleted();
    void unregisteredClassShowsAHint();
    void escClosesTheWindow();
    void keysMoveTheFocus_data();
    void keysMoveTheFocus();
    void clearEditorsEmptiesTheInputControls();

private:
    db::Connection &db() { return m_book.db(); }
    // QVERIFY2 returns from exec only, so after a failed statement the caller runs on with the
    // test already marked as failed.
    void exec(const QString &sql) { QVERIFY2(db().execute(sql).ok(), qPrintable(sql)); }
    void logInAs(const QString &no, const QString &code, const QString &name);
    int logRows(const QString &content);
    QStringList enabledRightsActions(const TfrmRoot &form);

    // One session serves all tests: opened in initTestCase, started and ended around each test,
    // closed at the end.
    test::BookSession m_book;
};

void tst_BaseForms::initTestCase()
{
    const Status opened = m_book.open(QStringLiteral("forms"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    exec("INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES "
         "('002', 'clerk', 'Clerk', 0), ('003', 'guest', 'Guest', 0), ('004', 'buyer', 'Buyer', 0)");
    // ModuleNo is the class name without its leading T, so TfrmTestModule finds its rights through
    // the row 'frmTestModule'.
    exec("INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES "
         "('00010901', 'frmTestModule', 'Test module', 1, '0001'), "
         "('00010902', 'frmTestDialog', 'Test dialog', 1, '0001')");
    // Clerk may open the module only; Guest holds an action right but not the right to open;
    // Buyer may open, add, change and delete. Every operator may open the test dialog.
    exec("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES "
         "('002', '00010901', '1'), ('003', '00010901', '2'), "
         "('004', '00010901', '1'), ('004', '00010901', '2'), ('004', '00010901', '3'), ('004', '00010901', '4'), "
         "('001', '00010902', '1'), ('002', '00010902', '1')");
    // OpenModuleWindow is given a class name as text, and a class missing from the registry yields
    // only a hint and a null pointer.
    auto &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmTestModule>();
    registry.add<TfrmTestDialog>();
}

void tst_BaseForms::init()
{
    // The tests compare exact row counts, so rows logged by an earlier test or data row have to go
    // first.
    exec("DELETE FROM XTUserLog");
    const Status started = m_book.startTest();
    QVERIFY2(started.ok(), qPrintable(started.error()));
}

void tst_BaseForms::cleanup() { m_book.endTest(); }

void tst_BaseForms::cleanupTestCase() { m_book.close(); }

// Sets the operator directly, without looking at JBUser. Windows shown afterwards follow the new
// operator; one that is already open is brought into line with ReapplyUserRights.
void tst_BaseForms::logInAs(const QString &no, const QString &code, const QString &name)
{
    frame::context().CurrentUserNo = no;
    frame::context().CurrentUserCode = code;
    frame::context().CurrentUserName = name;
}

// Counts only rows of the operator logged in at the time of the call, so call it before switching
// operators. The log's UserNo column is matched with the operator's name: for Clerk the query
// looks for 'Clerk', not '002'.
int tst_BaseForms::logRows(const QString &content)
{
    auto n = db().scalar("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = :Content AND UserNo = :User "
                         "AND ActionDate IS NOT NULL",
                         {{"Content", content}, {"User", frame::context().CurrentUserName}});
    // A query without a result gives -1, which no test expects, so a failure cannot pass for "no
    // rows".
    return n ? n->toInt() : -1;
}

// Lists the enabled actions in the order of RightsBearingActions, and the callers' expected lists
// must keep that order. It also checks that the enabled state agrees with a RightTag of 1: an
// enabled bAdd with tag 0 appears as "bAdd (flag differs)", so the comparison fails and names the
// action.
QStringList tst_BaseForms::enabledRightsActions(const TfrmRoot &form)
{
    QStringList names;
    for (const QString &name : frame::RightsBearingActions()) {
        const auto *action = form.findChild<QAction *>(name);
        if (action->isEnabled() != (TfrmRoot::RightTag(action) == 1))
            names << name + " (flag differs)";
        else if (action->isEnabled())
            names << name;
    }
    return names;
}

void tst_BaseForms::moduleNoComesFromTheClass()
{
    TfrmTestModule form;
    QCOMPARE(form.ModuleNo(), "frmTestModule");
    QCOMPARE(form.MDataSQL(), "frmTestModule");
    // Renaming the object must not change the module number, which shows that it is taken from the
    // class and not from the object name.
    form.setObjectName("frmSomethingElse");
    QCOMPARE(form.ModuleNo(), "frmTestModule");
    QCOMPARE(form.tvxAction().bUnCheck->text(), QStringLiteral("反审核"));
    QCOMPARE(form.tvxAction().bFirOrder->objectName(), "bFirOrder");
}

void tst_BaseForms::rightsOnTheActions_data()
{
    QTest::addColumn<QString>("userNo");
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<bool>("unlisted");
    // The expected result of enabledRightsActions; the next column tells whether the window is
    // still visible after the rights check.
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<bool>("stays");

    const QStringList all{"bAdd", "bEdit", "bDeleteOrder", "bPrint", "bExcel", "bCheck", "bRed", "bUnCheck"};
    QTest::newRow("administrator") << "001" << "system" << "Administrator" << false << all << true;
    QTest::newRow("administrator, module unknown") << "001" << "system" << "Administrator" << true << all << true;
    QTest::newRow("view right only") << "002" << "clerk" << "Clerk" << false << QStringList{} << true;
    // Buyer's rows '1' to '4' give opening, bAdd, bEdit and bDeleteOrder; the other five actions
    // stay disabled.
    QTest::newRow("bDelete unlocks bDeleteOrder")
        << "004" << "buyer" << "Buyer" << false << QStringList{"bAdd", "bEdit", "bDeleteOrder"} << true;
    // Guest has right '2' but not '1'. Without the right to open, the add right counts for nothing
    // and even bAdd stays disabled.
    QTest::newRow("action right without view right") << "003" << "guest" << "Guest" << false << QStringList{} << false;
    // Buyer's rights belong to the listed module, so an unknown one grants nothing and is refused,
    // whereas the administrator gets everything there too.
    QTest::newRow("operator, module unknown") << "004" << "buyer" << "Buyer" << true << QStringList{} << false;
}

void tst_BaseForms::rightsOnTheActions()
{
    QFETCH(QString, userNo);
    QFETCH(QString, userCode);
    QFETCH(QString, userName);
    QFETCH(bool, unlisted);
    QFETCH(QStringList, granted);
    QFETCH(bool, stays);
    logInAs(userNo, userCode, userName);

    // The cast gives both branches of the conditional a common type. The QPointer becomes null if
    // the window is deleted elsewhere.
    QPointer<TfrmRoot> form = unlisted ? static_cast<TfrmRoot *>(new TfrmUnlisted) : new TfrmTestModule;
    form->show();
    // the refusal comes from the event loop
    QCoreApplication::sendPostedEvents();

    QCOMPARE(form->isVisible(), stays);
    QCOMPARE(form->OpNoViewRight(), !stays);
    QCOMPARE(enabledRightsActions(*form), granted);
    // actions outside the eight never depend on rights
    QVERIFY(form->tvxAction().bDeleteLine->isEnabled());
    QVERIFY(form->tvxAction().bSave->isEnabled());
    // The cast gives null for TfrmUnlisted, which has no counter. For the listed module, IniForm
    // has run once even if the operator was refused.
    if (auto *module = qobject_cast<TfrmTestModule *>(form))
        QCOMPARE(module->iniFormRuns, 1);
    if (stays) {
        QVERIFY(m_book.messages().messages.isEmpty());
        // The exit row is written on closing, so the window must be closed before the log is
        // counted.
        form->close();
    } else {
        QCOMPARE(m_book.messages().messages.size(), 1);
        QCOMPARE(m_book.messages().lastTitle(), "Hint!");
        QCOMPARE(m_book.messages().lastText(), "You are not authorized to use this function!");
    }
    const QString caption = form->windowTitle();
    QCOMPARE(logRows("Enter " + caption + " Module"), 1);
    // The leading space and the missing one after "Exit" belong to the logged text. Clerk leaves
    // one enter row and one exit row; Guest, who is refused, leaves only the enter row.
    QCOMPARE(logRows(" Exit" + caption + " Module"), stays ? 1 : 0);
    // The window has no parent, so the test deletes it.
    delete form;
}

void tst_BaseForms::rightsAreNotAppliedWithoutAnOperator()
{
    logInAs({}, {}, {});
    TfrmTestModule form;
    // Disabled beforehand so that the test can tell an action left alone from one that was
    // switched: bAdd must stay enabled and bCheck disabled.
    form.tvxAction().bCheck->setEnabled(false);
    form.show();
    // the refusal comes from the event loop
    QCoreApplication::sendPostedEvents();
    QVERIFY(form.isVisible());
    QVERIFY(form.tvxAction().bAdd->isEnabled());
    QVERIFY(!form.tvxAction().bCheck->isEnabled());
    // Tag 0 with the action enabled shows that no right was recorded for it.
    QCOMPARE(TfrmRoot::RightTag(form.tvxAction().bAdd), 0);
    QCOMPARE(form.iniFormRuns, 1);
}

void tst_BaseForms::reappliedRightsFollowTheNewOperator_data()
{
    QTest::addColumn<QString>("userNo");
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<bool>("stays");

    QTest::newRow("view right only") << "002" << "clerk" << "Clerk" << QStringList{} << true;
    // Going from Buyer to the administrator must also enable actions that were disabled before,
    // not just take some away.
    QTest::newRow("administrator") << "001" << "system" << "Administrator"
                                   << frame::RightsBearingActions() << true;
    QTest::newRow("no view right") << "003" << "guest" << "Guest" << QStringList{} << false;
}

// The window was opened by Buyer, who may add, change and delete.
void tst_BaseForms::reappliedRightsFollowTheNewOperator()
{
    QFETCH(QString, userNo);
    QFETCH(QString, userCode);
    QFETCH(QString, userName);
    QFETCH(QStringList, granted);
    QFETCH(bool, stays);
    logInAs("004", "buyer", "Buyer");
    TfrmTestModule form;
    form.show();
    // The rights are in place as soon as show returns. Only the refusal waits for the event loop,
    // so no posted events are sent here.
    QCOMPARE(enabledRightsActions(form), (QStringList{"bAdd", "bEdit", "bDeleteOrder"}));

    logInAs(userNo, userCode, userName);
    form.ReapplyUserRights();
    // at once and without a message: the operator chose to change
    QCOMPARE(form.isVisible(), stays);
    QCOMPARE(enabledRightsActions(form), granted);
    QVERIFY(m_book.messages().messages.isEmpty());
    // Applying the rights again must not initialise the window a second time.
    QCOMPARE(form.iniFormRuns, 1);
}

void tst_BaseForms::everyShowAndCloseIsLogged()
{
    // An editor that its list window keeps is shown and closed repeatedly.
    TfrmTestDialog dialog;
    for (int run = 0; run < 2; ++run) {
        // Queued before exec, which blocks until the dialog closes; the timer fires inside the
        // dialog's own event loop.
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    QCOMPARE(logRows("Enter Test dialog Module"), 2);
    QCOMPARE(logRows(" ExitTest dialog Module"), 2);
    QVERIFY(m_book.messages().messages.isEmpty());
}

void tst_BaseForms::exitLogUsesTheModuleName()
{
    TfrmTestModule form;
    // The module name replaces the window title in the exit row, so no row with "Test module" may
    // appear.
    form.setModuleCName("Suppliers");
    form.show();
    form.close();
    QCOMPARE(logRows(" ExitSuppliers Module"), 1);
    QCOMPARE(logRows(" ExitTest module Module"), 0);
}

void tst_BaseForms::singleOpensOncePerFormName()
{
    QMdiArea area;
    area.show();
    using frame::OpenMode;
    TfrmRoot *first = frame::OpenModuleWindow("TfrmTestModule", OpenMode::Single, &area, &area);
    QVERIFY(first);
    QVERIFY(frame::IsFormOpen("frmTestModule"));
    // The lookup by form name is case-sensitive.
    QVERIFY(!frame::IsFormOpen("frmtestmodule"));
    // The parent is the MDI subwindow. Minimising it lets the next call show that a second opening
    // returns the same window and also restores it.
    first->parentWidget()->showMinimized();
    QCOMPARE(frame::OpenModuleWindow("TfrmTestModule", OpenMode::Single, &area, &area), first);
    QCOMPARE(area.subWindowList().size(), 1);
    QVERIFY(!area.subWindowList().first()->isMinimized());
    QCOMPARE(qobject_cast<TfrmTestModule *>(first)->iniFormRuns, 1);

    QPointer<TfrmRoot> closed = first;
    area.subWindowList().first()->close();
    // The form counts as closed at once, but the object is deleted later by the event loop, hence
    // the waiting check that follows.
    QVERIFY(!frame::IsFormOpen("frmTestModule"));
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(logRows(" ExitTest module Module"), 1);

    // After the close, Single has to build a new window instead of returning the old one.
    TfrmRoot *again = frame::OpenModuleWindow("TfrmTestModule", OpenMode::Single, &area, &area);
    QVERIFY(again);
    QCOMPARE(area.subWindowList().size(), 1);
}

void tst_BaseForms::newEachTimeSharesTheModuleNo()
{
    QMdiArea area;
    area.show();
    using frame::OpenMode;
    TfrmRoot *a = frame::OpenModuleWindow("TfrmTestModule", OpenMode::NewEachTime, &area, &area);
    TfrmRoot *b = frame::OpenModuleWindow("TfrmTestModule", OpenMode::NewEachTime, &area, &area);
    QVERIFY(a && b && a != b);
    QCOMPARE(area.subWindowList().size(), 2);
    QCOMPARE(b->ModuleNo(), a->ModuleNo());

    // the second window carries the module's rights, not a free pass
    logInAs("002", "clerk", "Clerk");
    // Clerk has only the right to open, so bAdd must be disabled in this window although others of
    // the same module are open.
    TfrmRoot *c = frame::OpenModuleWindow("TfrmTestModule", OpenMode::NewEachTime, &area, &area);
    QVERIFY(!c->tvxAction().bAdd->isEnabled());
}

void tst_BaseForms::modalRunsAndIsDeleted()
{
    bool wasModal = false;
    // Has to be set up before the dialog opens, because the modal call returns only after the
    // dialog has closed, and it is this handler that closes it.
    test::whenModal<QWidget>([&](QWidget *modal) {
        wasModal = frame::IsFormOpen("frmTestDialog");
        modal->close();
    });
    // A modal opening returns null because the dialog is already gone by then.
    QCOMPARE(frame::OpenModuleWindow("TfrmTestDialog", frame::OpenMode::Modal, nullptr, nullptr), nullptr);
    QVERIFY(wasModal);
    QVERIFY(!frame::IsFormOpen("frmTestDialog"));
    QCOMPARE(logRows(" ExitTest dialog Module"), 1);
}

void tst_BaseForms::unregisteredClassShowsAHint()
{
    QCOMPARE(frame::OpenModuleWindow("TfrmNotBuilt", frame::OpenMode::Single, nullptr, nullptr), nullptr);
    QCOMPARE(m_book.messages().lastTitle(), "Hint!");
    QCOMPARE(m_book.messages().lastText(), "This function is not available yet!");
}

void tst_BaseForms::escClosesTheWindow()
{
    QMdiArea area;
    area.show();
    QPointer<TfrmRoot> child = frame::OpenModuleWindow("TfrmTestModule", frame::OpenMode::Single, &area, &area);
    // Keyboard focus needs an active window; without the wait, focusWidget could still be null.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    child->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(child.isNull());
    QVERIFY(area.subWindowList().isEmpty());
    QCOMPARE(logRows(" ExitTest module Module"), 1);

    TfrmTestDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The key goes to the line edit, not to the dialog, so Esc must also work from inside a
    // control.
    QTest::keyClick(dialog.findChild<QLineEdit *>("edit1"), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_BaseForms::keysMoveTheFocus_data()
{
    QTest::addColumn<QString>("from");
    // The current list row before the key is pressed; it matters only where the list has the
    // focus.
    QTest::addColumn<int>("listRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    QTest::newRow("Enter in an edit moves on") << "edit1" << 0 << int(Qt::Key_Return) << "edit2";
    QTest::newRow("Enter in a memo stays") << "memo" << 0 << int(Qt::Key_Return) << "memo";
    QTest::newRow("Up in an edit moves back") << "edit2" << 0 << int(Qt::Key_Up) << "edit1";
    QTest::newRow("Down in an edit moves on") << "edit2" << 0 << int(Qt::Key_Down) << "memo";
    QTest::newRow("Down in a memo stays") << "memo" << 0 << int(Qt::Key_Down) << "memo";
    // From row 0 there is still row 1 below, so the list uses the key itself and keeps the focus.
    QTest::newRow("Down inside a list stays") << "list" << 0 << int(Qt::Key_Down) << "list";
    // Row 0 has nothing above it, so the focus goes to the memo, which comes before the list; from
    // row 1, Down goes on to edit3 in the same way.
    QTest::newRow("Up on the first item leaves") << "list" << 0 << int(Qt::Key_Up) << "memo";
    QTest::newRow("Down on the last item leaves") << "list" << 1 << int(Qt::Key_Down) << "edit3";
}

void tst_BaseForms::keysMoveTheFocus()
{
    QFETCH(QString, from);
    QFETCH(int, listRow);
    QFETCH(int, key);
    QFETCH(QString, to);

    TfrmTestDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QListWidget *>("list")->setCurrentRow(listRow);
    auto *start = dialog.findChild<QWidget *>(from);
    start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start);

    QTest::keyClick(start, Qt::Key(key));
    // Return must not close the dialog, as it would through a default button.
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // The memo starts empty, so a single line break shows that it handled Return itself.
    if (from == "memo" && key == Qt::Key_Return)
        QCOMPARE(dialog.findChild<QPlainTextEdit *>("memo")->toPlainText(), "\n");
}

void tst_BaseForms::clearEditorsEmptiesTheInputControls()
{
    TfrmTestDialog dialog;
    dialog.findChild<QLineEdit *>("edit1")->setText("Zorv");
    dialog.findChild<QPlainTextEdit *>("memo")->setPlainText("note");
    // The combo box and spin box are added only here, as children of the dialog, so that the tab
    // order of the other tests stays as it is.
    auto *combo = new QComboBox(&dialog);
    combo->setEditable(true);
    combo->addItems({"red", "blue"});
    auto *spin = new QSpinBox(&dialog);
    spin->setValue(7);

    dialog.ClearEditors();
    QVERIFY(dialog.findChild<QLineEdit *>("edit1")->text().isEmpty());
    QVERIFY(dialog.findChild<QPlainTextEdit *>("memo")->toPlainText().isEmpty());
    // Clearing removes the items of the combo box and the list, not just the current text or
    // selection.
    QCOMPARE(combo->count(), 0);
    QVERIFY(combo->currentText().isEmpty());
    QCOMPARE(dialog.findChild<QListWidget *>("list")->count(), 0);
    QCOMPARE(spin->text(), "7");  // not an editor the query windows reset
}

// The .moc include after this line is needed because the Q_OBJECT classes are defined in a source
// file and not in a header.
QTEST_MAIN(tst_BaseForms)
#include "tst_baseforms_db.moc"
