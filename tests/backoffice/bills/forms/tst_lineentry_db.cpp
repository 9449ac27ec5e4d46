/*
 * Drives the line grid of a goods bill window with typed keys, triggered actions and prepared
 * answers to modal dialogs, then checks the values in the bill's line data set. One test book
 * serves the whole class, while every test reseeds the goods and builds its own window on a new
 * bill. An answer to a dialog has to be arranged before the step that opens it, because that step
 * does not return until the dialog has closed. Messages are read back from the book session, so a
 * refusal is checked by its text as well as by the values that stayed.
 */
#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/bills/forms/lines/SettleOptionBoxes.h"
#include "backoffice/bills/forms/lines/TfrmSelectUnit.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/bills/rules/lines/WholeBillDiscount.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/masterdata/rules/GoodsSelected.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tvx;
using test::TfrmTestGoodsBill;
namespace gb = test::goodsbill;

class tst_LineEntry : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests and skips them all if the check fails.
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("lineentrywin"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    // The reset matches what the tests below change: the stop flag of GB200, the box unit of
    // GB100, and the goods 501 and 502. If the check fails, Qt Test does not run the test
    // function.
    void init()
    {
        // Tests change the goods master; each starts from the seeded goods.
        const Status started = test::startGoodsBillTest(
            m_book, QStringLiteral("UPDATE JBGoods SET StopFlag = 0, BigUnit = NULL, BigUnitQty = NULL;"
                                   "DELETE FROM JBGoods WHERE GoodsNo IN ('501', '502')"));
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void typedGoodsCodeFillsTheLineAndTypedQuantitiesFollow();
    void badInputLeavesTheLineAsItWas();
    void goodsCodeOfNoActiveGoodsOpensThePickerAndACancelKeepsTheLine();
    void wholeBillDiscountReachesEveryGoodsLine();
    void unitPickerConvertsTheLine();
    void pickedGoodsFillConsecutiveLines();
    void settleBoxesFollowTheClicks();

private:
    // The caller owns the window, so it is destroyed at the end of the test function, before
    // cleanup() runs. References such as w->bill().lines are good only while the returned pointer
    // lives.
    std::unique_ptr<TfrmTestGoodsBill> newBill()
    {
        auto w = std::make_unique<TfrmTestGoodsBill>();
        w->show();
        w->activateWindow();
        // Key events and focusWidget() depend on an active window. QVERIFY expands to a bare
        // return, which a function returning a value cannot contain, so a failure is logged here
        // and the test goes on.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the bill window did not become active");
        w->tvxAction().bAdd->trigger();
        return w;
    }
    static double number(const db::DataSet &lines, int row, const char *field)
    {
        return lines.value(row, QString::fromLatin1(field)).toDouble();
    }

    test::BookSession m_book;
};

void tst_LineEntry::typedGoodsCodeFillsTheLineAndTypedQuantitiesFollow()
{
    auto w = newBill();
    db::DataSet &lines = w->bill().lines;
    // The code is typed in lower case and still finds the goods that GB100 finds in the other
    // tests.
    test::typeIntoLine(*w, 0, QStringLiteral("GoodsCode"), QStringLiteral("gb100"));
    // Compares the whole list of messages, so one raised earlier in the test would fail it too.
    QCOMPARE(m_book.messages().texts(), QStringList());
    QCOMPARE(lines.value(0, QStringLiteral("GoodsNo")).toString(), gb::PlainGoods);
    QCOMPARE(lines.value(0, QStringLiteral("GoodsName")).toString(), QStringLiteral("Plain cup"));
    QCOMPARE(lines.value(0, QStringLiteral("Unit")).toString(), QStringLiteral("pc"));
    // A freshly filled line starts at unit rate 1, quantity 0 and a discount of 100, which means
    // the full price.
    QCOMPARE(number(lines, 0, "UnitRate"), 1.0);
    QCOMPARE(number(lines, 0, "Quantity"), 0.0);
    QCOMPARE(number(lines, 0, "Discount"), 100.0);

    test::typeIntoLine(*w, 0, QStringLiteral("Quantity"), QStringLiteral("3"));
    test::typeIntoLine(*w, 0, QStringLiteral("Price"), QStringLiteral("2.5"));
    test::typeIntoLine(*w, 0, QStringLiteral("TaxRate"), QStringLiteral("10"));
    // 3 x 2.5 gives 7.5, 10 percent tax on that is 0.75, and the sum is 8.25. With a unit rate of
    // 1 the unit quantity and unit price equal the plain ones.
    QCOMPARE(number(lines, 0, "BuyAmount"), 7.5);
    QCOMPARE(number(lines, 0, "TaxAmount"), 0.75);
    QCOMPARE(number(lines, 0, "Amount"), 8.25);
    QCOMPARE(number(lines, 0, "UnitQuantity"), 3.0);
    QCOMPARE(number(lines, 0, "UnitPrice"), 2.5);

    // What the window computed is what the save stores.
    QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("dbSupplierNo")), gb::Supplier);
    w->tvxAction().bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QString());
    // The query has no WHERE, so it relies on the bill just saved being the one bill with a stored
    // line.
    QCOMPARE(m_book.db().scalar(QStringLiteral("SELECT Amount FROM CKJHCheckDetail"))->toDouble(), 8.25);
}

