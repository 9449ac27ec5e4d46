/*
 * Drives the stocktaking windows through their own actions and editors on a test database, then
 * checks the outcome both in the window's bill and by SQL. The seed goods and warehouse are loaded
 * once, while stock and count bills are reset before each test, so that a test may save, audit and
 * un-audit freely. Windows are made by class name through the module registry, so the
 * registrations in initTestCase must come before the first test. A modal dialog is answered by a
 * handler that has to be in place before the action that opens it is triggered.
 */
#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/stock/forms/stocktaking/CountChoiceDialog.h"
#include "backoffice/stock/forms/stocktaking/StocktakingWindows.h"
#include "backoffice/stock/forms/stocktaking/TfrmCKAllCheck.h"
#include "backoffice/stock/forms/stocktaking/TfrmCKCheck.h"
#include "backoffice/stock/forms/stocktaking/TfrmCKInputCheck.h"
#include "backoffice/stock/rules/stocktaking/CountPostings.h"
#include "accountdb/Procedures.h"

#include "support/BookSession.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tvx;

namespace {

// Warehouse SW1 holds 10 of the plain goods SG1 (cost 5), kept in its "001" colour/size row.
const QString Rows = QStringLiteral(
    "DELETE FROM CKCheckDetailCS; DELETE FROM CKCheckDetail; DELETE FROM CKCheck;"
    "DELETE FROM CKWholeCheckDetailCS; DELETE FROM CKWholeCheckDetail; DELETE FROM CKWholeCheck;"
    "DELETE FROM CKCurrStoreCS; DELETE FROM CKCurrStore;"
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('STW1', 'STG1', 10);"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('STW1', 'STG1', '001', '001', 10)");
// Besides, 4 + 6 of the colour/size goods SG2.
const QString ColoredStock = QStringLiteral(
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('STW1', 'STG2', 10);"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('STW1', 'STG2', 'R', 'M', 4), "
    "('STW1', 'STG2', 'B', 'L', 6)");
// The tests type the codes SW1, SG1 and SG2, but the stored bills and stock rows hold the numbers
// STW1, STG1 and STG2, so the two sets must not be mixed up in checks. CSOptions is what sets the
// plain STG1 (0) apart from the colour/size goods STG2 (1).
const QString Seed = QStringLiteral(
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('STW1', 'SW1', 'Count store');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BaseUnit, CostPrice, CSOptions, StopFlag) "
    "VALUES ('STG1', 'SG1', 'Counted goods', 'pc', 5, 0, 0), ('STG2', 'SG2', 'Coloured goods', 'pc', 3, 1, 0)");

// Gives null when the registry's object is not a W, so each caller checks the pointer before using
// it. The returned pointer owns the window and closes its life at the end of the test.
template <typename W>
std::unique_ptr<W> openWindow(const char *className)
{
    std::unique_ptr<W> w(qobject_cast<W *>(frame::ModuleRegistry::instance().create(QString::fromLatin1(className), nullptr)));
    if (w)
        w->show();
    return w;
}

// Starts a new bill and picks its warehouse by keyboard, as a user would. A failed QVERIFY or
// QCOMPARE returns only from this helper: the test is marked as failed, but the caller runs on.
template <typename W>
void startBill(W &w)
{
    w.tvxAction().bAdd->trigger();
    auto *store = w.template findChild<QLineEdit *>(QStringLiteral("dbStoreName"));
    QVERIFY(store);
    QTest::keyClicks(store, QStringLiteral("SW1"));
    QTest::keyClick(store, Qt::Key_Return);
    // The code SW1 was typed, yet the header has to hold the number STW1, which shows that the
    // lookup took place.
    QCOMPARE(w.bill().header.value(0, QStringLiteral("StoreNo")).toString(), QStringLiteral("STW1"));
}

} // namespace

