/*
 * Checks the colour/size rules that need no database: reading quantity cells, the quantity matrix,
 * the neutral row of plain goods, copying open order quantities and laying out the display. Rows
 * are built in memory by csRows and addRow and compared as text through dump. In the matrix tests
 * stored rows go in through load, typed text through setText, and save writes the result back into
 * the rows and returns the total. Matrix cells are addressed column first, then row, with index 0
 * holding the headers.
 */
#include "backoffice/bills/rules/colorsize/CSQuantityMatrix.h"
#include "backoffice/bills/rules/colorsize/CopyOrderLineCS.h"
#include "backoffice/bills/rules/colorsize/DetailShow.h"
#include "backoffice/bills/rules/colorsize/GoodsColorSizes.h"
#include "backoffice/bills/rules/colorsize/PlainGoodsCSRow.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace tvx;
using namespace tvx::bills;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

db::FieldInfo text(const char *name) { return {QLatin1String(name), QMetaType::QString}; }
db::FieldInfo number(const char *name) { return {QLatin1String(name), QMetaType::Double}; }
db::FieldInfo whole(const char *name) { return {QLatin1String(name), QMetaType::Int}; }

// Extra fields come after the fixed ones, for tests that need a second quantity beside Quantity.
db::DataSet csRows(QList<db::FieldInfo> extra = {})
{
    QList<db::FieldInfo> fields{text("OrderNo"), whole("SerialNo"), text("GoodsNo"), text("ColorNo"), text("ColorName"),
                                text("SizeNo"),  text("SizeName"), number("Quantity")};
    fields += extra;
    return db::DataSet(fields);
}

// Goods and names are left unset, so a test that finds them filled knows the tested code did it. A
// field named in more must have been passed to csRows as an extra one.
void addRow(db::DataSet &rows, int serial, const QString &color, const QString &size, double quantity,
            const QList<QPair<QString, double>> &more = {})
{
    ASSERT_TRUE(rows.append());
    rows.setValue(QStringLiteral("OrderNo"), QStringLiteral("B1"));
    rows.setValue(QStringLiteral("SerialNo"), serial);
    rows.setValue(QStringLiteral("ColorNo"), color);
    rows.setValue(QStringLiteral("SizeNo"), size);
    rows.setValue(QStringLiteral("Quantity"), quantity);
    for (const auto &[field, value] : more)
        rows.setValue(field, value);
    ASSERT_TRUE(rows.post().ok());
}

// "serial/colour/size=quantity" of every row, in order, for comparing whole data sets.
QStringList dump(const db::DataSet &rows, const QString &field = QStringLiteral("Quantity"))
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << QStringLiteral("%1/%2/%3=%4")
                   .arg(rows.value(r, QStringLiteral("SerialNo")).toInt())
                   .arg(rows.value(r, QStringLiteral("ColorNo")).toString(), rows.value(r, QStringLiteral("SizeNo")).toString(),
                        rows.value(r, field).toString());
    // Sorting makes the comparison independent of row order. It sorts as text, so serial 10 would
    // come before serial 2.
    out.sort();
    return out;
}

// Numbers count from 1: members("C", {"Red", "Blue"}) gives C1 Red and C2 Blue.
QList<MatrixColumn> members(const char *prefix, const QStringList &names)
{
    QList<MatrixColumn> list;
    for (int i = 0; i < names.size(); ++i)
        list.append({QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1), names[i]});
    return list;
}

// Colours come first in the arguments and in the constructor: matrix(2, 3) has C1 and C2 down the
// side and S1 to S3 across.
CSQuantityMatrix matrix(int colors, int sizes)
{
    QStringList c, s;
    for (int i = 0; i < colors; ++i)
        c << QStringLiteral("Colour%1").arg(i + 1);
    for (int i = 0; i < sizes; ++i)
        s << QStringLiteral("Size%1").arg(i + 1);
    return CSQuantityMatrix(members("C", c), members("S", s));
}

} // namespace

