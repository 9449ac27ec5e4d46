/*
 * Runs the purchase and sales expense windows against a seeded book, from adding a bill to
 * auditing it and taking the audit back. One data-driven test follows a bill settled at once into
 * the money bill and account amount it produces, and another finds a saved bill again through the
 * search dialog. Party codes are typed into the editors as an operator would, while the expense
 * line is written straight into the bill's data set. The seed script is run again before each
 * test, so amounts start from known values.
 */
#include "backoffice/bills/forms/pick/TfrmSelectJHExpense.h"
#include "backoffice/bills/forms/pickers/HeaderChoice.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/trade/forms/expense/ExpenseWindows.h"
#include "backoffice/trade/forms/expense/TfrmJHExpense.h"

#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tvx;
using trade::ExpenseBillForm;

namespace {

// Accounts with another SysFlag are left in place, and account A1 starts at 1000. Its code A1x
// differs from its number A1, so typing the code and querying by number cannot be confused. The
// expense takes the lowest TypeNo found in JBExpenseType, which avoids relying on a fixed type
// number.
const QString Rows = QStringLiteral(
    "DELETE FROM JHPayDetail; DELETE FROM JHPay; DELETE FROM XSReceiveDetail; DELETE FROM XSReceive;"
    "DELETE FROM JHExpenseDetail; DELETE FROM JHExpense; DELETE FROM XSExpenseDetail; DELETE FROM XSExpense;"
    "DELETE FROM JBExpense; DELETE FROM JBSupplier; DELETE FROM JBClient; DELETE FROM JBAccountDetail WHERE SysFlag = 0;"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', 'S1', 'Supplier');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('C1', 'C1', 'Client');"
    "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount, SysFlag) "
    "VALUES ('A1', 'A1x', 'Till', 1000, 0);"
    "INSERT INTO JBExpense (ExpenseNo, ExpenseCode, ExpenseName, TypeNo) SELECT 'E1', 'E1', 'Freight', MIN(TypeNo) "
    "FROM JBExpenseType");

// Both expense windows are handled through their common base ExpenseBillForm. The result is null
// when the created object is not one, and the caller owns the window.
std::unique_ptr<ExpenseBillForm> openWindow(const QString &className)
{
    std::unique_ptr<ExpenseBillForm> w(
        qobject_cast<ExpenseBillForm *>(frame::ModuleRegistry::instance().create(className, nullptr)));
    if (w)
        w->show();
    return w;
}

// Return follows the text because that key is what makes the editor take up the typed code. The
// editor's object name doubles as the failure message.
void typeInto(QWidget &window, const char *editor, const QString &text)
{
    auto *edit = window.findChild<QLineEdit *>(QLatin1String(editor));
    QVERIFY2(edit, editor);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Needs a bill being added, since it writes to row 0 without creating a row. Number, code and name
// are set together because no picker fills them in here; post() then has to accept the line.
void fillLine(ExpenseBillForm &w, double amount)
{
    db::DataSet &lines = w.bill().lines;
    lines.setCurrentRow(0);
    lines.setValue(QStringLiteral("ExpenseNo"), QStringLiteral("E1"));
    lines.setValue(QStringLiteral("ExpenseCode"), QStringLiteral("E1"));
    lines.setValue(QStringLiteral("ExpenseName"), QStringLiteral("Freight"));
    lines.setValue(QStringLiteral("Amount"), amount);
    QVERIFY(lines.post().ok());
}

} // namespace

class tst_ExpenseWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // qPrintable puts the error from open into the test log, so a book that cannot be opened
        // explains itself.
        const Status opened = m_book.open(QStringLiteral("expwin"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        trade::registerExpenseWindows();
    }
    void init()
    {
        // Clears the bills and restores A1 to 1000, which the account checks of 1060 and 1000
        // depend on.
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void billSettledAtOnceGeneratesItsMoneyBill_data();
    void billSettledAtOnceGeneratesItsMoneyBill();
    void searchOpensTheChosenBill();

private:
    test::BookSession m_book;
};

void tst_ExpenseWindows::billSettledAtOnceGeneratesItsMoneyBill_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("partyEditor");
    QTest::addColumn<QString>("partyCode");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("moneyTable");
    QTest::addColumn<double>("moneyAmount");
    // The operator moves from "the partner pays" to "we pay": the money comes back in.
    QTest::newRow("purchase") << "TfrmJHExpense" << "dbSupplierName" << "S1" << "supplier pay on behalf of us" << "JHPay"
                              << -60.0;
    // Both rows bring 60 into the account, but the stored sign differs: a payment in JHPay is -60
    // for money coming back, while a receipt in XSReceive is +60.
    QTest::newRow("sales") << "TfrmXSExpense" << "dbClientName" << "C1" << "client pay on behalf of us" << "XSReceive"
                           << 60.0;
}

void tst_ExpenseWindows::billSettledAtOnceGeneratesItsMoneyBill()
{
    QFETCH(QString, className);
    QFETCH(QString, partyEditor);
    QFETCH(QString, partyCode);
    QFETCH(QString, proposed);
    QFETCH(QString, moneyTable);
    QFETCH(double, moneyAmount);
    auto w = openWindow(className);
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    QComboBox *whoPays = w->whoPays().box();
    // The payer can be chosen only while a bill is being edited: disabled here, enabled after
    // bAdd, and disabled again once saved.
    QVERIFY(!whoPays->isEnabled());

    a.bAdd->trigger();
    QCOMPARE(whoPays->currentText(), proposed);
    QVERIFY(whoPays->isEnabled());
    QVERIFY(!w->chkCollateMoney()->isChecked());
    typeInto(*w, qPrintable(partyEditor), partyCode);
    // One step down leaves the proposed payer for the other choice. The header must follow at
    // once, as the saved ExpenseType is taken from there and decides the direction of the money.
    QTest::keyClick(whoPays, Qt::Key_Down);
    QCOMPARE(w->bill().header.value(0, QStringLiteral("ExpenseType")).toString(), whoPays->currentText());
    // Ticks the box that settles the bill at once, which makes an account necessary on saving.
    QTest::keyClick(w->chkCollateMoney(), Qt::Key_Space);
    QVERIFY(w->chkCollateMoney()->isChecked());
    fillLine(*w, 60);

    // Settled at once without an account: refused, nothing stored.
    a.bSave->trigger();
    QVERIFY2(m_book.messages().lastText().startsWith(QStringLiteral("Please choose the")),
             qPrintable(m_book.messages().lastText()));
    // The refusal must come before anything is written, so the header table of this bill kind is
    // still empty.
    QCOMPARE(m_book.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w->bill().kind().headerTable)).toInt(), 0);
    // The focus lands on the account editor, which lets the next step type the missing code
    // without leaving the bill.
    QCOMPARE(w->focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("dbRePayName")));

    typeInto(*w, "dbRePayName", QStringLiteral("A1x"));
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QVERIFY(!whoPays->isEnabled());
    // Auditing should raise no box. The count is taken after the save, because the earlier refusal
    // is already among the messages.
    const auto shown = m_book.messages().messages.size();
    a.bCheck->trigger();
    QVERIFY2(m_book.messages().messages.size() == shown, qPrintable(m_book.messages().texts().join(u'|')));
    QVERIFY(w->imgCheck()->isVisible());
    QCOMPARE(m_book.value(QStringLiteral("SELECT Amount FROM %1").arg(moneyTable)).toDouble(), moneyAmount);
    // 1000 + 60 = 1060 for both rows, whatever the sign in the money table.
    QCOMPARE(m_book.value("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'").toDouble(), 1060.0);

    // Taking the audit back removes the generated money bill and returns its 60, so the account is
    // at 1000 again and the bill can be audited once more.
    a.bUnCheck->trigger();
    QCOMPARE(m_book.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(moneyTable)).toInt(), 0);
    QCOMPARE(m_book.value("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'").toDouble(), 1000.0);
    QVERIFY(a.bCheck->isEnabled());
}

