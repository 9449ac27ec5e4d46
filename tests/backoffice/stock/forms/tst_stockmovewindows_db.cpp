/*
 * Drives the transfer, opening stock and loss windows against a seeded book and checks what each
 * audit, un-audit and reversal does to stock. Lines are typed into the bill's data set, or into
 * the colour/size form for shirts; the toolbar actions then save and post them, and the results
 * are read back by SQL. Rows resets bills, stock and cost prices before each test, so quantities
 * start from 20 cups and 60 shirts in the bill warehouse. Modal forms are answered by handlers set
 * up before the action that opens them.
 */
#include "accountdb/Procedures.h"
#include "backoffice/bills/forms/colorsize/TfrmCSShowForm.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "backoffice/masterdata/forms/pick/PartyPickers.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectStore.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/stock/forms/loss/TfrmCKLose.h"
#include "backoffice/stock/forms/move/StockMoveWindows.h"
#include "backoffice/stock/forms/move/TfrmCKMove.h"
#include "backoffice/stock/forms/move/TfrmSelectCKMove.h"
#include "backoffice/stock/forms/opening/TfrmInitStoreGoods.h"
#include "backoffice/stock/rules/move/StockTransferBill.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include "backoffice/bills/forms/PickerDriver.h"
#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tvx;
namespace gb = test::goodsbill;