TEST(CellQuantity, ReadsNumbersAndRefusesOtherText)
{
    // Blank text reads as 0, and 1.23456 is rounded to three decimals, 1.235. Exponents and nan
    // are refused although general number parsers accept them, and a lone minus is no number yet.
    const std::tuple<const char *, bool, double> cases[] = {
        {"", true, 0}, {"  ", true, 0}, {"12", true, 12}, {"-3", true, -3}, {"2.5", true, 2.5}, {"1.23456", true, 1.235},
        {"7.", true, 7}, {".5", true, 0.5}, {"-", false, 0}, {"abc", false, 0}, {"1e3", false, 0}, {"1.2.3", false, 0}, {"--1", false, 0}, {"nan", false, 0}};
    for (const auto &[typed, ok, value] : cases) {
        const auto read = CellQuantity(QLatin1String(typed));
        ASSERT_EQ(read.has_value(), ok) << typed;
        if (ok)
            EXPECT_DOUBLE_EQ(*read, value) << typed;
    }
    // Zero is shown as an empty cell, which matches blank text being read as 0.
    EXPECT_EQ(str(QuantityCellText(0)), "");
    EXPECT_EQ(str(QuantityCellText(2.5)), "2.5");
    EXPECT_EQ(str(QuantityCellText(-4)), "-4");
}

TEST(CSQuantityMatrix, TotalsRowAndColumnOnlyWithMoreThanOneMember)
{
    // colours, sizes -> columns, rows, total column, total row (sizes across, then colours across)
    const std::tuple<int, int, int, int, bool, bool> cases[] = {
        {1, 1, 2, 2, false, false}, {3, 1, 2, 5, false, true}, {1, 4, 6, 2, true, false}, {2, 3, 5, 4, true, true}};
    // Two colours by three sizes give 1 header + 3 sizes + 1 total = 5 columns and 1 + 2 + 1 = 4
    // rows. Three colours by one size need no total column, so there are 2 columns, but they do
    // need a total row, so there are 5 rows.
    for (const auto &[colors, sizes, columns, rows, totalColumn, totalRow] : cases) {
        CSQuantityMatrix m = matrix(colors, sizes);
        EXPECT_EQ(m.columnCount(), columns) << colors << "x" << sizes;
        EXPECT_EQ(m.rowCount(), rows) << colors << "x" << sizes;
        EXPECT_EQ(m.hasTotalColumn(), totalColumn);
        EXPECT_EQ(m.hasTotalRow(), totalRow);
        // Transposing swaps the counts, and the former total row becomes the total column.
        m.transpose();
        EXPECT_EQ(m.columnCount(), rows);
        EXPECT_EQ(m.rowCount(), columns);
        EXPECT_EQ(m.hasTotalColumn(), totalRow);
        // The last header cell reads Total when there is a total column, and otherwise names the
        // last colour.
        EXPECT_EQ(m.text(m.columnCount() - 1, 0), totalRow ? "Total" : QStringLiteral("Colour%1").arg(colors));
    }
}

TEST(CSQuantityMatrix, TotalsSumNumbersAndSkipOtherText)
{
    CSQuantityMatrix m = matrix(2, 3);
    ASSERT_TRUE(m.setText(1, 1, QStringLiteral("2")));
    ASSERT_TRUE(m.setText(2, 1, QStringLiteral("1.5")));
    // Text that is no number is accepted into the cell and left out of the sums, so the first row
    // stays at 2 + 1.5 = 3.5.
    ASSERT_TRUE(m.setText(3, 1, QStringLiteral("x")));
    ASSERT_TRUE(m.setText(1, 2, QStringLiteral("-2")));
    EXPECT_FALSE(m.setText(4, 1, QStringLiteral("9"))) << "a totals cell takes no text";
    EXPECT_FALSE(m.setText(0, 1, QStringLiteral("9"))) << "a header takes no text";
    EXPECT_EQ(m.text(4, 1), "3.5");     // row of the first colour
    EXPECT_EQ(m.text(4, 2), "-2");
    // The first size sums to 2 - 2 = 0, and a total of 0 is shown empty like any other zero.
    EXPECT_EQ(m.text(1, 3), "") << "a column summing to 0 is empty";
    EXPECT_EQ(m.text(2, 3), "1.5");
    EXPECT_EQ(m.text(4, 3), "1.5");     // grand total
    // 3.5 from the first colour and -2 from the second make 1.5.
    EXPECT_DOUBLE_EQ(m.grandTotal(), 1.5);
    EXPECT_TRUE(m.isTotalCell(4, 3));
    EXPECT_FALSE(m.isTotalCell(3, 2));

    // One colour, one size: the only data cell is the grand total, shown as typed.
    CSQuantityMatrix single = matrix(1, 1);
    // The typed text is kept as it is, point included, while the total reads it as the number 7.
    single.setText(1, 1, QStringLiteral("7."));
    EXPECT_EQ(single.text(1, 1), "7.");
    EXPECT_DOUBLE_EQ(single.grandTotal(), 7);

    // One size, several colours: the grand total stands in the totals row under the size.
    CSQuantityMatrix tall = matrix(3, 1);
    tall.setText(1, 1, QStringLiteral("1"));
    tall.setText(1, 3, QStringLiteral("4"));
    // The size's column adds 1 and 4. With a single size there is no total column to hold this
    // sum.
    EXPECT_EQ(tall.text(1, 4), "5");
    EXPECT_EQ(tall.text(0, 4), "Total");
}

