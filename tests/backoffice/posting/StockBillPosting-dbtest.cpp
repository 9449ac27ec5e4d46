/*
 * Tests posting::updateCKStock, which moves the goods of a whole bill into or out of stock. A test
 * seeds a bill, takes a StockLedger before posting, posts in a transaction, records in the ledger
 * the movements it expects and then asks whether the stock matches. The parameterised test runs
 * each row of Callers through audit and un-audit; the rest cover transfers between warehouses, the
 * moving average cost, refusal of negative stock and bad input. Postings build on the stock and
 * cost that earlier ones in the same test left behind.
 */
#include "backoffice/posting/StockBillPosting.h"

#include "backoffice/posting/StockRefusal.h"
#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"

#include <ostream>

using namespace tvx;
using posting::StockBillCall;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// One row of the callers' flags: the audit call; the un-audit flips InOutFlag and turns
// IsUnCheck 0 into 1.
struct Caller {
    const char *name;
    const char *table;
    // 0 brings goods into stock and 1 takes them out, so 1 - inOutFlag is the opposite movement.
    int inOutFlag;
    // With 1 the posting also recalculates the CostPrice of the goods.
    int changeCost;
    // 0 to 3 tell the purchase and sales bills apart; the other bills in this table share 4.
    // Transfers use 12 and 13, see the transfer test.
    int jxFlag;
    // 0 sets CheckFlag and CheckMan on the bill, 1 clears CheckFlag, and 4 leaves the stamp alone
    // in both directions.
    int isUnCheck;
};

// GoogleTest prints a parameter through this operator, so a failure shows the caller's name
// instead of raw bytes. It has to stay in the namespace of Caller to be found.
std::ostream &operator<<(std::ostream &os, const Caller &c) { return os << c.name; }

const Caller Callers[] = {
    {"PurchaseReceipt", "CKJHCheck", 0, 1, 0, 4},  {"PurchaseReturn", "CKJHCheck", 1, 1, 1, 4},
    {"Sale", "CKXSCheck", 1, 0, 2, 4},             {"SalesReturn", "CKXSCheck", 0, 0, 3, 4},
    {"OpeningStock", "CKInitStore", 0, 1, 4, 0},   {"OtherIn", "CKOtherInOut", 0, 0, 4, 0},
    {"OtherOut", "CKOtherInOut", 1, 0, 4, 0},      {"Loss", "CKLose", 1, 0, 4, 0},
    {"Stocktaking", "CKCheck", 0, 0, 4, 0},        {"WholeStocktaking", "CKWholeCheck", 0, 0, 4, 0},
};

class StockBillPostingTest : public test::PostingTestBase {
protected:
    // A bill of G1 (R/S 1, R/M 2: the line says 4, its rows rule) and G2 5 in W1.
    void seedTwoLineBill(const QString &table, const QString &orderNo)
    {
        test::seedBill(db(), table, orderNo, QStringLiteral("W1"),
                       {{QStringLiteral("G1"), 4, 20, {{QStringLiteral("R"), QStringLiteral("S"), 1},
                                                       {QStringLiteral("R"), QStringLiteral("M"), 2}}},
                        {QStringLiteral("G2"), 5, 8, {}}});
    }
    // G1 is recorded by its colour/size rows, 1 + 2 = 3, not by the 4 on its line; G2 has no such
    // rows and moves by its line quantity. A sign of 1 means into stock, -1 out of it.
    static void recordTwoLineBill(test::StockLedger &ledger, double sign)
    {
        ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("S"), sign * 1);
        ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("M"), sign * 2);
        ledger.post(QStringLiteral("W1"), QStringLiteral("G2"), sign * 5);
    }
    Status post(const StockBillCall &call, bool minusStorage = false)
    {
        // updateCKStock refuses to run outside a transaction, so each call gets its own here. A
        // test that needs two calls to stand or fall together has to use inTransaction itself.
        return inTransaction([&] { return posting::updateCKStock(db(), call, minusStorage); });
    }
    int checkFlag(const QString &table, const QString &orderNo)
    {
        // A table name cannot be a bound parameter, so it is put into the text, while the order
        // number is bound. A CheckFlag that was never set reads as 0.
        return int(number(QStringLiteral("SELECT COALESCE(CheckFlag, 0) FROM %1 WHERE OrderNo = :OrderNo").arg(table),
                          {{QStringLiteral("OrderNo"), orderNo}}));
    }
};

