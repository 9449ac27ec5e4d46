/*
 * Tests the colour/size matrix dialog on its own, without a bill window. Each test hands it a
 * small in-memory set of rows, lets it load goods, groups and stock from the seeded book, and
 * works it with keys and clicks. The checks cover what the two grids show and, where the rows
 * could be edited, what the dialog leaves in them after it is accepted, cancelled or refused. The
 * dialog is shown without blocking, so a test can look at it between key presses.
 */
#include "backoffice/bills/forms/colorsize/TfrmCSShowForm.h"
#include "backoffice/bills/rules/colorsize/CSQuantityMatrix.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/rules/GoodsPhotos.h"
#include "platform/db/Connection.h"

#include "support/BookSession.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tvx;
using bills::TfrmCSShowForm;

namespace {

// Colours red and blue, sizes S, M, L; G1 has them all, G3 an empty size group; stock of G1
// in two warehouses.
const QString Seed = QStringLiteral(
    "DELETE FROM JBGoodsPhoto; DELETE FROM CKCurrStoreCS; DELETE FROM JBGoods;"
    "DELETE FROM JBCGroupDetail WHERE CGroupNo <> '001'; DELETE FROM JBSGroupDetail WHERE SGroupNo <> '001';"
    "DELETE FROM JBCGroup WHERE CGroupNo <> '001'; DELETE FROM JBSGroup WHERE SGroupNo <> '001';"
    "DELETE FROM JBColor WHERE ColorNo <> '001'; DELETE FROM JBSize WHERE SizeNo <> '001'; DELETE FROM JBStore WHERE StoreNo IN ('W1', 'W2');"
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('C1', 'c1', 'Red'), ('C2', 'c2', 'Blue');"
    "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES ('S1', 's1', 'S'), ('S2', 's2', 'M'), ('S3', 's3', 'L');"
    "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('CG1', 'Two');"
    "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('CG1', 'C1'), ('CG1', 'C2');"
    "INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('SG1', 'Three'), ('SG0', 'None');"
    "INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('SG1', 'S1'), ('SG1', 'S2'), ('SG1', 'S3');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, CGroupNo, SGroupNo) VALUES "
    " ('G1', 'g1', 'Shirt', 3, 'CG1', 'SG1'), ('G3', 'g3', 'Odd', 3, 'CG1', 'SG0');"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'w1', 'Main'), ('W2', 'w2', 'Back');"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
    " ('W1', 'G1', 'C1', 'S1', 4), ('W2', 'G1', 'C1', 'S1', 6), ('W1', 'G1', 'C2', 'S3', 9)");

db::DataSet csRows()
{
    db::DataSet rows({{QStringLiteral("OrderNo")}, {QStringLiteral("SerialNo"), QMetaType::Int}, {QStringLiteral("GoodsNo")},
                      {QStringLiteral("ColorNo")}, {QStringLiteral("SizeNo")}, {QStringLiteral("Quantity"), QMetaType::Double}});
    rows.appendLoadedRow({QStringLiteral("B1"), 1, QStringLiteral("G1"), QStringLiteral("C1"), QStringLiteral("S1"), 2.0});
    rows.appendLoadedRow({QStringLiteral("B1"), 1, QStringLiteral("G1"), QStringLiteral("C9"), QStringLiteral("S1"), 7.0});
    rows.appendLoadedRow({QStringLiteral("B1"), 2, QStringLiteral("G1"), QStringLiteral("C1"), QStringLiteral("S1"), 1.0});
    return rows;
}

// Sorted, so that two sets compare equal whatever the order of their rows.
QStringList dump(const db::DataSet &rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << QStringLiteral("%1/%2/%3=%4")
                   .arg(rows.value(r, QStringLiteral("SerialNo")).toInt())
                   .arg(rows.value(r, QStringLiteral("ColorNo")).toString(), rows.value(r, QStringLiteral("SizeNo")).toString())
                   .arg(rows.value(r, QStringLiteral("Quantity")).toDouble());
    out.sort();
    return out;
}

QString cell(QTableView *grid, int column, int row) { return grid->model()->index(row, column).data().toString(); }

} // namespace

