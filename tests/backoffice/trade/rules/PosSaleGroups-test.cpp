/*
 * Checks how point-of-sale lines are gathered into groups by day and by sale or return, and how a
 * grouped line recovers its price before discount. The tests feed hand-made headers and lines to
 * GroupPosSales and need no database.
 */
#include "backoffice/trade/rules/daybalance/PosSaleGroups.h"

#include <gtest/gtest.h>

using namespace tvx::trade;

namespace {

const QDate Day(2026, 12, 1);

// The amount is quantity times price with the discount left out, so a negative quantity gives a
// negative amount.
PosSaleLine line(const char *bill, const char *goods, double quantity, double price = 10, double discount = 100)
{
    return {QString::fromLatin1(bill), QString::fromLatin1(goods), {}, {}, quantity, price, discount,
            quantity * price, 0, {}};
}

TEST(PosSaleGroups, EachDeductionCountsOnceOnTheSideItsBillBelongsTo)
{
    const QList<PosBillHeader> bills{{"B1", Day, "W1", "E1", 2}, {"B2", Day, "W1", "E1", 3}};
    // B1 sells and returns: its deduction goes with the sale; B2 only returns.
    const auto groups = GroupPosSales(bills, {line("B1", "G1", 2), line("B1", "G2", -1), line("B2", "G2", -1)});
    ASSERT_TRUE(groups) << groups.error().toStdString();
    ASSERT_EQ(groups->size(), 2);
    EXPECT_EQ(groups->at(0).side, BalanceSide::Sales);
    EXPECT_DOUBLE_EQ(groups->at(0).deduction, 2);
    EXPECT_EQ(groups->at(1).side, BalanceSide::Return);
    EXPECT_DOUBLE_EQ(groups->at(1).deduction, 3);
    ASSERT_EQ(groups->at(1).lines.size(), 1);
    // The returns of B1 and B2 merge into one line, with the sign turned: 1 + 1 = 2 pieces, 2 * 10
    // = 20.
    EXPECT_DOUBLE_EQ(groups->at(1).lines[0].quantity, 2);
    EXPECT_DOUBLE_EQ(groups->at(1).amount, 20);
}

TEST(PosSaleGroups, PriceBeforeDiscount)
{
    struct Case {
        double price, discount, expected;
    };
    // The discount is a percentage: 50 / 0.80 = 62.5, and 10 / 0.30 is rounded to 33.333. A
    // discount of 0 gives the price back instead of dividing by zero.
    for (const Case &c : {Case{50, 80, 62.5}, Case{10, 0, 10}, Case{10, 30, 33.333}}) {
        GroupLine l;
        l.price = c.price;
        l.discount = c.discount;
        EXPECT_DOUBLE_EQ(l.origPrice(), c.expected) << c.price << " at " << c.discount;
    }
}

TEST(PosSaleGroups, LinesMergeByGoodsPriceAndDiscountOnly)
{
    const QList<PosBillHeader> bills{{"B1", Day, "W1", {}, 0}, {"B2", Day, "W1", {}, 0}, {"B3", Day.addDays(1), "W1", {}, 0}};
    const auto groups = GroupPosSales(
        bills, {line("B1", "G1", 1), line("B2", "G1", 2), line("B2", "G1", 1, 12), line("B3", "G1", 1)});
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2) << "one group per day";
    ASSERT_EQ(groups->at(0).lines.size(), 2);
    // B1 and B2 share day, goods and price, so 1 + 2 = 3. The piece at 12 keeps its own line, and
    // B3 falls into the next day's group.
    EXPECT_DOUBLE_EQ(groups->at(0).lines[0].quantity, 3);
    EXPECT_DOUBLE_EQ(groups->at(0).lines[1].price, 12);
}

} // namespace
