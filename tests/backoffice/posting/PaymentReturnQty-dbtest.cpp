/*
 * Checks how posting a purchase return raises and lowers ReturnQty on the purchase order line it
 * came from. The fixture seeds one chain of order, return and stock bill; lines() reads bill lines
 * back as the data set the posting functions take, and byOrder() or byReturn() applies them in one
 * transaction. Audit is a call with add true, un-audit the same call with add false, and a red
 * reversal is add true with negated quantities. The count carries over from step to step within a
 * test, so the order of the steps matters.
 */
#include "backoffice/posting/support/PaymentTestBase.h"

#include "backoffice/posting/ReturnQtyUpdates.h"

using namespace tvx;
using test::str;

namespace {

// Purchase order PO1 line 1 received 10; return order R0 (settle option 0) and R1 (option 1)
// each return 4 of it; stock bill K0 takes R0's line.
class ReturnQtyTest : public test::PaymentTestBase {
protected:
    void SetUp() override
    {
        PaymentTestBase::SetUp();
        run("INSERT INTO JHOrder (OrderNo, SupplierNo) VALUES ('PO1', 'S1')");
        run("INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, InStoreQty) VALUES ('PO1', 1, 'G1', 10, "
            "10)");
        for (const char *sql :
             {"INSERT INTO JHReOrder (OrderNo, SupplierNo, SettleTypeFlag, CheckFlag) VALUES ('R0', 'S1', 0, 1), "
              "('R1', 'S1', 1, 1)",
              "INSERT INTO JHReOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, RelateOrderNo, "
              "OrderSerialNo) VALUES ('R0', 1, 'G1', 4, 'PO1', 1), ('R1', 1, 'G1', 4, 'PO1', 1)",
              "INSERT INTO CKJHCheck (OrderNo, SupplierNo, StoreNo, InOutTypeNo) VALUES ('K0', 'S1', 'W1', 2)",
              "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, RelatedOrderNo, "
              "OrderSerialNo) VALUES ('K0', 1, 'G1', 4, 'R0', 1), ('K0', 2, 'G1', 1, NULL, NULL)"})
            run(sql);
    }
    // The fixture seeds a single JHOrderDetail row, so no WHERE clause is needed. Its insert
    // leaves ReturnQty out, and COALESCE makes an unset count read as 0.
    double returned() { return number("SELECT COALESCE(ReturnQty, 0) FROM JHOrderDetail"); }
    db::DataSet lines(const char *table, const char *orderNo, double sign = 1)
    {
        // The link column is spelled differently in the two tables, so %4 picks the matching name.
        // Each arg() call fills the lowest placeholders still open, so the calls must stay in this
        // order.
        return rows(
            QStringLiteral("SELECT OrderNo, SerialNo, Quantity * %3 AS Quantity, %4, OrderSerialNo "
                           "FROM %1 WHERE OrderNo = '%2'")
                .arg(QLatin1String(table), QLatin1String(orderNo))
                .arg(sign)
                .arg(QLatin1String(table) == QLatin1String("JHReOrderDetail") ? "RelateOrderNo" : "RelatedOrderNo"));
    }
    Status byOrder(const db::DataSet &rows, bool add)
    {
        return inTransaction([&] { return posting::UpdateOrderReturnQty(db(), 1, rows, add); });
    }
    Status byReturn(const db::DataSet &rows, bool add)
    {
        return inTransaction([&] { return posting::UpdateOrderReturnQtyByReturn(db(), 1, rows, add); });
    }
};

TEST_F(ReturnQtyTest, theReturnOrderThatMovesStockRaisesAndItsUndoLowersExactly)
{
    const db::DataSet returnLines = lines("JHReOrderDetail", "R1");
    ASSERT_TRUE(byOrder(returnLines, true));
    EXPECT_DOUBLE_EQ(returned(), 4);
    ASSERT_TRUE(byOrder(returnLines, false)); // un-audit
    EXPECT_DOUBLE_EQ(returned(), 0);
    ASSERT_TRUE(byOrder(returnLines, true));
    // Sign -1 turns the quantity 4 into -4, so adding it gives 4 + (-4) = 0.
    ASSERT_TRUE(byOrder(lines("JHReOrderDetail", "R1", -1), true)); // red reversal
    EXPECT_DOUBLE_EQ(returned(), 0);
    // A stock bill taken from that return order leaves the count to it.
    run("UPDATE CKJHCheckDetail SET RelatedOrderNo = 'R1' WHERE SerialNo = 1");
    // R0 and R1 differ only in SettleTypeFlag, so that flag alone decides that this line adds
    // nothing here while the same line linked to R0 adds 4.
    ASSERT_TRUE(byReturn(lines("CKJHCheckDetail", "K0"), true));
    EXPECT_DOUBLE_EQ(returned(), 0);
}

TEST_F(ReturnQtyTest, theStockBillOfAReturnWithoutStockMovesRaisesAndItsUndoLowersExactly)
{
    const db::DataSet stockLines = lines("CKJHCheckDetail", "K0");
    ASSERT_TRUE(byReturn(stockLines, true)); // audit; line 2 names no return line
    EXPECT_DOUBLE_EQ(returned(), 4);
    ASSERT_TRUE(byReturn(stockLines, false)); // un-audit
    EXPECT_DOUBLE_EQ(returned(), 0);
    ASSERT_TRUE(byReturn(stockLines, true));
    ASSERT_TRUE(byReturn(lines("CKJHCheckDetail", "K0", -1), true)); // red reversal
    EXPECT_DOUBLE_EQ(returned(), 0);
}

TEST_F(ReturnQtyTest, aVanishedOrderLineOrAQuantityThatIsNoNumberFailsAndChangesNothing)
{
    db::DataSet bad = lines("JHReOrderDetail", "R1");
    bad.setValueAt(0, bad.fieldIndex(QStringLiteral("OrderSerialNo")), 7);
    Status st = byOrder(bad, true);
    EXPECT_TRUE(st.error().contains(QLatin1String("does not exist"))) << str(st.error());

    db::DataSet typed(QList<db::FieldInfo>{{QStringLiteral("SerialNo")},
                                           {QStringLiteral("Quantity")},
                                           {QStringLiteral("RelateOrderNo")},
                                           {QStringLiteral("OrderSerialNo")}});
    // This row is valid and would add 4 by itself; the count of 0 at the end shows that the bad
    // second row keeps it out too.
    typed.appendLoadedRow({1, 4, QStringLiteral("PO1"), 1});
    typed.appendLoadedRow({2, QStringLiteral("4 pcs"), QStringLiteral("PO1"), 1});
    st = byOrder(typed, true);
    EXPECT_TRUE(st.error().contains(QLatin1String("not a number"))) << str(st.error());
    EXPECT_DOUBLE_EQ(returned(), 0);
}

} // namespace
