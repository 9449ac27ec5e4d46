/*
 * Tests the item model that puts a data set behind a Qt table, without the grid around it. Changes
 * go in through the data set or through setData and are read back on the other side, with Qt's
 * model tester watching the signals in the tests that alter rows or cells. The tests also fix what
 * each data role gives for masked and check box columns, when an edit is refused, and that a view
 * over a long list reads few rows.
 */
#include "platform/db/DataSet.h"
#include "platform/grid/DataSetModel.h"
#include "SampleLines.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

using tvx::db::DataSet;
using tvx::grid::DataSetModel;
using tvx::grid::GridColumn;

namespace {

using tvx::test::field;
using tvx::test::sampleLines;

// Reads model column 1, which is the goods code only while the model shows the sample fields in
// their own order.
QStringList codes(const DataSetModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, 1).data().toString();
    return shown;
}

} // namespace

// The slot ending in _data is not a test; Qt Test calls it first to fill the table that the slot
// of the same name runs through.
class tst_DataSetModel : public QObject {
    Q_OBJECT

private slots:
    void followsEveryChangeOfTheDataSet();
    void columnsPickFieldsByNameWhateverTheCase();
    void editingACellChangesTheDataSet();
    void readOnlyColumnsRefuseEdits_data();
    void readOnlyColumnsRefuseEdits();
    void maskedColumnShowsAsterisksOverItsValue();
    void checkBoxColumnShowsANumberFlag();
    void readsOnlyTheRowsAViewAsksFor();
};

// The tester checks every signal against the rows the model shows before and after it.
void tst_DataSetModel::followsEveryChangeOfTheDataSet()
{
    DataSet ds = sampleLines();
    DataSetModel model;
    // Attached before the data set, so that the tester also sees the change from an empty model.
    // In QtTest mode a broken model rule fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSet(&ds);
    QCOMPARE(codes(model), (QStringList{"G01", "G02", "G03", "G04"}));

    // Quantities 4, 3, 2 and 1.5 give G03, G04, G01, G02.
    QVERIFY(ds.sort({{QStringLiteral("Quantity"), Qt::DescendingOrder}}));
    QCOMPARE(codes(model), (QStringList{"G03", "G04", "G01", "G02"}));

    // A loaded row lands in its sorted place in the middle.
    ds.appendLoadedRow({QStringLiteral("Hats"), QStringLiteral("G05"), QStringLiteral("Cap"), 2.5, 8.0});
    QCOMPARE(codes(model), (QStringList{"G03", "G04", "G05", "G01", "G02"}));

    QVERIFY(ds.setCurrentRow(2));
    QVERIFY(ds.deleteCurrent());
    QCOMPARE(codes(model), (QStringList{"G03", "G04", "G01", "G02"}));

    // A row being entered stays at the end despite the sort, and cancelling removes it again.
    QVERIFY(ds.append());
    QVERIFY(ds.setValue(QStringLiteral("GoodsCode"), QStringLiteral("G06")));
    QCOMPARE(codes(model), (QStringList{"G03", "G04", "G01", "G02", "G06"}));
    ds.cancel();
    QCOMPARE(codes(model), (QStringList{"G03", "G04", "G01", "G02"}));

    // Field 3 is the quantity. Only 2 and 1.5 are below 3, and they keep the descending order.
    QVERIFY(ds.setFilter([](const DataSet &set, int raw) { return set.rawValue(raw, 3).toDouble() < 3; }));
    QCOMPARE(codes(model), (QStringList{"G01", "G02"}));

    QVERIFY(ds.setCurrentRow(0));
    // After the first delete the remaining record becomes current, so the second call needs no
    // move of the cursor and empties the view.
    QVERIFY(ds.deleteCurrent());
    QVERIFY(ds.deleteCurrent());
    QCOMPARE(model.rowCount(), 0);

    // Assignment replaces the contents and drops the filter too: with it, two of the four rows
    // would be hidden. The model still points at the same object and has to notice.
    ds = sampleLines();
    QCOMPARE(model.rowCount(), 4);
    ds.clear();
    QCOMPARE(model.rowCount(), 0);
    // A null data set detaches the model, which then has no columns.
    model.setDataSet(nullptr);
    QCOMPARE(model.columnCount(), 0);
}

void tst_DataSetModel::columnsPickFieldsByNameWhateverTheCase()
{
    DataSet ds = sampleLines();
    DataSetModel model;
    model.setDataSet(&ds);
    // Until columns are set, the model shows one for each field, titled with the field name. Row
    // titles count from 1, so section 2 reads 3.
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("GoodsName"));
    QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);

    GridColumn name{QStringLiteral("goodsname"), QStringLiteral("Goods Name")};
    GridColumn missing{QStringLiteral("NoSuchField"), QStringLiteral("Nothing")};
    GridColumn code{QStringLiteral("GOODSCODE"), QStringLiteral("Goods Code")};
    model.setColumns({name, missing, code});
    // A column whose field does not exist keeps its place, empty and not editable, so the columns
    // after it do not shift.
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Goods Name"));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("衬衫"));
    QVERIFY(!model.index(0, 1).data().isValid());
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("G02"));
    // The answer is the position among the model's columns, 2, not the field's index in the data
    // set, which is 1.
    QCOMPARE(model.columnOfField(QStringLiteral("GoodsCode")), 2);

    // Reopening the data set by assignment keeps the columns.
    ds = sampleLines();
    QCOMPARE(model.columnCount(), 3);
}

