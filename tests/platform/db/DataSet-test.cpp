/*
 * Pins down how an in-memory table of typed rows behaves when it is walked, edited, sorted,
 * filtered, searched, watched and saved. Most tests load the same five goods, drive the cursor,
 * and read the outcome back by field name or through column(). An edit opens with setValue, edit
 * or append and lasts until post or cancel; moving to another row posts it first, so a refused
 * post also holds the cursor. The file tests check that values and row statuses survive a round
 * trip.
 */
#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using namespace tvx;
using namespace tvx::db;

namespace {

FieldInfo fieldOf(const char *name, QMetaType::Type type)
{
    FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// Code, Name, Qty, Made; five loaded rows with a null, equal names in other letter cases
// and numbers that sort differently as text.
DataSet goods()
{
    DataSet ds({fieldOf("Code", QMetaType::QString), fieldOf("Name", QMetaType::QString),
                fieldOf("Qty", QMetaType::Double), fieldOf("Made", QMetaType::QDate)});
    ds.appendLoadedRow({"G1", "shirt", 10.0, QDate(2024, 3, 1)});
    ds.appendLoadedRow({"G2", "Coat", 9.0, QDate(2023, 12, 31)});
    // This null carries the type Double, while the date in the next row is an untyped QVariant();
    // isNull() is true for both.
    ds.appendLoadedRow({"G3", "Shirt", QVariant(QMetaType(QMetaType::Double)), QDate(2024, 1, 15)});
    ds.appendLoadedRow({"G4", "belt", 9.5, QVariant()});
    ds.appendLoadedRow({"G5", "COAT", 100.0, QDate(2024, 3, 1)});
    return ds;
}

// Walks the visible rows by number, so the cursor stays where it is and the result shows the
// present sort and filter. A null comes out as an empty string.
QStringList column(const DataSet &ds, const QString &field)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, field).toString();
    return out;
}

class Recorder : public DataSetObserver {
public:
    void dataSetReset() override { events << QStringLiteral("reset"); }
    void rowInserted(int row) override { events << QStringLiteral("insert %1").arg(row); }
    void rowRemoved(int row) override { events << QStringLiteral("remove %1").arg(row); }
    void rowChanged(int row) override { events << QStringLiteral("change %1").arg(row); }
    void currentRowChanged(int row) override { events << QStringLiteral("current %1").arg(row); }
    // Hands over the events and leaves the list empty, so the next call gives just what came since
    // this one.
    QStringList take() { return std::exchange(events, {}); }
    QStringList events;
};

} // namespace

TEST(DataSetStructure, fieldNamesIgnoreCaseAndAddedFieldsStartNull)
{
    DataSet ds = goods();
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("qTY")), 2);
    EXPECT_EQ(ds.fieldIndex(QStringLiteral("Price")), -1);
    EXPECT_EQ(ds.text(QStringLiteral("CODE")), QStringLiteral("G1"));
    ds.addField(fieldOf("Price", QMetaType::Double));
    ASSERT_EQ(ds.fieldCount(), 5);
    for (int r = 0; r < ds.rowCount(); ++r)
        EXPECT_TRUE(ds.value(r, QStringLiteral("price")).isNull());
    EXPECT_FALSE(ds.hasChanges());
}

TEST(DataSetCursor, emptySetIsAtBothEnds)
{
    DataSet ds({fieldOf("Code", QMetaType::QString)});
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.currentRow(), -1);
    EXPECT_FALSE(ds.first());
    EXPECT_FALSE(ds.next());
    EXPECT_FALSE(ds.setValue(QStringLiteral("Code"), QStringLiteral("x")));
    EXPECT_FALSE(ds.deleteCurrent());
    EXPECT_TRUE(ds.value(QStringLiteral("Code")).isNull());
}

