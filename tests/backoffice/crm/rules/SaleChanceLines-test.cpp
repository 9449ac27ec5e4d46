/*
 * These tests check the arithmetic of sale chance lines on data sets held in memory, without a
 * database. A test sets a field and then calls RecalculateSaleChanceLine with that field's name,
 * which decides whether amounts follow from prices or a price from its amount. DiffAmount is
 * WeAmount less ClientAmount, and SaleChanceDiffAmount adds it up over the lines that have goods.
 */
#include "backoffice/crm/rules/SaleChanceLines.h"

#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

// One appended row with only GoodsNo filled in. The number fields stay unset and read as 0 through
// v().
db::DataSet oneLine()
{
    QList<db::FieldInfo> fields;
    for (const char *name : {"CPrice", "CAmount", "Quantity", "WePrice", "WeAmount", "ClientPrice", "ClientAmount", "DiffAmount"})
    {
        db::FieldInfo f;
        f.name = QLatin1String(name);
        f.type = QMetaType::Double;
        fields.append(f);
    }
    db::FieldInfo goods;
    goods.name = QStringLiteral("GoodsNo");
    fields.append(goods);
    db::DataSet line(fields);
    line.append();
    line.setValue(QStringLiteral("GoodsNo"), QStringLiteral("1"));
    return line;
}

double v(const db::DataSet &line, const char *field) { return line.value(QLatin1String(field)).toDouble(); }

TEST(SaleChanceLines, eachChangedFieldRecalculatesItsAmountsAndTheBalance)
{
    db::DataSet line = oneLine();
    line.setValue(QStringLiteral("CPrice"), 10);
    line.setValue(QStringLiteral("WePrice"), 12);
    line.setValue(QStringLiteral("ClientPrice"), 11);
    line.setValue(QStringLiteral("Quantity"), 3);
    // A new quantity recalculates all three amounts from their prices: 3 times 10, 12 and 11. The
    // balance is 36 - 33 = 3; CAmount plays no part in it.
    crm::RecalculateSaleChanceLine(line, QStringLiteral("Quantity"));
    EXPECT_DOUBLE_EQ(v(line, "CAmount"), 30);
    EXPECT_DOUBLE_EQ(v(line, "WeAmount"), 36);
    EXPECT_DOUBLE_EQ(v(line, "ClientAmount"), 33);
    EXPECT_DOUBLE_EQ(v(line, "DiffAmount"), 3);

    line.setValue(QStringLiteral("WeAmount"), 45);
    crm::RecalculateSaleChanceLine(line, QStringLiteral("WeAmount"));
    // A typed amount works backwards to its price, 45 / 3 = 15, and the balance becomes 45 - 33 =
    // 12.
    EXPECT_DOUBLE_EQ(v(line, "WePrice"), 15);
    EXPECT_DOUBLE_EQ(v(line, "DiffAmount"), 12);

    line.setValue(QStringLiteral("ClientPrice"), 14);
    crm::RecalculateSaleChanceLine(line, QStringLiteral("ClientPrice"));
    // Only the client side changes: 3 times 14 is 42, and the balance is 45 - 42 = 3.
    EXPECT_DOUBLE_EQ(v(line, "ClientAmount"), 42);
    EXPECT_DOUBLE_EQ(v(line, "DiffAmount"), 3);
}

TEST(SaleChanceLines, aTypedAmountAtQuantityZeroLeavesThePrice)
{
    db::DataSet line = oneLine();
    line.setValue(QStringLiteral("WePrice"), 12);
    line.setValue(QStringLiteral("WeAmount"), 50);
    // The quantity is unset and counts as zero, so no price can be derived from the amount and 12
    // stays. The balance still follows: 50 - 0.
    crm::RecalculateSaleChanceLine(line, QStringLiteral("WeAmount"));
    EXPECT_DOUBLE_EQ(v(line, "WePrice"), 12);
    EXPECT_DOUBLE_EQ(v(line, "DiffAmount"), 50);
}

TEST(SaleChanceLines, theBalanceSumsTheLinesWithGoodsAndAGoodsIsFoundOnce)
{
    db::DataSet lines = oneLine();
    lines.setValue(QStringLiteral("DiffAmount"), 1.23456);
    lines.append();
    lines.setValue(QStringLiteral("GoodsNo"), QStringLiteral("2"));
    lines.setValue(QStringLiteral("DiffAmount"), 2);
    lines.append();
    lines.setValue(QStringLiteral("DiffAmount"), 100); // a blank row
    ASSERT_TRUE(lines.post());
    // 1.23456 + 2 = 3.23456, rounded to four decimals. The 100 is left out because its row has no
    // GoodsNo.
    EXPECT_DOUBLE_EQ(crm::SaleChanceDiffAmount(lines), 3.2346);
    EXPECT_TRUE(crm::HasGoodsLine(lines, QStringLiteral("2")));
    EXPECT_FALSE(crm::HasGoodsLine(lines, QStringLiteral("3")));
}

} // namespace