void tst_LineEntry::badInputLeavesTheLineAsItWas()
{
    auto w = newBill();
    db::DataSet &lines = w->bill().lines;
    test::typeIntoLine(*w, 0, QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
    test::typeIntoLine(*w, 0, QStringLiteral("Quantity"), QStringLiteral("2"));
    test::typeIntoLine(*w, 0, QStringLiteral("Price"), QStringLiteral("4"));
    test::typeIntoLine(*w, 0, QStringLiteral("TaxRate"), QStringLiteral("10"));

    // Text that is not a number and a negative tax rate are both dropped, and the earlier values
    // stay. The amount therefore remains 2 x 4 = 8 plus 0.8 tax, which is 8.8.
    test::typeIntoLine(*w, 0, QStringLiteral("Quantity"), QStringLiteral("3x"));
    test::typeIntoLine(*w, 0, QStringLiteral("TaxRate"), QStringLiteral("-5"));
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(bills::NegativeTaxRateText));
    QCOMPARE(number(lines, 0, "Quantity"), 2.0);
    QCOMPARE(number(lines, 0, "TaxRate"), 10.0);
    QCOMPARE(number(lines, 0, "Amount"), 8.8);

    // A colour/size goods takes its quantity from the matrix only.
    test::typeIntoLine(*w, 1, QStringLiteral("GoodsCode"), QStringLiteral("GB200"));
    QCOMPARE(lines.value(1, QStringLiteral("GoodsNo")).toString(), gb::ColorSizeGoods);
    QTableView *view = w->dbgDetail()->view();
    // The cell is made current and gets one plain key press, because the refusal is expected on
    // the key itself, before there is an entry to finish. Looking the column up by field name
    // keeps the test independent of the column order.
    view->setCurrentIndex(view->model()->index(1, w->dbgDetail()->model()->columnOfField(QStringLiteral("Quantity"))));
    QTest::keyClicks(view, QStringLiteral("5"));
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(bills::MatrixQuantityText));
    QCOMPARE(number(lines, 1, "Quantity"), 0.0);
    // With the focus still on the grid, no cell editor has been opened by the refused key.
    QCOMPARE(QApplication::focusWidget(), view);
}

