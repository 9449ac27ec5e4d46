/*
 * Checks how take-bill lines move TakeQuantity on the manufacturing order line they refer to.
 * Order MO1 with one detail line is seeded before each test, takeLines builds the bill rows in a
 * query without storing a bill, and updateManuFinish or its procedure is run on them in a
 * transaction.
 */
#include "backoffice/posting/ManufactureProgress.h"

#include "backoffice/posting/support/PostingTestBase.h"

using namespace tvx;

namespace {

class ManufactureProgressTest : public test::PostingTestBase {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the inserts already use db().
        PostingTestBase::SetUp();
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO SCManuOrder (OrderNo, GoodsNo) VALUES ('MO1', 'G1')")));
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO SCManuOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity) "
                                                "VALUES ('MO1', 1, 'G2', 10)")));
    }
    // Take-bill lines linked to the order line, and one without a link.
    db::DataSet takeLines(double quantity)
    {
        // The second row has an empty order number and a quantity of 5; it must be passed over, or
        // a take of 4 would read as 9.
        const auto lines = db().query(
            QStringLiteral("SELECT 1 AS SerialNo, 'G2' AS GoodsNo, CAST(:Q AS DECIMAL(18,3)) AS Quantity, 'MO1' AS "
                           "RelatedOrderNo, 1 AS OrderSerialNo UNION ALL SELECT 2, 'G2', 5, '', 0"),
            {{QStringLiteral("Q"), quantity}});
        EXPECT_TRUE(lines) << lines.error().toStdString();
        return lines ? *lines : db::DataSet();
    }
    // There is no WHERE because the set-up inserts a single detail line.
    double taken() { return number(QStringLiteral("SELECT COALESCE(TakeQuantity, 0) FROM SCManuOrderDetail")); }
};

TEST_F(ManufactureProgressTest, takenQuantityMovesOnMagnitudes)
{
    // A take (AddFlag 0) raises, a return or un-audit (1) lowers, whatever the sign of the line.
    ASSERT_TRUE(inTransaction([&] { return posting::updateManuFinish(db(), takeLines(4), true); }));
    EXPECT_DOUBLE_EQ(taken(), 4);
    // The magnitude counts: 4 - 1.5 = 2.5, although the line is negative.
    ASSERT_TRUE(inTransaction([&] { return posting::updateManuFinish(db(), takeLines(-1.5), false); }));
    EXPECT_DOUBLE_EQ(taken(), 2.5);
    ASSERT_TRUE(inTransaction([&] {
        // AddFlag runs opposite to the bool of updateManuFinish: 1 lowers here, as false did
        // above, so 2.5 - 2.5 = 0.
        return Status::of(db().callProcedure(QStringLiteral("P_UpdateManuFinishi"), {{QStringLiteral("OrderNo"), QStringLiteral("MO1")},
                                                                                     {QStringLiteral("SerialNo"), 1},
                                                                                     {QStringLiteral("Quantity"), -2.5},
                                                                                     {QStringLiteral("AddFlag"), 1}}));
    }));
    EXPECT_DOUBLE_EQ(taken(), 0);
}

TEST_F(ManufactureProgressTest, aLineOfAnOrderThatIsGoneIsRefused)
{
    ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM SCManuOrderDetail")));
    const Status s = inTransaction([&] { return posting::updateManuFinish(db(), takeLines(4), true); });
    ASSERT_FALSE(s);
    // The message must name the order, so that the user can tell which one is gone.
    EXPECT_NE(s.error().indexOf(QStringLiteral("MO1")), -1) << s.error().toStdString();
    EXPECT_FALSE(posting::updateManuFinish(db(), takeLines(4), true)) << "outside a transaction";
}

} // namespace