TEST(CSQuantityMatrix, TranspositionMovesCellsAndTotalsAndTwiceRestores)
{
    CSQuantityMatrix m = matrix(2, 3);
    m.setText(3, 2, QStringLiteral("6")); // colour 2, size 3
    // The snapshot takes headers and totals along with the data cells, so the final comparison
    // covers the whole grid.
    QStringList before;
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            before << m.text(c, r);
    m.transpose();
    EXPECT_FALSE(m.sizesAcross());
    // Column 3, row 2 has become column 2, row 3.
    EXPECT_EQ(m.text(2, 3), "6");
    EXPECT_EQ(m.text(2, 0), "Colour2");
    EXPECT_EQ(m.text(0, 3), "Size3");
    EXPECT_EQ(m.text(2, 4), "6") << "the colour's total is now in the totals row";
    ASSERT_TRUE(m.memberAt(2, 3));
    // Members are indexed from 0 and named by colour and size, so colour 2 and size 3 give 1 and 2
    // whichever way the matrix lies.
    EXPECT_EQ(m.memberAt(2, 3)->color, 1);
    EXPECT_EQ(m.memberAt(2, 3)->size, 2);
    m.transpose();
    QStringList after;
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            after << m.text(c, r);
    EXPECT_EQ(after, before);
}

TEST(CSQuantityMatrix, CellsOfColoursWithOneNameStayApart)
{
    // Both colours have the same name on purpose: cells must be matched by number, or C2's
    // quantity would land in the first row.
    CSQuantityMatrix m({{QStringLiteral("C1"), QStringLiteral("Red")}, {QStringLiteral("C2"), QStringLiteral("Red")}},
                       {{QStringLiteral("S1"), QStringLiteral("M")}});
    db::DataSet rows = csRows();
    addRow(rows, 1, QStringLiteral("C2"), QStringLiteral("S1"), 4);
    m.load(rows, QStringLiteral("Quantity"), 1);
    EXPECT_EQ(m.text(1, 1), "");
    EXPECT_EQ(m.text(1, 2), "4");
    m.setText(1, 1, QStringLiteral("3"));
    // Saving returns the sum over the line, 3 + 4 = 7, and appends a row for the newly typed C1
    // while C2's row stays.
    auto total = m.save(rows, {QStringLiteral("B1"), 1, QStringLiteral("G1")});
    ASSERT_TRUE(total) << str(total.error());
    EXPECT_DOUBLE_EQ(*total, 7);
    EXPECT_EQ(dump(rows), (QStringList{"1/C1/S1=3", "1/C2/S1=4"}));
}