void tst_DataSetModel::editingACellChangesTheDataSet()
{
    DataSet ds = sampleLines();
    DataSetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSet(&ds);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy edited(&model, &DataSetModel::cellEdited);

    // The text is converted to the field's number type. Editing a row also makes it current, since
    // the data set changes values at its cursor.
    QVERIFY(model.setData(model.index(1, 3), QStringLiteral("4.25")));
    QCOMPARE(ds.currentRow(), 1);
    QCOMPARE(ds.value(QStringLiteral("Quantity")).toDouble(), 4.25);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    // Only the operator's edits that change a value are told as edits; code's are not.
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 1);
    QCOMPARE(edited.at(0).at(1).toInt(), 3);
    // Setting the same value again succeeds but is not reported as an edit, and neither is the
    // change made directly on the data set.
    QVERIFY(model.setData(model.index(1, 3), QStringLiteral("4.25")));
    QVERIFY(ds.setValue(QStringLiteral("Quantity"), 5));
    QCOMPARE(edited.size(), 1);

    // The row stays in Edit until the cursor leaves it, which posts it.
    QCOMPARE(ds.state(), tvx::db::DataSetState::Edit);
    // Editing row 0 moves the cursor off row 1. That posts the pending change there, and its
    // status becomes Modified.
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("Shirt")));
    QCOMPARE(ds.rowStatus(1), tvx::db::RowStatus::Modified);
    QCOMPARE(ds.value(0, QStringLiteral("GoodsName")).toString(), QStringLiteral("Shirt"));

    // Text that is no number is refused, and the old quantity of 2 stays.
    QVERIFY(!model.setData(model.index(0, 3), QStringLiteral("not a number")));
    QCOMPARE(ds.value(0, QStringLiteral("Quantity")).toDouble(), 2.0);

    // A refused post keeps the cursor, and the edit of another row with it.
    ds.beforePost = [](DataSet &) { return tvx::Status::failure(QStringLiteral("Goods required")); };
    // Row 0 still has the unposted name "Shirt". Writing to row 2 would first have to post it, so
    // the refusal makes setData fail before row 2 is touched.
    QVERIFY(!model.setData(model.index(2, 2), QStringLiteral("Cap")));
    QCOMPARE(ds.currentRow(), 0);
    QCOMPARE(ds.value(2, QStringLiteral("GoodsName")).toString(), QStringLiteral("Hat"));
}

void tst_DataSetModel::readOnlyColumnsRefuseEdits_data()
{
    QTest::addColumn<bool>("modelReadOnly");
    QTest::addColumn<bool>("columnReadOnly");
    QTest::addColumn<bool>("fieldReadOnly");
    QTest::addColumn<bool>("editable");
    // Each of the read-only cases sets a single flag, which shows that any one of the three is
    // enough to block editing.
    QTest::newRow("all writable") << false << false << false << true;
    QTest::newRow("read-only grid") << true << false << false << false;
    QTest::newRow("read-only column") << false << true << false << false;
    QTest::newRow("read-only field") << false << false << true << false;
}

void tst_DataSetModel::readOnlyColumnsRefuseEdits()
{
    QFETCH(bool, modelReadOnly);
    QFETCH(bool, columnReadOnly);
    QFETCH(bool, fieldReadOnly);
    QFETCH(bool, editable);
    DataSet ds = sampleLines();
    ds.field(2).readOnly = fieldReadOnly;
    DataSetModel model;
    model.setDataSet(&ds);
    GridColumn name{QStringLiteral("GoodsName"), QStringLiteral("Goods Name")};
    name.readOnly = columnReadOnly;
    model.setColumns({name});
    model.setReadOnly(modelReadOnly);

    QCOMPARE(bool(model.flags(model.index(0, 0)) & Qt::ItemIsEditable), editable);
    // Checked apart from the flags: a view looks at the flags before it opens an editor, but code
    // can call setData directly, so it has to refuse by itself.
    QCOMPARE(model.setData(model.index(0, 0), QStringLiteral("Shirt")), editable);
    QCOMPARE(ds.value(0, QStringLiteral("GoodsName")).toString(), editable ? QStringLiteral("Shirt") : QStringLiteral("衬衫"));
}