void tst_ExpenseWindows::searchOpensTheChosenBill()
{
    auto w = openWindow(QStringLiteral("TfrmJHExpense"));
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    typeInto(*w, "dbSupplierName", QStringLiteral("S1"));
    fillLine(*w, 25);
    a.bSave->trigger();
    // Read after saving and kept for the search; the window itself is emptied next.
    const QString number = w->dbOrderNo()->text();
    QVERIFY(!number.isEmpty());
    // Adding and cancelling leaves the window without a bill. The number found at the end can then
    // have come only from the search.
    a.bAdd->trigger();
    a.bCancel->trigger();
    QVERIFY(w->bill().header.isEmpty());

    // Set up before bQuery opens the dialog. The handler narrows the list to the one saved number
    // and presses btSelect, which hands the bill back to the window.
    auto run = test::whenModal<bills::TfrmSelectJHExpense>([number](bills::TfrmSelectJHExpense *d) {
        QTest::mouseClick(d->edtOrderNo(), Qt::LeftButton);
        QTest::keyClicks(d->edtOrderNo(), number);
        QTest::keyClick(d->edtOrderNo(), Qt::Key_Return);
        QCOMPARE(d->dtsMain().rowCount(), 1);
        d->findChild<QAbstractButton *>(QStringLiteral("btSelect"))->click();
    });
    a.bQuery->trigger();
    QVERIFY(run.ran());
    QCOMPARE(w->dbOrderNo()->text(), number);
    // The payer was never changed in this test, so the proposed text must come back from the
    // stored bill.
    QCOMPARE(w->whoPays().box()->currentText(), QStringLiteral("supplier pay on behalf of us"));
}

QTEST_MAIN(tst_ExpenseWindows)
#include "tst_expensewindows_db.moc"
