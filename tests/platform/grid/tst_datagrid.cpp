/*
 * Drives a real grid window over an in-memory data set and checks that the two stay in step. Input
 * enters at either end: simulated clicks, keys and header moves on the view, or direct calls on
 * the data set. The result is then read at the other end. Each test builds its own data set and
 * grid, so no state passes between tests. Column numbers passed to the model and the header are
 * logical ones, which stay the same when a column is dragged, while frozen columns, layout and
 * export follow the visual order.
 */
#include "platform/db/DataSet.h"
#include "platform/excel/FreexlSheet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "SampleLines.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using tvx::db::DataSet;
using tvx::db::FieldInfo;
using tvx::grid::DataGrid;
using tvx::grid::FooterKind;
using tvx::grid::GridColumn;

namespace {

using tvx::test::field;
using tvx::test::sampleLines;

// The tag has no effect on the checks of display; the layout test uses it to tell which column is
// which after a move.
GridColumn column(const QString &field, const QString &caption, int tag, int width = 0)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.tag = tag;
    c.width = width;
    return c;
}

// A data set of `rows` rows and `columns` number columns named C0, C1, ...
DataSet wide(int rows, int columns)
{
    // Cell values are row * 100 + column, so a value names its origin: 900 in C0 is row 9. This
    // holds for up to 100 columns.
    QList<FieldInfo> fields;
    for (int c = 0; c < columns; ++c)
        fields << field(QStringLiteral("C%1").arg(c), QMetaType::Int);
    DataSet ds(fields);
    for (int r = 0; r < rows; ++r) {
        QList<QVariant> values;
        for (int c = 0; c < columns; ++c)
            values << r * 100 + c;
        ds.appendLoadedRow(values);
    }
    return ds;
}

// Reads rows in the data set's current order, so the list shows the effect of a sort or a filter.
QStringList codes(const DataSet &ds)
{
    QStringList shown;
    for (int row = 0; row < ds.rowCount(); ++row)
        shown << ds.value(row, QStringLiteral("GoodsCode")).toString();
    return shown;
}

// Takes a logical column and clicks the middle of its title, away from the edges where a press
// would start a resize. The event goes to the header's viewport because that is the widget that
// receives mouse input in a scroll area.
void clickTitle(DataGrid &grid, int column, Qt::KeyboardModifiers modifiers = {})
{
    QHeaderView *header = grid.view()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
}

// Simulated clicks and checks of geometry or visibility need a window that is laid out and
// exposed, so tests call this before them.
void showGrid(DataGrid &grid, QSize size = {500, 300})
{
    grid.resize(size);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

} // namespace

// Qt Test runs each private slot as a separate test, in the order of declaration.
class tst_DataGrid : public QObject {
    Q_OBJECT

private slots:
    void titleClicksSortByTwoColumns();
    void currentRowFollowsTheDataSetBothWays();
    void footerSumsFollowEditsInsertsAndDeletes();
    void maskedColumnHidesItsValueInCellsAndFooter();
    void frozenColumnsStayInStepWhenScrolling();
    void frozenTitlesMatchTheMainTitlesOnSeveralLevels();
    void frozenCellsAreEditedInTheFrozenPart();
    void columnLayoutReadsBackAndSurvivesReopening();
    void columnsWithoutAChosenWidthFitTheirCaptionAndFirstRows();
    void exportWritesTheVisibleColumnsInDisplayOrder();
    void ellipsisButtonReportsItsCell();
};

