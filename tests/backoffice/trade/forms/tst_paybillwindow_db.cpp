/*
 * Drives the payment window for suppliers and the receipt window for clients through their own
 * editors, buttons and picker, then reads the outcome back from a test book. A bill passes through
 * add, party and account, import of open stock bills, allotment of the amount, save and audit, and
 * the tests check window state and stored balances along that path. The picker is modal, so its
 * answer is prepared before the click that opens it. The tests share one book, opened once and
 * reloaded with the same rows before each test, so none depends on what another left behind.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/trade/forms/payments/PaymentWindows.h"
#include "backoffice/trade/forms/payments/TfrmPayBill.h"
#include "backoffice/trade/forms/payments/TfrmSelectPayDetail.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"

#include "support/BookSession.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tvx;
using posting::TradeSide;
using trade::TfrmPayBill;
using trade::TfrmSelectPayDetail;

// QTest carries the side through a QVariant between the data function and QFETCH, which needs the
// type known to the meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TradeSide)

namespace {

// Supplier S1 and client C1 owing 500 with two audited stock bills of 100 and 200 each
// (B1, B2; R1, R2 for the client), and account A1 holding 1000.
const QString Rows = QStringLiteral(
    "DELETE FROM JHPayDetail; DELETE FROM JHPay; DELETE FROM XSReceiveDetail; DELETE FROM XSReceive;"
    "DELETE FROM CKJHCheck; DELETE FROM CKXSCheck; DELETE FROM JBAccountDetail WHERE SysFlag = 0;"
    "DELETE FROM JBSupplier WHERE SupplierNo = 'S1'; DELETE FROM JBClient WHERE ClientNo = 'C1';"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, NeedPay, AdvanceAmount) "
    "VALUES ('S1', 'S1x', 'Mill', 500, 0);"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, NeedRecive, AdvanceAmount) "
    "VALUES ('C1', 'C1x', 'Shop', 500, 0);"
    "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount, SysFlag) "
    "VALUES ('A1', 'A1x', 'Till', 1000, 0);"
    "INSERT INTO CKJHCheck (OrderNo, OrderDate, SupplierNo, Amount, CheckFlag) VALUES "
    "('B1', CURRENT_DATE, 'S1', 100, 1), ('B2', CURRENT_DATE, 'S1', 200, 1);"
    "INSERT INTO CKXSCheck (OrderNo, OrderDate, ClientNo, Amount, CheckFlag) VALUES "
    "('R1', CURRENT_DATE, 'C1', 100, 1), ('R2', CURRENT_DATE, 'C1', 200, 1)");

// What differs between the two sides, so that one test body can run for both: window class, party
// editor, tables and columns to read back, and the direction in which the account moves.
struct SideNames {
    QString window, party, partyTable, partyKey, payable, stockBill, payBill, firstBill;
    double accountSign;
};

// The account sign gives the expected balance after a bill of 250: a payment leaves 1000 - 250 =
// 750, a receipt 1000 + 250 = 1250.
SideNames namesOf(TradeSide side)
{
    if (side == TradeSide::Purchase)
        return {"TfrmJHPay", "dbSupplierName", "JBSupplier", "SupplierNo", "NeedPay", "CKJHCheck", "JHPay", "B1", -1};
    return {"TfrmXSPay", "dbClientName", "JBClient", "ClientNo", "NeedRecive", "CKXSCheck", "XSReceive", "R1", 1};
}

// Returns null when the registry's object is not a TfrmPayBill, so callers check the pointer
// before use. The caller owns the window, which closes and goes away with the pointer at the end
// of its scope.
std::unique_ptr<TfrmPayBill> openWindow(const QString &className)
{
    std::unique_ptr<TfrmPayBill> w(
        qobject_cast<TfrmPayBill *>(frame::ModuleRegistry::instance().create(className, nullptr)));
    if (w)
        w->show();
    return w;
}

// Types as a user would and ends the entry with Return, which is what makes the window look the
// code up. A missing editor fails the test, but QVERIFY returns from this helper alone and the
// caller runs on.
void typeInto(QLineEdit *edit, const QString &text)
{
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Chooses every open bill the picker lists.
test::ModalRun chooseAllOpenBills()
{
    // Must be called before the action that opens the picker: the action does not return until the
    // dialog is closed, so nothing after it could press the button. The caller keeps the returned
    // object and asks ran() afterwards, which tells a picker that was answered from one that never
    // came up.
    return test::whenModal<TfrmSelectPayDetail>([](TfrmSelectPayDetail *picker) {
        picker->dbgMain()->view()->selectAll();
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btSelect")), Qt::LeftButton);
    });
}

} // namespace

// The slots run in Qt Test's fixed frame: initTestCase once, then init, one test row and cleanup
// for each row, and cleanupTestCase at the end.
class tst_PayBillWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("paybill"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        // The registrations come before the first test because openWindow finds its windows by
        // class name in the registry, and the audit steps need the payment postings.
        posting::registerPaymentPostings();
        trade::registerPaymentWindows();
    }
    void init()
    {
        // Loading Rows anew undoes whatever the previous test row stored, so the balances start at
        // 500 owed and 1000 in the account again.
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void importAutoAllotSaveAndAudit_data();
    void importAutoAllotSaveAndAudit();
    void typeWithoutLinesEmptiesThemAndTheAccount();
    void importWhileBrowsingIsRefused();
    void pickerSearchNeedsBothDatesAndFiltersByNumber();

private:
    test::BookSession m_book;
};

void tst_PayBillWindow::importAutoAllotSaveAndAudit_data()
{
    QTest::addColumn<TradeSide>("side");
    QTest::newRow("payment") << TradeSide::Purchase;
    QTest::newRow("receipt") << TradeSide::Sales;
}

// Follows one bill of 250 from an empty window to the audited state and back in through a
// drill-down. The steps build on each other, so the order matters: the amount is typed after the
// second import, which lets the allotment without an amount be checked in between.
void tst_PayBillWindow::importAutoAllotSaveAndAudit()
{
    QFETCH(TradeSide, side);
    const SideNames n = namesOf(side);
    const trade::PayBillTexts &texts = trade::payBillTexts(side);
    auto w = openWindow(n.window);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), texts.caption);
    const frame::TvxActions &a = w->tvxAction();
    // The type can be changed while a bill is being edited and is locked while browsing; the same
    // check returns after the save.
    QVERIFY(!w->suicmbPayType()->isEnabled());

    a.bAdd->trigger();
    QVERIFY(w->suicmbPayType()->isEnabled());
    QCOMPARE(w->suicmbPayType()->currentText(), texts.payTypes.first());

    // Without a party there is nothing to import.
    w->btBB()->trigger();
    QCOMPARE(m_book.messages().lastText(), texts.noParty);

    typeInto(w->findChild<QLineEdit *>(n.party), n.party == "dbSupplierName" ? "S1x" : "C1x");
    typeInto(w->dbRePayName(), QStringLiteral("A1x"));
    {
        const test::ModalRun picked = chooseAllOpenBills();
        w->btBB()->trigger();
        QVERIFY(picked.ran());
    }
    db::DataSet &lines = w->bill().lines;
    // Two bills were imported, yet the grid holds 20 rows: the others are blank padding. Code that
    // walks the lines has to expect rows without a PayOrderNo.
    QCOMPARE(lines.rowCount(), 20);
    QCOMPARE(lines.value(0, QStringLiteral("PayOrderNo")).toString(), n.firstBill);
    QCOMPARE(lines.value(1, QStringLiteral("Amount")).toDouble(), 200.0);

    // The same bills again: only the hints.
    {
        const test::ModalRun picked = chooseAllOpenBills();
        w->btBB()->trigger();
        QVERIFY(picked.ran());
    }
    // One hint is given per repeated bill, so the last one names the second row. The row count
    // stays at 20 because no bill was added twice.
    QCOMPARE(m_book.messages().lastText(), texts.alreadyImported.arg(lines.value(1, QStringLiteral("PayOrderNo")).toString()));
    QCOMPARE(lines.rowCount(), 20);

    // The amount is still empty here, so the allotment is refused with its own text.
    w->spbtAutoPay()->click();
    QCOMPARE(m_book.messages().lastText(), texts.noAmount);

    typeInto(w->findChild<QLineEdit *>(QStringLiteral("dbAmount")), QStringLiteral("250"));
    w->spbtAutoPay()->click();
    // 250 is spread in line order: the first bill is open with 100 and takes it whole, the second
    // is open with 200 and gets the remaining 150. The line's Amount follows what was allotted and
    // drops from 200 to 150.
    QCOMPARE(lines.value(0, QStringLiteral("NowCollated")).toDouble(), 100.0);
    QCOMPARE(lines.value(1, QStringLiteral("NowCollated")).toDouble(), 150.0);
    QCOMPARE(lines.value(1, QStringLiteral("Amount")).toDouble(), 150.0);

    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    // Two detail rows for a grid of 20: the padding is not stored.
    QCOMPARE(m_book.value(QStringLiteral("SELECT COUNT(*) FROM %1Detail").arg(n.payBill)).toInt(), 2);
    QVERIFY(!w->suicmbPayType()->isEnabled());

    a.bCheck->trigger();
    QVERIFY(w->imgCheck()->isVisible());
    // The audit moves three balances by the same 250: the party's debt falls from 500 to 250, the
    // account goes up or down by the sign of the side, and the stock bills together carry 250 as
    // paid.
    QCOMPARE(m_book.value(QStringLiteral("SELECT %1 FROM %2").arg(n.payable, n.partyTable)).toDouble(), 250.0);
    QCOMPARE(m_book.value("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'").toDouble(),
             1000 + n.accountSign * 250);
    QCOMPARE(m_book.value(QStringLiteral("SELECT SUM(PayAmount) FROM %1").arg(n.stockBill)).toDouble(), 250.0);

    // Opened again from a drill-down, the audited bill shows its lines and type.
    const QString number = w->dbOrderNo()->text();
    w->close();
    frame::context().OpenBillNo = number;
    auto shown = openWindow(n.window);
    QCOMPARE(shown->dbOrderNo()->text(), number);
    QCOMPARE(shown->suicmbPayType()->currentIndex(), 0);
    QCOMPARE(shown->bill().lines.value(1, QStringLiteral("NowCollated")).toDouble(), 150.0);
}

// Walks the type list with the keyboard and checks what a change of type throws away. The bill is
// then saved and audited under a type that works without lines and without an account.
void tst_PayBillWindow::typeWithoutLinesEmptiesThemAndTheAccount()
{
    auto w = openWindow(QStringLiteral("TfrmJHPay"));
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    typeInto(w->findChild<QLineEdit *>(QStringLiteral("dbSupplierName")), QStringLiteral("S1x"));
    typeInto(w->dbRePayName(), QStringLiteral("A1x"));
    {
        const test::ModalRun picked = chooseAllOpenBills();
        w->btBB()->trigger();
        QVERIFY(picked.ran());
    }
    QComboBox *type = w->suicmbPayType();
    // The key presses below have to reach the combo box as a user's would, since setting the index
    // from code could pass by the handling of a user's change.
    type->setFocus();
    // "Advance payment": lines go, the account stays.
    QTest::keyClick(type, Qt::Key_Down);
    // PayType counts from 1 while the list counts from 0: one Down from the first entry gives 2,
    // three give 4.
    QCOMPARE(w->bill().header.value(0, QStringLiteral("PayType")).toInt(), 2);
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("PayOrderNo")).toString(), QString());
    // Emptying the lines leaves a grid of 30 blank rows, not the 20 seen after an import.
    QCOMPARE(w->bill().lines.rowCount(), 30);
    QVERIFY(w->dbRePayName()->isEnabled());
    // "Account payable turn advance payment": no account.
    QTest::keyClick(type, Qt::Key_Down);
    QTest::keyClick(type, Qt::Key_Down);
    QCOMPARE(w->bill().header.value(0, QStringLiteral("PayType")).toInt(), 4);
    QVERIFY(!w->dbRePayName()->isEnabled());
    // The account is cleared in the bill's header as well as in the editor; a value left in the
    // header would be stored with a bill that must not have an account.
    QVERIFY(w->bill().header.isNull(QStringLiteral("RePayType")));
    QCOMPARE(w->dbRePayName()->text(), QString());

    typeInto(w->findChild<QLineEdit *>(QStringLiteral("dbAmount")), QStringLiteral("80"));
    w->tvxAction().bSave->trigger();
    w->tvxAction().bCheck->trigger();
    // The 80 moves from one supplier balance to the other: the debt rises from 500 to 580 and the
    // advance from 0 to 80. No money changes hands, so the account keeps its 1000, and the
    // un-audit below takes both supplier figures back.
    QCOMPARE(m_book.value("SELECT NeedPay FROM JBSupplier").toDouble(), 580.0);
    QCOMPARE(m_book.value("SELECT AdvanceAmount FROM JBSupplier").toDouble(), 80.0);
    QCOMPARE(m_book.value("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'").toDouble(), 1000.0);
    w->tvxAction().bUnCheck->trigger();
    QCOMPARE(m_book.value("SELECT NeedPay FROM JBSupplier").toDouble(), 500.0);
    QCOMPARE(m_book.value("SELECT AdvanceAmount FROM JBSupplier").toDouble(), 0.0);
}

// Checks both ends of the rule: a bill of the first type cannot be saved without lines, and once
// it is saved no more lines can be brought in.
void tst_PayBillWindow::importWhileBrowsingIsRefused()
{
    auto w = openWindow(QStringLiteral("TfrmXSPay"));
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    typeInto(w->findChild<QLineEdit *>(QStringLiteral("dbClientName")), QStringLiteral("C1x"));
    typeInto(w->dbRePayName(), QStringLiteral("A1x"));
    typeInto(w->findChild<QLineEdit *>(QStringLiteral("dbAmount")), QStringLiteral("5"));
    w->tvxAction().bSave->trigger();
    // The refused save leaves the bill in editing, which is why the import that follows still
    // works.
    QCOMPARE(m_book.messages().lastText(), QString::fromUtf8(trade::NoLinesText));
    {
        const test::ModalRun picked = chooseAllOpenBills();
        w->btBB()->trigger();
        QVERIFY(picked.ran());
    }
    w->spbtAutoPay()->click();
    w->tvxAction().bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    const int stored = m_book.value("SELECT COUNT(*) FROM XSReceiveDetail").toInt();
    // An amount of 5 is used up by R1 and leaves nothing for R2, yet both lines are stored: a line
    // counts by its bill number, not by its allotted amount.
    QCOMPARE(stored, 2);

    // No answer to the picker is prepared here, as the refusal has to come before the picker
    // opens.
    w->btBB()->trigger();
    QCOMPARE(m_book.messages().lastText(), trade::payBillTexts(TradeSide::Sales).notEditing);
    QCOMPARE(w->bill().lines.value(2, QStringLiteral("PayOrderNo")).toString(), QString());
}

void tst_PayBillWindow::pickerSearchNeedsBothDatesAndFiltersByNumber()
{
    // The picker for clients takes the client number through the same field that holds the
    // supplier number on the other side. It is set before show(), which loads the list.
    trade::TfrmSelectReciveDetail picker;
    picker.SupplierNo = QStringLiteral("C1");
    picker.show();
    QCOMPARE(picker.windowTitle(), QStringLiteral("Un-Gathering Bill"));
    QCOMPARE(picker.openBills().rowCount(), 2);
    auto *search = picker.findChild<QPushButton *>(QStringLiteral("btQuery"));
    // Without a begin date the search stops at the message and leaves the list as it was, with
    // both bills.
    picker.dbtBeginDate()->clear();
    QTest::mouseClick(search, Qt::LeftButton);
    QCOMPARE(m_book.messages().lastText(), trade::payBillTexts(TradeSide::Sales).datesMissing);
    QCOMPARE(picker.openBills().rowCount(), 2);

    // Begin and end now name the same day, so the range is one day wide and includes it. The
    // number is typed in lower case and still finds R2.
    picker.dbtBeginDate()->setText(picker.dbtEndDate()->text());
    QTest::keyClicks(picker.edtOrderNo(), QStringLiteral("r2"));
    QTest::mouseClick(search, Qt::LeftButton);
    QCOMPARE(picker.openBills().rowCount(), 1);
    QCOMPARE(picker.openBills().value(0, QStringLiteral("PDOrderNo")).toString(), QStringLiteral("R2"));
    // The row under the cursor is the one chosen.
    QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("btSelect")), Qt::LeftButton);
    QCOMPARE(picker.chosenRows(), QList<int>{0});
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_PayBillWindow)
#include "tst_paybillwindow_db.moc"
