/*
 * Checks the colour/size functions that read the database: the colours and sizes of a goods, its
 * stock, whether a line keeps colours and sizes, and the display built from a bill's lines. SetUp
 * creates the schema and then runs Seed, and the expected lists and stock sums follow from those
 * few rows. Bill lines and their colour/size rows are built in memory, so the database supplies
 * just the goods, names, stock and rights around them.
 */
#include "backoffice/bills/rules/colorsize/DetailShow.h"
#include "backoffice/bills/rules/colorsize/GoodsColorSizes.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::bills;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Two colours of one name, three sizes, a goods of both groups, a plain goods and one whose
// size group is empty; stock in two warehouses.
const char *const Seed =
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('C1', 'c1', 'Red'), ('C2', 'c2', 'Red');"
    "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES ('S1', 's1', 'S'), ('S2', 's2', 'M'), ('S3', 's3', 'L');"
    "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('CG1', 'Reds');"
    "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('CG1', 'C2'), ('CG1', 'C1');"
    "INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('SG1', 'Shirts'), ('SG0', 'Nothing');"
    "INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('SG1', 'S3'), ('SG1', 'S1'), ('SG1', 'S2');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, CGroupNo, SGroupNo) VALUES "
    " ('G1', 'g1', 'Shirt', 3, 'CG1', 'SG1'), ('G2', 'g2', 'Soap', 0, '001', '001'), ('G3', 'g3', 'Odd', 3, 'CG1', 'SG0');"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'w1', 'Main'), ('W2', 'w2', 'Back');"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
    " ('W1', 'G1', 'C1', 'S1', 4), ('W2', 'G1', 'C1', 'S1', 6), ('W2', 'G1', 'C2', 'S3', 1)";

// GoogleTest makes a new fixture object for each test, so m_catalog is created and seeded anew and
// no test depends on another having run. The schema has to exist before Seed inserts into it.
class ColorSizeRulesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        const Status seeded = db().executeScript(QString::fromLatin1(Seed));
        ASSERT_TRUE(seeded) << str(seeded.error());
    }
    db::Connection &db() { return m_catalog.connection(); }
    test::ScratchCatalog m_catalog;
};

// The number stands before the name because both seeded colours are called Red and would look the
// same by name alone.
QStringList names(const QList<masterdata::MatrixColumn> &list)
{
    QStringList out;
    for (const auto &m : list)
        out << m.no + u':' + m.name;
    return out;
}

} // namespace

TEST_F(ColorSizeRulesDb, GoodsGroupsGiveTheMatrixMembers)
{
    auto g1 = ReadGoodsColorSizes(db(), QStringLiteral("G1"));
    ASSERT_TRUE(g1) << str(g1.error());
    // The groups were seeded out of order, C2 before C1 and S3 first, so this order comes from the
    // reading and not from the inserts.
    EXPECT_EQ(names(g1->colors), (QStringList{"C1:Red", "C2:Red"}));
    EXPECT_EQ(names(g1->sizes), (QStringList{"S1:S", "S2:M", "S3:L"}));
    auto g3 = ReadGoodsColorSizes(db(), QStringLiteral("G3"));
    ASSERT_TRUE(g3);
    // A group without members is a successful read with an empty list. A goods that does not
    // exist, as below, is a failure with its own text.
    EXPECT_TRUE(g3->sizes.isEmpty());
    auto gone = ReadGoodsColorSizes(db(), QStringLiteral("G9"));
    ASSERT_FALSE(gone);
    EXPECT_EQ(str(gone.error()), GoodsGoneText);
}

TEST_F(ColorSizeRulesDb, StockOfOneWarehouseOrAll)
{
    const auto quantities = [](const db::DataSet &rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1/%2=%3")
                       .arg(rows.value(r, QStringLiteral("ColorNo")).toString(), rows.value(r, QStringLiteral("SizeNo")).toString())
                       .arg(rows.value(r, QStringLiteral("Quantity")).toDouble());
        // Sorting keeps the order in which the query returns its rows out of the comparison.
        out.sort();
        return out;
    };
    auto one = ReadGoodsStock(db(), QStringLiteral("G1"), QStringLiteral("W1"));
    ASSERT_TRUE(one) << str(one.error());
    EXPECT_EQ(quantities(*one), QStringList{"C1/S1=4"});
    // An empty warehouse number means all of them: C1/S1 adds up to 4 + 6 = 10, and C2/S3 comes
    // from W2 alone.
    auto all = ReadGoodsStock(db(), QStringLiteral("G1"), {});
    ASSERT_TRUE(all) << str(all.error());
    EXPECT_EQ(quantities(*all), (QStringList{"C1/S1=10", "C2/S3=1"}));
}