void tst_LineEntry::goodsCodeOfNoActiveGoodsOpensThePickerAndACancelKeepsTheLine()
{
    // Stopping GB200 makes a code that is in the goods table count as not found, which is what
    // brings up the picker.
    QVERIFY(m_book.db().execute(QStringLiteral("UPDATE JBGoods SET StopFlag = 1 WHERE GoodsNo = '%1'").arg(gb::ColorSizeGoods)));
    auto w = newBill();
    db::DataSet &lines = w->bill().lines;
    test::typeIntoLine(*w, 0, QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
    // Has to stand before the typing, which blocks while the picker is open. The result is kept
    // because the unchanged line alone would prove little: it would look the same if no picker had
    // appeared, so ran() is checked as well.
    const test::ModalRun cancelled = test::whenModal<masterdata::TfrmSelectGoods>([](auto *picker) { picker->reject(); });
    test::typeIntoLine(*w, 0, QStringLiteral("GoodsCode"), QStringLiteral("GB200"));
    QVERIFY(cancelled.ran());
    QCOMPARE(lines.value(0, QStringLiteral("GoodsCode")).toString(), QStringLiteral("GB100"));
    QCOMPARE(lines.value(0, QStringLiteral("GoodsNo")).toString(), gb::PlainGoods);
}

void tst_LineEntry::wholeBillDiscountReachesEveryGoodsLine()
{
    auto w = newBill();
    db::DataSet &lines = w->bill().lines;
    // Two lines are filled and the third stays blank, so that the test can also show where the
    // discount stops.
    for (int row : {0, 1}) {
        test::typeIntoLine(*w, row, QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
        test::typeIntoLine(*w, row, QStringLiteral("OrigPrice"), QStringLiteral("10"));
        test::typeIntoLine(*w, row, QStringLiteral("Quantity"), QStringLiteral("2"));
    }
    // The inner callback copies the text. It runs later, when the dialog opens, and by then the
    // argument that the reference named is gone.
    const auto answer = [](const QString &text) {
        return test::whenModal<QInputDialog>([text](QInputDialog *box) {
            QCOMPARE(box->windowTitle(), QString::fromUtf8(bills::WholeBillDiscountTitle));
            box->setTextValue(text);
            box->accept();
        });
    };
    {
        // The block ends the life of this prepared answer before the next one is set up for the
        // same dialog type.
        const test::ModalRun typed = answer(QStringLiteral("85"));
        w->lineEntry().discountAction()->trigger();
        QVERIFY(typed.ran());
    }
    // 85 percent of the original price 10 is 8.5, and 2 x 8.5 gives 17.
    for (int row : {0, 1}) {
        QCOMPARE(number(lines, row, "Discount"), 85.0);
        QCOMPARE(number(lines, row, "Price"), 8.5);
        QCOMPARE(number(lines, row, "BuyAmount"), 17.0);
    }
    // Checked with isNull(), since number() would also report 0 for a line that had been given a
    // zero discount.
    QVERIFY(lines.value(2, QStringLiteral("Discount")).isNull());
    {
        const test::ModalRun typed = answer(QStringLiteral("abc"));
        w->lineEntry().discountAction()->trigger();
        QVERIFY(typed.ran());
    }
    QCOMPARE(m_book.messages().lastText(), QString::fromUtf8(bills::NotANumberText));
    QCOMPARE(number(lines, 0, "Discount"), 85.0);
}

void tst_LineEntry::unitPickerConvertsTheLine()
{
    QVERIFY(m_book.db().execute(
        QStringLiteral("UPDATE JBGoods SET BigUnit = 'box', BigUnitQty = 12 WHERE GoodsNo = '%1'").arg(gb::PlainGoods)));
    auto w = newBill();
    db::DataSet &lines = w->bill().lines;
    test::typeIntoLine(*w, 0, QStringLiteral("GoodsCode"), QStringLiteral("GB100"));
    test::typeIntoLine(*w, 0, QStringLiteral("Quantity"), QStringLiteral("24"));
    // Filled inside the callback because the picker's rows can be read only while it is open. It
    // is captured by reference, so it must be declared before the callback and outlive it.
    QStringList offered;
    const test::ModalRun chosen = test::whenModal<bills::TfrmSelectUnit>([&offered](bills::TfrmSelectUnit *picker) {
        QTableView *view = picker->dbgSelectUnit()->view();
        for (int r = 0; r < view->model()->rowCount(); ++r)
            offered << view->model()->index(r, 0).data().toString();
        view->setFocus();
        // Moves from the first row, pc, to the second, box, and Return takes that row and closes
        // the picker.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    });
    w->lineEntry().UnitButtonClick();
    QVERIFY(chosen.ran());
    QCOMPARE(offered, QStringList({QStringLiteral("pc"), QStringLiteral("box")}));
    QCOMPARE(lines.value(0, QStringLiteral("Unit")).toString(), QStringLiteral("box"));
    // 24 pieces at 12 to a box make 2 boxes. The quantity in base units stays 24, as only the unit
    // it is expressed in has changed.
    QCOMPARE(number(lines, 0, "UnitQuantity"), 2.0);
    QCOMPARE(number(lines, 0, "Quantity"), 24.0);
    QCOMPARE(m_book.messages().texts(), QStringList());
}

void tst_LineEntry::pickedGoodsFillConsecutiveLines()
{
    // The picker reports goods by number, as an integer.
    QVERIFY(m_book.db().execute(QStringLiteral(
        "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, BaseUnit, StopFlag) VALUES "
        "('501', 'N501', 'Mug', 0, 'pc', 0), ('502', 'N502', 'Jug', 0, 'pc', 0)")));
    auto w = newBill();
    db::DataSet &lines = w->bill().lines;
    // Picked goods go in from the current line on, so the first one lands in row 4. The row exists
    // although nothing has been typed yet.
    QVERIFY(lines.setCurrentRow(4));
    // Three marked goods, the last of them gone meanwhile.
    w->lineEntry().GoodsSelected(501, masterdata::GoodsSelectedMore);
    w->lineEntry().GoodsSelected(502, masterdata::GoodsSelectedMore);
    // No goods 503 exists, so this call fills nothing. The two earlier calls moved the cursor from
    // row 4 to 5 and then to 6, where it stays.
    w->lineEntry().GoodsSelected(503, masterdata::GoodsSelectedLast);
    QCOMPARE(lines.value(4, QStringLiteral("GoodsCode")).toString(), QStringLiteral("N501"));
    QCOMPARE(lines.value(5, QStringLiteral("GoodsCode")).toString(), QStringLiteral("N502"));
    QVERIFY(lines.value(6, QStringLiteral("GoodsNo")).isNull());
    QCOMPARE(lines.currentRow(), 6);
    QCOMPARE(lines.rowCount(), 30);
}

void tst_LineEntry::settleBoxesFollowTheClicks()
{
    auto w = newBill();
    // Both widgets are children of the window, which deletes them, so the raw pointers need no
    // cleanup.
    auto *boxes = new bills::SettleOptionBoxes(*w, w.get());
    auto *preAmount = new QLineEdit(QStringLiteral("50"), w.get());
    // The boxes never receive a pointer to this field, yet they enable and clear it, so this
    // object name is what ties the two together. The text 50 is there to show the clearing.
    preAmount->setObjectName(QStringLiteral("suidbPreAmount"));
    boxes->setEnabled(true);
    boxes->show();
    QCheckBox *store = boxes->box(bills::SettleBox::Store);
    QCheckBox *pay = boxes->box(bills::SettleBox::Pay);
    QCheckBox *both = boxes->box(bills::SettleBox::PayNStore);

    QTest::mouseClick(pay, Qt::LeftButton);
    QVERIFY(pay->isChecked());
    QVERIFY(preAmount->isEnabled());
    QCOMPARE(preAmount->text(), QString());
    // Ticking one box unticks the others, and the amount field, open under Pay, is closed again
    // under PayNStore.
    QTest::mouseClick(both, Qt::LeftButton);
    QVERIFY(both->isChecked() && !pay->isChecked() && !store->isChecked());
    QVERIFY(!preAmount->isEnabled());
    QTest::mouseClick(store, Qt::LeftButton);
    QVERIFY(store->isChecked() && !both->isChecked());
    // Sets the boxes from a flag value instead of a click: 2 ticks Pay and unticks Store.
    boxes->SettleTypeFlagChanged(2);
    QVERIFY(pay->isChecked() && !store->isChecked());

    // An operator without the right sees the hint and the box stays as it was.
    test::logInAs(QStringLiteral("9"), QStringLiteral("clerk"), QStringLiteral("Clerk"));
    QTest::mouseClick(store, Qt::LeftButton);
    // Both boxes are checked: Store must not stay ticked, and Pay must not have been unticked by
    // the refused click.
    QVERIFY(!store->isChecked());
    QVERIFY(pay->isChecked());
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("You are not authorized to use this function!"));
}

// The generated main creates the application object that the widgets need. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_LineEntry)
#include "tst_lineentry_db.moc"