void tst_DataGrid::titleClicksSortByTwoColumns()
{
    DataSet ds = sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    showGrid(grid);
    QVERIFY(ds.setCurrentRow(2)); // G03

    clickTitle(grid, 0);
    // Hats sort before Shoes, and rows with an equal type keep their loaded order: G02 before G04,
    // G01 before G03.
    QCOMPARE(codes(ds), (QStringList{"G02", "G04", "G01", "G03"}));
    // The first Ctrl+click adds Quantity as a second, ascending key and the next one turns that
    // key round. Within Hats this gives 3.0 then 1.5 (G04, G02), within Shoes 4.0 then 2.0 (G03,
    // G01).
    clickTitle(grid, 3, Qt::ControlModifier);
    clickTitle(grid, 3, Qt::ControlModifier);
    QCOMPARE(ds.sortKeys().size(), 2);
    QCOMPARE(ds.sortKeys().at(0).order, Qt::AscendingOrder);
    QCOMPARE(ds.sortKeys().at(1).order, Qt::DescendingOrder);
    QCOMPARE(codes(ds), (QStringList{"G04", "G02", "G03", "G01"}));
    // The record under the cursor stays current, in the grid as in the data set.
    QCOMPARE(ds.value(QStringLiteral("GoodsCode")).toString(), QStringLiteral("G03"));
    QCOMPARE(grid.view()->currentIndex().row(), ds.currentRow());

    // A plain click sorts by that column alone, turning round a column already sorted.
    clickTitle(grid, 3);
    // Quantity was descending as the second key, so the plain click drops the type key and leaves
    // it ascending: 1.5, 2.0, 3.0, 4.0.
    QCOMPARE(ds.sortKeys().size(), 1);
    QCOMPARE(ds.sortKeys().at(0).order, Qt::AscendingOrder);
    QCOMPARE(codes(ds), (QStringList{"G02", "G01", "G04", "G03"}));

    // With title sorting off, the click on the code title must leave the Quantity key in place.
    grid.setTitleSorting(false);
    clickTitle(grid, 1);
    QCOMPARE(ds.sortKeys().at(0).field, QStringLiteral("Quantity"));
}

void tst_DataGrid::currentRowFollowsTheDataSetBothWays()
{
    DataSet ds = wide(200, 3);
    DataGrid grid;
    grid.setDataSet(&ds);
    showGrid(grid);
    QTableView *view = grid.view();
    QCOMPARE(view->currentIndex().row(), 0);

    // Row 150 lies far below the rows a 300 pixel window can show, so its cell is inside the
    // viewport only if the view scrolled to it.
    QVERIFY(ds.setCurrentRow(150));
    QCOMPARE(view->currentIndex().row(), 150);
    QVERIFY(view->viewport()->rect().contains(view->visualRect(view->currentIndex()).center()));

    // Now the other direction: a move made in the view, by code or by key, must move the data
    // set's cursor.
    view->setCurrentIndex(grid.model()->index(7, 1));
    QCOMPARE(ds.currentRow(), 7);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(ds.currentRow(), 8);

    // Deleting the current record moves both to the same neighbour.
    QVERIFY(ds.deleteCurrent());
    // The current row was 8 with 800 in C0. After the delete the next record moves up into that
    // place, so C0 reads 900.
    QCOMPARE(view->currentIndex().row(), ds.currentRow());
    QCOMPARE(ds.value(QStringLiteral("C0")).toInt(), 900);

    // A refused post keeps the cursor; the table goes back to its row.
    QVERIFY(ds.setValue(QStringLiteral("C1"), 5));
    ds.beforePost = [](DataSet &) { return tvx::Status::failure(QStringLiteral("refused")); };
    view->setCurrentIndex(grid.model()->index(20, 1));
    // The view may return to its row only after events have run, so this check waits, while the
    // data set is expected to be on row 8 by then.
    QTRY_COMPARE(view->currentIndex().row(), 8);
    QCOMPARE(ds.currentRow(), 8);
}

