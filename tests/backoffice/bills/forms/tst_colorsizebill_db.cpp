/*
 * Tests the colour/size quantities of goods bill lines by driving a bill window with keys, clicks
 * and menu actions against a test book. One book stays open for the whole run and the stock is
 * seeded before each test. The matrix dialog is modal, so a test registers the steps for it first,
 * then sends the key or click that opens it, and afterwards checks that the steps ran. The detail
 * grid is bound either to the bill's lines or to a data set with the quantities spread over
 * columns.
 */
#include "backoffice/bills/forms/colorsize/ColorSizeLineEntry.h"
#include "backoffice/bills/forms/colorsize/TfrmCSShowForm.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QBrush>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tvx;
using bills::CSDisplayMode;
using bills::TfrmCSShowForm;
using test::TfrmTestGoodsBill;
namespace gb = test::goodsbill;

namespace {

const QString Stock = QStringLiteral(
    "DELETE FROM CKCurrStoreCS; INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
    "('GBW1', 'GB2', 'GBC2', 'GBS3', 11)");

// Takes the column before the row, the reverse of QAbstractItemModel::index: cell(grid, 2, 1)
// reads row 1, column 2. In the matrix grids row 0 and column 0 hold headings, so quantities start
// at 1, 1.
QString cell(QTableView *grid, int column, int row) { return grid->model()->index(row, column).data().toString(); }

// A goods line as the goods picker leaves it.
void putGoods(db::DataSet &lines, int row, const QString &goods, int options, double quantity = 0)
{
    lines.setCurrentRow(row);
    lines.setValue(QStringLiteral("GoodsNo"), goods);
    lines.setValue(QStringLiteral("GoodsCode"), goods == gb::PlainGoods ? QStringLiteral("GB100") : QStringLiteral("GB200"));
    lines.setValue(QStringLiteral("GoodsName"), goods == gb::PlainGoods ? QStringLiteral("Plain cup") : QStringLiteral("Shirt"));
    lines.setValue(QStringLiteral("CSOptions"), options);
    // At 0 the field is not written at all, so the matrix test starts with a shirt line whose
    // quantity has not been set here.
    if (quantity != 0)
        lines.setValue(QStringLiteral("Quantity"), quantity);
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but the caller
    // still runs on.
    QVERIFY(lines.post().ok());
}

} // namespace