class CallerFlagsTest : public StockBillPostingTest, public ::testing::WithParamInterface<Caller> {};

TEST_P(CallerFlagsTest, auditPostsTheBillAndUnAuditTakesExactlyThatBack)
{
    const Caller c = GetParam();
    const QString table = QString::fromLatin1(c.table);
    seedTwoLineBill(table, QStringLiteral("B1"));
    test::StockLedger ledger(db());
    // G2 is the goods to watch because its line and stock quantities agree. It starts at 4.
    const double costBefore = number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'"));

    const StockBillCall audit{QStringLiteral("B1"), table, c.inOutFlag, c.changeCost, c.jxFlag, c.isUnCheck,
                              QStringLiteral("Ann")};
    ASSERT_TRUE(post(audit)) << c.name;
    recordTwoLineBill(ledger, c.inOutFlag == 0 ? 1 : -1);
    EXPECT_TRUE(ledger.matches());
    if (c.isUnCheck == 0) {
        EXPECT_EQ(checkFlag(table, QStringLiteral("B1")), 1);
        EXPECT_EQ(str(db().scalar(QStringLiteral("SELECT CheckMan FROM %1").arg(table))->toString()), "Ann");
    } else {
        EXPECT_EQ(checkFlag(table, QStringLiteral("B1")), 0) << "the purchase and sales bills stamp themselves";
    }
    // G2 has 30 in stock at 4 and the line is 5 at 8. Going in gives (30*4 + 5*8) / 35, about
    // 4.57; going out gives (30*4 - 5*8) / 25 = 3.2. Both differ from 4.
    if (c.changeCost == 1)
        EXPECT_NE(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), costBefore);

    StockBillCall unAudit = audit;
    unAudit.inOutFlag = 1 - c.inOutFlag;
    // A caller with 4 keeps it, since the posting does not touch its stamp on the way back either;
    // 0 becomes 1 so that the stamp is cleared.
    unAudit.isUnCheck = c.isUnCheck == 0 ? 1 : 4;
    ASSERT_TRUE(post(unAudit));
    recordTwoLineBill(ledger, c.inOutFlag == 0 ? -1 : 1);
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag(table, QStringLiteral("B1")), 0);
    // Undoing must also reverse the average: with the receipt above, (35*4.5714 - 5*8) / 30 comes
    // back to 4 once rounded.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), costBefore);
}

// The row name becomes part of the test name, so names in Callers must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EveryCaller, CallerFlagsTest, ::testing::ValuesIn(Callers),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StockBillPostingTest, transferMovesFromTheSourceIntoTheTargetWarehouseAndBack)
{
    test::seedBill(db(), QStringLiteral("CKMove"), QStringLiteral("M1"), QStringLiteral("W1"),
                   {{QStringLiteral("G1"), 3, 0, {{QStringLiteral("B"), QStringLiteral("S"), 3}}},
                    {QStringLiteral("G2"), 7, 0, {}}},
                   QStringLiteral("W2"));
    test::StockLedger ledger(db());
    // A transfer is one bill posted by two calls: jx 12 works on the source warehouse W1 and jx 13
    // on the target W2. The cost flag is 0, as moving goods between warehouses does not change
    // their average cost.
    auto side = [](int inOut, int jx, int unCheck) {
        return StockBillCall{QStringLiteral("M1"), QStringLiteral("CKMove"), inOut, 0, jx, unCheck, QStringLiteral("Ann")};
    };
    // Both sides share one transaction, and the second runs only if the first succeeded. With
    // separate transactions, a failing second side would leave goods taken from W1 that never
    // reach W2.
    ASSERT_TRUE(inTransaction([&] {
        Status s = posting::updateCKStock(db(), side(1, 12, 0), false);
        return s ? posting::updateCKStock(db(), side(0, 13, 0), false) : s;
    }));
    for (const auto &[store, sign] : {std::pair{QStringLiteral("W1"), -1.0}, std::pair{QStringLiteral("W2"), 1.0}}) {
        ledger.post(store, QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("S"), sign * 3);
        ledger.post(store, QStringLiteral("G2"), sign * 7);
    }
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag(QStringLiteral("CKMove"), QStringLiteral("M1")), 1);

    // The undo keeps 12 and 13 with their warehouses and flips only the direction, so W1 gets its
    // goods back and W2 gives them up. Flag 1 clears the stamp.
    ASSERT_TRUE(inTransaction([&] {
        Status s = posting::updateCKStock(db(), side(0, 12, 1), false);
        return s ? posting::updateCKStock(db(), side(1, 13, 1), false) : s;
    }));
    for (const auto &[store, sign] : {std::pair{QStringLiteral("W1"), 1.0}, std::pair{QStringLiteral("W2"), -1.0}}) {
        ledger.post(store, QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("S"), sign * 3);
        ledger.post(store, QStringLiteral("G2"), sign * 7);
    }
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag(QStringLiteral("CKMove"), QStringLiteral("M1")), 0);
}