void tst_DataGrid::footerSumsFollowEditsInsertsAndDeletes()
{
    DataSet ds = sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    showGrid(grid);
    // Recognises the footer as a visible direct child of the grid other than the table. Another
    // visible direct child would make this true as well.
    const auto footerShown = [&grid] {
        for (QWidget *child : grid.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child != grid.view() && child->isVisible())
                return true;
        return false;
    };
    QVERIFY(!footerShown());

    grid.setFooter(QStringLiteral("GoodsCode"), FooterKind::Text, QStringLiteral("Total"));
    // The lower-case name still finds the Quantity field; footers match field names whatever the
    // case.
    grid.setFooter(QStringLiteral("quantity"), FooterKind::Sum);
    grid.setFooter(QStringLiteral("CostPrice"), FooterKind::Average);
    grid.setFooter(QStringLiteral("TypeName"), FooterKind::Count);
    QVERIFY(footerShown());
    QCOMPARE(grid.footerText(1), QStringLiteral("Total"));
    // The sum is 2 + 1.5 + 4 + 3 = 10.5. The average cost below is 85.375 / 4 = 21.34375, a value
    // that binary doubles hold exactly.
    QCOMPARE(grid.footerValue(QStringLiteral("Quantity")).toDouble(), 10.5);
    QCOMPARE(grid.footerText(3), QStringLiteral("10.5"));
    QCOMPARE(grid.footerValue(QStringLiteral("CostPrice")).toDouble(), 21.34375);
    QCOMPARE(grid.footerValue(QStringLiteral("TypeName")).toInt(), 4);

    // Changing the first quantity from 2 to 2.125 raises the sum from 10.5 to 10.625. The edit
    // goes through the model, as one typed in a cell does.
    QVERIFY(grid.model()->setData(grid.model()->index(0, 3), QStringLiteral("2.125")));
    QCOMPARE(grid.footerText(3), QStringLiteral("10.625"));

    // The new row sets the quantity alone, so its type and cost stay null. The sum becomes 10.625
    // + 0.375 = 11.
    QVERIFY(ds.append());
    QVERIFY(ds.setValue(QStringLiteral("Quantity"), 0.375));
    QVERIFY(ds.post());
    QCOMPARE(grid.footerValue(QStringLiteral("Quantity")).toDouble(), 11.0);
    // Nulls count for nothing, in counts and averages alike.
    QCOMPARE(grid.footerValue(QStringLiteral("TypeName")).toInt(), 4);
    QCOMPARE(grid.footerValue(QStringLiteral("CostPrice")).toDouble(), 21.34375);

    // Row 1 is G02 with quantity 1.5, so the sum falls to 9.5. Four rows remain, but the appended
    // one has no type, hence a count of 3.
    QVERIFY(ds.setCurrentRow(1));
    QVERIFY(ds.deleteCurrent());
    QCOMPARE(grid.footerValue(QStringLiteral("Quantity")).toDouble(), 9.5);
    QCOMPARE(grid.footerText(0), QStringLiteral("3"));

    ds.clear();
    // With no rows a sum is still 0, but an average has nothing to divide by and shows as empty.
    QCOMPARE(grid.footerText(3), QStringLiteral("0"));
    QCOMPARE(grid.footerText(4), QString());

    grid.clearFooters();
    QVERIFY(!footerShown());
}

void tst_DataGrid::maskedColumnHidesItsValueInCellsAndFooter()
{
    DataSet ds = sampleLines();
    // The mask is a property of the field, not of the grid column, so cells and footer both take
    // it from the data set.
    ds.field(4).displayFormat = QStringLiteral("******");
    DataGrid grid;
    grid.setDataSet(&ds);
    grid.setFooter(QStringLiteral("CostPrice"), FooterKind::Sum);
    showGrid(grid);

    const QModelIndex cost = grid.model()->index(1, 4);
    QCOMPARE(cost.data().toString(), QStringLiteral("******"));
    QCOMPARE(grid.footerText(4), QStringLiteral("******"));
    QCOMPARE(ds.value(1, QStringLiteral("CostPrice")).toDouble(), 12.5);
    // The footer's text is masked, but its value stays the true sum of 85.375 for code that asks
    // for it.
    QCOMPARE(grid.footerValue(QStringLiteral("CostPrice")).toDouble(), 85.375);

    // Typing over a masked cell changes nothing underneath.
    grid.view()->setCurrentIndex(cost);
    QTest::keyClicks(grid.view(), QStringLiteral("99"));
    QVERIFY(!grid.view()->viewport()->findChild<QLineEdit *>());
    // Return goes to whichever widget has the focus, so an editor opened by the typing would
    // commit its text here and the comparison below would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(ds.value(1, QStringLiteral("CostPrice")).toDouble(), 12.5);
}