TEST(DataSetCursor, movesSetTheEdgeFlagsLikeARecordset)
{
    // bof() is not the same as being on row 0. It is set on opening and by a prior() that finds no
    // row before it; a successful prior() onto row 0 leaves it clear.
    DataSet ds = goods();
    EXPECT_EQ(ds.currentRow(), 0);
    EXPECT_TRUE(ds.bof()) << "a freshly opened set is at its beginning";
    EXPECT_FALSE(ds.eof());
    EXPECT_TRUE(ds.next());
    EXPECT_FALSE(ds.bof());
    EXPECT_TRUE(ds.prior());
    EXPECT_FALSE(ds.bof()) << "arriving on the first row is not being before it";
    EXPECT_FALSE(ds.prior());
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.currentRow(), 0);

    QStringList walked;
    // eof() turns true when next() fails on the last row, not on reaching that row, so the loop
    // body sees G5 too.
    for (ds.first(); !ds.eof(); ds.next())
        walked << ds.text(QStringLiteral("Code"));
    EXPECT_EQ(walked, (QStringList{"G1", "G2", "G3", "G4", "G5"}));
    EXPECT_EQ(ds.currentRow(), 4) << "next past the last row stays on it";

    QStringList back;
    for (ds.last(); !ds.bof(); ds.prior())
        back << ds.text(QStringLiteral("Code"));
    EXPECT_EQ(back.size(), 5);
    EXPECT_TRUE(ds.setCurrentRow(2));
    EXPECT_FALSE(ds.eof());
    EXPECT_FALSE(ds.bof());
    EXPECT_FALSE(ds.setCurrentRow(5));
    EXPECT_EQ(ds.currentRow(), 2);
}

TEST(DataSetEdit, postMarksOnlyRealChangesAndCancelRestores)
{
    DataSet ds = goods();
    ASSERT_TRUE(ds.setValue(QStringLiteral("qty"), 12.0));
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "setValue in Browse starts an edit";
    EXPECT_TRUE(ds.hasChanges());
    ds.cancel();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("Qty")).toDouble(), 10.0);
    EXPECT_FALSE(ds.hasChanges());

    // The quantity goes 10, 12, 10: post() judges the final value, not the fact that something was
    // written.
    ds.setValue(QStringLiteral("Qty"), 12.0);
    ds.setValue(QStringLiteral("Qty"), 10.0);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.rowStatus(0), RowStatus::Unchanged) << "a value set back to what it was is no change";

    // Sorting and locate() treat "shirt" and "SHIRT" as equal by default, but post() has to
    // compare exactly, or this correction would be dropped as no change.
    ds.setValue(QStringLiteral("Name"), QStringLiteral("SHIRT"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.rowStatus(0), RowStatus::Modified) << "a change of letter case must be saved";
    EXPECT_EQ(ds.text(QStringLiteral("Name")), QStringLiteral("SHIRT"));

    // The row is already Modified here. Cancelling goes back to the start of this second edit, so
    // the posted name and the mark stay and the quantity returns from 1 to 10.
    ds.edit();
    ds.setValue(QStringLiteral("Qty"), 1.0);
    ds.cancel();
    EXPECT_EQ(ds.rowStatus(0), RowStatus::Modified);
    EXPECT_EQ(ds.text(QStringLiteral("Name")), QStringLiteral("SHIRT"));
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("Qty")).toDouble(), 10.0);
}