namespace {

// The second warehouse's number, used in queries and inserted rows. What gets typed into the
// windows is its code, MVW.
const QString Shop = QStringLiteral("MVW2");

// 20 cups (in their neutral colour and size) and 10 shirts of every colour and size in the bill
// warehouse; none anywhere else.
const QString Rows = QStringLiteral(
    "DELETE FROM CKMoveDetailCS; DELETE FROM CKMoveDetail; DELETE FROM CKMove;"
    "DELETE FROM CKInitStoreDetailCS; DELETE FROM CKInitStoreDetail; DELETE FROM CKInitStore;"
    "DELETE FROM CKLoseDetailCS; DELETE FROM CKLoseDetail; DELETE FROM CKLose;"
    "DELETE FROM CKCurrStoreCS; DELETE FROM CKCurrStore; UPDATE JBGoods SET CostPrice = 0;"
    "UPDATE JBBill SET BillLine = NULL, BillDate = NULL, OrderNo = NULL WHERE BillName IN ('CKMove', 'CKInitStore', 'CKLose');"
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('GBW1', 'GB1', 20), ('GBW1', 'GB2', 60);"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) SELECT 'GBW1', 'GB2', c.ColorNo, z.SizeNo, 10 "
    "FROM JBCGroupDetail c, JBSGroupDetail z WHERE c.CGroupNo = 'GBCG' AND z.SGroupNo = 'GBSG';"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('GBW1', 'GB1', '001', '001', 20)");

template <typename W>
std::unique_ptr<W> openWindow(const char *className)
{
    // The cast also accepts a class derived from W, which lets the drill-down test open three
    // different windows through their common base. A name that isn't registered as such a class
    // gives null.
    std::unique_ptr<W> w(qobject_cast<W *>(frame::ModuleRegistry::instance().create(QString::fromLatin1(className), nullptr)));
    if (w)
        w->show();
    return w;
}

// The operator types the goods code into the line and then its quantity.
void typeLine(frame::TfrmRootOrderBill &w, int row, const QString &code, double quantity)
{
    // Works on the bill's own data set, so the changes reach the window as if typed into the grid.
    // setValue writes to the current row, hence setCurrentRow first, and post() closes the row's
    // edit.
    db::DataSet &lines = w.bill().lines;
    lines.setCurrentRow(row);
    lines.setValue(QStringLiteral("GoodsCode"), code);
    lines.setValue(QStringLiteral("Quantity"), quantity);
    QVERIFY(lines.post().ok());
}

// The shirt line: its code, then `quantity` red large ones in its matrix.
void typeShirtLine(frame::TfrmRootOrderBill &w, int row, int quantity)
{
    db::DataSet &lines = w.bill().lines;
    lines.setCurrentRow(row);
    lines.setValue(QStringLiteral("GoodsCode"), QStringLiteral("GB200"));
    // The goods code is posted alone, without a quantity, as that is to come from the colour/size
    // form.
    QVERIFY(lines.post().ok());
    QTableView *view = w.dbgDetail()->view();
    view->setFocus();
    // The column is looked up by field name, so rearranging the grid's columns doesn't break the
    // test. The current cell decides what Return opens below.
    view->setCurrentIndex(view->model()->index(row, w.dbgDetail()->model()->columnOfField(QStringLiteral("Quantity"))));
    // Armed before the Return key is sent: that key press doesn't come back until the modal form
    // has closed, so a handler set up afterwards would come too late.
    auto typed = test::whenModal<bills::TfrmCSShowForm>([quantity](bills::TfrmCSShowForm *form) {
        QTest::keyClicks(form->grdEditQty(), QString::number(quantity));
        // Typing digits moves the focus into a cell editor, so Return goes to whichever child has
        // the focus. F5 then goes to the grid and finishes the form.
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        QTest::keyClick(form->grdEditQty(), Qt::Key_F5);
    });
    QTest::keyClick(view, Qt::Key_Return);
    // Tells a form that never opened from one that opened and was filled in.
    QVERIFY(typed.ran());
    QVERIFY(lines.post().ok());
}

} // namespace

class tst_StockMoveWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The leading semicolon separates the extra INSERT from the end of the seed script. arg()
        // binds to the second literal only, so a percent sign in the seed script isn't touched.
        const Status opened = m_book.open(
            QStringLiteral("stockmove"),
            gb::SeedScript() + QStringLiteral(";INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('%1', 'MVW', 'Shop')").arg(Shop));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        accountdb::registerProcedures();
        posting::registerStockPostings();
        // Needed beside the windows themselves, as typing a warehouse code into a header field
        // goes through the party pickers.
        masterdata::registerPartyPickers();
        stock::registerStockMoveWindows();
    }
    void init()
    {
        const Status started = test::startGoodsBillTest(m_book, Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void transferMovesBothWarehousesAndItsReversalTakesThemBack();
    void transferUnAuditSearchAndNoLabelsWithoutABill();
    void openingStockSetsStockAndCostPrice();
    void lossTakesStockOutAndCountsIt();
    void drillDownOpensEachBill_data();
    void drillDownOpensEachBill();

private:
    double stock(const QString &store, const QString &goods)
    {
        // COALESCE turns the sum over no rows into 0, as for the shop before anything has been
        // moved there.
        return m_book.value(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStore WHERE StoreNo = '%1' AND GoodsNo = '%2'")
                                .arg(store, goods))
            .toDouble();
    }
    double shirts(const QString &store)
    {
        // Reads the colour/size table, while stock() reads the totals, so a posting that updates
        // only one of them shows up.
        return m_book.value(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM CKCurrStoreCS WHERE StoreNo = '%1' "
                                           "AND GoodsNo = 'GB2'").arg(store))
            .toDouble();
    }
    // Every goods' stock in a warehouse is the sum of its colour/size stock there.
    bool colourSizesAddUp()
    {
        // Counts the stock rows that disagree and expects none; the 0.0005 leaves room for
        // rounding. The seed keeps to this too: 60 shirts in total are 10 in each of six colour
        // and size pairs.
        return m_book.value("SELECT COUNT(*) FROM CKCurrStore s WHERE ABS(s.Quantity - "
                            "(SELECT SUM(c.Quantity) FROM CKCurrStoreCS c WHERE c.StoreNo = s.StoreNo AND c.GoodsNo = s.GoodsNo)) > 0.0005")
                   .toInt()
            == 0;
    }
    // A saved transfer of `cups` cups from the bill warehouse to the shop.
    QString saveTransfer(stock::TfrmCKMove &w, double cups);

    test::BookSession m_book;
};

// Returns the bill number, or an empty text if the save didn't bring the window back to browsing.
// Callers must check for that, since the helper itself doesn't fail the test.
QString tst_StockMoveWindows::saveTransfer(stock::TfrmCKMove &w, double cups)
{
    w.tvxAction().bAdd->trigger();
    test::typeAndEnter(test::headerEdit(w, "OutStoreName"), QStringLiteral("GBW"));
    test::typeAndEnter(test::headerEdit(w, "InStoreName"), QStringLiteral("MVW"));
    typeLine(w, 0, QStringLiteral("GB100"), cups);
    w.tvxAction().bSave->trigger();
    return w.intEdit() == frame::TfrmRootOrder::Browsing ? w.dbOrderNo()->text() : QString();
}