TEST_F(StockBillPostingTest, costPriceIsTheMovingAverageAndOpeningStockUsesItsCostPrice)
{
    // G2: 30 in stock at 4. Receipt of 10 at 8: (30*4 + 10*8) / 40 = 5.
    test::seedBill(db(), QStringLiteral("CKJHCheck"), QStringLiteral("J1"), QStringLiteral("W2"),
                   {{QStringLiteral("G2"), 10, 8, {}}});
    // The average runs over the stock of all warehouses: the 30 lie in W1 while this receipt goes
    // to W2.
    ASSERT_TRUE(post({QStringLiteral("J1"), QStringLiteral("CKJHCheck"), 0, 1, 0, 4, {}}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), 5);
    // A return of 20 at 2: (40*5 - 20*2) / 20 = 8.
    test::seedBill(db(), QStringLiteral("CKJHCheck"), QStringLiteral("J2"), QStringLiteral("W1"),
                   {{QStringLiteral("G2"), 20, 2, {}}});
    // The 20 leave W1, which keeps 10, and W2 still has the 10 from J1. That is the total of 20
    // the next step starts from.
    ASSERT_TRUE(post({QStringLiteral("J2"), QStringLiteral("CKJHCheck"), 1, 1, 1, 4, {}}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), 8);
    // Out 10 at 1: (20*8 - 10*1) / 10 = 15; then the last 10 go out and the cost price stays.
    test::seedBill(db(), QStringLiteral("CKJHCheck"), QStringLiteral("J3"), QStringLiteral("W1"),
                   {{QStringLiteral("G2"), 10, 1, {}}});
    test::seedBill(db(), QStringLiteral("CKJHCheck"), QStringLiteral("J4"), QStringLiteral("W2"),
                   {{QStringLiteral("G2"), 10, 1, {}}});
    ASSERT_TRUE(post({QStringLiteral("J3"), QStringLiteral("CKJHCheck"), 1, 1, 1, 4, {}}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), 15);
    // This empties the stock, so the average would divide by 0; the last price, 15, stands.
    ASSERT_TRUE(post({QStringLiteral("J4"), QStringLiteral("CKJHCheck"), 1, 1, 1, 4, {}}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), 15);
    // From nothing, opening stock sets the cost to its CKPrice.
    test::seedBill(db(), QStringLiteral("CKInitStore"), QStringLiteral("I1"), QStringLiteral("W1"),
                   {{QStringLiteral("G2"), 6, 3.5, {}}});
    // With no stock the old price 15 carries no weight: (0*15 + 6*3.5) / 6 = 3.5.
    ASSERT_TRUE(post({QStringLiteral("I1"), QStringLiteral("CKInitStore"), 0, 1, 4, 0, QStringLiteral("Ann")}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), 3.5);
    EXPECT_TRUE(test::stockIsConsistent(db()));
}