TEST(DataSetEdit, cancelRestoresEveryCellOfTheEditAsItWasBeforeIt)
{
    DataSet ds = goods();
    ds.setCurrentRow(2);
    // The quantity goes null, 12, 13, so the cell has to be remembered as it was at the first
    // write of the edit; restoring the value before the latest write would give 12.
    ASSERT_TRUE(ds.setValue(QStringLiteral("Qty"), 12.0));
    ASSERT_TRUE(ds.setValue(QStringLiteral("Qty"), 13.0));
    ASSERT_TRUE(ds.setValue(QStringLiteral("Name"), QStringLiteral("vest")));
    ds.cancel();
    EXPECT_TRUE(ds.isNull(QStringLiteral("Qty"))) << "the first value, not the one before the last write";
    EXPECT_EQ(ds.text(QStringLiteral("Name")), QStringLiteral("Shirt"));
    EXPECT_EQ(ds.rowStatus(2), RowStatus::Unchanged);

    ASSERT_TRUE(ds.setValue(QStringLiteral("Qty"), 12.0));
    ASSERT_TRUE(ds.setValue(QStringLiteral("Name"), QStringLiteral("vest")));
    ASSERT_TRUE(ds.setValue(QStringLiteral("Qty"), QVariant()));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.rowStatus(2), RowStatus::Modified) << "one cell set back, the other changed";
    // What cancel() restores is gathered anew for each edit: "cap" goes back to "vest", the value
    // last posted, not to the loaded "Shirt".
    ds.edit();
    ASSERT_TRUE(ds.setValue(QStringLiteral("Name"), QStringLiteral("cap")));
    ds.cancel();
    EXPECT_EQ(ds.text(QStringLiteral("Name")), QStringLiteral("vest")) << "a later edit restores to its own start";
}

TEST(DataSetEdit, refusedPostKeepsTheEditAndTheCursor)
{
    DataSet ds = goods();
    int posted = 0;
    ds.beforePost = [](DataSet &d) {
        return d.value(QStringLiteral("Qty")).toDouble() < 0 ? Status::failure(QStringLiteral("negative"))
                                                             : Status();
    };
    ds.afterPost = [&posted](DataSet &) { ++posted; };
    ds.setCurrentRow(1);
    ds.setValue(QStringLiteral("Qty"), -1.0);
    const Status s = ds.post();
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error(), QStringLiteral("negative"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    // Each of these calls would leave or reorder the row being edited, so the edit has to be
    // posted first. The hook still refuses -1, so they fail and the cursor stays.
    EXPECT_FALSE(ds.next());
    EXPECT_FALSE(ds.first());
    EXPECT_FALSE(ds.append());
    EXPECT_FALSE(ds.sort({{QStringLiteral("Code"), Qt::DescendingOrder}}));
    EXPECT_FALSE(ds.setValueAt(3, 2, 1.0));
    EXPECT_EQ(ds.currentRow(), 1);
    EXPECT_EQ(posted, 0);

    ds.setValue(QStringLiteral("Qty"), 3.0);
    EXPECT_TRUE(ds.next()) << "moving while editing posts first";
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.rowStatus(1), RowStatus::Modified);
    EXPECT_DOUBLE_EQ(ds.value(1, QStringLiteral("Qty")).toDouble(), 3.0);
}