void tst_StockMoveWindows::transferMovesBothWarehousesAndItsReversalTakesThemBack()
{
    auto w = openWindow<stock::TfrmCKMove>("TfrmCKMove");
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    test::typeAndEnter(test::headerEdit(*w, "OutStoreName"), QStringLiteral("GBW"));
    test::typeAndEnter(test::headerEdit(*w, "InStoreName"), QStringLiteral("GBW"));
    typeLine(*w, 0, QStringLiteral("GB100"), 4);
    // Taken from the line and not written as a number, so the test doesn't depend on the seeded
    // price.
    const double cupPrice = w->bill().lines.value(0, QStringLiteral("Price")).toDouble();
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Amount")).toDouble(), 4 * cupPrice);
    typeShirtLine(*w, 1, 3);
    QCOMPARE(w->bill().lines.value(1, QStringLiteral("Quantity")).toDouble(), 3.0);

    // Into the warehouse it comes from: refused, nothing stored, the bill still being written
    // and the in-warehouse to correct.
    a.bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(stock::SameWarehouseText));
    QCOMPARE(w->focusWidget(), test::headerEdit(*w, "InStoreName"));
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));
    // The line set is padded with blank rows up to 30; a refused save must leave that padding in
    // place so that the operator can go on typing.
    QCOMPARE(w->bill().lines.rowCount(), 30);
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CKMove").toInt(), 0);

    test::typeAndEnter(test::headerEdit(*w, "InStoreName"), QStringLiteral("MVW"));
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    const QString number = w->dbOrderNo()->text();
    const double shirtPrice = w->bill().lines.value(1, QStringLiteral("Price")).toDouble();
    // The header amount is the sum of both lines: 4 cups and 3 shirts at their own prices.
    QCOMPARE(m_book.value("SELECT Amount FROM CKMove").toDouble(), 4 * cupPrice + 3 * shirtPrice);

    a.bCheck->trigger();
    QVERIFY2(w->imgCheck()->isVisible(), qPrintable(m_book.messages().texts().join(u'|')));
    // 4 of 20 cups and 3 of 60 shirts leave, so 16 and 57 remain and the shop has exactly what
    // left.
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 16.0);
    QCOMPARE(stock(Shop, gb::PlainGoods), 4.0);
    QCOMPARE(shirts(QStringLiteral("GBW1")), 57.0);
    QCOMPARE(shirts(Shop), 3.0);
    QVERIFY(colourSizesAddUp());

    // The labels are those of the bill's colour/size rows, the cups' neutral one among them.
    int labels = -1;
    // The handler rejects the dialog so that the trigger below can return. The row count is copied
    // out first, as the dialog may be gone afterwards.
    auto shown = test::whenModal<masterdata::TfrmPrintBarcode>([&labels](masterdata::TfrmPrintBarcode *d) {
        labels = d->dtsList().rowCount();
        d->reject();
    });
    w->PrintBarCode1()->trigger();
    QVERIFY(shown.ran());
    // One row for the neutral cup and one for the large red shirt; the count follows the
    // colour/size rows, not the 7 pieces.
    QCOMPARE(labels, 2);

    // Set before the trigger, because a question asked by the reversal has to be answered while
    // the action is still running.
    m_book.messages().answer = frame::MessageAnswer::Yes;
    a.bRed->trigger();
    QVERIFY(w->imgRed()->isVisible());
    // The window now shows the reversing bill, which has a number of its own and names the
    // original in its memo.
    QVERIFY(w->dbOrderNo()->text() != number);
    QCOMPARE(w->bill().header.value(0, QStringLiteral("Memo")).toString(), QStringLiteral("Invalided bill [%1]").arg(number));
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 20.0);
    QCOMPARE(stock(Shop, gb::PlainGoods), 0.0);
    QCOMPARE(shirts(QStringLiteral("GBW1")), 60.0);
    QCOMPARE(shirts(Shop), 0.0);
    QVERIFY(colourSizesAddUp());
    // A reversing bill is final: it can be neither reversed again nor un-audited.
    QVERIFY(!a.bRed->isEnabled());
    QVERIFY(!a.bUnCheck->isEnabled());
}