TEST(CSQuantityMatrix, LoadMatchesTheLineOrAnyRowWithoutSerialNo)
{
    db::DataSet bill = csRows();
    addRow(bill, 1, QStringLiteral("C1"), QStringLiteral("S1"), 2);
    addRow(bill, 2, QStringLiteral("C1"), QStringLiteral("S2"), 5);
    CSQuantityMatrix m = matrix(1, 2);
    m.load(bill, QStringLiteral("Quantity"), 2);
    EXPECT_EQ(m.text(1, 1), "");
    EXPECT_EQ(m.text(2, 1), "5");

    db::DataSet query({text("ColorNo"), text("SizeNo"), number("Quantity")});
    // These rows have no SerialNo, so the serial passed to load does not filter them. The
    // lower-case c1 still finds the cell of C1, so numbers match without regard to case.
    query.appendLoadedRow({QStringLiteral("c1"), QStringLiteral("S1"), 9.0});
    m.load(query, QStringLiteral("Quantity"), 0);
    EXPECT_EQ(m.text(1, 1), "9");
}

// Save rules, one line (SerialNo 1) of a 2 x 2 matrix with a row of line 2 that stays.
TEST(CSQuantityMatrix, SaveWritesAppendsAndDeletesTheLinesRows)
{
    // One set of typed cells with the rows and total that must remain after saving into the named
    // field.
    struct Case {
        const char *name;
        const char *field;
        QStringList typed; // C1S1, C1S2, C2S1, C2S2
        QStringList rows;
        double total;
    };
    const Case cases[] = {
        {"a cleared quantity deletes its row, a new one is appended",
         "Quantity",
         {"", "3", "", "1.25"},
         {"1/C1/S2=3", "1/C2/S2=1.25", "2/C1/S1=8"},
         4.25},
        {"another field keeps a cleared row with 0 and appends none for 0",
         "RealQuantity",
         {"", "3", "", ""},
         {"1/C1/S1=0", "1/C1/S2=3", "2/C1/S1=8"},
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::DataSet rows = csRows({number("RealQuantity")});
        addRow(rows, 1, QStringLiteral("C1"), QStringLiteral("S1"), 5, {{QStringLiteral("RealQuantity"), 5}});
        // C9 has no cell in the matrix, and both cases expect its row to be gone after the save.
        addRow(rows, 1, QStringLiteral("C9"), QStringLiteral("S1"), 2, {{QStringLiteral("RealQuantity"), 2}}); // colour left the group
        // This row belongs to another line and has to come through the save unchanged.
        addRow(rows, 2, QStringLiteral("C1"), QStringLiteral("S1"), 8, {{QStringLiteral("RealQuantity"), 8}});
        CSQuantityMatrix m = matrix(2, 2);
        // Loading first puts the stored 5 into the C1/S1 cell, so the empty text typed over it
        // counts as clearing a quantity.
        m.load(rows, QLatin1String(c.field), 1);
        for (int i = 0; i < 4; ++i)
            m.setText(1 + i % 2, 1 + i / 2, c.typed[i]);
        // The last member names the field to save. Where a test leaves it out, Quantity is the one
        // written.
        auto total = m.save(rows, {QStringLiteral("B1"), 1, QStringLiteral("G1"), QLatin1String(c.field)});
        ASSERT_TRUE(total) << str(total.error());
        EXPECT_DOUBLE_EQ(*total, c.total);
        EXPECT_EQ(dump(rows, QLatin1String(c.field)), c.rows);
    }
    // A new row carries the line's bill, goods and the cell's names.
    db::DataSet rows = csRows();
    CSQuantityMatrix m = matrix(1, 1);
    m.setText(1, 1, QStringLiteral("2"));
    // The rows are empty before this save, so bill, goods and names in the new row can come only
    // from the arguments and the matrix.
    ASSERT_TRUE(m.save(rows, {QStringLiteral("B7"), 3, QStringLiteral("G5")}));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(str(rows.value(0, QStringLiteral("OrderNo")).toString()), "B7");
    EXPECT_EQ(str(rows.value(0, QStringLiteral("GoodsNo")).toString()), "G5");
    EXPECT_EQ(str(rows.value(0, QStringLiteral("ColorName")).toString()), "Colour1");
    EXPECT_EQ(str(rows.value(0, QStringLiteral("SizeName")).toString()), "Size1");
}

TEST(CSQuantityMatrix, BadInputIsRefusedAndChangesNothing)
{
    const std::tuple<int, int, const char *, const char *> cases[] = {
        {0, 2, "", NoColorsText}, {2, 0, "", NoSizesText}, {1, 1, "1x", "\"1x\" is no quantity"}};
    for (const auto &[colors, sizes, typed, message] : cases) {
        db::DataSet rows = csRows();
        addRow(rows, 1, QStringLiteral("C1"), QStringLiteral("S1"), 5);
        CSQuantityMatrix m = matrix(colors, sizes);
        // The result is not checked, because a matrix without colours or sizes has no data cell at
        // this place.
        m.setText(1, 1, QLatin1String(typed));
        auto total = m.save(rows, {QStringLiteral("B1"), 1, QStringLiteral("G1")});
        ASSERT_FALSE(total);
        EXPECT_TRUE(total.error().startsWith(QLatin1String(message))) << str(total.error());
        // The refusal has to come before the first write, so the stored 5 is still there.
        EXPECT_EQ(dump(rows), QStringList{"1/C1/S1=5"});
    }
}

TEST(PlainGoodsCSRow, OnePlainLineKeepsExactlyOneNeutralRow)
{
    db::DataSet lines({text("OrderNo"), whole("SerialNo"), text("GoodsNo"), whole("CSOptions"), number("Quantity")});
    db::DataSet rows = csRows();
    // Fills in a line and applies the rule before the line is posted, so the rule is tested on a
    // row still being entered. The four calls build up one data set, and rows collects what the
    // rule adds.
    const auto line = [&](int serial, const char *goods, const QVariant &options, double quantity) {
        lines.append();
        lines.setValue(QStringLiteral("OrderNo"), QStringLiteral("B1"));
        lines.setValue(QStringLiteral("SerialNo"), serial);
        lines.setValue(QStringLiteral("GoodsNo"), QLatin1String(goods));
        lines.setValue(QStringLiteral("CSOptions"), options);
        lines.setValue(QStringLiteral("Quantity"), quantity);
        return KeepPlainGoodsCSRow(lines, rows);
    };
    ASSERT_TRUE(line(1, "G1", 0, 5));
    ASSERT_TRUE(line(2, "G2", 3, 4)) << "a colour/size goods gets no neutral row";
    ASSERT_TRUE(line(3, "", 0, 0)) << "a blank line gets none";
    ASSERT_TRUE(line(4, "G4", QVariant(), 2)) << "nor a line whose goods options are unknown";
    // Of the four lines just the first is plain goods with known options, and its row repeats the
    // line's quantity under colour 001 and size 001.
    EXPECT_EQ(dump(rows), QStringList{"1/001/001=5"});
    EXPECT_EQ(str(rows.value(0, QStringLiteral("ColorName")).toString()), "Non-Color");
    EXPECT_EQ(str(rows.value(0, QStringLiteral("SizeName")).toString()), "Non-Size");
    ASSERT_TRUE(lines.post());
    lines.first();
    lines.setValue(QStringLiteral("Quantity"), 7);
    // A second call for the same line changes the existing row from 5 to 7 and adds no other.
    ASSERT_TRUE(KeepPlainGoodsCSRow(lines, rows));
    EXPECT_EQ(dump(rows), QStringList{"1/001/001=7"});
}

TEST(CopyOrderLineCS, CopiesWhatIsStillOpenOfEveryColourAndSize)
{
    // The delivered quantity is in one of two fields depending on the source, and the copy has to
    // find whichever one the rows have.
    for (const char *done : {"OutStoreQty", "InStoreQty"}) {
        SCOPED_TRACE(done);
        db::DataSet source = csRows({number(done)});
        // What is still open is the ordered quantity less the delivered one: 10 - 4 = 6 here, then
        // 3 - 3 = 0 and 1 - 2 = -1. Rows at zero or below are copied too, and the total is 6 + 0 -
        // 1 = 5.
        addRow(source, 4, QStringLiteral("C1"), QStringLiteral("S1"), 10, {{QLatin1String(done), 4}});
        addRow(source, 4, QStringLiteral("C1"), QStringLiteral("S2"), 3, {{QLatin1String(done), 3}}); // fully delivered
        addRow(source, 4, QStringLiteral("C2"), QStringLiteral("S1"), 1, {{QLatin1String(done), 2}}); // more than ordered
        // A row of another source line, whose 9 must not reach the copy or the total.
        addRow(source, 5, QStringLiteral("C1"), QStringLiteral("S1"), 9, {{QLatin1String(done), 0}});
        db::DataSet dest = csRows();
        auto total = CopyOrderLineCS({QStringLiteral("N1"), QStringLiteral("G1"), 4, 2}, source, dest);
        ASSERT_TRUE(total) << str(total.error());
        EXPECT_DOUBLE_EQ(*total, 5);
        EXPECT_EQ(dump(dest), (QStringList{"2/C1/S1=6", "2/C1/S2=0", "2/C2/S1=-1"}));
        EXPECT_EQ(str(dest.value(0, QStringLiteral("OrderNo")).toString()), "N1");
        EXPECT_EQ(str(dest.value(0, QStringLiteral("GoodsNo")).toString()), "G1");
    }
}

namespace {

// Holds the lines, their colour/size rows and the names for one display test. Lines are added
// first; show() then works out the width, builds a data set that fits and has it filled.
struct ShowFixture {
    db::DataSet lines{{text("OrderNo"), whole("SerialNo"), text("GoodsNo"), text("GoodsCode"), number("Quantity")}};
    db::DataSet rows = csRows();
    CSNames names;

    ShowFixture()
    {
        names.colors = {{"C1", "Red"}, {"C2", "Blue"}};
        names.sizes = {{"S1", "S"}, {"S2", "M"}, {"S3", "L"}, {"S4", "XL"}, {"S5", "XXL"}};
    }
    void line(int serial, const QList<std::tuple<const char *, const char *, double>> &cs)
    {
        lines.appendLoadedRow({QStringLiteral("B1"), serial, QStringLiteral("G%1").arg(serial),
                               QStringLiteral("Code%1").arg(serial), 0.0});
        for (const auto &[color, size, quantity] : cs)
            addRow(rows, serial, QLatin1String(color), QLatin1String(size), quantity);
    }
    db::DataSet show(CSDisplayMode mode)
    {
        // The count fixes how many F fields the display gets, so it has to use the same lines,
        // rows and mode as the filling. With a count of 2 the fields are F1 and F2.
        const int count = CountLineColorSizes(lines, rows, mode);
        QList<db::FieldInfo> fields{text("OrderNo"), whole("SerialNo"), text("GoodsNo"), text("GoodsCode"),
                                    number("Quantity")};
        for (int i = 1; i <= count; ++i)
            fields.append({QStringLiteral("F%1").arg(i), QMetaType::QString});
        fields.append(text("CSName"));
        db::DataSet display(fields);
        const Status filled = FillDetailShow(display, lines, rows, mode, names);
        EXPECT_TRUE(filled) << str(filled.error());
        return display;
    }
};

// Each display row as "CSName|F1|F2|...", line rows starting with their goods code.
QStringList rowsOf(const db::DataSet &show)
{
    QStringList out;
    for (int r = 0; r < show.rowCount(); ++r) {
        // Line rows have a goods code and colour or size rows have a CSName, so joining the two
        // gives one label. A spacer has neither and shows up as bare separators.
        QStringList cells{show.value(r, QStringLiteral("GoodsCode")).toString() + show.value(r, QStringLiteral("CSName")).toString()};
        for (int i = 1; show.hasField(QStringLiteral("F%1").arg(i)); ++i)
            cells << show.value(r, QStringLiteral("F%1").arg(i)).toString();
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

TEST(DetailShow, LinesSpreadAcrossSizesOrColours)
{
    ShowFixture f;
    f.line(1, {{"C1", "S2", 2}, {"C2", "S1", 3}, {"C1", "S1", 1}});
    f.line(2, {{"C1", "S1", 1}, {"C1", "S2", 1}, {"C1", "S3", 1}, {"C1", "S4", 1}, {"C1", "S5", 4}});
    EXPECT_EQ(CountLineColorSizes(f.lines, f.rows, CSDisplayMode::SizeAcross), 5);
    EXPECT_EQ(CountLineColorSizes(f.lines, f.rows, CSDisplayMode::ColorAcross), 2);
    EXPECT_EQ(rowsOf(f.show(CSDisplayMode::SizeAcross)),
              (QStringList{"Code1|S|M|||", "Red|1|2|||", "Blue|3||||", "|||||",
                           "Code2|S|M|L|XL|XXL", "Red|1|1|1|1|4", "|||||"}));
    EXPECT_EQ(rowsOf(f.show(CSDisplayMode::ColorAcross)),
              (QStringList{"Code1|Red|Blue", "S|1|3", "M|2|", "||", "Code2|Red|", "S|1|", "M|1|", "L|1|", "XL|1|",
                           "XXL|4|", "||"}));
}

TEST(DetailShow, SizesOfOneNameStayTwoColumns)
{
    ShowFixture f;
    // Two size numbers share one name, so putting sizes together by name would merge 1 and 2 into
    // one column.
    f.names.sizes = {{"S1", "M"}, {"S2", "M"}};
    f.line(1, {{"C1", "S1", 1}, {"C1", "S2", 2}});
    EXPECT_EQ(rowsOf(f.show(CSDisplayMode::SizeAcross)), (QStringList{"Code1|M|M", "Red|1|2", "||"}));
}

TEST(DetailShow, ColumnsGoBeforeQuantityAndOnlyWithIt)
{
    const QList<grid::GridColumn> lines{{QStringLiteral("GoodsCode"), QStringLiteral("Code")},
                                        {QStringLiteral("Quantity"), QStringLiteral("Qty")},
                                        {QStringLiteral("Amount"), QStringLiteral("Amount")}};
    QStringList shown;
    // The CSName column takes the caption of what runs down the side, Color here, and the F
    // columns take that of what runs across. They are inserted just before Quantity, and the other
    // columns keep their order.
    for (const grid::GridColumn &c : DetailShowColumns(lines, 2, CSDisplayMode::SizeAcross)) {
        shown << c.field + u':' + c.caption;
        EXPECT_TRUE(c.readOnly);
    }
    EXPECT_EQ(shown, (QStringList{"GoodsCode:Code", "CSName:Color", "F1:Size| ", "F2:Size| ", "Quantity:Qty",
                                  "Amount:Amount"}));
    EXPECT_EQ(DetailShowColumns(lines, 2, CSDisplayMode::ColorAcross).at(1).caption, "Size");
    // Without a Quantity column there is no place to insert, so the two columns come back alone
    // although three sizes were asked for.
    EXPECT_EQ(DetailShowColumns({lines[0], lines[2]}, 3, CSDisplayMode::SizeAcross).size(), 2);
    // A table name that is not a plain identifier gives an empty statement instead of being put
    // into SQL.
    EXPECT_EQ(str(BuildDetailShowSQL(QStringLiteral("x; DROP TABLE y"), 1)), "");
}

TEST(StockStoreOf, StoreThenOutStoreThenAllWarehouses)
{
    // StoreNo wins when both are filled, OutStoreNo steps in when StoreNo is null, and a header
    // with neither gives an empty number. ReadGoodsStock takes an empty number as all warehouses.
    const std::tuple<QList<db::FieldInfo>, QList<QVariant>, const char *> cases[] = {
        {{text("StoreNo"), text("OutStoreNo")}, {QStringLiteral("W1"), QStringLiteral("W2")}, "W1"},
        {{text("StoreNo"), text("OutStoreNo")}, {QVariant(), QStringLiteral("W2")}, "W2"},
        {{text("StoreNo")}, {QVariant()}, ""},
        {{text("OutStoreNo")}, {QVariant()}, ""},
        {{text("ClientNo")}, {QStringLiteral("K1")}, ""},
    };
    for (const auto &[fields, values, store] : cases) {
        db::DataSet header(fields);
        header.appendLoadedRow(values);
        EXPECT_EQ(str(StockStoreOf(header)), store);
    }
    // The field exists but no row does, so the lookup has to cope with an empty header as well as
    // with null values.
    EXPECT_EQ(str(StockStoreOf(db::DataSet({text("StoreNo")}))), "") << "no header row";
}
