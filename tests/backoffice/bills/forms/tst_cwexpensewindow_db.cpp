/*
 * Drives the expense bill window through its toolbar actions and keyboard input, then compares
 * what the window shows with what the database holds. QtTest calls initTestCase once, wraps each
 * test slot in init and cleanup, and ends with cleanupTestCase. Windows come from the module
 * registry by name, so the bill windows have to be registered before the first test opens one. The
 * tests share one BookSession, which holds the database, the recorded messages and the answer
 * given to questions.
 */
#include "backoffice/bills/forms/BillWindows.h"
#include "backoffice/bills/forms/finance/TfrmCWExpense.h"
#include "backoffice/bills/forms/pick/TfrmSelectCWExpense.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include "support/BookSession.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tvx;
using bills::TfrmCWExpense;

namespace {

// Deletes the detail rows before their bills, clears three fields of the CWExpense row in JBBill,
// and leaves one ordinary account, A1, with an amount of 1000. The audit check counts on that
// amount: 1000 less a bill of 150 gives 850.
const QString Rows = QStringLiteral(
    "DELETE FROM CWExpenseDetail; DELETE FROM CWExpense; DELETE FROM JBAccountDetail WHERE SysFlag = 0;"
    "UPDATE JBBill SET BillLine = NULL, BillDate = NULL, OrderNo = NULL WHERE BillName = 'CWExpense';"
    "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount, SysFlag) "
    "VALUES ('A1', 'A1x', 'Till', 1000, 0)");

std::unique_ptr<TfrmCWExpense> openExpenseWindow()
{
    // The result is null when the registry returns nothing or an object of another class, because
    // qobject_cast then yields null.
    std::unique_ptr<TfrmCWExpense> w(
        qobject_cast<TfrmCWExpense *>(frame::ModuleRegistry::instance().create(QStringLiteral("TfrmCWExpense"), nullptr)));
    if (w)
        w->show();
    return w;
}

// Fills the line at `row` as the operator's line pickers would.
void fillLine(TfrmCWExpense &w, int row, const QString &code, double amount)
{
    // setValue takes no row number, so the row has to be made current before its fields are set. A
    // failed post marks the test as failed, but QVERIFY returns only from this helper and the
    // caller goes on.
    db::DataSet &lines = w.bill().lines;
    lines.setCurrentRow(row);
    lines.setValue(QStringLiteral("ExpenseCode"), code);
    lines.setValue(QStringLiteral("Amount"), amount);
    QVERIFY(lines.post().ok());
}

} // namespace

class tst_CWExpenseWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("cwbill"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        // The registry lookup in openExpenseWindow depends on this call, so it belongs here and
        // not in a single test.
        bills::registerBillWindows();
    }
    void init()
    {
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void newBillIsSavedAuditedAndBrowsed();
    void drillDownOpensTheBillOnce();
    void editIsCancelledAndBillDeletedAfterTheQuestion();
    void searchOpensTheChosenBill();

private:
    QString saveNewBill(TfrmCWExpense &w, double amount);

    test::BookSession m_book;
};

// Adds a bill with account A1x and one line, saves it and returns the order number then shown in
// the window. The result is an empty string when the account editor cannot be found.
QString tst_CWExpenseWindow::saveNewBill(TfrmCWExpense &w, double amount)
{
    const frame::TvxActions &a = w.tvxAction();
    a.bAdd->trigger();
    auto *account = w.findChild<QLineEdit *>(QStringLiteral("dbRePayName"));
    if (!account)
        return {};
    // The code is typed and confirmed with Return because a bill without an account is refused on
    // saving.
    QTest::keyClicks(account, QStringLiteral("A1x"));
    QTest::keyClick(account, Qt::Key_Return);
    fillLine(w, 0, QStringLiteral("E01"), amount);
    a.bSave->trigger();
    return w.dbOrderNo()->text();
}

