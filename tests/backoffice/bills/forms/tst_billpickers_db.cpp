/*
 * Fills in money bills through their pickers: account, handler and department in the header, and
 * the expense in the lines. Bill windows are created by class name from the module registry, so
 * the windows and pickers must be registered before the first test. A test opens a window, starts
 * a bill, prepares a whenModal handler and then types or clicks. Afterwards it reads the bill's
 * data sets as well as the boxes, because a pick stores a hidden number next to the visible name.
 * Handlers that merely close a dialog are used to prove that none was opened.
 */
#include "backoffice/bills/forms/BillWindows.h"
#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/types/TfrmTypeBase.h"
#include "backoffice/frame/forms/types/TypeWindows.h"
#include "backoffice/masterdata/forms/finance/FinanceWindows.h"
#include "backoffice/masterdata/forms/finance/TfrmSelectExpense.h"
#include "backoffice/masterdata/forms/finance/TfrmSelectRePay.h"
#include "backoffice/masterdata/forms/pick/PartyPickers.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectEmployee.h"
#include "platform/db/Connection.h"

#include "backoffice/bills/forms/PickerDriver.h"
#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace tvx;
using frame::TfrmRootOrderBill;
using masterdata::TfrmSelectEmployee;
using masterdata::TfrmSelectExpense;
using masterdata::TfrmSelectRePay;
using test::choose;
using test::clickGridButton;
using test::headerEdit;
using test::offered;
using test::typeAndEnter;
using test::typeIntoCell;

namespace {

// Accounts A1 and A2 both start with "Till"; salesman E2 is active, E1 stopped, E3 no salesman.
const QString Rows = QStringLiteral(
    "DELETE FROM CWExpenseDetail; DELETE FROM CWExpense; DELETE FROM CWInComeDetail; DELETE FROM CWInCome;"
    "DELETE FROM JBAccountDetail WHERE SysFlag = 0; DELETE FROM JBExpense; DELETE FROM JBEmployee;"
    "DELETE FROM JBExpenseType WHERE TypeNo NOT IN ('10001', '10002'); DELETE FROM JBDepartMent;"
    "INSERT INTO JBDepartMent (DepartmentNo, DepartmentCode, DepartmentName, ParentNo, AutoCode) VALUES "
    "('10000001', '001', 'Sales', '0', '10000001');"
    "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount, SysFlag) VALUES "
    "('A1', 'A1x', 'Till', 1000, 0), ('A2', 'A2x', 'Till box', 0, 0);"
    "INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName, CountermanFlag, StopFlag) VALUES "
    "('P1', 'E1', 'Li', 1, 1), ('P2', 'E2', 'Wang', 1, 0), ('P3', 'E3', 'Zhao', 0, 0);"
    "INSERT INTO JBExpenseType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES "
    "('10000001', '003', 'Rent', '10002', '1000210000001'), ('10000002', '004', 'Interest', '10001', '1000110000002');"
    "INSERT INTO JBExpense (ExpenseNo, ExpenseCode, ExpenseName, TypeNo) VALUES "
    "('X1', 'E01', 'Office rent', '10000001'), ('X2', 'E02', 'Bank interest', '10000002')");

// Creates a bill window by class name and shows it. The result is null when the registry gives no
// window of that base class, so callers check it before use.
std::unique_ptr<TfrmRootOrderBill> openBill(const QString &className)
{
    std::unique_ptr<TfrmRootOrderBill> w(
        qobject_cast<TfrmRootOrderBill *>(frame::ModuleRegistry::instance().create(className, nullptr)));
    if (w)
        w->show();
    return w;
}

} // namespace

// One book and one set of registrations serve all tests, while init() restores the master data
// before each of them.
class tst_BillPickers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("pickers"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        // The bill windows are created from these registrations, and the expense, account,
        // employee and department windows belong to the other groups.
        bills::registerBillWindows();
        masterdata::registerPartyPickers();
        masterdata::registerFinanceWindows();
        frame::RegisterTypeWindows();
    }
    void init()
    {
        // The script also deletes the expense and income bills, so a bill saved by one test is not
        // seen by the next.
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void codeTypedIntoTheHeaderFillsItWithoutDialog();
    void partialTextOpensTheFilteredDialogAndTheChoiceFills();
    void stoppedOrUnknownCodeLeavesTheHeaderAsItWas_data();
    void stoppedOrUnknownCodeLeavesTheHeaderAsItWas();
    void departmentIsPickedInItsTree();
    void lineButtonFillsTheExpenseOfTheBillsKind_data();
    void lineButtonFillsTheExpenseOfTheBillsKind();
    void pickersDoNothingWhileBrowsing();

private:
    test::BookSession m_book;
};

