/*
 * Runs the price, stock and flag lookups for goods against a scratch database filled from one
 * script. SetUp loads that script for each test, so the expected numbers can be worked out by hand
 * from the inserted rows. Prices are checked by one parameterised test fed from a table of cases,
 * while stock and flags have a test of their own. The lookups return a Result, and a missing row
 * or an unknown price kind is expected to be a plain 0 rather than an error.
 */
#include "backoffice/frame/routines/metadata/GoodsLookups.h"

#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

// Purchases of G1: J2 has the latest date but was entered first; J1 holds a line without
// price and one at 0. Sales: X2 is the latest dated bill with price 0, X3 has no date.
const QString Fixture = QStringLiteral(
    "CREATE TABLE JBGoods (GoodsNo VARCHAR(20) NOT NULL PRIMARY KEY, CostPrice DECIMAL(18,4), MaxBPrice DECIMAL(18,4), "
    "MinSPrice DECIMAL(18,4), StopFlag SMALLINT, DiscountFlag SMALLINT, StoreFlag SMALLINT, CombineFlag SMALLINT, "
    "NewFlag SMALLINT);"
    "CREATE TABLE CKJHCheck (OrderNo VARCHAR(30) NOT NULL PRIMARY KEY, OrderDate DATETIME, SupplierNo VARCHAR(20));"
    "CREATE TABLE CKJHCheckDetail (OrderNo VARCHAR(30) NOT NULL, GoodsNo VARCHAR(20), Price DECIMAL(18,4));"
    "CREATE TABLE CKXSCheck (OrderNo VARCHAR(30) NOT NULL PRIMARY KEY, OrderDate DATETIME, ClientNo VARCHAR(20));"
    "CREATE TABLE CKXSCheckDetail (OrderNo VARCHAR(30) NOT NULL, GoodsNo VARCHAR(20), Price DECIMAL(18,4));"
    "CREATE TABLE CKCurrStore (StoreNo VARCHAR(20), GoodsNo VARCHAR(20), Quantity DECIMAL(18,3));"
    "CREATE TABLE CKCurrStoreCS (StoreNo VARCHAR(20), GoodsNo VARCHAR(20), ColorNo VARCHAR(20), SizeNo VARCHAR(20), "
    "Quantity DECIMAL(18,3));"
    "INSERT INTO JBGoods VALUES ('G1', 10.5, 12, 15, 1, 0, 1, NULL, 1), ('G2', NULL, NULL, NULL, 0, 1, 0, 1, 0);"
    "INSERT INTO CKJHCheck VALUES ('J2', '2010-03-05', 'S2'), ('J1', '2010-03-01', 'S1'), ('J3', '2010-03-03', 'S1');"
    "INSERT INTO CKJHCheckDetail VALUES ('J2', 'G1', 11), ('J1', 'G1', 9), ('J1', 'G1', NULL), ('J1', 'G1', 0), "
    "('J3', 'G1', 8.5), ('J3', 'G2', 99);"
    "INSERT INTO CKXSCheck VALUES ('X1', '2010-04-01', 'C1'), ('X2', '2010-04-02', 'C1'), ('X3', NULL, 'C2');"
    "INSERT INTO CKXSCheckDetail VALUES ('X1', 'G1', 20), ('X2', 'G1', 0), ('X3', 'G1', 30);"
    "INSERT INTO CKCurrStore VALUES ('W1', 'G1', 5), ('W1', 'G2', 2.5), ('W2', 'G1', -1);"
    "INSERT INTO CKCurrStoreCS VALUES ('W1', 'G1', 'C1', 'S1', 3), ('W1', 'G1', 'C1', 'S2', 2)");

std::string str(const QString &s) { return s.toStdString(); }

class GoodsLookupsTest : public ::testing::Test {
protected:
    // The script goes through the dialect's translation first, so that one spelling of the tables
    // serves whichever server the tests run on. A failure here is fatal and keeps the test body
    // from running on missing tables.
    void SetUp() override { ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(Fixture))); }
    db::Connection &db() { return m_catalog.connection(); }
    // Turns a failed lookup into a recorded failure and -12345, a number that no case expects, so
    // the comparison after it fails too instead of passing by chance on 0.
    double value(const Result<double> &r)
    {
        EXPECT_TRUE(r) << str(r.error());
        return r.valueOr(-12345);
    }
    test::ScratchCatalog m_catalog;
};

// partner is matched against the supplier for kinds 2 to 4 and against the client for kinds 5 to
// 7; an empty partner means no restriction. Kinds 1, 8 and 9 come from the goods record itself.
struct PriceCase {
    const char *name;
    const char *partner;
    const char *goods;
    int kind;
    double expected;
};

class GoodsPriceCases : public GoodsLookupsTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(GoodsPriceCases, givesThePriceOfItsKind)
{
    // The tolerance is half a unit of the fourth decimal, the precision of the price columns.
    const PriceCase &c = GetParam();
    EXPECT_NEAR(value(frame::GetGoodsPrice(db(), QString::fromUtf8(c.partner), QString::fromUtf8(c.goods), c.kind)),
                c.expected, 0.00005);
}