// Follows one bill from Add through a refused save, a good save and the audit, then adds a second
// bill so that the browsing actions have two to move between.
void tst_CWExpenseWindow::newBillIsSavedAuditedAndBrowsed()
{
    auto w = openExpenseWindow();
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    QVERIFY(a.bAdd->isEnabled());
    QVERIFY(!a.bSave->isEnabled());

    a.bAdd->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));
    // A new bill starts with 30 blank lines numbered from 1, so row 29 carries serial number 30.
    QCOMPARE(w->bill().lines.rowCount(), 30);
    QCOMPARE(w->bill().lines.value(29, QStringLiteral("SerialNo")).toInt(), 30);
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("dbOperator"))->text(), frame::context().CurrentUserName);
    // A number is already shown while the bill is being added. It is kept to check that saving
    // stores the bill under the same number.
    const QString preview = w->dbOrderNo()->text();
    QVERIFY(!preview.isEmpty());

    // Without an account the save is refused and the bill stays in the window.
    fillLine(*w, 0, QStringLiteral("E01"), 100);
    a.bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The payable acccount can not be empty! "));
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));
    QCOMPARE(w->focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("dbRePayName")));
    // The refused save must leave no bill in the table, besides showing the message and moving the
    // focus to the account.
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CWExpense").toInt(), 0);

    QLineEdit *account = w->findChild<QLineEdit *>(QStringLiteral("dbRePayName"));
    QTest::keyClicks(account, QStringLiteral("A1x"));
    QTest::keyClick(account, Qt::Key_Return);
    // Row 0 still holds the 100 entered before the refused save, so this second line brings the
    // bill to 150.
    fillLine(*w, 1, QStringLiteral("E02"), 50);
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QCOMPARE(w->dbOrderNo()->text(), preview);
    QCOMPARE(m_book.value("SELECT Amount FROM CWExpense").toDouble(), 150.0);
    // Only the two filled lines are stored; the other 28 of the 30 rows are padding.
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CWExpenseDetail").toInt(), 2);
    QCOMPARE(w->bill().lines.rowCount(), 30);
    // The saved bill's blank rows number on from its highest stored line.
    QCOMPARE(w->bill().lines.value(2, QStringLiteral("SerialNo")).toInt(), 3);
    QVERIFY(a.bCheck->isEnabled());

    // Auditing posts the bill to its account: 1000 less 150 leaves 850. It also locks the bill
    // against editing and deleting until the audit is undone.
    a.bCheck->trigger();
    QCOMPARE(m_book.value("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'").toDouble(), 850.0);
    QVERIFY(w->imgCheck()->isVisible());
    QVERIFY(!a.bEdit->isEnabled());
    QVERIFY(!a.bDeleteOrder->isEnabled());
    QVERIFY(a.bUnCheck->isEnabled());
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM XTUserLog "
                          "WHERE ActionContent LIKE 'Audit[Other-Expense Bill ]%'").toInt(), 1);

    const QString second = saveNewBill(*w, 20);
    // Order numbers are compared as text, so a later number also has to sort after an earlier one
    // as a string.
    QVERIFY(second > preview);
    a.bFirOrder->trigger();
    QCOMPARE(w->dbOrderNo()->text(), preview);
    QVERIFY(w->imgCheck()->isVisible());
    a.bNextOrder->trigger();
    QCOMPARE(w->dbOrderNo()->text(), second);
    // The window already shows the last bill, so another Next must leave it there, and the action
    // is disabled afterwards.
    a.bNextOrder->trigger();
    QCOMPARE(w->dbOrderNo()->text(), second);
    QVERIFY(!a.bNextOrder->isEnabled());
    a.bPreOrder->trigger();
    QCOMPARE(w->dbOrderNo()->text(), preview);
    a.bLastOrder->trigger();
    QCOMPARE(w->dbOrderNo()->text(), second);
}

