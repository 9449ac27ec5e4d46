/*
 * Runs the windows for operators, their rights and their passwords against a test database and
 * checks both what the windows show and what the tables hold afterwards. The database is opened
 * and filled once, with a clerk and a second operator beside the administrator, and each test runs
 * between startTest() and endTest() of the book session. Who is logged in is decided by the login
 * context alone, which logInAs() overwrites, so a test can change roles halfway. Messages are
 * recorded by the session, and modal windows are driven through withModal().
 */
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/forms/rights/TfrmChangePasswoed.h"
#include "backoffice/frame/forms/rights/TfrmUserEdit.h"
#include "backoffice/frame/forms/rights/TfrmUserInfo.h"
#include "backoffice/frame/forms/rights/TfrmUserRightEdit.h"
#include "backoffice/frame/forms/sqlmade/TfrmSQLMade.h"
#include "backoffice/frame/routines/rights/OperatorRights.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "shared/routines/PasswordHash.h"

#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using namespace tvx;

namespace testwindows {

// A module window of the "Basic Data" group whose rights the tests grant.
class TfrmRightsProbe : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    explicit TfrmRightsProbe(QWidget *parent = nullptr) : TfrmRootMDI(parent) { setWindowTitle("Probe"); }
};

} // namespace testwindows

using testwindows::TfrmRightsProbe;

// The two administrator tests do not log in themselves: they work with the operator that
// startTest() leaves in the context, which has to be the administrator.
class tst_OperatorWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void administratorEditsAnOperator();
    void administratorDeletesAnOperatorWithHisRights();
    void othersAreRefused_data();
    void othersAreRefused();
    void grantedRightTakesEffectInTheNextWindow();
    void passwordChangeNeedsTheOldPassword();

private:
    db::Connection &db() { return m_book.db(); }
    // A failing statement is reported with its SQL text. QVERIFY2 then returns from this helper,
    // not from its caller.
    void exec(const QString &sql, const db::Params &params = {})
    {
        QVERIFY2(db().execute(sql, params).ok(), qPrintable(sql));
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; pass literals
    // from the test code here. The operator number is bound. A failed query gives an empty string,
    // which then fails the caller's comparison.
    QString stored(const char *field, const char *userNo)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM JBUser WHERE UserNo = :n").arg(QLatin1String(field)),
                           {{"n", QString::fromLatin1(userNo)}})
            .valueOr({})
            .toString();
    }
    void logInAs(const QString &no, const QString &code, const QString &name);
    // Runs `act` on the modal window that `open` shows.
    template <typename Window>
    void withModal(const std::function<void()> &open, const std::function<void(Window &)> &act);

    test::BookSession m_book;
};