TEST_F(StockBillPostingTest, negativeStockIsRefusedWithTheBillTextUnlessMinusStockIsAllowed)
{
    // 11 of R/S where there are 10: the colour/size row is refused; 31 of G2 where there are 30.
    for (const auto &[orderNo, line] :
         {std::pair{QStringLiteral("S1"), test::SeedLine{QStringLiteral("G1"), 11, 0, {{QStringLiteral("R"), QStringLiteral("S"), 11}}}},
          std::pair{QStringLiteral("S2"), test::SeedLine{QStringLiteral("G2"), 31, 0, {}}}}) {
        // Each bill starts with a line for 1 of G2 that would pass on its own, so the ledger check
        // after the refusal shows that the good line is not kept either.
        test::seedBill(db(), QStringLiteral("CKOtherInOut"), orderNo, QStringLiteral("W1"),
                       {{QStringLiteral("G2"), 1, 0, {}}, line});
        // The ledger is taken anew for each bill because the forced posting of S1 stays: S2 finds
        // 29 of G2 in W1, not 30.
        test::StockLedger ledger(db());
        const StockBillCall call{orderNo, QStringLiteral("CKOtherInOut"), 1, 0, 4, 0, QStringLiteral("Ann")};
        const Status refused = post(call);
        ASSERT_FALSE(refused);
        // The message shows the goods by name, not by number.
        const QString name = line.goodsNo == QStringLiteral("G1") ? QStringLiteral("Shirt") : QStringLiteral("Belt");
        EXPECT_EQ(str(refused.error()), str(posting::billStockRefusal(name)));
        EXPECT_TRUE(ledger.matches()) << "nothing of the refused bill stays";
        EXPECT_EQ(checkFlag(QStringLiteral("CKOtherInOut"), orderNo), 0);

        // The same call goes through once minus stock is allowed, so the refused attempt left the
        // bill fit to be posted.
        ASSERT_TRUE(post(call, true));
        ledger.post(QStringLiteral("W1"), QStringLiteral("G2"), -1);
        if (line.colorSizes.isEmpty())
            ledger.post(QStringLiteral("W1"), line.goodsNo, -line.quantity);
        else
            ledger.post(QStringLiteral("W1"), line.goodsNo, QStringLiteral("R"), QStringLiteral("S"), -line.quantity);
        EXPECT_TRUE(ledger.matches());
    }
    // The check in the loop compares the function with itself; this one pins the actual wording
    // and the line breaks.
    EXPECT_EQ(str(posting::billStockRefusal(QStringLiteral("Belt"))),
              "商品\"Belt\" 的出库数量可能使库存变为负数！\r\n\r\n如果允许负库存，请在帐套参数中设置。");
}

TEST_F(StockBillPostingTest, badInputIsRefusedAndPostsNothing)
{
    seedTwoLineBill(QStringLiteral("CKOtherInOut"), QStringLiteral("X1"));
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO CKOtherInOut (OrderNo, StoreNo) VALUES ('X2', 'W9')")));
    // G9 is the third line of X1, after two good ones, so the unchanged ledger shows that the good
    // lines are not posted without it.
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO CKOtherInOutDetail (OrderNo, SerialNo, GoodsNo, Quantity) "
                                            "VALUES ('X1', 3, 'G9', 1), ('X2', 1, 'G1', 1)")));
    test::StockLedger ledger(db());
    // Each case spoils one thing, in the bill or in the call, and gives a fragment that the error
    // must contain.
    struct Case {
        const char *what;
        StockBillCall call;
        const char *error;
    } cases[] = {
        {"missing goods", {QStringLiteral("X1"), QStringLiteral("CKOtherInOut"), 0, 0, 4, 0, {}}, "\"G9\""},
        {"missing warehouse", {QStringLiteral("X2"), QStringLiteral("CKOtherInOut"), 0, 0, 4, 0, {}}, "\"W9\""},
        {"missing bill", {QStringLiteral("X3"), QStringLiteral("CKOtherInOut"), 0, 0, 4, 0, {}}, "X3"},
        {"bad table", {QStringLiteral("X1"), QStringLiteral("CKOtherInOut; DROP"), 0, 0, 4, 0, {}}, "not the table"},
        {"bad flag", {QStringLiteral("X1"), QStringLiteral("CKOtherInOut"), 2, 0, 4, 0, {}}, "InOutFlag"},
    };
    for (const Case &c : cases) {
        const Status s = post(c.call);
        ASSERT_FALSE(s) << c.what;
        EXPECT_NE(s.error().indexOf(QString::fromUtf8(c.error)), -1) << c.what << ": " << str(s.error());
    }
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag(QStringLiteral("CKOtherInOut"), QStringLiteral("X1")), 0);

    // This bill also has the unknown G9, yet the error speaks of the transaction, so that
    // condition is tested before the goods are.
    const Status outside = posting::updateCKStock(db(), cases[0].call, false);
    ASSERT_FALSE(outside);
    EXPECT_NE(outside.error().indexOf(QStringLiteral("inside the caller's transaction")), -1) << str(outside.error());
}

} // namespace