void tst_DataGrid::frozenColumnsStayInStepWhenScrolling()
{
    DataSet ds = wide(100, 10);
    DataGrid grid;
    grid.setDataSet(&ds);
    grid.setFrozenColumns(2);
    // Ten columns are wider than 450 pixels and a hundred rows taller than 300, so both scroll
    // bars have a range to move in.
    showGrid(grid, {450, 300});
    QTableView *main = grid.view();
    // The frozen part is a second table laid over the main one as its child, which is why a search
    // inside the main view finds it.
    auto *frozen = main->findChild<QTableView *>();
    QVERIFY(frozen && frozen->isVisible());
    QCOMPARE(frozen->width(), 2 * GridColumn::DefaultWidth);
    // It starts just right of the row header, inside the frame, so it covers exactly the place of
    // the leading columns.
    QCOMPARE(frozen->x(), main->verticalHeader()->width() + main->frameWidth());
    // Both tables count columns alike; the frozen one hides those that are not frozen instead of
    // having fewer.
    QVERIFY(!frozen->isColumnHidden(0) && !frozen->isColumnHidden(1) && frozen->isColumnHidden(2));

    main->horizontalScrollBar()->setValue(main->horizontalScrollBar()->maximum());
    main->verticalScrollBar()->setValue(main->verticalScrollBar()->maximum() / 2);
    // Vertical scrolling is shared, but the frozen table must not move sideways, so its first
    // column stays at 0.
    QCOMPARE(frozen->verticalScrollBar()->value(), main->verticalScrollBar()->value());
    QCOMPARE(frozen->columnViewportPosition(0), 0);
    // The same row at mid-height, at the same offset, shows that the two viewports line up and not
    // merely that their scroll values agree.
    const int row = main->rowAt(main->viewport()->height() / 2);
    QCOMPARE(frozen->rowAt(frozen->viewport()->height() / 2), row);
    QCOMPARE(frozen->rowViewportPosition(row), main->rowViewportPosition(row));

    // Moving to a cell that lies under the frozen columns brings it out beside them.
    main->setCurrentIndex(grid.model()->index(row, 2));
    QVERIFY(main->columnViewportPosition(2) >= frozen->width());
    // Rows scrolled in the frozen part scroll the main part with them.
    frozen->verticalScrollBar()->setValue(0);
    QCOMPARE(main->verticalScrollBar()->value(), 0);

    // The frozen part follows the main titles: widths, and a column moved to the front.
    main->setColumnWidth(1, 140);
    QCOMPARE(frozen->columnWidth(1), 140);
    QCOMPARE(frozen->width(), GridColumn::DefaultWidth + 140);
    // The visual order becomes 5, 0, 1, 2 and so on. Two columns are frozen by position, so 5 and
    // 0 are shown and column 1 drops out.
    main->horizontalHeader()->moveSection(5, 0);
    QVERIFY(!frozen->isColumnHidden(5) && !frozen->isColumnHidden(0) && frozen->isColumnHidden(1));
    QCOMPARE(frozen->horizontalHeader()->visualIndex(5), 0);

    grid.setFrozenColumns(0);
    QVERIFY(!frozen->isVisible());
}

void tst_DataGrid::frozenTitlesMatchTheMainTitlesOnSeveralLevels()
{
    DataSet ds = sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    showGrid(grid);
    const int oneLevel = grid.view()->horizontalHeader()->height();

    // A bar in a caption splits the title into levels, so these columns need a header of two
    // levels. One caption has a blank before the bar and the other has none.
    grid.setColumns({column(QStringLiteral("GoodsCode"), QStringLiteral("Goods Code"), 1),
                     column(QStringLiteral("Quantity"), QStringLiteral("Our quotation |Qty"), 2),
                     column(QStringLiteral("CostPrice"), QStringLiteral("Our quotation|Price"), 3)});
    grid.setFrozenColumns(1);
    // Lets pending layout work finish before the heights are read.
    QApplication::processEvents();
    const int twoLevels = grid.view()->horizontalHeader()->height();
    // Half as much height again is a loose bound that does not depend on the style's fonts and
    // margins: a level of 24 pixels must grow past 36.
    QVERIFY2(twoLevels > oneLevel * 3 / 2, qPrintable(QStringLiteral("%1 %2").arg(oneLevel).arg(twoLevels)));
    // The frozen part's titles are single-level, yet its rows must line up with the main ones.
    auto *frozen = grid.view()->findChild<QTableView *>();
    QCOMPARE(frozen->horizontalHeader()->height(), twoLevels);
    QCOMPARE(frozen->rowViewportPosition(2), grid.view()->rowViewportPosition(2));
}