void tst_OperatorWindows::initTestCase()
{
    const Status opened = m_book.open(QStringLiteral("opwin"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // The table holds hashes, so the plain passwords are hashed before they are stored; the
    // password checks later depend on that. A failed hash becomes an empty value instead of
    // stopping the setup.
    const auto hash = [](const char *plain) { return frame::HashPassword(QString::fromLatin1(plain)).valueOr({}); };
    exec("UPDATE JBUser SET Password = :p WHERE UserNo = '001'", {{"p", hash("admin-pw")}});
    // The doubled apostrophe is SQL quoting: the stored name is O'Neil. It is chosen so that the
    // edit test covers names with a quote in them.
    exec("INSERT INTO JBUser (UserNo, UserCode, UserName, Password, SystemFlag) VALUES "
         "('002', 'clerk', 'Clerk', :c, 0), ('003', 'oneil', 'O''Neil', :o, 0)",
         {{"c", hash("clerk-pw")}, {"o", hash("oneil-pw")}});
    // Makes the probe window known as module 00019901 in the module table. Without this row the
    // rights editor would have nothing to list for it, and no right could be granted.
    exec("INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES "
         "('00019901', 'frmRightsProbe', 'Rights probe', 1, '0001')");
    // The clerk may open the operator list and delete there.
    exec("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES ('002', '00110004', '1'), "
         "('002', '00110004', '3'), ('002', '00110004', '4')");
}

void tst_OperatorWindows::init()
{
    const Status started = m_book.startTest();
    QVERIFY2(started.ok(), qPrintable(started.error()));
    frame::context().OrgDptNo = QStringLiteral("01");
}

void tst_OperatorWindows::cleanup()
{ m_book.endTest(); }

void tst_OperatorWindows::cleanupTestCase() { m_book.close(); }

// Sets the context directly without asking for a password, so it tests nothing about logging in.
// Windows created before the call may have been set up for the previous operator, so call it
// first.
void tst_OperatorWindows::logInAs(const QString &no, const QString &code, const QString &name)
{
    frame::context().CurrentUserNo = no;
    frame::context().CurrentUserCode = code;
    frame::context().CurrentUserName = name;
}

template <typename Window>
void tst_OperatorWindows::withModal(const std::function<void()> &open, const std::function<void(Window &)> &act)
{
    // The action is registered before open() is called, because a modal window runs its own event
    // loop and open() does not return until the window is closed. Registering afterwards would
    // come too late.
    const test::ModalRun run = test::whenModal<Window>([&](Window *window) { act(*window); });
    open();
    // If no window appeared, act never ran and none of its checks did either. This line turns that
    // case into a failure instead of a silent pass.
    QVERIFY2(run.ran(), "the modal window did not open");
}

void tst_OperatorWindows::administratorEditsAnOperator()
{
    auto *list = new frame::TfrmUserInfo;
    list->show();
    // Modify() works on the current row, so the list has to stand on operator 003 first.
    QVERIFY(list->dtsBaseData().locate("UserNo", "003"));

    withModal<frame::TfrmUserEdit>([list] { list->Modify(); }, [this](frame::TfrmUserEdit &editor) {
        auto *name = editor.findChild<QLineEdit *>("edtUserName");
        QCOMPARE(name->text(), QStringLiteral("O'Neil"));
        // Select the old name so that the typed text replaces it; otherwise the keys would be
        // added to "O'Neil".
        name->selectAll();
        QTest::keyClicks(name, "O'Neil Jr");
        QTest::keyClicks(editor.findChild<QLineEdit *>("edtPassword"), "new-pw");
        // Differs from the new password in the last letter alone, v for w, so the first save must
        // be refused and the window must stay open.
        QTest::keyClicks(editor.findChild<QLineEdit *>("edtConfirmPassword"), "new-pv");
        editor.suibtSave()->click();
        QCOMPARE(m_book.messages().lastText(), "The password is not consistent with the affirmed password!");
        QVERIFY(editor.isVisible());
        // Corrects the field as a user would: Backspace takes the v away and the next line types
        // w. That works because the refused save left the typed text in place.
        QTest::keyClick(editor.findChild<QLineEdit *>("edtConfirmPassword"), Qt::Key_Backspace);
        QTest::keyClicks(editor.findChild<QLineEdit *>("edtConfirmPassword"), "w");
        editor.suibtSave()->click();
        QCOMPARE(m_book.messages().lastText(), "Saving the data has succeeded!");
    });

    // The database is checked first, then the list: its row must show the new name without the
    // test opening it again.
    QCOMPARE(stored("UserName", "003"), QStringLiteral("O'Neil Jr"));
    QVERIFY(frame::VerifyPassword(stored("Password", "003"), "new-pw"));
    QCOMPARE(list->dtsBaseData().text("UserName"), QStringLiteral("O'Neil Jr"));
}

void tst_OperatorWindows::administratorDeletesAnOperatorWithHisRights()
{
    exec("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('009', 'temp', 'Temp')");
    exec("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES ('009', '00110004', '1')");
    auto *list = new frame::TfrmUserInfo;
    list->show();
    // The administrator's own row is refused with a message of its own, even though the
    // administrator is the one deleting.
    QVERIFY(list->dtsBaseData().locate("UserNo", "001"));
    list->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().lastText(), "System administrator's data can not be deleted!");

    QVERIFY(list->dtsBaseData().locate("UserNo", "009"));
    // Forget the refusal above, so that the count of 1 below covers the second deletion alone.
    m_book.messages().messages.clear();
    list->tvxAction().bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().messages.size(), 1);  // the question only
    QCOMPARE(m_book.messages().lastText(), "Are you sure to delete the data? ");
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM JBUser WHERE UserNo = '009'")->toInt(), 0);
    // The right inserted for 009 at the start must go together with the operator, or it would
    // remain as a row without an owner.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM XTOPRight WHERE UserNo = '009'")->toInt(), 0);
    // The log text ends in the operator's number with no space before it, and exactly one entry
    // may be written for the deletion.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = "
                         "'Delete Operator and Authorization009'")->toInt(), 1);
    QVERIFY(!list->dtsBaseData().locate("UserNo", "009"));
}