// A text that is a full code fills the header directly. Three ways are covered: Enter, Enter again
// on a filled box, and leaving the box.
void tst_BillPickers::codeTypedIntoTheHeaderFillsItWithoutDialog()
{
    auto w = openBill(QStringLiteral("TfrmCWExpense"));
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    // The handler accepts any widget type, so whatever modal window appeared would be closed and
    // noted in ran().
    const test::ModalRun dialog = test::whenModal<QWidget>([](QWidget *modal) { modal->close(); });
    QLineEdit *account = headerEdit(*w, "RePayName");
    // The stored code is "A1x", so this also checks that upper and lower case do not matter.
    // RePayType takes the account's number A1 and RePayName its name.
    typeAndEnter(account, QStringLiteral("a1X"));
    QVERIFY(!dialog.ran());
    const db::DataSet &header = w->bill().header;
    QCOMPARE(header.value(0, QStringLiteral("RePayType")).toString(), QStringLiteral("A1"));
    QCOMPARE(header.value(0, QStringLiteral("RePayName")).toString(), QStringLiteral("Till"));
    QCOMPARE(account->text(), QStringLiteral("Till"));
    // The box counts as unmodified after a pick, which tells a chosen name apart from newly typed
    // text.
    QVERIFY(!account->isModified());

    // The handler box takes salesmen's codes; Enter in a box already chosen looks nothing up.
    QLineEdit *handler = headerEdit(*w, "EmployeeName");
    typeAndEnter(handler, QStringLiteral("E2"));
    QCOMPARE(header.value(0, QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P2"));
    // The box now holds "Wang", which is no code. If Enter looked it up again, a dialog or a
    // message could follow.
    QTest::keyClick(handler, Qt::Key_Return);
    QVERIFY(!dialog.ran());
    QCOMPARE(handler->text(), QStringLiteral("Wang"));

    // Leaving a box after typing a code picks as Enter does.
    w->activateWindow();
    // Focus changes reach the boxes only in an active window, and the next pick depends on the
    // account box losing focus.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    account->setFocus();
    account->selectAll();
    // The selected name is overwritten by the typed code; no Enter follows.
    QTest::keyClicks(account, QStringLiteral("A2x"));
    // Moving the focus away is what triggers the pick.
    handler->setFocus();
    QCOMPARE(header.value(0, QStringLiteral("RePayType")).toString(), QStringLiteral("A2"));
    QCOMPARE(account->text(), QStringLiteral("Till box"));
    QVERIFY(!dialog.ran());
}

// When the text does not settle the choice, the dialog opens and the chosen row fills the header.
// The button on an empty box and typed text take this path in turn.
void tst_BillPickers::partialTextOpensTheFilteredDialogAndTheChoiceFills()
{
    auto w = openBill(QStringLiteral("TfrmCWExpense"));
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    const db::DataSet &header = w->bill().header;
    QLineEdit *account = headerEdit(*w, "RePayName");

    // The button of an empty box opens the dialog unfiltered.
    QStringList shown;
    test::whenModal<TfrmSelectRePay>([&](TfrmSelectRePay *d) {
        // The list is copied out while the dialog is open, because the dialog may be gone once the
        // click returns.
        shown = offered(d->dtsSelect(), QStringLiteral("AccSubjectCode"));
        choose(d, QStringLiteral("AccSubjectCode"), QStringLiteral("A2x"));
    });
    w->findChild<QToolButton *>(QStringLiteral("btSelectRePay"))->click();
    // Other accounts may be in the list too, so only the presence of A1x and A2x is checked.
    QVERIFY2(shown.contains(QStringLiteral("A1x")) && shown.contains(QStringLiteral("A2x")), qPrintable(shown.join(u',')));
    QCOMPARE(header.value(0, QStringLiteral("RePayType")).toString(), QStringLiteral("A2"));
    QCOMPARE(account->text(), QStringLiteral("Till box"));

    // A changed text that is no code opens the dialog filtered by it.
    const test::ModalRun dialog = test::whenModal<TfrmSelectRePay>([&](TfrmSelectRePay *d) {
        shown = offered(d->dtsSelect(), QStringLiteral("AccSubjectName"));
        choose(d, QStringLiteral("AccSubjectCode"), QStringLiteral("A1x"));
    });
    // "Till" is the exact name of A1, but the header box looks for codes. The dialog therefore
    // opens with both names that contain the text, and the operator decides.
    typeAndEnter(account, QStringLiteral("Till"));
    QVERIFY(dialog.ran());
    QCOMPARE(shown, QStringList({"Till", "Till box"}));
    QCOMPARE(header.value(0, QStringLiteral("RePayType")).toString(), QStringLiteral("A1"));
    QCOMPARE(account->text(), QStringLiteral("Till"));
}

void tst_BillPickers::stoppedOrUnknownCodeLeavesTheHeaderAsItWas_data()
{
    QTest::addColumn<QString>("code");
    // E1 is a salesman with StopFlag 1, E3 is active but has CountermanFlag 0, and ZZ is not
    // stored at all.
    QTest::newRow("stopped salesman") << "E1";
    QTest::newRow("no salesman") << "E3";
    QTest::newRow("unknown code") << "ZZ";
}

void tst_BillPickers::stoppedOrUnknownCodeLeavesTheHeaderAsItWas()
{
    QFETCH(QString, code);
    auto w = openBill(QStringLiteral("TfrmCWExpense"));
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    QLineEdit *handler = headerEdit(*w, "EmployeeName");
    // A valid handler is set first, so that "unchanged" can be seen: P2 and Wang must survive the
    // failed entry.
    typeAndEnter(handler, QStringLiteral("E2"));

    // The start value stays when no dialog opens. Both checks below hold in that case too, so the
    // test does not demand a dialog; it demands that one never offers E1 or E3.
    QStringList shown{"<no dialog>"};
    test::whenModal<TfrmSelectEmployee>([&](TfrmSelectEmployee *d) {
        shown = offered(d->dtsSelect(), QStringLiteral("EmployeeCode"));
        d->reject();
    });
    // If a dialog does open, it is rejected, so this entry ends without a pick.
    typeAndEnter(handler, code);
    QVERIFY(!shown.contains(QStringLiteral("E1")));
    QVERIFY(!shown.contains(QStringLiteral("E3")));
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("There is no handler \"%1\"; nothing was changed.").arg(code));
    QCOMPARE(w->bill().header.value(0, QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P2"));
    QCOMPARE(w->bill().header.value(0, QStringLiteral("EmployeeName")).toString(), QStringLiteral("Wang"));
    // The box must drop the typed code and show the stored name again, or it would disagree with
    // the header.
    QCOMPARE(handler->text(), QStringLiteral("Wang"));
}

// The department comes from a tree window instead of a list, and the tree also serves to clear the
// field.
void tst_BillPickers::departmentIsPickedInItsTree()
{
    auto w = openBill(QStringLiteral("TfrmCWExpense"));
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    test::whenModal<frame::TfrmTypeBase>([](frame::TfrmTypeBase *d) {
        QTreeWidget *tree = d->suitreeBase();
        // The search goes below the top level and accepts items that hold more text than the name.
        const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("Sales"), Qt::MatchContains | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        // The item must be scrolled into view, since the clicks go to its place in the viewport.
        tree->scrollToItem(found.first());
        const QPoint at = tree->visualItemRect(found.first()).center();
        // The click selects the item and the double click then chooses it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    });
    auto *button = w->findChild<QToolButton *>(QStringLiteral("btSelectDepartment"));
    button->click();
    const db::DataSet &header = w->bill().header;
    QCOMPARE(header.value(0, QStringLiteral("DepartmentNo")).toString(), QStringLiteral("10000001"));
    // The name is trimmed before the comparison, so padding around it does not matter.
    QCOMPARE(header.value(0, QStringLiteral("DepartmentName")).toString().trimmed(), QStringLiteral("Sales"));

    // Closing the tree without a pick clears the department.
    test::whenModal<frame::TfrmTypeBase>([](frame::TfrmTypeBase *d) { d->close(); });
    button->click();
    // The number becomes null and not merely empty, while the name reads as an empty text. The
    // other header pickers keep their old value in such a case.
    QVERIFY(header.value(0, QStringLiteral("DepartmentNo")).isNull());
    QCOMPARE(header.value(0, QStringLiteral("DepartmentName")).toString(), QString());
}

void tst_BillPickers::lineButtonFillsTheExpenseOfTheBillsKind_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("other");
    // Office rent (E01) is stored under branch 10002 and Bank interest (E02) under 10001. An
    // expense bill must offer the first and an income bill the second; `other` names the entry of
    // the opposite branch.
    QTest::newRow("expense bill") << "TfrmCWExpense" << QStringList{"E01"} << "Bank interest";
    QTest::newRow("income bill") << "TfrmCWIncome" << QStringList{"E02"} << "Office rent";
}

// The dialog is limited to the branch of the bill's kind, but a typed exact name is not.
void tst_BillPickers::lineButtonFillsTheExpenseOfTheBillsKind()
{
    QFETCH(QString, window);
    QFETCH(QStringList, codes);
    QFETCH(QString, other);
    auto w = openBill(window);
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    grid::DataGrid &grid = *w->dbgDetail();
    db::DataSet &lines = w->bill().lines;

    QStringList shown;
    test::whenModal<TfrmSelectExpense>([&](TfrmSelectExpense *d) {
        shown = offered(d->dtsSelect(), QStringLiteral("ExpenseCode"));
        choose(d, QStringLiteral("ExpenseCode"), codes.first());
    });
    // Row 1 is the second line, and the first is still empty, so a pick must fill the clicked line
    // and not the first free one.
    clickGridButton(grid, QStringLiteral("ExpenseName"), 1);
    QCOMPARE(shown, codes);
    QCOMPARE(lines.value(1, QStringLiteral("ExpenseCode")).toString(), codes.first());
    // isNull without a row looks at the current row, which the click has moved to row 1.
    QVERIFY(!lines.isNull(QStringLiteral("ExpenseNo")));

    // A double click on the cell opens the dialog as its button does.
    test::whenModal<TfrmSelectExpense>([&](TfrmSelectExpense *d) { choose(d, QStringLiteral("ExpenseCode"), codes.first()); });
    // Another empty line is used, so a value found in row 3 can only come from this pick.
    test::doubleClickCell(grid, QStringLiteral("ExpenseName"), 3);
    QCOMPARE(lines.value(3, QStringLiteral("ExpenseCode")).toString(), codes.first());

    // An exact name typed into the cell is taken without dialog, whichever branch it is in.
    const test::ModalRun dialog = test::whenModal<QWidget>([](QWidget *modal) { modal->close(); });
    // In an expense bill this types "Bank interest", a name the dialog would not have offered.
    typeIntoCell(grid, QStringLiteral("ExpenseName"), 2, other);
    // The fill may arrive after the editor has closed, so the checks wait for it while events are
    // handled.
    QTRY_COMPARE(lines.value(2, QStringLiteral("ExpenseName")).toString(), other);
    QTRY_VERIFY(!lines.value(2, QStringLiteral("ExpenseNo")).isNull());
    QVERIFY(!dialog.ran());
}

// A saved bill that is just being viewed must not change through its pickers. The bill is first
// written and saved, then every way into a picker is tried on it.
void tst_BillPickers::pickersDoNothingWhileBrowsing()
{
    auto w = openBill(QStringLiteral("TfrmCWExpense"));
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    typeAndEnter(headerEdit(*w, "RePayName"), QStringLiteral("A1x"));
    db::DataSet &lines = w->bill().lines;
    lines.setCurrentRow(0);
    // The code is written straight into the data set, past the picker, so the line's ExpenseName
    // stays empty. The last check depends on that.
    lines.setValue(QStringLiteral("ExpenseCode"), QStringLiteral("E01"));
    lines.setValue(QStringLiteral("Amount"), 10);
    // The line is posted before saving, so its values are part of the bill.
    QVERIFY(lines.post().ok());
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    // Reading the name from the table shows that the save really reached the database.
    QCOMPARE(m_book.db().scalar(QStringLiteral("SELECT RePayName FROM CWExpense"))->toString(), QStringLiteral("Till"));

    const test::ModalRun dialog = test::whenModal<QWidget>([](QWidget *modal) { modal->close(); });
    QLineEdit *account = headerEdit(*w, "RePayName");
    QVERIFY(account->isReadOnly());
    // Button, Enter and grid button are tried in turn; one handler watches over all three.
    w->findChild<QToolButton *>(QStringLiteral("btSelectRePay"))->click();
    QTest::keyClick(account, Qt::Key_Return);
    clickGridButton(*w->dbgDetail(), QStringLiteral("ExpenseName"), 0);
    QVERIFY(!dialog.ran());
    QCOMPARE(account->text(), QStringLiteral("Till"));
    // Still empty, so the click in the grid has filled nothing in.
    QCOMPARE(lines.value(0, QStringLiteral("ExpenseName")).toString(), QString());
}

QTEST_MAIN(tst_BillPickers)
#include "tst_billpickers_db.moc"