class tst_CSShowForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("csshow"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    void init()
    {
        const Status started = m_book.startTest(Seed);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void typedQuantitiesAreTotalledTransposedAndSaved();
    void viewingAndCancelChangeNothing();
    void emptySizeGroupIsRefusedOnOk();
    void queryResultShowsReadOnlyWithoutStock();
    void photoFollowsTheColourOfTheCell();

private:
    std::unique_ptr<TfrmCSShowForm> open(db::DataSet &rows, const QString &goods, int state, const QString &store = {})
    {
        bills::CSShowSetup setup;
        setup.intState = state;
        setup.blnStockVisible = true;
        setup.strOrderNo = QStringLiteral("B1");
        setup.intSerailNo = 1;
        setup.strGoodsNo = goods;
        setup.strStoreNo = store;
        // The dialog works on the caller's rows through this pointer, so they must outlive it. The
        // tests declare the rows before the form, which is then destroyed first.
        setup.dtsCSDetail = &rows;
        return open(setup);
    }
    // Loads the matrix before showing the form. Null means that loading failed, with the reason in
    // the test log, or that the window did not become active.
    std::unique_ptr<TfrmCSShowForm> open(const bills::CSShowSetup &setup)
    {
        auto form = std::make_unique<TfrmCSShowForm>(frame::DMFM().PADOConnetion1(), frame::context(), setup);
        const Status loaded = form->LoadMatrix();
        if (!loaded.ok())
            qWarning("%s", qPrintable(loaded.error()));
        if (!loaded.ok())
            return nullptr;
        form->show();
        // Keys reach the focused control of the active window only.
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }

    test::BookSession m_book;
};

void tst_CSShowForm::typedQuantitiesAreTotalledTransposedAndSaved()
{
    db::DataSet rows = csRows();
    auto form = open(rows, QStringLiteral("G1"), 2, QStringLiteral("W1"));
    QVERIFY(form);
    QTableView *grid = form->grdEditQty();
    QTableView *stock = form->grdStock();
    // Sizes across: S, M, L, Total; colours down: Red, Blue, Total.
    QCOMPARE(grid->model()->columnCount(), 5);
    // A heading row, two colours and the totals. C9 gets no row, because the colours come from the
    // group of the goods and not from the rows passed in.
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(cell(grid, 1, 0), QStringLiteral("S"));
    QCOMPARE(cell(grid, 0, 2), QStringLiteral("Blue"));
    QCOMPARE(cell(grid, 1, 1), QStringLiteral("2"));
    // the stock of the bill's warehouse only
    QCOMPARE(cell(stock, 1, 1), QStringLiteral("4"));
    // W1 holds 4 red/S and 9 blue/L, so the grand total in column 4, row 3 is 13; the 6 in W2 must
    // not count.
    QCOMPARE(cell(stock, 3, 2), QStringLiteral("9"));
    QCOMPARE(cell(stock, 4, 3), QStringLiteral("13"));

    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
    QTest::keyClicks(grid, QStringLiteral("5"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    // Enter moves to the next column
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));
    // the stock follows
    QCOMPARE(stock->currentIndex(), stock->model()->index(1, 2));
    QTest::keyClicks(grid, QStringLiteral("3"));
    // The editor opened by the 3 has the focus, so the letter goes there. The total must read 5 +
    // 3 = 8 while the cell is still being edited.
    QTest::keyClicks(form->focusWidget(), QStringLiteral("a"));
    // totals follow every keystroke; letters are dropped
    QCOMPARE(cell(grid, 4, 1), QStringLiteral("8"));
    // The first Down ends the entry and goes from red to blue, the second goes on to the totals
    // row.
    QTest::keyClick(form->focusWidget(), Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    // the totals row is reached, not passed
    QCOMPARE(grid->currentIndex(), grid->model()->index(3, 2));
    QTest::keyClicks(grid, QStringLiteral("1"));
    // a totals cell takes no quantity
    QCOMPARE(cell(grid, 2, 3), QStringLiteral("3"));

    // Colours now run across, so there are 4 columns: headings, Red, Blue and Total. Red/M moves
    // from column 2, row 1 to column 1, row 2, the stock grid turns as well, and the current cell
    // goes back to the first quantity.
    form->chkSizeHor()->click();
    QCOMPARE(grid->model()->columnCount(), 4);
    QCOMPARE(cell(grid, 1, 0), QStringLiteral("Red"));
    QCOMPARE(cell(grid, 1, 2), QStringLiteral("3"));
    QCOMPARE(cell(grid, 3, 4), QStringLiteral("8"));
    QCOMPARE(cell(stock, 2, 3), QStringLiteral("9"));
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));

    QTest::keyClick(grid, Qt::Key_F5);
    QVERIFY(form->blnOK());
    QCOMPARE(form->dblTotalQty(), 8.0);
    QVERIFY(!form->isVisible());
    QCOMPARE(dump(rows), (QStringList{"1/C1/S1=5", "1/C1/S2=3", "2/C1/S1=1"}));
}