void tst_StockMoveWindows::transferUnAuditSearchAndNoLabelsWithoutABill()
{
    auto w = openWindow<stock::TfrmCKMove>("TfrmCKMove");
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    w->PrintBarCode1()->trigger();
    // Without a bill there are no rows to print, so a message comes up in place of the label
    // dialog.
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("No barcode  data!"));
    const QString first = saveTransfer(*w, 5);
    QVERIFY(!first.isEmpty());

    a.bCheck->trigger();
    QCOMPARE(stock(Shop, gb::PlainGoods), 5.0);
    // Un-auditing takes the 5 cups back on both sides and clears CheckFlag, unlike a reversal,
    // which adds a second bill.
    a.bUnCheck->trigger();
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 20.0);
    QCOMPARE(stock(Shop, gb::PlainGoods), 0.0);
    QVERIFY(!w->imgCheck()->isVisible());
    QCOMPARE(m_book.value("SELECT CheckFlag FROM CKMove").toInt(), 0);

    // More than the warehouse holds, with negative stock not allowed: nothing moves.
    const QString second = saveTransfer(*w, 25);
    // The save accepts 25 cups although only 20 are there; stock is checked at the audit, whose
    // message names the goods.
    QVERIFY(!second.isEmpty());
    a.bCheck->trigger();
    QVERIFY(m_book.messages().lastText().contains(QStringLiteral("Plain cup")));
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 20.0);
    QCOMPARE(stock(Shop, gb::PlainGoods), 0.0);

    // The window is showing the second bill at this point, so finding the first one's number
    // afterwards proves that the choice was loaded. Searching the rows by number keeps the test
    // independent of the list's order.
    auto picked = test::whenModal<stock::TfrmSelectCKMove>([&first](stock::TfrmSelectCKMove *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Choose Warehouse Allocation Bill"));
        db::DataSet &listed = d->dtsMain();
        for (int row = 0; row < listed.rowCount(); ++row)
            if (listed.value(row, QStringLiteral("OrderNo")).toString() == first)
                listed.setCurrentRow(row);
        d->Choose();
    });
    a.bQuery->trigger();
    QVERIFY(picked.ran());
    QCOMPARE(w->dbOrderNo()->text(), first);
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Quantity")).toDouble(), 5.0);
}

void tst_StockMoveWindows::openingStockSetsStockAndCostPrice()
{
    auto w = openWindow<stock::TfrmInitStoreGoods>("TfrmInitStoreGoods");
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    // A new bill comes with its warehouse filled in, so only the line has to be typed.
    QCOMPARE(test::headerEdit(*w, "StoreName")->text(), QStringLiteral("Bill warehouse"));
    typeLine(*w, 0, QStringLiteral("GB100"), 10);
    db::DataSet &lines = w->bill().lines;
    lines.setCurrentRow(0);
    lines.setValue(QStringLiteral("CKPrice"), 6.0);
    // The amount follows the price at once, before the row is posted: 10 × 6 = 60.
    QCOMPARE(lines.value(QStringLiteral("CKAmount")).toDouble(), 60.0);
    QVERIFY(lines.post().ok());
    a.bSave->trigger();
    QCOMPARE(m_book.value("SELECT CKAmount FROM CKInitStore").toDouble(), 60.0);

    a.bCheck->trigger();
    // Opening stock is added to what is there, 20 + 10 = 30, and doesn't replace it.
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 30.0);
    // 20 cups at nothing and 10 at 6.
    QCOMPARE(m_book.value("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'GB1'").toDouble(), 2.0);
    a.bUnCheck->trigger();
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 20.0);
    // Taking out the 10 cups worth 60 leaves 20 cups worth nothing, so the cost price is back at
    // the 0 set by Rows.
    QCOMPARE(m_book.value("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'GB1'").toDouble(), 0.0);

    // Without a warehouse the save is refused.
    a.bEdit->trigger();
    // Return on an emptied warehouse field may bring up the picker, and a modal left open would
    // hold up the test, so a handler that cancels it is armed first. Whether it ran isn't checked.
    test::whenModal<masterdata::TfrmSelectStore>([](masterdata::TfrmSelectStore *d) { d->reject(); });
    test::typeAndEnter(test::headerEdit(*w, "StoreName"), QString());
    a.bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Warehouse can not be empty! Please choose warehouse."));
    QCOMPARE(w->focusWidget(), test::headerEdit(*w, "StoreName"));
}