class tst_ColorSizeBill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("csbill"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    void init()
    {
        const Status started = test::startGoodsBillTest(m_book, Stock);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { test::endGoodsBillTest(m_book); }
    void cleanupTestCase() { m_book.close(); }

    void matrixOfALineGivesItsQuantity();
    void savedBillShowsItsMatrixReadOnly();
    void displayModesSpreadTheLines();

private:
    // The caller owns the window and must check for null, which means that it did not become
    // active in time to receive keys.
    std::unique_ptr<TfrmTestGoodsBill> openWindow()
    {
        auto w = std::make_unique<TfrmTestGoodsBill>();
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        return w;
    }
    // The column is looked up by field name on each call, because the display modes change which
    // columns the grid has.
    QModelIndex quantityCell(TfrmTestGoodsBill &w, int row)
    {
        grid::DataGrid *grid = w.dbgDetail();
        return grid->model()->index(row, grid->model()->columnOfField(QStringLiteral("Quantity")));
    }
    // A new bill with a colour/size line (2 red S, 3 blue L) and a plain line of 5, saved.
    QString saveBill(TfrmTestGoodsBill &w);

    test::BookSession m_book;
};

void tst_ColorSizeBill::matrixOfALineGivesItsQuantity()
{
    auto w = openWindow();
    QVERIFY(w);
    w->tvxAction().bAdd->trigger();
    db::DataSet &lines = w->bill().lines;
    putGoods(lines, 0, gb::ColorSizeGoods, 3);
    putGoods(lines, 1, gb::PlainGoods, 0, 5);
    QTableView *view = w->dbgDetail()->view();
    view->setFocus();
    view->setCurrentIndex(quantityCell(*w, 0));

    QString stockShown;
    // Has to be registered before the Return key below, since that key press does not come back
    // until the dialog is closed. The digits go into column 1, which is L: 4 for red in row 1,
    // then 2 for blue in row 2, so the line must end up with 6.
    auto typed = test::whenModal<TfrmCSShowForm>([&](TfrmCSShowForm *form) {
        QVERIFY(form->isActiveWindow());
        QCOMPARE(form->windowTitle(), QStringLiteral("Goods List -[Goods: Shirt]"));
        QTableView *grid = form->grdEditQty();
        // Sizes come in the order of their codes: L, M, S.
        stockShown = cell(form->grdStock(), 1, 2);
        QTest::keyClicks(grid, QStringLiteral("4"));
        // Typing a digit opens an editor that takes the focus, so the key that ends the entry goes
        // to the focus widget, not to the grid.
        QTest::keyClick(form->focusWidget(), Qt::Key_Down);
        QTest::keyClicks(grid, QStringLiteral("2"));
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        // Swaps the axes: blue/L moves from column 1, row 2 to column 2, row 1, and its 2 must
        // move along.
        form->chkSizeHor()->click();
        QCOMPARE(cell(grid, 2, 1), QStringLiteral("2"));
        QTest::keyClick(grid, Qt::Key_F5);
    });
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(typed.ran());
    QCOMPARE(stockShown, QStringLiteral("11"));
    QCOMPARE(lines.value(0, QStringLiteral("Quantity")).toDouble(), 6.0);
    QVERIFY(lines.post().ok());

    // The matrix opens again on a double click and keeps what was typed; a quantity of 0
    // takes its row away.
    auto cleared = test::whenModal<TfrmCSShowForm>([&](TfrmCSShowForm *form) {
        QVERIFY(form->isActiveWindow());
        QTableView *grid = form->grdEditQty();
        QCOMPARE(cell(grid, 1, 1), QStringLiteral("4"));
        // Red/L is at column 1, row 1 in either orientation, so the 0 replaces the 4 whichever way
        // the form opens. Blue/L with 2 is all that remains.
        QTest::keyClicks(grid, QStringLiteral("0"));
        form->btnOK()->click();
    });
    // Item views take mouse events on their viewport, and visualRect uses viewport coordinates, so
    // the click must be sent there.
    const QRect target = view->visualRect(quantityCell(*w, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, target.center());
    QVERIFY(cleared.ran());
    QCOMPARE(lines.value(0, QStringLiteral("Quantity")).toDouble(), 2.0);

    // The plain line has its one neutral row.
    db::DataSet &cs = w->bill().colorSizes;
    QStringList rows;
    for (int r = 0; r < cs.rowCount(); ++r)
        rows << QStringLiteral("%1/%2/%3=%4")
                    .arg(cs.value(r, QStringLiteral("SerialNo")).toInt())
                    .arg(cs.value(r, QStringLiteral("ColorNo")).toString(), cs.value(r, QStringLiteral("SizeNo")).toString())
                    .arg(cs.value(r, QStringLiteral("Quantity")).toDouble());
    rows.sort();
    QCOMPARE(rows, (QStringList{"1/GBC2/GBS3=2", "2/001/001=5"}));

    w->tvxAction().bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QString());
    QCOMPARE(m_book.value("SELECT SUM(Quantity) FROM CKJHCheckDetailCS WHERE SerialNo = 1").toDouble(), 2.0);
    QCOMPARE(m_book.value("SELECT Quantity FROM CKJHCheckDetail WHERE SerialNo = 1").toDouble(), 2.0);
}

// Returns the order number, or an empty string when a colour/size row fails to post or the save
// leaves a message. Each call adds another bill with the same content.
QString tst_ColorSizeBill::saveBill(TfrmTestGoodsBill &w)
{
    w.tvxAction().bAdd->trigger();
    db::DataSet &lines = w.bill().lines;
    // The 5 is the sum of the two colour/size rows below, 2 + 3; change them together.
    putGoods(lines, 0, gb::ColorSizeGoods, 3, 5);
    for (const auto &[color, size, quantity] : {std::tuple{gb::Colors[0], gb::Sizes[0], 2}, std::tuple{gb::Colors[1], gb::Sizes[2], 3}}) {
        db::DataSet &cs = w.bill().colorSizes;
        cs.append();
        cs.setValue(QStringLiteral("OrderNo"), QString());
        cs.setValue(QStringLiteral("SerialNo"), 1);
        cs.setValue(QStringLiteral("ColorNo"), color);
        cs.setValue(QStringLiteral("SizeNo"), size);
        cs.setValue(QStringLiteral("Quantity"), quantity);
        if (!cs.post().ok())
            return {};
    }
    putGoods(lines, 1, gb::PlainGoods, 0, 5);
    w.tvxAction().bSave->trigger();
    return m_book.messages().lastText().isEmpty() ? w.dbOrderNo()->text() : QString();
}

void tst_ColorSizeBill::savedBillShowsItsMatrixReadOnly()
{
    auto w = openWindow();
    QVERIFY(w);
    QVERIFY(!saveBill(*w).isEmpty());
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QTableView *view = w->dbgDetail()->view();
    view->setFocus();
    view->setCurrentIndex(quantityCell(*w, 0));
    auto viewed = test::whenModal<TfrmCSShowForm>([&](TfrmCSShowForm *form) {
        QVERIFY(form->isActiveWindow());
        QVERIFY(!form->btnOK()->isEnabled());
        QCOMPARE(cell(form->grdEditQty(), 3, 1), QStringLiteral("2"));
        // The 9 is aimed at the current cell, red/L, which has no quantity in this bill and must
        // stay empty.
        QTest::keyClicks(form->grdEditQty(), QStringLiteral("9"));
        QCOMPARE(cell(form->grdEditQty(), 1, 1), QString());
        QTest::keyClick(form->grdEditQty(), Qt::Key_F5);
        QVERIFY(form->isVisible());
        // Neither OK nor F5 closes a read-only matrix, so the steps must close it for the Return
        // key press to come back.
        form->reject();
    });
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(viewed.ran());
    QCOMPARE(w->bill().lines.value(0, QStringLiteral("Quantity")).toDouble(), 5.0);
    QVERIFY(!w->bill().colorSizes.hasChanges());
}

void tst_ColorSizeBill::displayModesSpreadTheLines()
{
    auto w = openWindow();
    QVERIFY(w);
    const QString first = saveBill(*w);
    QVERIFY(!first.isEmpty());
    QVERIFY(!saveBill(*w).isEmpty());
    // Goes back to the first of the two bills, so that there is a next one to browse to below.
    QVERIFY(w->OpenBill(first));
    bills::ColorSizeLineEntry &entry = w->colorSizes();
    grid::DataGrid *grid = w->dbgDetail();
    const auto rowTexts = [&](const QStringList &fields) {
        QStringList out;
        const db::DataSet &show = entry.dtsDetailShow();
        for (int r = 0; r < show.rowCount(); ++r) {
            QStringList cells;
            for (const QString &f : fields)
                cells << show.value(r, f).toString();
            out << cells.join(u'|');
        }
        return out;
    };

    entry.mnuSizeHorizontal()->trigger();
    QCOMPARE(entry.intShow(), CSDisplayMode::SizeAcross);
    QCOMPARE(grid->dataSet(), &entry.dtsDetailShow());
    QVERIFY(grid->isReadOnly());
    QVERIFY(!w->tvxAction().bDeleteLine->isEnabled());
    const int label = grid->model()->columnOfField(QStringLiteral("CSName"));
    QVERIFY(label >= 0);
    // F1 and F2 stand between the label and Quantity: the shirt line needs two columns, S and L or
    // Red and Blue.
    QCOMPARE(grid->model()->columnOfField(QStringLiteral("F1")), label + 1);
    QCOMPARE(grid->model()->columnOfField(QStringLiteral("Quantity")), label + 3);
    const auto background = [grid](int row) {
        return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    QCOMPARE(background(0), QColor(166, 202, 240));
    QCOMPARE(background(1), QColor(Qt::white));
    // Each line gives a heading row, a row for each colour it uses and a blank row: 4 rows for the
    // shirt and 3 for the plain goods. M has no quantity and therefore no column.
    QCOMPARE(rowTexts({"GoodsCode", "CSName", "F1", "F2"}),
             (QStringList{"GB200||S|L", "|Red|2|", "|Blue||3", "|||", "GB100||Non-Size|", "|Non-Color|5|", "|||"}));

    entry.mnuColorHorizontal()->trigger();
    QCOMPARE(rowTexts({"GoodsCode", "CSName", "F1", "F2"}),
             (QStringList{"GB200||Red|Blue", "|S|2|", "|L||3", "|||", "GB100||Non-Color|", "|Non-Size|5|", "|||"}));

    // The mode stays from bill to bill.
    w->Browse(bills::BrowseStep::Next);
    QVERIFY(w->dbOrderNo()->text() != first);
    QCOMPARE(entry.intShow(), CSDisplayMode::ColorAcross);
    QCOMPARE(grid->dataSet(), &entry.dtsDetailShow());
    // The second bill has the same content, so it also gives 4 + 3 = 7 rows; only the order number
    // tells the two apart.
    QCOMPARE(entry.dtsDetailShow().rowCount(), 7);

    // Editing works on the lines; a display mode is not taken meanwhile.
    w->tvxAction().bEdit->trigger();
    QCOMPARE(entry.intShow(), CSDisplayMode::Summary);
    QCOMPARE(grid->dataSet(), &w->bill().lines);
    QVERIFY(!grid->isReadOnly());
    entry.mnuSizeHorizontal()->trigger();
    QCOMPARE(grid->dataSet(), &w->bill().lines);
    w->tvxAction().bCancel->trigger();

    // Starting the edit had already switched to Summary, so a spread mode is entered again to give
    // the way back something to undo.
    entry.mnuSizeHorizontal()->trigger();
    entry.mnuTotalColorSize()->trigger();
    QCOMPARE(entry.intShow(), CSDisplayMode::Summary);
    QCOMPARE(grid->dataSet(), &w->bill().lines);
    QVERIFY(grid->isReadOnly());
    QVERIFY(grid->model()->columnOfField(QStringLiteral("CSName")) < 0);
    QVERIFY(!grid->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
}

QTEST_MAIN(tst_ColorSizeBill)
#include "tst_colorsizebill_db.moc"
