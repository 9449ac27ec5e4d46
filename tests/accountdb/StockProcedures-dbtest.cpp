/*
 * Runs the stock procedures on a book where warehouse S1 holds 3 of goods 0001 at a cost price of
 * 2, once in the plain stock table and once in the one by colour and size. The parameterised test
 * posts 4 in or out and compares the procedure's answer and the stock with the expected values;
 * the other tests follow the cost price through several postings and check the rounding of a
 * quantity. Procedures are registered once for the suite, but book and stock are built anew for
 * each test.
 */
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"

#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// One posting of 4 on a warehouse holding 3.
struct Posting {
    const char *name;
    // Chooses P_InOutCurrStockCS and its table CKCurrStoreCS instead of the plain pair.
    bool colourSize;
    // 0 adds the quantity, 1 takes it out.
    int inOutFlag;
    // 1 refuses a posting that would take the stock below zero, 0 lets it through: 3 - 4 is either
    // refused or gives -1.
    int negInFlag;
    bool refused;
    // 7 after going in, -1 after going below zero, and still 3 after a refusal.
    double stockAfter;
};

std::ostream &operator<<(std::ostream &os, const Posting &p) { return os << p.name; }

class StockProceduresTest : public ::testing::TestWithParam<Posting> {
protected:
    static void SetUpTestSuite() { accountdb::registerProcedures(); }
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        for (const char *sql : {"INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('0001', 'G1', 'Goods', 2)",
                                "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('S1', '0001', 3)",
                                "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) "
                                "VALUES ('S1', '0001', '001', '001', 3)"})
            ASSERT_TRUE(db().execute(QString::fromLatin1(sql)));
    }
    db::Connection &db() { return m_catalog.connection(); }
    // The statements passed in have no WHERE; they rely on each table holding just the row from
    // SetUp.
    double stock(const char *sql) { return db().scalar(QString::fromLatin1(sql)).valueOr(-1).toDouble(); }

    test::ScratchCatalog m_catalog{QStringLiteral("stock")};
};

TEST_P(StockProceduresTest, postsRelativelyAndRefusesWhatWouldGoBelowNothing)
{
    const Posting p = GetParam();
    db::Params params{{QStringLiteral("@GoodsNo"), QStringLiteral("0001")},
                      {QStringLiteral("@StoreNo"), QStringLiteral("S1")},
                      {QStringLiteral("@Quantity"), 4.0},
                      {QStringLiteral("@NegInFlag"), p.negInFlag},
                      {QStringLiteral("@InOutFlag"), p.inOutFlag}};
    if (p.colourSize) {
        params.set(QStringLiteral("@ColorNo"), QStringLiteral("001")).set(QStringLiteral("@SizeNo"), QStringLiteral("001"));
        const auto out = db().callProcedure(QStringLiteral("P_InOutCurrStockCS"), params);
        ASSERT_TRUE(out) << str(out.error());
        // A refusal is an answer and not a failed call, and the two procedures word it
        // differently: RetValue -1 here, ReturnMsg 1 in the plain one.
        EXPECT_EQ(out->value(QStringLiteral("RetValue")).toInt(), p.refused ? -1 : 0);
        EXPECT_DOUBLE_EQ(stock("SELECT Quantity FROM CKCurrStoreCS"), p.stockAfter);
        // Posting by colour and size leaves the plain stock alone; that needs its own call.
        EXPECT_DOUBLE_EQ(stock("SELECT Quantity FROM CKCurrStore"), 3.0);
        return;
    }
    const auto out = db().callProcedure(QStringLiteral("P_InOutCurrStock"), params);
    ASSERT_TRUE(out) << str(out.error());
    EXPECT_EQ(out->value(QStringLiteral("ReturnMsg")).toInt(), p.refused ? 1 : 0);
    // The quantity after the posting, which on a refusal is the unchanged 3.
    EXPECT_DOUBLE_EQ(out->value(QStringLiteral("ReturnQty")).toDouble(), p.stockAfter);
    EXPECT_DOUBLE_EQ(stock("SELECT Quantity FROM CKCurrStore"), p.stockAfter);
}

