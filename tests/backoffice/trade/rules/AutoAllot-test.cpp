/*
 * Checks how an amount is spread over the open bills of a payment or receipt. A table of cases
 * builds the lines, runs AutoAllot on them and compares what each line received and what was left
 * over. A separate test covers an amount that counts as zero, which has to be refused before a
 * line is touched.
 */
#include "backoffice/trade/rules/payments/AutoAllot.h"

#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

using namespace tvx;
using posting::TradeSide;

namespace {

// A bill can take need - real, that is its total less what was paid earlier: 100 with 70 paid is
// open with 30.
struct OpenLine {
    QString billNo; // empty: a padding row
    double need;
    double real;
};

// Builds lines as the window holds them. A padding row keeps its PayOrderNo null, and NowCollated
// starts null in all rows, so a zero read later may also mean untouched.
db::DataSet linesOf(const QList<OpenLine> &open)
{
    db::DataSet lines({{QStringLiteral("PayOrderNo")}, {QStringLiteral("NeedPayAmount")}, {QStringLiteral("RealPayAmount")},
                       {QStringLiteral("NowCollated")}});
    for (const OpenLine &line : open) {
        lines.append();
        if (!line.billNo.isEmpty())
            lines.setValue(QStringLiteral("PayOrderNo"), line.billNo);
        lines.setValue(QStringLiteral("NeedPayAmount"), line.need);
        lines.setValue(QStringLiteral("RealPayAmount"), line.real);
        // The row has to be posted before the next append, as its values are pending until then.
        EXPECT_TRUE(lines.post());
    }
    return lines;
}

struct AllotCase {
    const char *name;
    double amount;
    QList<OpenLine> lines;
    QList<double> allotted; // NowCollated of each line, padding rows included (null reads 0)
    double left;
};

class AutoAllotTest : public ::testing::TestWithParam<AllotCase> {};

TEST_P(AutoAllotTest, SpreadsTheAmountInLineOrder)
{
    const AllotCase &c = GetParam();
    db::DataSet lines = linesOf(c.lines);
    const auto left = trade::AutoAllot(TradeSide::Purchase, lines, c.amount);
    // A refused run carries an error instead of a value, so the result is checked before it is
    // dereferenced.
    ASSERT_TRUE(left) << left.error().toStdString();
    EXPECT_DOUBLE_EQ(*left, c.left);
    // Stops on a different count, since the loop below indexes the expected list by row.
    ASSERT_EQ(lines.rowCount(), c.allotted.size());
    for (int row = 0; row < lines.rowCount(); ++row)
        EXPECT_DOUBLE_EQ(lines.value(row, QStringLiteral("NowCollated")).toDouble(), c.allotted[row]) << "row " << row;
}

// In the negative case R1 is open with -30 + 10 = -20 and takes that from -50; R2 could take -80
// and gets the remaining -30.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoAllotTest,
    ::testing::Values(
        AllotCase{"RestGoesToTheLineThatCannotTakeAll", 250, {{"B1", 100, 0}, {"B2", 200, 0}}, {100, 150}, 0},
        AllotCase{"MoreThanIsOpenIsLeftOver", 400, {{"B1", 100, 0}, {"B2", 200, 0}}, {100, 200}, 100},
        AllotCase{"PaidPartsCountAndLaterLinesGetZero", 60, {{"B1", 100, 70}, {"B2", 200, 0}, {"B3", 50, 0}},
                  {30, 30, 0}, 0},
        AllotCase{"NegativeBillsCompareByAbsoluteValueAndKeepTheirSign", -50, {{"R1", -30, -10}, {"R2", -80, 0}},
                  {-20, -30}, 0},
        AllotCase{"PaddingRowsAreSkipped", 10, {{"", 0, 0}, {"B1", 100, 0}}, {0, 10}, 0},
        // 0.1 + 0.2 is not 0.3 in binary; at four decimals it is, and nothing is left.
        AllotCase{"FourDecimalsAllotAnExactSum", 0.3, {{"B1", 0.1, 0}, {"B2", 0.2, 0}}, {0.1, 0.2}, 0}),
    [](const ::testing::TestParamInfo<AllotCase> &info) { return std::string(info.param.name); });

TEST(AutoAllot, ZeroAmountIsRefusedWithTheSidesTextAndChangesNoLine)
{
    for (const TradeSide side : {TradeSide::Purchase, TradeSide::Sales}) {
        db::DataSet lines = linesOf({{"B1", 100, 0}});
        lines.setCurrentRow(0);
        // The 5 is there to be kept: a run that reset the lines before refusing would leave 0. The
        // amount 0.00001 is not zero but rounds to it at four decimals.
        lines.setValue(QStringLiteral("NowCollated"), 5.0);
        ASSERT_TRUE(lines.post());
        const auto left = trade::AutoAllot(side, lines, 0.00001);
        ASSERT_FALSE(left);
        EXPECT_EQ(left.error(), trade::payBillTexts(side).noAmount);
        EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("NowCollated")).toDouble(), 5.0);
    }
}

} // namespace