// Shows that the number in OpenBillNo is used up by the first window that opens: that one shows
// the bill, and the next one opens without any.
void tst_CWExpenseWindow::drillDownOpensTheBillOnce()
{
    QString number;
    {
        // The inner scope destroys the saving window before the number is handed over, so the
        // windows opened later have to load the bill themselves.
        auto w = openExpenseWindow();
        QVERIFY(w);
        number = saveNewBill(*w, 10);
        QVERIFY(!number.isEmpty());
        w->close();
    }
    frame::context().OpenBillNo = number;
    auto shown = openExpenseWindow();
    QCOMPARE(shown->dbOrderNo()->text(), number);
    QCOMPARE(shown->bill().lines.value(0, QStringLiteral("Amount")).toDouble(), 10.0);
    // OpenBillNo is not reset here. An empty second window therefore proves that opening the first
    // one consumed the request.
    auto next = openExpenseWindow();
    QCOMPARE(next->dbOrderNo()->text(), QString());
    QVERIFY(next->bill().header.isEmpty());
}

void tst_CWExpenseWindow::editIsCancelledAndBillDeletedAfterTheQuestion()
{
    auto w = openExpenseWindow();
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    const QString number = saveNewBill(*w, 40);
    QVERIFY(!number.isEmpty());

    a.bEdit->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Editing));
    // The amount goes from 40 to 99 and then the whole line is deleted, so Cancel has two posted
    // changes to undo before 40 can show again.
    fillLine(*w, 0, QStringLiteral("E01"), 99);
    // Delete Line takes no row argument, so the row meant is made current first.
    w->bill().lines.setCurrentRow(0);
    a.bDeleteLine->trigger();
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("ExpenseCode")).toString(), QString());
    a.bCancel->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Amount")).toDouble(), 40.0);

    // The answer is set before the action because the question is asked while trigger() runs. With
    // No, the bill stays both in the window and in the table.
    m_book.messages().answer = frame::MessageAnswer::No;
    a.bDeleteOrder->trigger();
    QCOMPARE(w->dbOrderNo()->text(), number);
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CWExpense").toInt(), 1);

    m_book.messages().answer = frame::MessageAnswer::Yes;
    a.bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().lastTitle(), QStringLiteral("Hint"));
    QVERIFY(w->bill().header.isEmpty());
    QCOMPARE(w->dbOrderNo()->text(), QString());
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CWExpense").toInt(), 0);
    // The lines have to go together with the bill, or they would remain without a header.
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CWExpenseDetail").toInt(), 0);
}

void tst_CWExpenseWindow::searchOpensTheChosenBill()
{
    auto w = openExpenseWindow();
    QVERIFY(w);
    const QString first = saveNewBill(*w, 10);
    const QString second = saveNewBill(*w, 20);
    QVERIFY(!first.isEmpty() && second > first);
    // The handler is set up before the query action, since it has to act on the dialog that opens
    // while that action runs.
    auto run = test::whenModal<bills::TfrmSelectCWExpense>([first](bills::TfrmSelectCWExpense *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("选择其他费用单"));
        QCOMPARE(d->dtsMain().rowCount(), 2);
        QTest::mouseClick(d->edtOrderNo(), Qt::LeftButton);
        QTest::keyClicks(d->edtOrderNo(), first);
        QTest::keyClick(d->edtOrderNo(), Qt::Key_Return);
        // Entering the full number of the first bill narrows the two offered bills to one, and
        // that one is then selected.
        QCOMPARE(d->dtsMain().rowCount(), 1);
        d->findChild<QAbstractButton *>(QStringLiteral("btSelect"))->click();
    });
    w->tvxAction().bQuery->trigger();
    // The checks inside the handler count only if it was called, so this makes a dialog that never
    // opened fail the test.
    QVERIFY(run.ran());
    // Before the search the window showed the second bill, so seeing the first one proves that the
    // choice was loaded.
    QCOMPARE(w->dbOrderNo()->text(), first);
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Amount")).toDouble(), 10.0);
}

// Supplies main() and runs the slots. The moc output is included below because the Q_OBJECT class
// is declared in a source file and not in a header.
QTEST_MAIN(tst_CWExpenseWindow)
#include "tst_cwexpensewindow_db.moc"
