/*
 * Drives the purchase, sales and purchase return order windows against a seeded book, and checks
 * that the sales return window is registered too. The longest test takes a purchase order through
 * saving, auditing, unauditing and reversal, reading stock and supplier debt after the steps. The
 * others cover refusals, limits on a line, the client's credit labels and importing a source order
 * into a return. Header codes are typed into the pickers, but goods lines go straight into the
 * bill's data set, whose change handling then works out amounts and raises warnings.
 */
#include "backoffice/bills/forms/lines/SettleOptionBoxes.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/trade/forms/orders/OrderWindows.h"
#include "backoffice/trade/forms/orders/TfrmBuyOrder.h"
#include "backoffice/trade/forms/orders/TfrmBuyReturnOrder.h"
#include "backoffice/trade/forms/orders/TfrmSaleOrder.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "backoffice/trade/rules/orders/ReturnImport.h"
#include "backoffice/trade/support/OrderBook.h"
#include "platform/db/Connection.h"

#include "support/BookSession.h"
#include "support/GoodsBillWindow.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tvx;
namespace gb = test::goodsbill;

namespace {

// Sets the figures the tests count on. The updates have no WHERE, so they reach each client and
// supplier in the seed: a client owing 300 with 50 advanced shows 250, and supplier debt starts at
// 0.
const QString Rows = QStringLiteral(
    "DELETE FROM JHOrderDetailCS; DELETE FROM JHOrderDetail; DELETE FROM JHOrder;"
    "DELETE FROM XSOrderDetailCS; DELETE FROM XSOrderDetail; DELETE FROM XSOrder;"
    "DELETE FROM CKCurrStoreCS; DELETE FROM CKCurrStore; DELETE FROM JBAccountDetail WHERE AccSubjectNo = 'A1';"
    "UPDATE JBClient SET NeedRecive = 300, AdvanceAmount = 50, SDayMax = 30, SAmountMax = 5000;"
    "UPDATE JBSupplier SET NeedPay = 0, AdvanceAmount = 0");

// Typed per window, so a test can reach members of its own form such as lblMaxDay or
// ImportSourceOrder. It gives null if the registered class is not a Window.
template <typename Window>
std::unique_ptr<Window> openWindow(const char *className)
{
    std::unique_ptr<Window> w(
        qobject_cast<Window *>(frame::ModuleRegistry::instance().create(QString::fromLatin1(className), nullptr)));
    if (w)
        w->show();
    return w;
}

// Types a code into a header picker's editor and enters it, as the operator does.
void enterCode(QWidget &window, const char *editor, const QString &code)
{
    // The object name is passed as the failure text, so a renamed editor is named in the log.
    auto *edit = window.findChild<QLineEdit *>(QString::fromLatin1(editor));
    QVERIFY2(edit, editor);
    QTest::keyClicks(edit, code);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Fills the line at `row` with plain goods, as the goods picker and typed values would.
void fillPlainLine(frame::TfrmRootOrderBill &w, int row, double quantity, double price)
{
    // The row must already be there, so a bill has to be in editing first. edit() opens the row
    // for the values and post() stores it in the data set, not yet in the database. Price goes in
    // before quantity; 4 at 10 ends as an amount of 40.
    db::DataSet &lines = w.bill().lines;
    lines.setCurrentRow(row);
    lines.edit();
    lines.setValue(QStringLiteral("GoodsNo"), gb::PlainGoods);
    lines.setValue(QStringLiteral("Price"), price);
    lines.setValue(QStringLiteral("Quantity"), quantity);
    QVERIFY(lines.post().ok());
}

} // namespace

class tst_OrderWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The seed script supplies the goods, partners and stock shared by these tests, and is run
        // once when the book is opened.
        const Status opened = m_book.open(QStringLiteral("orderwin"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        test::orders::registerOrderProcedures();
        // Without this the registry could not create the windows by the names used below.
        trade::registerOrderWindows();
    }
    void init()
    {
        // The order matters: the bill tables are cleared and the partner figures set first, and
        // the order book is seeded on top of that.
        const Status started = test::startGoodsBillTest(m_book, Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
        QVERIFY(test::orders::seedOrderBook(m_book.db()).ok());
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void theFourOrdersOpenFromTheMenu();
    void purchaseOrderSettledInStockIsAuditedUnauditedAndReversed();
    void missingSupplierIsRefusedWithTheFocusOnIt();
    void lineCannotOrderLessThanReceived();
    void priceAboveTheHighestIsWarnedAndKept();
    void salesOrderShowsTheClientsCredit();
    void returnTakesItsSourceOnlyWhileAdded();

private:
    test::BookSession m_book;
};

void tst_OrderWindows::theFourOrdersOpenFromTheMenu()
{
    // Looks up the names without building a window. The loop passes the name as message, so a
    // failure tells which one is missing.
    for (const char *name : {"TfrmBuyOrder", "TfrmSaleOrder", "TfrmBuyReturnOrder", "TfrmSaleReturnOrder"})
        QVERIFY2(frame::ModuleRegistry::instance().contains(QString::fromLatin1(name)), name);
}

void tst_OrderWindows::purchaseOrderSettledInStockIsAuditedUnauditedAndReversed()
{
    auto w = openWindow<trade::TfrmBuyOrder>("TfrmBuyOrder");
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    // The settle boxes are locked until a bill is being added.
    QVERIFY(!w->grbSelectType()->isEnabled());
    a.bAdd->trigger();
    QVERIFY(w->grbSelectType()->isEnabled());
    enterCode(*w, "dbSupplierName", QStringLiteral("GBP"));
    w->grbSelectType()->box(bills::SettleBox::Store)->click();
    // Clicking the Store box must write through to the header, as the flag is what gets saved and
    // later decides how the audit settles the order.
    QCOMPARE(w->bill().header.value(0, QStringLiteral("SettleTypeFlag")).toInt(), 1);
    fillPlainLine(*w, 0, 4, 10);
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Amount")).toDouble(), 40.0);
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    const QString orderNo = w->dbOrderNo()->text();
    QCOMPARE(m_book.value(QStringLiteral("SELECT COUNT(*) FROM JHOrder WHERE OrderNo = '%1'").arg(orderNo)).toInt(), 1);
    // After the save the box has to show the stored choice still, not fall back to a default.
    QVERIFY(w->grbSelectType()->box(bills::SettleBox::Store)->isChecked());

    // Kept as one query because stock is read three times, after the audit, the unaudit and the
    // reversal.
    const QString stock = QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'GB1'");
    a.bCheck->trigger();
    QVERIFY(w->imgCheck()->isVisible());
    // The order is settled in stock, so the audit itself books the goods in: 50 + 4 = 54. It also
    // leaves one checked CKJHCheck bill and a debt of 4 x 10 = 40 to the supplier.
    QCOMPARE(m_book.value(stock).toDouble(), 54.0);
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CKJHCheck WHERE CheckFlag = 1").toInt(), 1);
    QCOMPARE(m_book.value("SELECT NeedPay FROM JBSupplier").toDouble(), 40.0);

    // Unauditing has to undo the stock bill as well: the quantity is back at 50 and the CKJHCheck
    // row is gone rather than merely unchecked.
    a.bUnCheck->trigger();
    QVERIFY(!w->imgCheck()->isVisible());
    QCOMPARE(m_book.value(stock).toDouble(), 50.0);
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CKJHCheck").toInt(), 0);

    // Audited again so that the reversal has 4 in stock and a debt of 40 to undo.
    a.bCheck->trigger();
    // Prepared before the trigger, so that a question asked during the reversal is answered with
    // Yes.
    m_book.messages().answer = frame::MessageAnswer::Yes;
    a.bRed->trigger();
    // Reversal does not change the order in place. The window moves on to a new bill with its own
    // number, and the original stays stored with HasRed set to 1.
    QVERIFY(w->dbOrderNo()->text() != orderNo);
    QVERIFY(w->imgRed()->isVisible());
    QCOMPARE(m_book.value(stock).toDouble(), 50.0);
    QCOMPARE(m_book.value("SELECT NeedPay FROM JBSupplier").toDouble(), 0.0);
    QCOMPARE(m_book.value(QStringLiteral("SELECT HasRed FROM JHOrder WHERE OrderNo = '%1'").arg(orderNo)).toInt(), 1);
}

void tst_OrderWindows::missingSupplierIsRefusedWithTheFocusOnIt()
{
    auto w = openWindow<trade::TfrmBuyOrder>("TfrmBuyOrder");
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    // The line is complete, which leaves the supplier as the missing part when saving.
    fillPlainLine(*w, 0, 2, 10);
    w->tvxAction().bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The supplier can not be empty!"));
    // The window stays in Adding with nothing stored, so the operator can fill in the supplier and
    // save again.
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM JHOrder").toInt(), 0);
    QCOMPARE(w->focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("dbSupplierName")));
}

void tst_OrderWindows::lineCannotOrderLessThanReceived()
{
    auto w = openWindow<trade::TfrmBuyOrder>("TfrmBuyOrder");
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    enterCode(*w, "dbSupplierName", QStringLiteral("GBP"));
    fillPlainLine(*w, 0, 5, 10);
    a.bSave->trigger();
    const QString orderNo = w->dbOrderNo()->text();
    // Marks 3 of the 5 ordered as received, directly in the table. The window still holds the old
    // line, so the bill has to be opened again before the limit can apply.
    QVERIFY(m_book.db().execute(QStringLiteral("UPDATE JHOrderDetail SET InStoreQty = 3 WHERE OrderNo = '%1'").arg(orderNo)));
    QVERIFY(w->OpenBill(orderNo));

    a.bEdit->trigger();
    db::DataSet &lines = w->bill().lines;
    lines.setCurrentRow(0);
    lines.edit();
    // 2 is below the 3 already received. The change is met with a message and the quantity is set
    // to 3, the lowest allowed, with the amount following as 3 x 10 = 30. This happens on
    // setValue, before a post.
    lines.setValue(QStringLiteral("Quantity"), 2);
    QCOMPARE(m_book.messages().lastText(), QString::fromUtf8(trade::ReceivedQuantityText));
    QCOMPARE(lines.value(0, QStringLiteral("Quantity")).toDouble(), 3.0);
    QCOMPARE(lines.value(0, QStringLiteral("Amount")).toDouble(), 30.0);
    // 4 lies above the received 3 and is taken as it is, giving 40. The earlier correction must
    // not leave the line stuck.
    lines.setValue(QStringLiteral("Quantity"), 4);
    QCOMPARE(lines.value(0, QStringLiteral("Amount")).toDouble(), 40.0);
}

void tst_OrderWindows::priceAboveTheHighestIsWarnedAndKept()
{
    // Lowers the highest purchase price to 8 before the window opens, so the price of 10 used
    // below exceeds it.
    QVERIFY(m_book.db().execute(QStringLiteral("UPDATE JBGoods SET MaxBPrice = 8 WHERE GoodsNo = '%1'").arg(gb::PlainGoods)));
    auto w = openWindow<trade::TfrmBuyOrder>("TfrmBuyOrder");
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    fillPlainLine(*w, 0, 2, 10);
    // The limit itself is appended to the warning. It is a warning and not a refusal: price 10
    // stays and the amount is 2 x 10 = 20.
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(bills::AboveMaxBuyPriceText) + QStringLiteral("8"));
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Price")).toDouble(), 10.0);
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Amount")).toDouble(), 20.0);
}

void tst_OrderWindows::salesOrderShowsTheClientsCredit()
{
    auto w = openWindow<trade::TfrmSaleOrder>("TfrmSaleOrder");
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    // With no client chosen the labels must read 0 rather than be blank or keep older figures.
    for (QLabel *empty : {w->lblNeedRecive(), w->lblMaxDay(), w->lblMaxAmount()})
        QCOMPARE(empty->text(), QStringLiteral("0"));
    enterCode(*w, "dbClientName", QStringLiteral("GBK"));
    // What the client owes is shown less the advance: 300 - 50 = 250. The day and amount limits
    // are shown unchanged.
    QCOMPARE(w->lblNeedRecive()->text(), QStringLiteral("250"));
    QCOMPARE(w->lblMaxDay()->text(), QStringLiteral("30"));
    QCOMPARE(w->lblMaxAmount()->text(), QStringLiteral("5000"));
}

void tst_OrderWindows::returnTakesItsSourceOnlyWhileAdded()
{
    auto w = openWindow<trade::TfrmBuyReturnOrder>("TfrmBuyReturnOrder");
    QVERIFY(w);
    // No bill is being added yet, so the button answers with a message instead of offering a
    // source order.
    w->bt()->click();
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(trade::NotEditingSourceText));

    // A source with nothing received gives its header and the hint.
    auto order = test::orders::newOrder(m_book.db(), frame::context(), trade::TradeOrder::BuyOrder, 0);
    QVERIFY(order && order->save());
    // The flag is set by SQL instead of by an audit, so the source counts as checked while nothing
    // has been received on it.
    QVERIFY(m_book.db().execute(QStringLiteral("UPDATE JHOrder SET CheckFlag = 1 WHERE OrderNo = '%1'").arg(order->orderNo())));
    w->tvxAction().bAdd->trigger();
    w->ImportSourceOrder(order->orderNo());
    // Having nothing to return is no reason to drop the source: the hint is shown, and the order
    // number and supplier are still taken over into the header.
    QCOMPARE(m_book.messages().lastText(), trade::NothingExecutedText(trade::TradeOrder::BuyReturnOrder));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("dbReturnOrderNo"))->text(), order->orderNo());
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("dbSupplierName"))->text(), QStringLiteral("Bill supplier"));
}

QTEST_MAIN(tst_OrderWindows)
#include "tst_orderwindows_db.moc"