TEST_F(ColorSizeRulesDb, LineOptionsComeFromTheLineOrTheGoods)
{
    // One set has the CSOptions field and the other lacks it, since a line may come from a table
    // without that field.
    db::DataSet withOptions({{QStringLiteral("GoodsNo")}, {QStringLiteral("CSOptions"), QMetaType::Int}});
    db::DataSet without({{QStringLiteral("GoodsNo")}});
    // G2 is seeded with options 0 and G1 with 3. G2 therefore passes in the first case through the
    // line's own 1, while a null or absent value falls back on the goods. A line without goods
    // gives false and no error.
    const std::tuple<db::DataSet *, QVariant, QVariant, bool> cases[] = {
        {&withOptions, QStringLiteral("G2"), 1, true},   // the line's own value wins
        {&withOptions, QStringLiteral("G1"), QVariant(), true},
        {&without, QStringLiteral("G2"), QVariant(), false},
        {&without, QStringLiteral("G1"), QVariant(), true},
        {&without, QString(), QVariant(), false},
    };
    for (const auto &[lines, goods, options, expected] : cases) {
        // Both sets are shared between cases, so the former row has to go first. The rule reads
        // the current row, which is why first() follows the append.
        lines->clear();
        lines->appendLoadedRow({goods, options});
        lines->first();
        auto kept = LineHasColorSizes(db(), *lines);
        ASSERT_TRUE(kept) << str(kept.error());
        EXPECT_EQ(*kept, expected) << str(goods.toString());
    }
}

TEST_F(ColorSizeRulesDb, DisplayOpensOnTheDetailTableWithCostsMasked)
{
    frame::LoginContext clerk;
    clerk.CurrentUserNo = QStringLiteral("U9");
    clerk.CurrentUserCode = QStringLiteral("clerk");
    db::DataSet lines({{QStringLiteral("OrderNo")}, {QStringLiteral("SerialNo"), QMetaType::Int}, {QStringLiteral("GoodsNo")},
                       {QStringLiteral("GoodsCode")}, {QStringLiteral("Quantity"), QMetaType::Double},
                       {QStringLiteral("CKPrice"), QMetaType::Double}});
    lines.appendLoadedRow({QStringLiteral("B1"), 1, QStringLiteral("G1"), QStringLiteral("g1"), 5.0, 12.5});
    lines.appendLoadedRow({QStringLiteral("B1"), 2, QVariant(), QVariant(), QVariant(), QVariant()});
    db::DataSet cs({{QStringLiteral("SerialNo"), QMetaType::Int}, {QStringLiteral("ColorNo")}, {QStringLiteral("SizeNo")},
                    {QStringLiteral("Quantity"), QMetaType::Double}});
    cs.appendLoadedRow({1, QStringLiteral("C1"), QStringLiteral("S2"), 3.0});
    cs.appendLoadedRow({1, QStringLiteral("C2"), QStringLiteral("S1"), 2.0});
    auto show = OpenDetailShow(db(), clerk, QStringLiteral("CKJHCheckDetail"), lines, cs, CSDisplayMode::SizeAcross);
    ASSERT_TRUE(show) << str(show.error());
    ASSERT_EQ(show->rowCount(), 4); // line, two colours (both "Red"), spacer
    EXPECT_EQ(str(show->value(0, QStringLiteral("F1")).toString()), "S");
    EXPECT_EQ(str(show->value(0, QStringLiteral("F2")).toString()), "M");
    // Masking works through the display format checked below; the value itself stays in the data.
    EXPECT_DOUBLE_EQ(show->value(0, QStringLiteral("CKPrice")).toDouble(), 12.5);
    // The colours come as met along the sizes: C2 (under S) first.
    EXPECT_EQ(str(show->value(1, QStringLiteral("CSName")).toString()), "Red");
    EXPECT_EQ(str(show->value(1, QStringLiteral("F1")).toString()), "2");
    EXPECT_EQ(str(show->value(2, QStringLiteral("F2")).toString()), "3");
    // Even the spacer row carries the goods number of its line.
    EXPECT_EQ(str(show->value(3, QStringLiteral("GoodsNo")).toString()), "G1");
    EXPECT_EQ(str(show->field(show->fieldIndex(QStringLiteral("CKPrice"))).displayFormat), "******");
    // CKAmount is not a field of the lines built above, so the display does not take its fields
    // from them alone.
    EXPECT_EQ(str(show->field(show->fieldIndex(QStringLiteral("CKAmount"))).displayFormat), "******");

    auto masked = IsCostFieldMasked(db(), clerk, QStringLiteral("CKAmount"));
    ASSERT_TRUE(masked) << str(masked.error());
    EXPECT_TRUE(*masked);
    // A field that is no cost stays readable for the same clerk, so the mask goes by field and not
    // by user alone.
    EXPECT_FALSE(*IsCostFieldMasked(db(), clerk, QStringLiteral("Quantity")));
}