// For supplier S1 the bills are J1 (9, no price, 0) and J3 (8.5). J3 is dated later, so the last
// price is 8.5; the highest is 9 and the lowest 8.5, because 0 and null are passed over. The last
// sales price does count 0: X2 is the newest dated bill, so the answer is 0, and the undated X3
// gives its 30 only when client C2 has nothing else.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GoodsPriceCases,
    ::testing::Values(PriceCase{"cost", "", "G1", 1, 10.5}, PriceCase{"maxBuy", "", "G1", 8, 12},
                      PriceCase{"minSales", "", "G1", 9, 15}, PriceCase{"costOfUnknownGoods", "", "G9", 1, 0},
                      PriceCase{"maxBuyOfUnknownGoods", "", "G9", 8, 0},
                      PriceCase{"minSalesOfUnknownGoods", "", "G9", 9, 0}, PriceCase{"emptyCost", "", "G2", 1, 0},
                      PriceCase{"lastPurchaseByBillDate", "", "G1", 2, 11},
                      PriceCase{"lastPurchaseOfSupplier", "S1", "G1", 2, 8.5},
                      PriceCase{"highestPurchase", "", "G1", 3, 11},
                      PriceCase{"highestPurchaseOfSupplier", "S1", "G1", 3, 9},
                      PriceCase{"highestPurchaseOfOtherSupplier", "S3", "G1", 3, 0},
                      PriceCase{"lowestPurchaseSkipsZeroAndEmpty", "S1", "G1", 4, 8.5},
                      PriceCase{"lastSalesCountsZero", "C1", "G1", 5, 0},
                      PriceCase{"lastSalesPrefersDatedBills", "", "G1", 5, 0},
                      PriceCase{"lastSalesOfUndatedOnly", "C2", "G1", 5, 30},
                      PriceCase{"highestSales", "", "G1", 6, 30}, PriceCase{"highestSalesOfClient", "C1", "G1", 6, 20},
                      PriceCase{"lowestSalesOfClient", "C1", "G1", 7, 20},
                      PriceCase{"lastSalesNone", "C9", "G1", 5, 0}, PriceCase{"kindZero", "", "G1", 0, 0},
                      PriceCase{"kindTen", "", "G1", 10, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GoodsLookupsTest, stockSumsOverTheConditionsThatAreGiven)
{
    // An empty argument drops its condition: 5 + 2.5 - 1 = 6.5 over the whole table, and 5 + 2.5 =
    // 7.5 for W1. The lower-case g1 must still find G1, 5 - 1 = 4. Negative stock is returned as
    // it is, and a store without rows sums to 0, not to an error.
    EXPECT_NEAR(value(frame::GetStockQty(db(), QString(), QString())), 6.5, 0.0005);
    EXPECT_NEAR(value(frame::GetStockQty(db(), QStringLiteral("W1"), QString())), 7.5, 0.0005);
    EXPECT_NEAR(value(frame::GetStockQty(db(), QString(), QStringLiteral("g1"))), 4, 0.0005);
    EXPECT_NEAR(value(frame::GetStockQty(db(), QStringLiteral("W2"), QStringLiteral("G1"))), -1, 0.0005);
    EXPECT_NEAR(value(frame::GetStockQty(db(), QStringLiteral("W3"), QString())), 0, 0.0005);
    // S1 and S2 of the same colour hold 3 and 2, so a sum that ignored the size would give 5.
    EXPECT_NEAR(value(frame::GetStockQtyCS(db(), QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("C1"),
                                           QStringLiteral("S1"))),
                3, 0.0005);
    EXPECT_NEAR(value(frame::GetStockQtyCS(db(), QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("C2"),
                                           QStringLiteral("S1"))),
                0, 0.0005);
}

TEST_F(GoodsLookupsTest, flagsAreTrueOnlyWhenSetAndUnknownKindsFail)
{
    // G1's flags in column order are 1, 0, 1, null, 1; the null has to read as false.
    const bool expected[] = {true, false, true, false, true};
    for (int kind = 1; kind <= 5; ++kind) {
        const auto flag = frame::GetGoodsFlag(db(), QStringLiteral("G1"), kind);
        ASSERT_TRUE(flag) << str(flag.error());
        EXPECT_EQ(*flag, expected[kind - 1]) << "kind " << kind;
        // Unknown goods are a successful lookup whose answer is false, hence the separate checks
        // of the Result and of its value.
        const auto unknown = frame::GetGoodsFlag(db(), QStringLiteral("G9"), kind);
        ASSERT_TRUE(unknown);
        EXPECT_FALSE(*unknown);
    }
    // No dereference here: what must be false is the Result itself, so a kind outside 1 to 5 is an
    // error and not an unset flag.
    EXPECT_FALSE(frame::GetGoodsFlag(db(), QStringLiteral("G1"), 0));
    EXPECT_FALSE(frame::GetGoodsFlag(db(), QStringLiteral("G1"), 6));
}

} // namespace