// Each row is a command with an operator number where one is needed. The test cuts the number out
// by position: 5 characters into "edit 003" and 7 into "delete 003" both give 003.
void tst_OperatorWindows::othersAreRefused_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("refused");
    QTest::newRow("edit another operator") << "edit 003" << true;
    QTest::newRow("edit the administrator's row") << "edit 001" << true;
    QTest::newRow("add an operator") << "add" << true;
    QTest::newRow("edit himself") << "edit 002" << false;
    QTest::newRow("delete an operator") << "delete 003" << true;
    QTest::newRow("rights editor") << "rights" << true;
    QTest::newRow("SQL editor") << "sql" << true;
}

void tst_OperatorWindows::othersAreRefused()
{
    QFETCH(QString, what);
    QFETCH(bool, refused);
    logInAs("002", "clerk", "Clerk");
    // Numbers, names and password hashes of the operators joined into one text; comparing it after
    // the refused deletion shows that no row was removed or altered.
    const QString operatorsBefore =
        db().queryTexts("SELECT UserNo || UserName || Password FROM JBUser ORDER BY UserNo")->join('|');

    // A refused window may delete itself. QPointer then turns null instead of dangling, and null
    // or hidden both count as refused below.
    QPointer<frame::TfrmRoot> window;
    if (what.startsWith("edit") || what == "add") {
        // The editor is set up by hand and not through the list, so the refusal has to come from
        // the editor itself. For "add" there is nothing after position 5, so the key value is
        // empty.
        auto *editor = new frame::TfrmUserEdit;
        editor->setTableName("JBUser");
        editor->setTableKey("UserNo");
        editor->setBaseSQL(db().scalar("SELECT DataSql FROM XTSqlData WHERE DataNo = 'SQLUser'")->toString());
        editor->setKeyValue(what.mid(5));
        editor->setEditFlag(what == "add" ? frame::EditFlagAdd : frame::EditFlagModify);
        window = editor;
    } else if (what == "rights") {
        auto *rights = new frame::TfrmUserRightEdit;
        rights->setOperator("003", "oneil", "O'Neil");
        window = rights;
    } else if (what == "sql") {
        window = new frame::TfrmSQLMade;
    } else {
        auto *list = new frame::TfrmUserInfo;
        list->show();
        QVERIFY(list->dtsBaseData().locate("UserNo", what.mid(7)));
        // With Yes prepared, a question would be confirmed and the row deleted. The refusal can
        // therefore not be mistaken for a declined question, and it comes although the clerk was
        // given rights in this module.
        m_book.messages().answer = frame::MessageAnswer::Yes;
        list->tvxAction().bDeleteOrder->trigger();
        QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(frame::OnlyAdministratorText));
        QCOMPARE(db().queryTexts("SELECT UserNo || UserName || Password FROM JBUser ORDER BY UserNo")->join('|'),
                 operatorsBefore);
        // In this branch window was never set and the list itself is allowed to stay open, so the
        // checks below do not apply.
        return;
    }
    window->show();
    // the refusal comes from the event loop
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.isNull() || !window->isVisible(), refused);
    if (refused) {
        // Which of the two texts appears depends on the window, so either is accepted.
        const QStringList refusals{frame::OnlyAdministratorText, "You are not authorized to use this function!"};
        QVERIFY2(refusals.contains(m_book.messages().lastText()), qPrintable(m_book.messages().lastText()));
    } else {
        // Editing himself is the one row that is not refused, so the window here is the user
        // editor and the cast holds.
        auto *editor = qobject_cast<frame::TfrmUserEdit *>(window);
        QVERIFY(editor->suibtSave()->isEnabled());
        QCOMPARE(editor->findChild<QLineEdit *>("edtUserCode")->text(), QStringLiteral("clerk"));
    }
}

