/*
 * Tests the helpers that work on an in-memory DataSet: padding, removing blank rows, flagging,
 * copying, searching and filtering. Most tests start from lines(), which builds loaded rows in
 * browse state, and then look at the cursor and state as well as the values, since a helper that
 * moves through the rows could leave either changed. No database is involved.
 */
#include "shared/routines/DataSetRoutines.h"

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::frame;

namespace {

db::FieldInfo field(const char *name, QMetaType::Type type = QMetaType::QString)
{
    db::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// Builds one loaded row per value, with Serial counting from 1 and Checked left null. Loaded rows
// stand for stored ones, so deleting one counts as a change to save.
db::DataSet lines(const QList<QVariant> &goods)
{
    db::DataSet rows({field("Serial", QMetaType::Int), field("GoodsNo"), field("Checked", QMetaType::Int)});
    int serial = 0;
    for (const QVariant &g : goods)
        rows.appendLoadedRow({++serial, g, QVariant()});
    return rows;
}

// Rows present at the start and rows the padding to 30 is expected to add.
struct PadCase {
    int before;
    int added;
};

class PadDataSetRowsTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadDataSetRowsTest, fillsUpToTheRowCountThroughTheInsertHook)
{
    db::DataSet rows = lines(QList<QVariant>(GetParam().before, QStringLiteral("G")));
    int inserted = 0;
    // The hook numbers new rows from 101, apart from the loaded serials. With 12 rows to start
    // with, 18 are added and the last one carries 118, so the hook ran once per added row and in
    // order.
    rows.afterInsert = [&inserted](db::DataSet &ds) { ds.setValue(QStringLiteral("Serial"), 100 + ++inserted); };
    ASSERT_TRUE(PadDataSetRows(rows, 30));
    EXPECT_EQ(rows.rowCount(), GetParam().before + GetParam().added);
    EXPECT_EQ(inserted, GetParam().added);
    EXPECT_EQ(rows.currentRow(), 0);
    EXPECT_EQ(rows.state(), db::DataSetState::Browse);
    if (GetParam().added > 0) {
        EXPECT_EQ(rows.value(rows.rowCount() - 1, QStringLiteral("Serial")).toInt(), 100 + GetParam().added);
    }
}

// Empty, partly filled and already past the target: 31 rows stay 31, as padding does not cut rows
// off.
INSTANTIATE_TEST_SUITE_P(Sizes, PadDataSetRowsTest, ::testing::Values(PadCase{0, 30}, PadCase{12, 18}, PadCase{31, 0}));

TEST(DataSetRoutinesTest, deleteBlankRowsKeepsABlankCharacter)
{
    // Null and the empty string both count as blank, a single space does not, so of these five
    // rows the third and fourth remain.
    db::DataSet rows = lines({QVariant(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("G1"), QVariant()});
    // Starting on the last row makes the later check for row 0 mean something: the cursor was
    // moved there by the call.
    rows.last();
    ASSERT_TRUE(DeleteBlankRows(rows, QStringLiteral("GoodsNo")));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("GoodsNo")).toString().toStdString(), " ");
    EXPECT_EQ(rows.value(1, QStringLiteral("GoodsNo")).toString().toStdString(), "G1");
    EXPECT_FALSE(rows.isFiltered());
    EXPECT_EQ(rows.currentRow(), 0);
    EXPECT_TRUE(rows.hasChanges()) << "loaded rows are marked deleted for the save";
    EXPECT_FALSE(DeleteBlankRows(rows, QStringLiteral("NoSuchField")));
}