void tst_DataGrid::frozenCellsAreEditedInTheFrozenPart()
{
    DataSet ds = sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    grid.setFrozenColumns(3);
    showGrid(grid);
    QTableView *main = grid.view();
    auto *frozen = main->findChild<QTableView *>();
    const QModelIndex name = grid.model()->index(1, 2);

    // Typing into the main table must not open an editor hidden under the frozen part.
    main->setFocus();
    main->setCurrentIndex(name);
    QTest::keyClicks(main, QStringLiteral("x"));
    QVERIFY(!main->viewport()->findChild<QLineEdit *>());

    // The position comes from the frozen table's own geometry, so the clicks reach the cell the
    // operator sees.
    const QPoint at = frozen->visualRect(name).center();
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(frozen->viewport(), Qt::LeftButton, {}, at);
    // Finding the editor under the frozen viewport proves which of the two tables opened it.
    auto *editor = frozen->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Gloves"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit after Return can arrive through the event loop, so the comparison waits for it.
    QTRY_COMPARE(ds.value(1, QStringLiteral("GoodsName")).toString(), QStringLiteral("Gloves"));
}

void tst_DataGrid::columnLayoutReadsBackAndSurvivesReopening()
{
    DataSet ds = sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    // The hidden column carries a width of its own, and the read-back must return that 70, not the
    // zero size of a hidden header section.
    GridColumn hidden = column(QStringLiteral("TypeName"), QStringLiteral("Type"), 4, 70);
    hidden.visible = false;
    grid.setColumns({column(QStringLiteral("GoodsCode"), QStringLiteral("Goods Code"), 1),
                     column(QStringLiteral("Quantity"), QStringLiteral("Qty"), 2, 60),
                     column(QStringLiteral("CostPrice"), QStringLiteral("Cost"), 3, -5), hidden});
    showGrid(grid);

    // The operator drags the third column to the front and widens the first.
    QHeaderView *header = grid.view()->horizontalHeader();
    // The move takes a visual position but the resize takes a logical index, so 111 goes to the
    // code column (tag 1), which now stands second.
    header->moveSection(2, 0);
    header->resizeSection(0, 111);
    const auto layout = [&grid] {
        QStringList shown;
        for (const GridColumn &c : grid.columns())
            shown << QStringLiteral("%1:%2:%3").arg(c.tag).arg(c.width).arg(c.visible ? "shown" : "hidden");
        return shown;
    };
    // Columns read back in visual order. The cost column was given -5, which is no usable width,
    // and so has the default of 90.
    const QStringList expected{"3:90:shown", "1:111:shown", "2:60:shown", "4:70:hidden"};
    QCOMPARE(layout(), expected);

    // Reopening and sorting the data set rebuild the model; the layout stays.
    ds = sampleLines();
    QCOMPARE(layout(), expected);
    QVERIFY(ds.sort({{QStringLiteral("Quantity")}}));
    QCOMPARE(layout(), expected);
    // Ascending quantity puts G02 with 1.5 first. Model column 0 is still the code, although the
    // cost column was dragged in front of it.
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("G02"));

    // Other fields give other columns, laid out afresh.
    DataSet other = wide(2, 2);
    // An empty list drops the chosen columns, so the grid makes one for each field of the new data
    // set, with tag 0 and the default width.
    grid.setColumns({});
    grid.setDataSet(&other);
    QCOMPARE(layout(), (QStringList{"0:90:shown", "0:90:shown"}));
}

void tst_DataGrid::columnsWithoutAChosenWidthFitTheirCaptionAndFirstRows()
{
    DataSet ds = sampleLines();
    const QString longCaption = QStringLiteral("Goods code as the supplier writes it");
    // With fitContents set, the width of 40 is not binding and the caption decides. The second
    // column has the same long caption but keeps its 60.
    GridColumn fitted = column(QStringLiteral("GoodsCode"), longCaption, 1, 40);
    fitted.fitContents = true;
    GridColumn chosen = column(QStringLiteral("Quantity"), longCaption, 2, 60);
    DataGrid grid;
    grid.setDataSet(&ds);
    grid.setColumns({fitted, chosen});
    showGrid(grid);

    QHeaderView *header = grid.view()->horizontalHeader();
    QVERIFY2(header->sectionSize(0) >= grid.fontMetrics().horizontalAdvance(longCaption),
             qPrintable(QString::number(header->sectionSize(0))));
    // Fitting has an upper limit, so a very long text cannot take over the window.
    QVERIFY(header->sectionSize(0) <= GridColumn::MaxFittedWidth);
    QCOMPARE(header->sectionSize(1), 60);

    // Once the operator sized it, a reopening keeps his width.
    header->resizeSection(0, 50);
    ds = sampleLines();
    QCOMPARE(header->sectionSize(0), 50);
}