TEST(DataSetEdit, appendNumbersLinesAndFieldHooksRunForEditsOnly)
{
    DataSet ds({fieldOf("SerialNo", QMetaType::Int), fieldOf("Qty", QMetaType::Double),
                fieldOf("Price", QMetaType::Double), fieldOf("Amount", QMetaType::Double)});
    QStringList changed;
    // Setting Amount in here calls the hook again with "Amount". That is neither Qty nor Price, so
    // the nesting ends there; a field that kept changing itself would not stop.
    ds.onFieldChange = [&changed](DataSet &d, const QString &field) {
        changed << field;
        if (field == QLatin1String("Qty") || field == QLatin1String("Price"))
            d.setValue(QStringLiteral("Amount"), d.value(QStringLiteral("Qty")).toDouble() * d.value(QStringLiteral("Price")).toDouble());
    };
    ds.afterInsert = [](DataSet &d) {
        int top = 0;
        for (int r = 0; r < d.rowCount(); ++r)
            top = std::max(top, d.value(r, QStringLiteral("SerialNo")).toInt());
        d.setValue(QStringLiteral("SerialNo"), top + 1);
    };
    ds.appendLoadedRow({1, 2.0, 3.0, 6.0});
    EXPECT_TRUE(changed.isEmpty()) << "loading is no field change";

    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(ds.currentRow(), 1);
    ds.setValue(QStringLiteral("Qty"), 4.0);
    ds.setValue(QStringLiteral("Price"), 2.5);
    ds.setValue(QStringLiteral("Price"), 2.5);
    // SerialNo comes from afterInsert. Qty 4 with a null price gives 4 x 0 = 0, which still
    // differs from null, so Amount is reported; Price 2.5 makes it 10. The second 2.5 changes
    // nothing and is not reported.
    EXPECT_EQ(changed, (QStringList{"SerialNo", "Qty", "Amount", "Price", "Amount"}));
    ASSERT_TRUE(ds.append()) << "appending while inserting posts the pending row";
    ASSERT_TRUE(ds.post());

    EXPECT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(column(ds, QStringLiteral("SerialNo")), (QStringList{"1", "2", "3"}));
    EXPECT_DOUBLE_EQ(ds.value(1, QStringLiteral("Amount")).toDouble(), 10.0);
    EXPECT_EQ(ds.rowStatus(1), RowStatus::Inserted);
    EXPECT_EQ(ds.rowStatus(2), RowStatus::Inserted);

    ds.setValue(QStringLiteral("Qty"), 1.0);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.rowStatus(2), RowStatus::Inserted) << "an edited new row is still new";

    // Cancelling an insert takes the row out altogether instead of restoring cells, and the cursor
    // ends on row 2, the last one.
    ASSERT_TRUE(ds.append());
    ds.cancel();
    EXPECT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(ds.currentRow(), 2);
}

struct TypedInput {
    QMetaType::Type type;
    QVariant typed;
    bool accepted;
    QVariant stored; // null QVariant: stored as null
};

class DataSetTypedInput : public ::testing::TestWithParam<TypedInput> {};

TEST_P(DataSetTypedInput, textIsConvertedToTheFieldType)
{
    const TypedInput &c = GetParam();
    DataSet ds({fieldOf("F", c.type)});
    // Loading does not convert: the text "keep" goes as it is even into a number or date field, so
    // a refused input can be seen to leave it there.
    ds.appendLoadedRow({QVariant(QStringLiteral("keep"))});
    EXPECT_EQ(ds.setValue(QStringLiteral("F"), c.typed), c.accepted);
    const QVariant v = ds.value(QStringLiteral("F"));
    if (!c.accepted) {
        EXPECT_EQ(v.toString(), QStringLiteral("keep"));
    } else if (c.stored.isNull()) {
        EXPECT_TRUE(v.isNull());
    } else {
        // QVariant finds an int and a double of equal value equal, so the type is compared on its
        // own; otherwise 7 stored as 7.0 would pass.
        EXPECT_EQ(v.metaType(), c.stored.metaType());
        EXPECT_EQ(v, c.stored);
    }
}

// Spaces around a number are dropped and empty text becomes null. A decimal comma, 7.5 for an Int
// and 29 February 2023, not a leap year, are refused instead of being rounded or shifted. The last
// case gives a text field the number 42, which stays an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetTypedInput,
    ::testing::Values(TypedInput{QMetaType::Double, QStringLiteral(" 12.5 "), true, 12.5},
                      TypedInput{QMetaType::Double, QStringLiteral(""), true, QVariant()},
                      TypedInput{QMetaType::Double, QStringLiteral("12,5"), false, {}},
                      TypedInput{QMetaType::Int, QStringLiteral("7"), true, 7},
                      TypedInput{QMetaType::Int, QStringLiteral("7.5"), false, {}},
                      TypedInput{QMetaType::LongLong, QStringLiteral("-3"), true, qlonglong(-3)},
                      TypedInput{QMetaType::QDate, QStringLiteral("2024-02-29"), true, QDate(2024, 2, 29)},
                      TypedInput{QMetaType::QDate, QStringLiteral("2023-02-29"), false, {}},
                      TypedInput{QMetaType::QDateTime, QStringLiteral("2024-02-29 10:11:12"), true,
                                 QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12))},
                      TypedInput{QMetaType::Bool, QStringLiteral("1"), true, true},
                      TypedInput{QMetaType::QString, 42, true, 42}));