void tst_OperatorWindows::grantedRightTakesEffectInTheNextWindow()
{
    logInAs("002", "clerk", "Clerk");
    {
        // First show that the clerk has no right to the probe window. Otherwise the success at the
        // end would prove nothing about the grant.
        TfrmRightsProbe before;
        before.show();
        QVERIFY(before.OpNoViewRight());
    }

    logInAs("001", "system", "Administrator");
    frame::TfrmUserRightEdit editor;
    editor.setOperator("002", "clerk", "Clerk");
    editor.show();
    auto *tree = editor.findChild<QTreeWidget *>("tvModuleGroup");
    const QList<QTreeWidgetItem *> basic = tree->findItems("Basic Data", Qt::MatchExactly | Qt::MatchRecursive);
    // The search covers all levels of the tree; exactly one hit makes first() below unambiguous.
    QCOMPARE(basic.size(), 1);
    editor.OpenGroup(basic.first());

    auto *modules = editor.findChild<grid::DataGrid *>("dbgModule");
    // Makes the probe module the current row, which the index below is built from.
    QVERIFY(modules->dataSet()->locate("ModuleId", "00019901"));
    editor.findChild<QPushButton *>("btnAuthorize")->click();
    QCOMPARE(editor.intViewFlag(), int(frame::TfrmUserRightEdit::Authorise));
    // The tick is set through the model, for the row located above and the column found by its
    // field name, so the test does not depend on the column order.
    const QModelIndex choose = modules->model()->index(modules->dataSet()->currentRow(),
                                                       modules->model()->columnOfField("SelectFlag"));
    QVERIFY(modules->model()->setData(choose, Qt::Checked, Qt::CheckStateRole));

    // The "Add" right brings the right to open the module with it.
    auto *rights = editor.findChild<grid::DataGrid *>("dbgRight");
    QVERIFY(rights->dataSet()->locate("AsRightName", "bAdd"));
    const QModelIndex add = rights->model()->index(rights->dataSet()->currentRow(),
                                                   rights->model()->columnOfField("SelectFlag"));
    // This time a real mouse click is sent to the middle of the cell, so that the grid's own click
    // handling runs. visualRect() is in viewport coordinates, which is why the viewport receives
    // the click.
    QTest::mouseClick(rights->view()->viewport(), Qt::LeftButton, {}, rights->view()->visualRect(add).center());
    QVERIFY(editor.blnChange());
    // One click has led to two chosen rights: the clicked one and the one it needs.
    QCOMPARE(frame::ChosenRights(*rights->dataSet()), QStringList({"1", "2"}));
    editor.findChild<QPushButton *>("btnSave")->click();
    QVERIFY(!editor.blnChange());

    logInAs("002", "clerk", "Clerk");
    // A second probe window, created after the grant and with the clerk logged in again. bEdit
    // staying disabled shows that no more than the chosen rights were given.
    TfrmRightsProbe after;
    after.show();
    QVERIFY(!after.OpNoViewRight());
    QVERIFY(after.tvxAction().bAdd->isEnabled());
    QVERIFY(!after.tvxAction().bEdit->isEnabled());

    // The administrator holds every right already.
    logInAs("001", "system", "Administrator");
    frame::TfrmUserRightEdit forAdmin;
    forAdmin.setOperator("001", "system", "Administrator");
    forAdmin.show();
    forAdmin.findChild<QPushButton *>("btnAuthorize")->click();
    // The button leaves the editor in Browse, where the same button led to Authorise for the
    // clerk.
    QCOMPARE(forAdmin.intViewFlag(), int(frame::TfrmUserRightEdit::Browse));
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(frame::AdministratorHasAllRightsText));
}

void tst_OperatorWindows::passwordChangeNeedsTheOldPassword()
{
    logInAs("002", "clerk", "Clerk");
    frame::TfrmChangePasswoed window;
    window.show();
    // Clears the field before typing, so that a second attempt replaces the wrong password instead
    // of being added to it.
    const auto type = [&](const char *name, const char *text) {
        auto *edit = window.findChild<QLineEdit *>(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    type("edtOldPassword", "wrong");
    type("edtNewPassword", "fresh-pw");
    type("edtConfirmPassword", "fresh-pw");
    window.findChild<QPushButton *>("btnOK")->click();
    QCOMPARE(m_book.messages().lastText(), "The old password you input is wrong!");
    QVERIFY(window.isVisible());
    // The refused attempt must leave the stored password alone; the clerk's old one still
    // verifies.
    QVERIFY(frame::VerifyPassword(stored("Password", "002"), "clerk-pw"));

    // Retyping the old password is enough: the new one and its confirmation are still in their
    // fields from the refused attempt.
    type("edtOldPassword", "clerk-pw");
    window.findChild<QPushButton *>("btnOK")->click();
    QCOMPARE(m_book.messages().lastText(), "Change passowrd succeed!");
    QVERIFY(!window.isVisible());
    const QString hash = stored("Password", "002");
    // Checks the form of the stored value as well as its match, so that a password saved in plain
    // text would fail here.
    QVERIFY(frame::IsPasswordHash(hash));
    QVERIFY(frame::VerifyPassword(hash, "fresh-pw"));
}

QTEST_MAIN(tst_OperatorWindows)
#include "tst_operatorwindows_db.moc"