void tst_DataGrid::exportWritesTheVisibleColumnsInDisplayOrder()
{
    DataSet ds = sampleLines();
    ds.field(4).displayFormat = QStringLiteral("******");
    DataGrid grid;
    grid.setDataSet(&ds);
    GridColumn type = column(QStringLiteral("TypeName"), QStringLiteral("Type"), 1);
    type.visible = false;
    grid.setColumns({type, column(QStringLiteral("GoodsCode"), QStringLiteral("商品编号"), 2),
                     column(QStringLiteral("Quantity"), QStringLiteral("Our quotation |Qty"), 3),
                     column(QStringLiteral("CostPrice"), QStringLiteral("Cost"), 4)});
    // The order becomes Quantity, the hidden type, code, cost. The export skips the hidden one and
    // writes quantity, code, cost.
    grid.view()->horizontalHeader()->moveSection(2, 0);
    // The filter gets a raw row index and reads field 0, the type, which works though that column
    // is hidden in the grid.
    QVERIFY(ds.setFilter([](const DataSet &set, int raw) { return set.rawValue(raw, 0).toString() == "Hats"; }));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lines.xls"));

    const tvx::Status s = grid.exportToXls(file);
    QVERIFY2(s.ok(), qPrintable(s.error()));
    tvx::test::FreexlSheet sheet(file);
    QVERIFY2(sheet.isOpen(), qPrintable(sheet.error()));
    // One title row and the two Hats lines, by three visible columns.
    QCOMPARE(sheet.rows(), 3);
    QCOMPARE(sheet.columns(), 3);
    // The bar between title levels is gone from the exported caption. Quantities arrive as
    // numbers, while the masked cost is written as its asterisks so the file does not reveal it.
    const QList<QVariantList> expected{{QStringLiteral("Our quotation Qty"), QStringLiteral("商品编号"), QStringLiteral("Cost")},
                                       {1.5, QStringLiteral("G02"), QStringLiteral("******")},
                                       {3.0, QStringLiteral("G04"), QStringLiteral("******")}};
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < expected.at(r).size(); ++c)
            QCOMPARE(sheet.cell(r, c), expected.at(r).at(c));

    // With no visible rows the export must fail with a message and leave no file behind.
    QVERIFY(ds.setFilter([](const DataSet &, int) { return false; }));
    const QString none = dir.filePath(QStringLiteral("none.xls"));
    const tvx::Status empty = grid.exportToXls(none);
    QVERIFY(!empty.ok());
    QCOMPARE(empty.error(), QStringLiteral("No data can be export"));
    QVERIFY(!QFile::exists(none));
}

void tst_DataGrid::ellipsisButtonReportsItsCell()
{
    DataSet ds = sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    GridColumn code = column(QStringLiteral("GoodsCode"), QStringLiteral("Goods Code"), 1, 120);
    code.hasButton = true;
    grid.setColumns({code, column(QStringLiteral("Quantity"), QStringLiteral("Qty"), 2, 120)});
    showGrid(grid);
    QSignalSpy clicked(&grid, &DataGrid::buttonClicked);
    QTableView *view = grid.view();
    // Clicks four pixels inside the right edge of a cell, where the column's button is drawn.
    const auto clickRightEdge = [view](const QModelIndex &index) {
        const QRect cell = view->visualRect(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    };

    view->setCurrentIndex(grid.model()->index(2, 0));
    clickRightEdge(grid.model()->index(2, 0));
    // The signal carries the field name and the row. The click on the button must leave the cell's
    // value alone.
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("GoodsCode"));
    QCOMPARE(clicked.at(0).at(1).toInt(), 2);
    QCOMPARE(ds.value(2, QStringLiteral("GoodsCode")).toString(), QStringLiteral("G03"));

    // The quantity column has no button, so the same click there adds no signal.
    clickRightEdge(grid.model()->index(1, 1));
    QCOMPARE(clicked.size(), 1);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(tst_DataGrid)
#include "tst_datagrid.moc"