TEST(DataSetDelete, loadedRowsAreMarkedNewRowsDropped)
{
    DataSet ds = goods();
    // Row 4 is the last, so the cursor can only step back to 3. G5 was loaded, so its deletion is
    // still to be saved and hasChanges() turns true.
    ds.setCurrentRow(4);
    ASSERT_TRUE(ds.deleteCurrent());
    EXPECT_EQ(ds.rowCount(), 4);
    EXPECT_EQ(ds.currentRow(), 3) << "deleting the last row moves to the new last";
    EXPECT_TRUE(ds.hasChanges());

    ds.append();
    ds.setValue(QStringLiteral("Code"), QStringLiteral("N1"));
    ASSERT_TRUE(ds.post());
    ds.setCurrentRow(1);
    ds.setValue(QStringLiteral("Qty"), 1.0);
    ASSERT_TRUE(ds.deleteCurrent()) << "deleting a row being edited drops the edit";
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G3")) << "the next row becomes current";

    // N1 was never loaded, so its deletion leaves nothing to save. The lower-case "n1" finds it
    // because locate() ignores case by default.
    ASSERT_TRUE(ds.locate(QStringLiteral("Code"), QStringLiteral("n1")));
    ASSERT_TRUE(ds.deleteCurrent());
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G1", "G3", "G4"}));

    ds.acceptChanges();
    EXPECT_FALSE(ds.hasChanges());
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G1", "G3", "G4"}));
    ds.setFilter(nullptr);
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G1", "G3", "G4"}))
        << "accepted deletes are gone for good";
}

TEST(DataSetSort, nullsFirstNumbersByValueTextWithoutCase)
{
    DataSet ds = goods();
    ds.setCurrentRow(3); // G4
    // By value the order is null, 9, 9.5, 10, 100; as text, 10 and 100 would come before 9. The
    // cursor follows G4 from row 3 to row 2.
    ASSERT_TRUE(ds.sort({{QStringLiteral("qty")}}));
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G3", "G2", "G4", "G1", "G5"}));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G4")) << "the current row stays current";

    // Without case the names are belt, coat, coat, shirt, shirt, and falling quantity settles the
    // ties: 100 before 9, then 10 before null. Nulls count as lowest, so a descending key puts
    // them last.
    ds.sort({{QStringLiteral("Name")}, {QStringLiteral("Qty"), Qt::DescendingOrder}});
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G4", "G5", "G2", "G1", "G3"}));

    ds.sort({{QStringLiteral("Made"), Qt::DescendingOrder}, {QStringLiteral("Code")}});
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G1", "G5", "G3", "G2", "G4"}));

    ds.sort({});
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G1", "G2", "G3", "G4", "G5"}));
}

TEST(DataSetSort, loadedRowsJoinInOrderAndPostedRowsStayPut)
{
    DataSet ds({fieldOf("Code", QMetaType::QString)});
    // Keys set on an empty set stay in force, and rows loaded later are put in their place. "A"
    // and "a" are equal without case, so the one loaded first stays first.
    ds.sort({{QStringLiteral("Code")}});
    for (const char *c : {"c", "A", "b", "a"})
        ds.appendLoadedRow({QString::fromLatin1(c)});
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"A", "a", "b", "c"}));
    ds.sort(ds.sortKeys());
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"A", "a", "b", "c"}))
        << "rows placed while loading sit where a full sort puts them";
    // Turns "A" into "Z" on row 0. Posting leaves the row there although it now belongs last; the
    // next explicit sort moves it.
    ds.first();
    ds.setValue(QStringLiteral("Code"), QStringLiteral("Z"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.currentRow(), 0) << "a grid row must not jump away while it is worked on";
    ds.sort(ds.sortKeys());
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"a", "b", "c", "Z"}));
}