INSTANTIATE_TEST_SUITE_P(, StockProceduresTest,
                         ::testing::Values(Posting{"in", false, 0, 1, false, 7.0},
                                           Posting{"outRefused", false, 1, 1, true, 3.0},
                                           Posting{"outIntoMinusAllowed", false, 1, 0, false, -1.0},
                                           Posting{"colourSizeIn", true, 0, 1, false, 7.0},
                                           Posting{"colourSizeOutRefused", true, 1, 1, true, 3.0},
                                           Posting{"colourSizeOutIntoMinusAllowed", true, 1, 0, false, -1.0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Shares the fixture but has no parameter, so GetParam() must not be called here.
TEST_F(StockProceduresTest, theCostPriceIsTheMovingAverageOfTheStock)
{
    // Both procedures get the same set of inputs, which is why the quantity stands under two
    // names. A failed ASSERT inside leaves only the lambda, and the test goes on.
    const auto post = [this](const char *procedure, double quantity, double price, int inOutFlag) {
        const auto r = db().callProcedure(QString::fromLatin1(procedure),
                                          {{QStringLiteral("GoodsNo"), QStringLiteral("0001")},
                                           {QStringLiteral("StoreNo"), QStringLiteral("S1")},
                                           {QStringLiteral("BuyQty"), quantity},
                                           {QStringLiteral("BuyPrice"), price},
                                           {QStringLiteral("Quantity"), quantity},
                                           {QStringLiteral("NegInFlag"), 0},
                                           {QStringLiteral("InOutFlag"), inOutFlag}});
        ASSERT_TRUE(r) << str(r.error());
    };
    // 3 at 2 and 1 at 4: (6 + 4) / 4.
    post("P_UpdateCostPrice", 1, 4, 0);
    EXPECT_DOUBLE_EQ(stock("SELECT CostPrice FROM JBGoods"), 2.5);
    // Posted after the price, because the average is taken over the stock before the posting. The
    // other way round the new piece would count twice: (4 * 2 + 4) / 5 = 2.4.
    post("P_InOutCurrStock", 1, 4, 0);
    // 2 going back at 4: (10 - 8) / 2.
    post("P_UpdateCostPrice", 2, 4, 1);
    EXPECT_DOUBLE_EQ(stock("SELECT CostPrice FROM JBGoods"), 1.0);
    // Nothing left: the next quantity coming in brings its own price; going out keeps the price.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKCurrStore SET Quantity = 0")));
    // Averaging here would give (0 - 15) / (0 - 5) = 3, so the expected 1 shows that the price was
    // left alone.
    post("P_UpdateCostPrice", 5, 3, 1);
    EXPECT_DOUBLE_EQ(stock("SELECT CostPrice FROM JBGoods"), 1.0);
    post("P_UpdateCostPrice", 5, 3, 0);
    EXPECT_DOUBLE_EQ(stock("SELECT CostPrice FROM JBGoods"), 3.0);
}

TEST_F(StockProceduresTest, aTypedHalfRoundsAwayFromZero)
{
    // 0.5005 is a hair below its typed value as a double; rounding it bare gives 0.500.
    const auto out = db().callProcedure(QStringLiteral("P_InOutCurrStock"), {{QStringLiteral("GoodsNo"), QStringLiteral("0001")},
                                                                            {QStringLiteral("StoreNo"), QStringLiteral("S1")},
                                                                            {QStringLiteral("Quantity"), 0.5005},
                                                                            {QStringLiteral("NegInFlag"), 1},
                                                                            {QStringLiteral("InOutFlag"), 0}});
    ASSERT_TRUE(out) << str(out.error());
    // 3 + 0.501; with the half lost it would be 3.5.
    EXPECT_DOUBLE_EQ(stock("SELECT Quantity FROM CKCurrStore"), 3.501);
}

} // namespace
