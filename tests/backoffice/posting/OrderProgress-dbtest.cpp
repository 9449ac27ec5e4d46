/*
 * Drives stock bills against orders and checks how far the order lines count as executed and when
 * the order is finished. Order O1 is seeded first, then stock bills whose lines name O1 and one of
 * its line numbers; posting them through updateCKStock moves the executed quantities and the
 * FinishFlag of the order. One parameterised test takes the order kinds in Roads through partial,
 * full and reversed execution. Two more tests go below the stock bill, to updateJXOrderFinish and
 * to the procedures.
 */
#include "backoffice/posting/OrderProgress.h"

#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"

#include <ostream>

using namespace tvx;
using posting::StockBillCall;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// An order kind with the stock bill that executes it; the audit moves stock `inOutFlag`.
struct OrderRoad {
    const char *name;
    const char *order;
    // Column with the executed quantity; it has the same name in the Detail and the DetailCS table
    // of the order.
    const char *executed;
    const char *stockBill;
    int inOutFlag;
    // Stays the same for audit and un-audit. The direction of the progress needs both flags: a
    // stock flag of 0 raises it with jxFlag 0 and 3 but lowers it with 1 and 2.
    int jxFlag;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the struct.
std::ostream &operator<<(std::ostream &os, const OrderRoad &r) { return os << r.name; }

const OrderRoad Roads[] = {
    {"PurchaseOrder", "JHOrder", "InStoreQty", "CKJHCheck", 0, 0},
    {"PurchaseReturnOrder", "JHReOrder", "InStoreQty", "CKJHCheck", 1, 1},
    {"SalesOrder", "XSOrder", "OutStoreQty", "CKXSCheck", 1, 2},
    {"SalesReturnOrder", "XSReOrder", "OutStoreQty", "CKXSCheck", 0, 3},
};

class OrderProgressTest : public test::PostingTestBase {
protected:
    // Order O1: line 1 G1 3 (R/S 1, R/M 2), line 2 G2 5.
    void seedOrder(const QString &table)
    {
        test::seedBill(db(), table, QStringLiteral("O1"), QStringLiteral("W1"),
                       {{QStringLiteral("G1"), 3, 20, {{QStringLiteral("R"), QStringLiteral("S"), 1},
                                                       {QStringLiteral("R"), QStringLiteral("M"), 2}}},
                        {QStringLiteral("G2"), 5, 8, {}}});
    }
    // A stock bill taking `g2` of line 2 and, when `withShirt`, all of line 1.
    void seedStockBill(const QString &table, const QString &orderNo, double g2, bool withShirt)
    {
        QList<test::SeedLine> lines{{QStringLiteral("G2"), g2, 8, {}, QStringLiteral("O1"), 2}};
        if (withShirt)
            lines.prepend({QStringLiteral("G1"), 3, 20,
                           {{QStringLiteral("R"), QStringLiteral("S"), 1}, {QStringLiteral("R"), QStringLiteral("M"), 2}},
                           QStringLiteral("O1"), 1});
        test::seedBill(db(), table, orderNo, QStringLiteral("W1"), lines);
    }
    double executed(const OrderRoad &r, int serialNo, const char *color = nullptr, const char *size = nullptr)
    {
        // A colour switches to the DetailCS table. Colour and size must be given together, because
        // the filter then uses both.
        const QString table = QString::fromLatin1(r.order) + (color ? QStringLiteral("DetailCS") : QStringLiteral("Detail"));
        QString sql = QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE OrderNo = 'O1' AND SerialNo = %3")
                          .arg(QLatin1String(r.executed), table)
                          .arg(serialNo);
        if (color)
            sql += QStringLiteral(" AND ColorNo = '%1' AND SizeNo = '%2'").arg(QLatin1String(color), QLatin1String(size));
        return number(sql);
    }
    int finished(const OrderRoad &r)
    {
        return int(number(QStringLiteral("SELECT FinishFlag FROM %1 WHERE OrderNo = 'O1'").arg(QLatin1String(r.order))));
    }
    Status post(const OrderRoad &r, const QString &billNo, bool audit)
    {
        // The un-audit is the same bill with the stock direction turned round: a sales order posts
        // with 1 and is taken back with 0.
        const int inOut = audit ? r.inOutFlag : 1 - r.inOutFlag;
        return inTransaction([&] {
            return posting::updateCKStock(db(), StockBillCall{billNo, QString::fromLatin1(r.stockBill), inOut, 0, r.jxFlag, 4, {}},
                                          false);
        });
    }
};

class OrderRoadTest : public OrderProgressTest, public ::testing::WithParamInterface<OrderRoad> {};

TEST_P(OrderRoadTest, stockBillsMoveTheProgressOfTheirOrderLinesAndFinishIt)
{
    const OrderRoad r = GetParam();
    seedOrder(QString::fromLatin1(r.order));
    seedStockBill(QString::fromLatin1(r.stockBill), QStringLiteral("P1"), 2, false);
    seedStockBill(QString::fromLatin1(r.stockBill), QStringLiteral("P2"), 3, true);

    // P1 covers 2 of the 5 G2 and none of the G1, so the order stays open.
    ASSERT_TRUE(post(r, QStringLiteral("P1"), true));
    EXPECT_DOUBLE_EQ(executed(r, 2), 2);
    EXPECT_EQ(finished(r), 0);
    ASSERT_TRUE(post(r, QStringLiteral("P2"), true));
    EXPECT_DOUBLE_EQ(executed(r, 1), 3);
    EXPECT_DOUBLE_EQ(executed(r, 1, "R", "S"), 1);
    EXPECT_DOUBLE_EQ(executed(r, 1, "R", "M"), 2);
    EXPECT_DOUBLE_EQ(executed(r, 2), 5);
    EXPECT_EQ(finished(r), 1);

    // The un-audit (for the sales order: JXFlag 2 with the quantity coming back in).
    ASSERT_TRUE(post(r, QStringLiteral("P2"), false));
    EXPECT_DOUBLE_EQ(executed(r, 1), 0);
    EXPECT_DOUBLE_EQ(executed(r, 1, "R", "M"), 0);
    // Only P2 was taken back, so the 2 from P1 remain and the order is open again.
    EXPECT_DOUBLE_EQ(executed(r, 2), 2);
    EXPECT_EQ(finished(r), 0);
    ASSERT_TRUE(post(r, QStringLiteral("P1"), false));
    EXPECT_DOUBLE_EQ(executed(r, 2), 0);
    EXPECT_TRUE(test::stockIsConsistent(db()));
}

// GoogleTest allows only letters, digits and underscores in these names, so a new entry in Roads
// must keep to them.
INSTANTIATE_TEST_SUITE_P(EveryOrder, OrderRoadTest, ::testing::ValuesIn(Roads),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OrderProgressTest, aRedCopyWithNegatedQuantitiesGivesTheProgressBack)
{
    const OrderRoad &r = Roads[0];
    seedOrder(QStringLiteral("JHOrder"));
    // One bill executes the order in full, so the flag is already set before the reversal.
    seedStockBill(QStringLiteral("CKJHCheck"), QStringLiteral("P1"), 5, true);
    ASSERT_TRUE(post(r, QStringLiteral("P1"), true));
    ASSERT_EQ(finished(r), 1);

    // The red lines are the posted ones with the sign turned, and no stock bill is posted for
    // them. SerialNo is kept in both sets, so a colour and size row can still be matched to its
    // goods line.
    const auto lines = db().query(QStringLiteral("SELECT 'R1' AS OrderNo, SerialNo, GoodsNo, -Quantity AS Quantity, "
                                                 "RelatedOrderNo, OrderSerialNo FROM CKJHCheckDetail WHERE OrderNo = 'P1'"));
    const auto colorSizes = db().query(QStringLiteral("SELECT 'R1' AS OrderNo, SerialNo, ColorNo, SizeNo, -Quantity AS "
                                                      "Quantity FROM CKJHCheckDetailCS WHERE OrderNo = 'P1'"));
    ASSERT_TRUE(lines && colorSizes);
    ASSERT_TRUE(inTransaction([&] {
        // The false lowers the progress by magnitude: quantities of -3 and -5 take 3 and 5 back to
        // 0. The 0 is the jxFlag of the purchase order.
        return posting::updateJXOrderFinish(db(), *lines, *colorSizes, false, 0, posting::OrderLineKind::Related);
    }));
    EXPECT_DOUBLE_EQ(executed(r, 1), 0);
    EXPECT_DOUBLE_EQ(executed(r, 1, "R", "S"), 0);
    EXPECT_DOUBLE_EQ(executed(r, 2), 0);
    EXPECT_EQ(finished(r), 0);
}

TEST_F(OrderProgressTest, theProceduresWorkOnMagnitudesAndRefuseMissingLines)
{
    const OrderRoad &r = Roads[2];
    seedOrder(QStringLiteral("XSOrder"));
    // The fixed JXFlag of 2 belongs to the sales order, the entry of Roads used here.
    auto line = [](double quantity, int addFlag, int serialNo = 2) {
        return db::Params{{QStringLiteral("@OrderNo"), QStringLiteral("O1")}, {QStringLiteral("@SerialNo"), serialNo},
                          {QStringLiteral("@Quantity"), quantity},         {QStringLiteral("@AddFlag"), addFlag},
                          {QStringLiteral("@JXFlag"), 2}};
    };
    ASSERT_TRUE(inTransaction([&] {
        for (const db::Params &p : {line(-4, 1), line(1, 0), line(-2, 0)})
            if (auto out = db().callProcedure(QStringLiteral("P_UpdateJXOrderFinishi"), p); !out)
                return Status::failure(out.error());
        db::Params cs = line(-2, 1, 1);
        cs.set(QStringLiteral("@ColorNo"), QStringLiteral("B")).set(QStringLiteral("@SizeNo"), QStringLiteral("S"));
        return Status::of(db().callProcedure(QStringLiteral("P_UpdateJXOrderCS"), cs));
    }));
    EXPECT_DOUBLE_EQ(executed(r, 2), 1);
    EXPECT_DOUBLE_EQ(executed(r, 1, "B", "S"), 2) << "a colour the order did not list gets its own row";

    const Status missing = inTransaction(
        [&] { return Status::of(db().callProcedure(QStringLiteral("P_UpdateJXOrderFinishi"), line(1, 1, 9))); });
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().indexOf(QStringLiteral("no longer exists")), -1) << str(missing.error());
    const auto outside = db().callProcedure(QStringLiteral("P_UpdateJXOrderFinishi"), line(1, 1));
    ASSERT_FALSE(outside);
    EXPECT_NE(outside.error().indexOf(QStringLiteral("inside the caller's transaction")), -1);
    // Neither refused call may have moved the 1 reached above.
    EXPECT_DOUBLE_EQ(executed(r, 2), 1);
}

} // namespace