TEST(DataSetFilter, blankRowsAreFilteredDeletedAndTheFilterCleared)
{
    DataSet ds = goods();
    ds.appendLoadedRow({QVariant(), "pad"});
    ds.appendLoadedRow({QString(), "pad"});
    ds.setCurrentRow(1);
    // The filter gets the number of a stored row, not of a visible one, since it decides which
    // rows are visible; hence rawValue() and not value().
    ASSERT_TRUE(ds.setFilter([](const DataSet &d, int raw) {
        return d.rawValue(raw, QStringLiteral("Code")).toString().isEmpty();
    }));
    EXPECT_TRUE(ds.isFiltered());
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_TRUE(ds.bof()) << "the current row is filtered out: back to the first";
    // Each delete makes another matching row current, so the loop needs no next(). It relies on
    // the deletes succeeding: if one kept failing, the set would never become empty.
    while (!ds.isEmpty())
        ds.deleteCurrent();
    EXPECT_TRUE(ds.eof());
    ds.setFilter(nullptr);
    EXPECT_FALSE(ds.isFiltered());
    EXPECT_EQ(column(ds, QStringLiteral("Code")), (QStringList{"G1", "G2", "G3", "G4", "G5"}));
}

TEST(DataSetLocate, textsByCaseChoiceNumbersByValue)
{
    DataSet ds = goods();
    // "Coat" in G2 and "COAT" in G5 both match without case, and the earlier row wins. Passing
    // false makes letter case count, which leaves G5.
    EXPECT_TRUE(ds.locate(QStringLiteral("name"), QStringLiteral("COAT")));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G2"));
    EXPECT_TRUE(ds.locate(QStringLiteral("Name"), QStringLiteral("COAT"), false));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G5"));
    // The text is compared as a number, so "9.50" matches 9.5. G4 lies above the current row G5,
    // so the search is not limited to rows after the cursor.
    EXPECT_TRUE(ds.locate(QStringLiteral("Qty"), QStringLiteral("9.50")));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G4"));
    EXPECT_TRUE(ds.locate(QStringLiteral("Qty"), 100));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G5"));
    EXPECT_TRUE(ds.locate(QStringLiteral("Made"), QDate(2024, 1, 15)));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G3"));
    EXPECT_FALSE(ds.locate(QStringLiteral("Code"), QStringLiteral("G9")));
    EXPECT_FALSE(ds.locate(QStringLiteral("Qty"), 9.4));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("G3")) << "a failed locate does not move";
}

TEST(DataSetObservers, areToldOfEveryVisibleChange)
{
    DataSet ds = goods();
    Recorder rec;
    ds.addObserver(&rec);
    ds.setCurrentRow(2);
    ds.setValue(QStringLiteral("Qty"), 1.0);
    ds.setValue(QStringLiteral("Qty"), 1.0);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(rec.take(), (QStringList{"current 2", "change 2", "change 2"}));
    ds.append();
    ds.cancel();
    // After the cancelled insert the cursor is on row 4, the last, and not on row 2 where it stood
    // before append().
    EXPECT_EQ(rec.take(), (QStringList{"insert 5", "current 5", "remove 5", "current 4"}));
    ds.setCurrentRow(1);
    rec.take();
    // The row number stays 1, but G3 now stands there instead of G2, so observers still have to be
    // told of the current row.
    ds.deleteCurrent();
    EXPECT_EQ(rec.take(), (QStringList{"remove 1", "current 1"}));
    // G1, G3, G4 and G5 are left with G3 current; in descending order it sits at row 2. Observers
    // get one reset, not single moves.
    ds.sort({{QStringLiteral("Code"), Qt::DescendingOrder}});
    EXPECT_EQ(rec.take(), (QStringList{"reset", "current 2"}));
    // The set was given a pointer to rec, which is declared later and so destroyed first; it has
    // to be taken off before the test ends.
    ds.removeObserver(&rec);
    ds.next();
    EXPECT_TRUE(rec.events.isEmpty());
}