void tst_StockMoveWindows::lossTakesStockOutAndCountsIt()
{
    auto w = openWindow<stock::TfrmCKLose>("TfrmCKLose");
    QVERIFY(w);
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    typeLine(*w, 0, QStringLiteral("GB100"), 3);
    a.bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));

    a.bCheck->trigger();
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 17.0);
    // LoseQty is a running count of lost pieces beside the stock itself: the audit takes 3 from
    // the 20 and adds 3 here, and the un-audit undoes both.
    QCOMPARE(m_book.value("SELECT LoseQty FROM CKCurrStore WHERE StoreNo = 'GBW1' AND GoodsNo = 'GB1'").toDouble(), 3.0);
    a.bUnCheck->trigger();
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 20.0);
    QCOMPARE(m_book.value("SELECT LoseQty FROM CKCurrStore WHERE StoreNo = 'GBW1' AND GoodsNo = 'GB1'").toDouble(), 0.0);
    // Audited a second time so that the reversal has a posted loss to undo. It must clear stock
    // and count just as the un-audit did.
    a.bCheck->trigger();
    a.bRed->trigger();
    QVERIFY(w->imgRed()->isVisible());
    QCOMPARE(stock(QStringLiteral("GBW1"), gb::PlainGoods), 20.0);
    QCOMPARE(m_book.value("SELECT LoseQty FROM CKCurrStore WHERE StoreNo = 'GBW1' AND GoodsNo = 'GB1'").toDouble(), 0.0);
}

void tst_StockMoveWindows::drillDownOpensEachBill_data()
{
    // The table column holds the header table; the test adds "Detail" to it for the lines, so a
    // new row needs a pair of tables named that way.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::newRow("transfer") << "TfrmCKMove" << "CKMove" << "Warehouse Allocation Bill";
    QTest::newRow("opening stock") << "TfrmInitStoreGoods" << "CKInitStore" << "Input Beginning Stock";
    QTest::newRow("loss") << "TfrmCKLose" << "CKLose" << "Abandon Bill";
}

void tst_StockMoveWindows::drillDownOpensEachBill()
{
    QFETCH(QString, className);
    QFETCH(QString, table);
    QFETCH(QString, caption);
    // A transfer names two warehouses and the other bills one. The text starts inside the column
    // list and runs to the end of the values, so it completes the INSERT begun in the script
    // below.
    const QString stores = table == QLatin1String("CKMove") ? QStringLiteral("OutStoreNo, InStoreNo) VALUES ('DRILL1', 'GBW1', '%1')").arg(Shop)
                                                             : QStringLiteral("StoreNo) VALUES ('DRILL1', 'GBW1')");
    // The bill is written straight into the tables, so the test covers only opening it. The
    // three-argument arg() fills the places in one pass and doesn't look for further ones inside
    // the inserted text.
    const Status seeded = m_book.db().executeScript(
        QStringLiteral("INSERT INTO %1 (OrderNo, %2; INSERT INTO %1Detail (OrderNo, SerialNo, GoodsNo, Quantity) "
                       "VALUES ('DRILL1', 1, '%3', 2)")
            .arg(table, stores, gb::PlainGoods));
    QVERIFY2(seeded.ok(), qPrintable(seeded.error()));
    // The number has to be in the context before the window is created, as opening it is what
    // loads the bill.
    frame::context().OpenBillNo = QStringLiteral("DRILL1");
    // The temporary from toLatin1() lives until the end of this statement, so the pointer stays
    // valid for the whole call.
    auto w = openWindow<frame::TfrmRootOrderBill>(className.toLatin1().constData());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->dbOrderNo()->text(), QStringLiteral("DRILL1"));
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Quantity")).toDouble(), 2.0);
}

// The moc output is included after the class because Q_OBJECT is used in a source file and not in
// a header.
QTEST_MAIN(tst_StockMoveWindows)
#include "tst_stockmovewindows_db.moc"