void tst_DataSetModel::maskedColumnShowsAsterisksOverItsValue()
{
    DataSet ds = sampleLines();
    ds.field(4).displayFormat = QStringLiteral("******");
    DataSetModel model;
    model.setDataSet(&ds);
    const QModelIndex cost = model.index(0, 4);

    QCOMPARE(cost.data().toString(), QStringLiteral("******"));
    // The mask also covers the roles that could leak the value: the edit role gives nothing and
    // the sheet role gives asterisks.
    QVERIFY(!cost.data(Qt::EditRole).isValid());
    QCOMPARE(cost.data(DataSetModel::SheetValueRole).toString(), QStringLiteral("******"));
    QVERIFY(!(model.flags(cost) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(cost, 1.0));
    // The raw role is the one way through the model to the true value under a mask.
    QCOMPARE(cost.data(DataSetModel::RawValueRole).toDouble(), 35.125);
    QCOMPARE(ds.value(0, QStringLiteral("CostPrice")).toDouble(), 35.125);

    // With the right the same column shows its value again.
    ds.field(4).displayFormat = QStringLiteral("0.###");
    QCOMPARE(cost.data().toString(), QStringLiteral("35.125"));
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("1.5"));
    QCOMPARE(model.index(1, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    // An unmasked number stays a double for the sheet, even though the display role gives
    // formatted text.
    QCOMPARE(model.index(1, 3).data(DataSetModel::SheetValueRole).typeId(), int(QMetaType::Double));
}

void tst_DataSetModel::checkBoxColumnShowsANumberFlag()
{
    DataSet ds({field(QStringLiteral("GoodsCode"), QMetaType::QString), field(QStringLiteral("StopFlag"), QMetaType::Int)});
    ds.appendLoadedRow({QStringLiteral("G01"), 1});
    // The null flag shows that a missing value counts as not ticked.
    ds.appendLoadedRow({QStringLiteral("G02"), QVariant()});
    DataSetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSet(&ds);
    GridColumn code{QStringLiteral("GoodsCode"), QStringLiteral("Code")};
    GridColumn stop{QStringLiteral("StopFlag"), QStringLiteral("Not used")};
    model.setColumns({code, stop});
    // Without the check box setting the flag is an ordinary number cell, with text and no check
    // state.
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("1"));
    QVERIFY(!model.index(0, 1).data(Qt::CheckStateRole).isValid());

    stop.checkBox = true;
    model.setColumns({code, stop});
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("G01"));
    QVERIFY(!model.index(0, 0).data(Qt::CheckStateRole).isValid());
    // A check box column gives no display text, as the number would otherwise stand beside the
    // box.
    for (int row : {0, 1})
        QVERIFY(!model.index(row, 1).data().isValid());
    QCOMPARE(model.index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model.flags(model.index(1, 1)) & Qt::ItemIsUserCheckable);
    // The cell can be ticked but not edited as text, so no line editor opens over the box.
    QVERIFY(!(model.flags(model.index(1, 1)) & Qt::ItemIsEditable));

    // Ticking writes the number the column holds, not a boolean.
    QVERIFY(model.setData(model.index(1, 1), int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(ds.value(1, QStringLiteral("StopFlag")).typeId(), int(QMetaType::Int));
    QCOMPARE(ds.value(1, QStringLiteral("StopFlag")).toInt(), 1);
    QVERIFY(model.setData(model.index(0, 1), int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(ds.value(0, QStringLiteral("StopFlag")).toInt(), 0);
}

// A table over a long list reads the rows it shows, never the whole list.
void tst_DataSetModel::readsOnlyTheRowsAViewAsksFor()
{
    // Records which rows are read. A set counts a row once however many columns and roles are
    // asked for, and it is mutable because data() is const.
    class CountingModel : public DataSetModel {
    public:
        QVariant data(const QModelIndex &index, int role) const override
        {
            rowsRead.insert(index.row());
            return DataSetModel::data(index, role);
        }
        mutable QSet<int> rowsRead;
    };
    constexpr int rows = 100000;
    DataSet ds({field(QStringLiteral("ClientCode"), QMetaType::QString), field(QStringLiteral("Amount"), QMetaType::Double)});
    ds.reserveRows(rows);
    for (int i = 0; i < rows; ++i)
        ds.appendLoadedRow({QStringLiteral("C%1").arg(i), i * 0.5});
    CountingModel model;
    model.setDataSet(&ds);
    QTableView view;
    view.setModel(&model);
    // At 400 pixels high the table shows far fewer than 100 of the 100000 rows, so the limit below
    // leaves room for different row heights.
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Without this check, a view that never painted would pass the limit below with no rows read.
    QVERIFY(!model.rowsRead.isEmpty());
    QVERIFY2(model.rowsRead.size() < 100, qPrintable(QString::number(model.rowsRead.size())));
}

// The moc code is included last because the Q_OBJECT class it belongs to is defined in this source
// file.
QTEST_MAIN(tst_DataSetModel)
#include "tst_datasetmodel.moc"