TEST(DataSetObservers, reopeningByAssignmentKeepsObserversAndHooks)
{
    DataSet ds = goods();
    Recorder rec;
    ds.addObserver(&rec);
    int inserted = 0;
    ds.afterInsert = [&inserted](DataSet &) { ++inserted; };

    DataSet reloaded({fieldOf("Code", QMetaType::QString)});
    reloaded.appendLoadedRow({"X1"});
    // Assignment brings in fields and rows but leaves the target's observers and hooks: reloaded
    // has no afterInsert, yet the one set on ds still counts the append below.
    ds = std::move(reloaded);
    EXPECT_EQ(rec.take(), (QStringList{"reset", "current 0"}));
    EXPECT_EQ(ds.text(QStringLiteral("Code")), QStringLiteral("X1"));
    ds.append();
    EXPECT_EQ(inserted, 1);
    ASSERT_TRUE(ds.post());

    // The copied hook counts into the same variable, so one append on ds and one on the copy make
    // 2.
    DataSet copy(ds);
    rec.take();
    copy.next();
    copy.append();
    EXPECT_TRUE(rec.events.isEmpty()) << "a copy must not drive the original's grid";
    EXPECT_EQ(inserted, 2) << "copies keep the hooks";
    ds.removeObserver(&rec);
}

class DataSetFileTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Loaded, modified, deleted and new rows, with every kind of value the loaders give.
    static DataSet changedSet()
    {
        DataSet ds({fieldOf("No", QMetaType::LongLong), fieldOf("Name", QMetaType::QString),
                    fieldOf("Price", QMetaType::Double), fieldOf("Made", QMetaType::QDateTime),
                    fieldOf("Day", QMetaType::QDate), fieldOf("Photo", QMetaType::QByteArray),
                    fieldOf("Flag", QMetaType::Bool)});
        ds.field(1).displayLabel = QStringLiteral("商品名称");
        ds.field(2).displayFormat = QStringLiteral("******");
        ds.field(2).readOnly = true;
        const QDateTime made(QDate(2024, 5, 6), QTime(7, 8, 9));
        // The length 2 is given because the first byte is zero and would otherwise end the array
        // before it began.
        ds.appendLoadedRow({qlonglong(1), "衬衫", 12.3456, made, QDate(2024, 5, 6), QByteArray("\x00\xff", 2), true});
        ds.appendLoadedRow({qlonglong(2), "Coat", QVariant(QMetaType(QMetaType::Double)), QVariant(), QVariant(),
                            QVariant(), false});
        ds.appendLoadedRow({qlonglong(3), "Belt", 1.5, made, QDate(2024, 1, 1), QByteArray(), false});
        ds.setCurrentRow(1);
        ds.setValue(QStringLiteral("Price"), 99.5);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns a DataSet.
        EXPECT_TRUE(ds.post());
        ds.setCurrentRow(2);
        ds.deleteCurrent();
        ds.append();
        ds.setValue(QStringLiteral("No"), qlonglong(4));
        EXPECT_TRUE(ds.post());
        return ds;
    }
    // Visible rows of changedSet(): the third loaded row is deleted, the new one last.
    static RowStatus changedSetStatus(int row)
    {
        static const RowStatus statuses[] = {RowStatus::Unchanged, RowStatus::Modified, RowStatus::Inserted};
        return statuses[row];
    }
    QTemporaryDir m_dir;
};