TEST(DataSetRoutinesTest, flagsClearingAndCopying)
{
    db::DataSet rows = lines({QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")});
    ASSERT_TRUE(SetFlagOnAllRows(rows, true, QStringLiteral("Checked")));
    for (int row = 0; row < rows.rowCount(); ++row)
        EXPECT_EQ(rows.value(row, QStringLiteral("Checked")).toInt(), 1);
    EXPECT_FALSE(SetFlagOnAllRows(rows, false, QStringLiteral("NoSuchField")));

    db::DataSet target({field("GoodsNo"), field("Other")});
    // GoodsNo is the one field both sets have, so Other must keep its own value when the rest is
    // copied.
    CopyFieldValues(rows, target);
    EXPECT_TRUE(target.isEmpty()) << "nothing happens unless the target is being edited";
    ASSERT_TRUE(target.append());
    ASSERT_TRUE(target.setValue(QStringLiteral("Other"), QStringLiteral("kept")));
    CopyFieldValues(rows, target);
    // G3 is the value of the third source row, which shows that the copy takes a single row and
    // that rows stands on its last one here.
    EXPECT_EQ(target.text(QStringLiteral("GoodsNo")).toStdString(), "G3");
    EXPECT_EQ(target.text(QStringLiteral("Other")).toStdString(), "kept");

    ClearDataSet(rows);
    EXPECT_TRUE(rows.isEmpty());
}

TEST(DataSetRoutinesTest, maximumAndDuplicatesKeepTheCurrentRow)
{
    // A1 and a1 differ in case alone and count as duplicates. The cursor is put on the middle row
    // so that a scan that fails to restore it would show, whether it ended at the first or the
    // last row.
    db::DataSet rows = lines({QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("B2")});
    rows.setCurrentRow(1);
    EXPECT_EQ(GetMaxInDataSet(rows, QStringLiteral("Serial")), 3);
    EXPECT_TRUE(IsValueDuplicated(rows, QStringLiteral("GoodsNo"), QStringLiteral("A1")));
    EXPECT_FALSE(IsValueDuplicated(rows, QStringLiteral("GoodsNo"), QStringLiteral("B2")));
    EXPECT_FALSE(IsValueDuplicated(rows, QStringLiteral("NoSuchField"), QString()));
    EXPECT_EQ(rows.currentRow(), 1);

    // With -5 and two nulls the maximum is 0, not -5, so negative numbers do not lower the result
    // below zero.
    db::DataSet negative({field("Serial", QMetaType::Int)});
    negative.appendLoadedRow({-5});
    negative.appendLoadedRow({QVariant(QMetaType::fromType<int>())});
    negative.appendLoadedRow({QVariant(QMetaType::fromType<int>())});
    EXPECT_EQ(GetMaxInDataSet(negative, QStringLiteral("Serial")), 0);
    EXPECT_FALSE(IsValueDuplicated(negative, QStringLiteral("Serial"), 0)) << "a null number is no 0";
}

TEST(DataSetRoutinesTest, filterTakesAPredicate)
{
    db::DataSet rows = lines({QStringLiteral("A1"), QStringLiteral("B2")});
    // The predicate gets a raw row index, hence rawValue and not value, whose row numbers count
    // the visible rows. A1 is hidden here, and passing nullptr brings it back.
    ASSERT_TRUE(SetDataSetFilter(rows, [](const db::DataSet &ds, int raw) {
        return ds.rawValue(raw, QStringLiteral("GoodsNo")).toString().startsWith(u'B');
    }));
    EXPECT_EQ(rows.rowCount(), 1);
    ASSERT_TRUE(SetDataSetFilter(rows, nullptr));
    EXPECT_EQ(rows.rowCount(), 2);
}

TEST(DataSetRoutinesTest, setFieldIfPresentSkipsAbsentFieldsAndReportsRefusedValues)
{
    db::DataSet rows = lines({QStringLiteral("A1")});
    rows.first();
    // An absent field counts as success and changes nothing; a present field that cannot take the
    // value is an error that names the field and leaves the old value, here 1.
    EXPECT_TRUE(SetFieldIfPresent(rows, QStringLiteral("NoSuchField"), 1));
    EXPECT_TRUE(SetFieldIfPresent(rows, QStringLiteral("GoodsNo"), QStringLiteral("B2")));
    EXPECT_EQ(rows.text(QStringLiteral("GoodsNo")), QStringLiteral("B2"));
    const Status refused = SetFieldIfPresent(rows, QStringLiteral("Serial"), QStringLiteral("x"));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("Serial")));
    EXPECT_EQ(rows.value(QStringLiteral("Serial")).toInt(), 1);
}

} // namespace
