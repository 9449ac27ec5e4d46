/*
 * Runs the purchase and sales stock bill windows against a test book and checks what saving,
 * auditing, reversing and un-auditing do to stock, debts and the account. Bills are typed in
 * through the header editors and grid lines; the figures are then read from the database and, for
 * credit and bill state, from the window. Purchase orders and barcode labels come in through modal
 * dialogs, whose answers are prepared before the click. The fixture resets the goods data and
 * message record around each test, and the windows show their refusals as recorded messages.
 */
#include "backoffice/bills/forms/pick/TfrmSelectBOrder.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/trade/forms/stockbills/StockBillWindows.h"
#include "backoffice/trade/forms/stockbills/TfrmCKJHOrder.h"
#include "backoffice/trade/forms/stockbills/TfrmCKXSOrder.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tvx;
using trade::TfrmCKJHOrder;
using trade::TfrmCKXSOrder;
namespace gb = test::goodsbill;

namespace {

// Runs on top of the seeded goods data. Detail tables are emptied before their headers, and all
// debts are set to zero so that the tests can compare plain totals. The limits of 30 days and 500
// are the ones the sales window must show, and the account starts with 1000.
const QString Rows = QStringLiteral(
    "DELETE FROM CKCurrStoreCS; DELETE FROM CKCurrStore; DELETE FROM JHPayDetail; DELETE FROM JHPay;"
    "DELETE FROM CKXSCheckDetailCS; DELETE FROM CKXSCheckDetail; DELETE FROM CKXSCheck;"
    "DELETE FROM JHOrderDetailCS; DELETE FROM JHOrderDetail; DELETE FROM JHOrder; DELETE FROM JBAccountDetail WHERE SysFlag = 0;"
    "UPDATE JBSupplier SET NeedPay = 0; UPDATE JBClient SET NeedRecive = 0, SDayMax = 30, SAmountMax = 500;"
    "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount, SysFlag) "
    "VALUES ('A1', 'A1x', 'Till', 1000, 0)");

// Gives null if the registered window is of another class than W, so the result is checked before
// use. The caller owns the window.
template <typename W>
std::unique_ptr<W> openWindow(const char *className)
{
    std::unique_ptr<W> w(qobject_cast<W *>(frame::ModuleRegistry::instance().create(QLatin1String(className), nullptr)));
    if (w) {
        w->show();
        w->activateWindow();
        // The wait matters for checks on QApplication::focusWidget(), which reports a widget only
        // in the active window. A desktop that refuses activation gives a warning instead of
        // ending the test here.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the bill window did not become active");
    }
    return w;
}

// Finds the editor by object name and commits the code with Return. The key events go straight to
// the editor, whichever widget has the focus. QVERIFY2 ends this helper, not the calling test.
void typeHeader(QWidget &w, const char *editor, const QString &code)
{
    auto *edit = w.findChild<QLineEdit *>(QLatin1String(editor));
    QVERIFY2(edit, editor);
    QTest::keyClicks(edit, code);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class tst_StockBillWindows : public QObject {
    Q_OBJECT

private slots:
    // The postings of both kinds are registered because a purchase bill paid at once moves the
    // account as well as the stock.
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("stockbillwin"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        posting::registerStockPostings();
        posting::registerPaymentPostings();
        trade::registerStockBillWindows();
    }
    void init()
    {
        const Status started = test::startGoodsBillTest(m_book, Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void purchaseBillIsReceivedReversedAndPaidAtOnce();
    void importTakesAChosenOrderOnlyWhileAdding();
    void salesBillShowsCreditAndRefusesDeliveryBeyondStock();
    void barcodeLabelsNeedColourSizeRowsAndDrillDownOpensTheBill();

private:
    // For single figures: a null or missing value reads as 0, so a zero result does not prove that
    // a row exists.
    double number(const char *sql) { return m_book.value(QString::fromLatin1(sql)).toDouble(); }
    // A new purchase bill of `quantity` cups at 8 from the seeded supplier, saved.
    QString savePurchase(TfrmCKJHOrder &w, double quantity, bool paidAtOnce);

    test::BookSession m_book;
};

// Returns the new bill's number, or an empty string if the window did not go back to browsing,
// which is how a refused save shows. Callers test for the empty string and print the recorded
// messages. The window must not be in editing when this is called, since it starts with a new
// bill.
QString tst_StockBillWindows::savePurchase(TfrmCKJHOrder &w, double quantity, bool paidAtOnce)
{
    w.tvxAction().bAdd->trigger();
    typeHeader(w, "dbSupplierName", QStringLiteral("GBP"));
    // The paying account belongs to a bill paid at once, so the box is ticked before the account
    // is typed.
    if (paidAtOnce) {
        w.chkCollateMoney()->click();
        typeHeader(w, "dbRePayName", QStringLiteral("A1x"));
    }
    test::typeIntoLine(w, 0, QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
    test::typeIntoLine(w, 0, QStringLiteral("Quantity"), QString::number(quantity));
    test::typeIntoLine(w, 0, QStringLiteral("Price"), QStringLiteral("8"));
    w.tvxAction().bSave->trigger();
    return w.intEdit() == frame::TfrmRootOrder::Browsing ? w.dbOrderNo()->text() : QString();
}

// Takes one window through three bills: one refused, one audited and then reversed, one paid at
// once and un-audited. Stock and debt return to zero after the second, which is what lets the
// third be checked against plain figures.
void tst_StockBillWindows::purchaseBillIsReceivedReversedAndPaidAtOnce()
{
    auto w = openWindow<TfrmCKJHOrder>("TfrmCKJHOrder");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Bill"));
    QVERIFY(!w->suiCmbInStoreType()->isEnabled());
    const frame::TvxActions &a = w->tvxAction();
    // A bill without its supplier is refused, with the focus on the supplier.
    a.bAdd->trigger();
    // With a goods line in place the supplier is the one thing missing, so the message can be tied
    // to it.
    test::typeIntoLine(*w, 0, QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
    a.bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The supplier can not be empty! "));
    QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("dbSupplierName")));
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CKJHCheck").toInt(), 0);
    // The refused bill is still open for editing; cancelling it clears the way for the next one.
    a.bCancel->trigger();

    const QString n = savePurchase(*w, 5, false);
    // On failure the recorded messages are printed, as they hold the reason the save was refused.
    QVERIFY2(!n.isEmpty(), qPrintable(m_book.messages().texts().join(u'|')));
    QVERIFY(!w->suiCmbInStoreType()->isEnabled());
    QCOMPARE(w->suiCmbInStoreType()->currentText(), QStringLiteral("Purchase receiving"));
    QCOMPARE(number("SELECT InOutTypeNo FROM CKJHCheck"), 1.0);

    a.bCheck->trigger();
    QVERIFY(w->imgCheck()->isVisible());
    // 5 cups at 8 put 5 into stock and 40 onto the debt to the supplier, and the price of 8
    // becomes the goods' last buying price.
    QCOMPARE(number("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'GB1'"), 5.0);
    QCOMPARE(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 40.0);
    QCOMPARE(number("SELECT LastBuyPrice FROM JBGoods WHERE GoodsNo = 'GB1'"), 8.0);

    // The reversal takes back the stock and the debt of the audited bill, 5 - 5 and 40 - 40, and
    // the window then shows the reversing bill, whose memo names the bill it cancels.
    a.bRed->trigger();
    QVERIFY(w->imgRed()->isVisible());
    QCOMPARE(w->bill().header.value(0, QStringLiteral("Memo")).toString(), QStringLiteral("Invalided bill [%1]").arg(n));
    QCOMPARE(number("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'GB1'"), 0.0);
    QCOMPARE(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 0.0);

    // Paid at once: the amount paid is the bill's, the account pays it and gets it back with
    // the un-audit.
    const QString paid = savePurchase(*w, 2, true);
    QVERIFY2(!paid.isEmpty(), qPrintable(m_book.messages().texts().join(u'|')));
    // 2 cups at 8 make 16, filled in as paid without being typed. The audit takes it from the
    // account, 1000 - 16 = 984, and the supplier is owed nothing because debt and payment cancel
    // out.
    QCOMPARE(m_book.value(QStringLiteral("SELECT PatchAmount FROM CKJHCheck WHERE OrderNo = '%1'").arg(paid)).toDouble(), 16.0);
    a.bCheck->trigger();
    QCOMPARE(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 984.0);
    QCOMPARE(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 0.0);
    a.bUnCheck->trigger();
    QVERIFY(!w->imgCheck()->isVisible());
    QCOMPARE(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 1000.0);
    QCOMPARE(number("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'GB1'"), 0.0);
}

// Covers choosing a purchase order: it is refused while browsing and while editing a stored bill,
// and accepted on a new one. The order's received quantity is then followed through the audit.
void tst_StockBillWindows::importTakesAChosenOrderOnlyWhileAdding()
{
    // The order asks for 10 and has 4 received, so 6 are still to come. It is marked as audited
    // and belongs to the seeded supplier and store.
    const Status seeded = m_book.db().executeScript(
        QStringLiteral("INSERT INTO JHOrder (OrderNo, OrderDate, SupplierNo, StoreNo, CheckFlag) VALUES "
                       "('PO1', '%1', 'GBP1', 'GBW1', 1);"
                       "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, InStoreQty, Price, Unit, UnitRate) "
                       "VALUES ('PO1', 1, 'GB1', 10, 4, 8, 'pc', 1)")
            .arg(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY2(seeded.ok(), qPrintable(seeded.error()));
    auto w = openWindow<TfrmCKJHOrder>("TfrmCKJHOrder");
    QVERIFY(w);
    // No dialog answer is prepared for this click or for the one in editing: the refusal has to
    // come before the dialog is opened.
    w->bt()->click();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The bill is not in editor state! You can't choose order!"));

    w->tvxAction().bAdd->trigger();
    // Prepared ahead of the click because the dialog blocks it until closed. The list must hold
    // the one open order, and its status filter is locked so that the user cannot widen the
    // choice.
    auto chosen = test::whenModal<bills::TfrmSelectBOrder>([](bills::TfrmSelectBOrder *d) {
        QCOMPARE(d->dtsMain().rowCount(), 1);
        QVERIFY(!d->suicmbStatus()->isEnabled());
        d->findChild<QPushButton *>(QStringLiteral("btSelect"))->click();
    });
    w->bt()->click();
    QVERIFY(chosen.ran());
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("dbBillOrderNo"))->text(), QStringLiteral("PO1"));
    QCOMPARE(w->bill().lines.rowCount(), 20);
    // The line proposes the part still open, 10 - 4 = 6, not the ordered 10. The grid is filled up
    // to 20 rows with blanks.
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Quantity")).toDouble(), 6.0);
    w->tvxAction().bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));

    // Editing a stored bill is not adding one.
    w->tvxAction().bEdit->trigger();
    w->bt()->click();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The bill is not in editor state! You can't choose order!"));
    // Back to browsing with the stored bill unchanged, so that the audit below works on what was
    // saved.
    w->tvxAction().bCancel->trigger();

    w->tvxAction().bCheck->trigger();
    // The audit adds the 6 to the 4 already received. With 10 of 10 in, the order is marked as
    // finished and has nothing left to deliver.
    QCOMPARE(number("SELECT InStoreQty FROM JHOrderDetail"), 10.0);
    QCOMPARE(number("SELECT FinishFlag FROM JHOrder"), 1.0);
}

// The same saved bill is audited twice, first against an empty store and then with stock in it.
// This shows that a refusal leaves the bill as it was and ready to be tried again.
void tst_StockBillWindows::salesBillShowsCreditAndRefusesDeliveryBeyondStock()
{
    auto w = openWindow<TfrmCKXSOrder>("TfrmCKXSOrder");
    QVERIFY(w);
    // The text before a client is known differs from a real zero: after the save below, the
    // looked-up debt reads 0.00.
    QCOMPARE(w->lblNeedRecive()->text(), QStringLiteral("00.00"));
    w->tvxAction().bAdd->trigger();
    w->suiCmbInStoreType()->setCurrentIndex(0);
    // The client typed in shows its credit limits at once.
    typeHeader(*w, "dbClientName", QStringLiteral("GBK"));
    QCOMPARE(w->lblMaxDay()->text(), QStringLiteral("30"));
    QCOMPARE(w->lblMaxAmount()->text(), QStringLiteral("500.00"));
    test::typeIntoLine(*w, 0, QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
    test::typeIntoLine(*w, 0, QStringLiteral("Quantity"), QStringLiteral("3"));
    test::typeIntoLine(*w, 0, QStringLiteral("Price"), QStringLiteral("9"));
    w->tvxAction().bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    // Saving alone does not raise the client's debt; it grows with the audit.
    QCOMPARE(w->lblNeedRecive()->text(), QStringLiteral("0.00"));

    // Nothing is in stock, so delivering 3 is refused with a message that begins with the goods.
    // The bill stays un-audited and no stock row may be left behind with a negative quantity.
    w->tvxAction().bCheck->trigger();
    QVERIFY(m_book.messages().lastText().startsWith(QStringLiteral("商品\"Plain cup\"")));
    QCOMPARE(number("SELECT CheckFlag FROM CKXSCheck"), 0.0);
    QCOMPARE(number("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStore"), 0.0);

    // Stock is kept per goods and again per colour and size. Both tables get the same 5, because a
    // delivery takes from both and they have to agree.
    const Status stocked = m_book.db().executeScript(
        QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('GBW1', 'GB1', 5);"
                       "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('GBW1', 'GB1', '001', '001', 5)"));
    QVERIFY2(stocked.ok(), qPrintable(stocked.error()));
    w->tvxAction().bCheck->trigger();
    QCOMPARE(number("SELECT CheckFlag FROM CKXSCheck"), 1.0);
    // 3 cups at 9 make a debt of 27, well inside the limit of 500, and the stock falls from 5 to
    // 2. The label is refreshed by the audit without the bill being opened again.
    QCOMPARE(w->lblNeedRecive()->text(), QStringLiteral("27.00"));
    QCOMPARE(number("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'GB1'"), 2.0);
}

void tst_StockBillWindows::barcodeLabelsNeedColourSizeRowsAndDrillDownOpensTheBill()
{
    auto w = openWindow<TfrmCKJHOrder>("TfrmCKJHOrder");
    QVERIFY(w);
    // An empty window has no lines to make labels from, so the message appears and no dialog
    // opens.
    w->PrintBarcode1()->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("No barcode  data!"));

    const QString n = savePurchase(*w, 4, false);
    QVERIFY(!n.isEmpty());
    // Starts at -1 so that a handler that did not run cannot be taken for an empty list.
    int labelRows = -1;
    // The row count is carried out of the handler and compared after the dialog is gone. Rejecting
    // the dialog is what lets the trigger below return.
    auto shown = test::whenModal<masterdata::TfrmPrintBarcode>([&](masterdata::TfrmPrintBarcode *d) {
        labelRows = d->dtsList().rowCount();
        d->reject();
    });
    w->PrintBarcode1()->trigger();
    QVERIFY(shown.ran());
    // Four cups of one colour and size give a single row, so the list does not hold one row per
    // piece.
    QCOMPARE(labelRows, 1);

    // A drill-down by bill number opens the window on that bill.
    frame::context().OpenBillNo = n;
    // The first window stays open, so the number in the context is the link by which this one
    // finds the bill. It has to be set before the window is created.
    auto drilled = openWindow<TfrmCKJHOrder>("TfrmCKJHOrder");
    QCOMPARE(drilled->dbOrderNo()->text(), n);
    QCOMPARE(drilled->suiCmbInStoreType()->currentText(), QStringLiteral("Purchase receiving"));
}

// Provides main() with the QApplication the windows need; the moc output must follow in this
// source, where the Q_OBJECT class is declared.
QTEST_MAIN(tst_StockBillWindows)
#include "tst_stockbillwindows_db.moc"