TEST_F(DataSetFileTest, roundTripKeepsValuesTypesMarksAndOriginals)
{
    DataSet ds = changedSet();
    ds.setCurrentRow(0);
    ds.setValue(QStringLiteral("Name"), QStringLiteral("unposted"));
    ASSERT_TRUE(ds.saveToFile(path("a.tvd")));
    auto back = DataSet::loadFromFile(path("a.tvd"));
    ASSERT_TRUE(back) << back.error().toStdString();

    ASSERT_EQ(back->fieldNames(), ds.fieldNames());
    EXPECT_EQ(back->field(1).label(), QStringLiteral("商品名称"));
    EXPECT_EQ(back->field(2).displayFormat, QStringLiteral("******"));
    EXPECT_TRUE(back->field(2).readOnly);
    EXPECT_EQ(back->field(3).type, QMetaType::QDateTime);
    ASSERT_EQ(back->rowCount(), 3);
    EXPECT_EQ(back->text(QStringLiteral("Name")), QStringLiteral("衬衫")) << "an unposted edit is not saved";
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(back->rowStatus(r), changedSetStatus(r)) << r;
        for (int c = 0; c < ds.fieldCount(); ++c) {
            // ds still shows the unposted name in this one cell, so the loaded text is written
            // out; elsewhere the two sets must agree.
            const QVariant want = r == 0 && c == 1 ? QVariant(QStringLiteral("衬衫")) : ds.valueAt(r, c);
            EXPECT_EQ(back->valueAt(r, c).isNull(), want.isNull()) << r << "," << c;
            if (!want.isNull()) {
                EXPECT_EQ(back->valueAt(r, c).metaType(), want.metaType()) << r << "," << c;
                EXPECT_EQ(back->valueAt(r, c), want) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(back->valueAt(1, 2).metaType(), QMetaType(QMetaType::Double)) << "nulls keep the field type";

    // Saved again, the file is the same byte for byte: the deleted row and the originals
    // made the trip too.
    ds.cancel();
    ASSERT_TRUE(ds.saveToFile(path("b.tvd")));
    ASSERT_TRUE(back->saveToFile(path("c.tvd")));
    QFile b(path("b.tvd")), c(path("c.tvd"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), c.readAll());
}

TEST_F(DataSetFileTest, damagedAndForeignFilesAreRefused)
{
    ASSERT_TRUE(changedSet().saveToFile(path("good.tvd")));
    QFile good(path("good.tvd"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();

    // Overwrites one file on each call. Truncate keeps the tail of a longer content from staying
    // behind, and closing first gets buffered bytes written before the load.
    auto loadBytes = [this](const QByteArray &content) {
        QFile f(path("bad.tvd"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        f.close();
        return DataSet::loadFromFile(path("bad.tvd"));
    };
    // Cuts the good file at each length from 0 to one byte short. No cut may pass as a smaller
    // set, and each must come with a message.
    for (int n = 0; n < bytes.size(); ++n) {
        auto r = loadBytes(bytes.left(n));
        ASSERT_FALSE(r) << "prefix of " << n << " bytes";
        EXPECT_FALSE(r.error().isEmpty());
    }
    EXPECT_FALSE(loadBytes(bytes + QByteArray("x")));
    EXPECT_TRUE(loadBytes(QByteArray("Code,Name\r\n1,Shirt\r\n")).error().contains(QStringLiteral("not a data file")));

    QByteArray newer = bytes;
    // Index 5 holds the version of the format; a 9 there gets its own message, not the one for a
    // foreign file.
    newer[5] = char(9);
    EXPECT_TRUE(loadBytes(newer).error().contains(QStringLiteral("newer version")));

    // Counts far beyond the file's size must not be trusted for allocation.
    QByteArray hugeRows = bytes.left(6) + QByteArray::fromHex("00000000") + QByteArray::fromHex("7fffffffffffffff");
    EXPECT_FALSE(loadBytes(hugeRows));
    // The first six bytes stay good, so the load gets past the checks above and reaches the count
    // behind them.
    QByteArray hugeFields = bytes.left(6) + QByteArray::fromHex("7fffffff");
    EXPECT_FALSE(loadBytes(hugeFields));

    EXPECT_FALSE(DataSet::loadFromFile(path("missing.tvd")));
}