void tst_CSShowForm::viewingAndCancelChangeNothing()
{
    // Runs once for viewing and once for editing, with fresh rows each time; neither may change
    // them.
    for (int state : {0, 2}) {
        db::DataSet rows = csRows();
        auto form = open(rows, QStringLiteral("G1"), state);
        QVERIFY(form);
        QTableView *grid = form->grdEditQty();
        // all warehouses without one
        QCOMPARE(cell(form->grdStock(), 1, 1), QStringLiteral("10"));
        QCOMPARE(form->btnOK()->isEnabled(), state != 0);
        QTest::keyClicks(grid, QStringLiteral("9"));
        QCOMPARE(cell(grid, 1, 1), state == 0 ? QStringLiteral("2") : QStringLiteral("9"));
        // The typed 9 left an editor open, and the first Escape only closes that; the next one
        // closes the form. When viewing, no editor opens and one Escape is enough.
        if (state != 0)
            QTest::keyClick(form->focusWidget(), Qt::Key_Escape); // leaves the cell
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->blnOK());
        QCOMPARE(dump(rows), dump(csRows()));
    }
}

void tst_CSShowForm::emptySizeGroupIsRefusedOnOk()
{
    db::DataSet rows = csRows();
    auto form = open(rows, QStringLiteral("G3"), 2);
    QVERIFY(form);
    // The colours still give their rows, but with no sizes in group SG0 only the heading column is
    // left, without even a total.
    QCOMPARE(form->grdEditQty()->model()->rowCount(), 4);
    QCOMPARE(form->grdEditQty()->model()->columnCount(), 1);
    form->btnOK()->click();
    QCOMPARE(m_book.messages().lastText(), QLatin1String(bills::NoSizesText));
    QVERIFY(form->isVisible());
    QVERIFY(!form->blnOK());
    QCOMPARE(dump(rows), dump(csRows()));
}

void tst_CSShowForm::queryResultShowsReadOnlyWithoutStock()
{
    // A query's rows: no SerialNo, a field of the query's own.
    db::DataSet result({{QStringLiteral("ColorNo")}, {QStringLiteral("SizeNo")}, {QStringLiteral("SaleQty"), QMetaType::Double}});
    result.appendLoadedRow({QStringLiteral("C2"), QStringLiteral("S3"), 4.0});
    result.appendLoadedRow({QStringLiteral("C1"), QStringLiteral("S3"), 1.5});
    bills::CSShowSetup setup;
    setup.strGoodsNo = QStringLiteral("G1");
    setup.dtsCSDetail = &result;
    // Names the field that holds the quantities, since these rows have no Quantity field.
    setup.strFieldName = QStringLiteral("SaleQty");
    auto form = open(setup);
    QVERIFY(form);
    QCOMPARE(cell(form->grdEditQty(), 3, 2), QStringLiteral("4"));
    // The grand total is 4 + 1.5 = 5.5, so fractions must survive the adding up.
    QCOMPARE(cell(form->grdEditQty(), 4, 3), QStringLiteral("5.5"));
    QVERIFY(!form->btnOK()->isEnabled());
    QVERIFY(!form->grdStock()->isVisible());
    QVERIFY(!form->CheckBox1()->isVisible());
    // F5 accepts an editable matrix; here it must do nothing, just as OK is disabled.
    QTest::keyClick(form->grdEditQty(), Qt::Key_F5);
    QVERIFY(form->isVisible());
}

void tst_CSShowForm::photoFollowsTheColourOfTheCell()
{
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // QImage::save opens the closed buffer for writing by itself. The photo is stored for blue
    // only, so red can serve as the case without one.
    QVERIFY(blue.save(&buffer, "JPEG"));
    const Status stored = masterdata::StorePhoto(m_book.db(), QStringLiteral("G1"), QStringLiteral("C2"), jpeg);
    QVERIFY2(stored.ok(), qPrintable(stored.error()));

    db::DataSet rows = csRows();
    auto form = open(rows, QStringLiteral("G1"), 2);
    QVERIFY(form);
    form->CheckBox2()->click();
    QVERIFY(form->Image1()->isVisible());
    QVERIFY2(form->Image1()->pixmap().isNull(), "red has no photo");
    // Sizes run across when the form opens, so Down changes the colour: from red to blue, and then
    // to the totals row.
    QTest::keyClick(form->grdEditQty(), Qt::Key_Down);
    QCOMPARE(form->Image1()->pixmap().size(), QSize(8, 8));
    QTest::keyClick(form->grdEditQty(), Qt::Key_Down);
    QVERIFY2(form->Image1()->pixmap().isNull(), "a totals cell has no colour");
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_CSShowForm)
#include "tst_csshowform_db.moc"