class tst_StocktakingWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // If a check fails here, Qt Test runs none of the test functions.
        const Status opened = m_book.open(QStringLiteral("stcount"), Seed);
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        accountdb::registerProcedures();
        posting::registerStockPostings();
        stock::registerStocktakingWindows();
    }
    void init()
    {
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    // Qt Test calls this after a failed test too, so each startTest in init gets its endTest.
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void countedGoodsIsBookedSavedAndPostedByTheChosenMethod();
    void wholeWarehouseBillIsFilledStoredAndWaitsForItsCounts();
    void colorSizeGoodsIsBookedPerRowAndCountedOnlyInTheMatrix();

private:
    test::BookSession m_book;
};

// Follows one bill of 10 booked and 7 counted: the difference is 7 - 10 = -3, at cost 5 an amount
// of -15. The audit with the chosen count method brings stock to 7, and the un-audit brings it
// back to 10.
void tst_StocktakingWindows::countedGoodsIsBookedSavedAndPostedByTheChosenMethod()
{
    auto w = openWindow<stock::TfrmCKCheck>("TfrmCKCheck");
    QVERIFY(w);
    startBill(*w);
    db::DataSet &lines = w->bill().lines;
    // Values set by field name alone go to the current row, so the row is chosen first.
    lines.setCurrentRow(0);
    lines.setValue(QStringLiteral("GoodsCode"), QStringLiteral("SG1"));
    QCOMPARE(lines.value(QStringLiteral("AccountQuantity")).toDouble(), 10.0);
    // Nothing is counted yet, so the difference is 0 - 10.
    QCOMPARE(lines.value(QStringLiteral("Quantity")).toDouble(), -10.0);
    lines.setValue(QStringLiteral("RealQuantity"), 7);
    QCOMPARE(lines.value(QStringLiteral("Quantity")).toDouble(), -3.0);
    QCOMPARE(lines.value(QStringLiteral("CKAmount")).toDouble(), -15.0);
    QVERIFY(lines.post().ok());
    w->tvxAction().bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QCOMPARE(m_book.value("SELECT Amount FROM CKCheck").toDouble(), -15.0);

    // Called off at the count method: no stamp, no log of an audit.
    auto cancelled = test::whenModal<stock::TfrmCheckMethod>([](stock::TfrmCheckMethod *ask) { ask->reject(); });
    // The dialog blocks inside this trigger, so only the handler installed beforehand can answer
    // it; ran() then proves that the dialog did appear.
    w->tvxAction().bCheck->trigger();
    QVERIFY(cancelled.ran());
    // COALESCE reads a flag that is still NULL as 0, so either form counts as unaudited.
    QCOMPARE(m_book.value("SELECT COALESCE(CheckFlag, 0) FROM CKCheck").toInt(), 0);
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE 'Audit[%'").toInt(), 0);

    auto complete = test::whenModal<stock::TfrmCheckMethod>([](stock::TfrmCheckMethod *ask) {
        ask->findChild<QRadioButton *>(QStringLiteral("rbSecond"))->setChecked(true);
        QTest::mouseClick(ask->findChild<QAbstractButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    w->tvxAction().bCheck->trigger();
    QVERIFY(complete.ran());
    QCOMPARE(m_book.value("SELECT CheckFlag FROM CKCheck").toInt(), 1);
    // Stock is kept per goods and per colour/size row, and both tables must move to 7 together.
    QCOMPARE(m_book.value("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'STG1'").toDouble(), 7.0);
    QCOMPARE(m_book.value("SELECT Quantity FROM CKCurrStoreCS WHERE GoodsNo = 'STG1'").toDouble(), 7.0);
    QVERIFY(!w->tvxAction().bRed->isEnabled());

    w->tvxAction().bUnCheck->trigger();
    QCOMPARE(m_book.value("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'STG1'").toDouble(), 10.0);
}

// Follows a whole-warehouse bill from its empty state through filling to the refusals that hold
// while no count has been entered, then lets a count-input bill refer to it.
void tst_StocktakingWindows::wholeWarehouseBillIsFilledStoredAndWaitsForItsCounts()
{
    auto w = openWindow<stock::TfrmCKAllCheck>("TfrmCKAllCheck");
    QVERIFY(w);
    // Filling needs a warehouse: the action is off before one is chosen, on afterwards, and off
    // again once the lines exist.
    QVERIFY(!w->suibtCreateGoods()->isEnabled());
    startBill(*w);
    QVERIFY(w->suibtCreateGoods()->isEnabled());
    w->suibtDistrCheck()->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The empty bill can not be totaled!"));
    w->suibtCreateGoods()->trigger();
    // Filling also stores the bill: the window is back to browsing and the detail rows are in the
    // database, though bSave was not triggered. One line results, as only STG1 has stock here.
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM CKWholeCheckDetail").toInt(), 1);
    QCOMPARE(m_book.value("SELECT AccountQuantity FROM CKWholeCheckDetailCS").toDouble(), 10.0);
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Quantity")).toDouble(), -10.0);
    QVERIFY(!w->suibtCreateGoods()->isEnabled());

    w->suibtDistrCheck()->trigger();
    QCOMPARE(m_book.messages().lastText(), QString::fromUtf8(stock::NoCountInputText));
    // The audit is refused for the same reason as the totaling, and the flag must stay 0.
    w->tvxAction().bCheck->trigger();
    QCOMPARE(m_book.messages().lastText(), QString::fromUtf8(stock::NoCountInputText));
    QCOMPARE(m_book.value("SELECT COALESCE(CheckFlag, 0) FROM CKWholeCheck").toInt(), 0);

    // The count-input bill offers the open whole-warehouse bill and counts in its warehouse.
    auto input = openWindow<stock::TfrmCKInputCheck>("TfrmCKInputCheck");
    QVERIFY(input);
    input->tvxAction().bAdd->trigger();
    QComboBox *wholeCounts = input->suidbCheckOrderNo();
    QCOMPARE(wholeCounts->count(), 1);
    QVERIFY(wholeCounts->isEnabled());
    wholeCounts->setCurrentIndex(0);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is emitted by hand.
    emit wholeCounts->activated(0);
    QCOMPARE(input->bill().header.value(0, QStringLiteral("WholeOrderNo")).toString(), w->dbOrderNo()->text());
    QCOMPARE(input->bill().header.value(0, QStringLiteral("StoreNo")).toString(), QStringLiteral("STW1"));
}

void tst_StocktakingWindows::colorSizeGoodsIsBookedPerRowAndCountedOnlyInTheMatrix()
{
    // The stock must be there before the goods is entered, since the line takes its book quantity
    // at that moment.
    QVERIFY(m_book.db().executeScript(ColoredStock).ok());
    auto w = openWindow<stock::TfrmCKCheck>("TfrmCKCheck");
    QVERIFY(w);
    startBill(*w);
    db::DataSet &lines = w->bill().lines;
    lines.setCurrentRow(0);
    lines.setValue(QStringLiteral("GoodsCode"), QStringLiteral("SG2"));
    QCOMPARE(lines.value(QStringLiteral("AccountQuantity")).toDouble(), 10.0);
    const db::DataSet &rows = w->bill().colorSizes;
    QCOMPARE(rows.rowCount(), 2);
    // The line's 10 is split over two rows, 4 and 6, and each uncounted row carries its own
    // difference, -4 and -6.
    for (int row = 0; row < rows.rowCount(); ++row)
        QCOMPARE(rows.value(row, QStringLiteral("Quantity")).toDouble(), -rows.value(row, QStringLiteral("AccountQuantity")).toDouble());

    QTableView *view = w->dbgDetail()->view();
    // The column is looked up by field name, so the test does not depend on the grid's column
    // order.
    const int column = w->dbgDetail()->model()->columnOfField(QStringLiteral("RealQuantity"));
    QVERIFY(column >= 0);
    view->setCurrentIndex(view->model()->index(0, column));
    // A key typed into the count cell must be answered with the matrix message and leave the count
    // at 0, since this goods is counted per colour and size.
    QTest::keyClick(view, Qt::Key_5);
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(bills::MatrixQuantityText));
    QCOMPARE(lines.value(0, QStringLiteral("RealQuantity")).toDouble(), 0.0);
}

// The class with Q_OBJECT stands in a .cpp file, so its generated moc code has to be included
// here.
QTEST_MAIN(tst_StocktakingWindows)
#include "tst_stocktakingwindows_db.moc"
