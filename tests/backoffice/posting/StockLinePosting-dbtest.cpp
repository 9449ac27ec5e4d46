/*
 * Tests posting of bill lines that are handed over as data sets, through postLinesToStock, and the
 * direct writers of colour/size stock and last purchase price. SetUp seeds a bill and loads its
 * lines and colour/size rows; the tests then post these to a warehouse named in the call. Expected
 * movements are recorded in a StockLedger taken before the posting and compared with the stock
 * afterwards. As in bill posting, the call must run inside a transaction.
 */
#include "backoffice/posting/StockLinePosting.h"

#include "backoffice/posting/CostLastBuyPrice.h"
#include "backoffice/posting/StockRefusal.h"
#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"

using namespace tvx;
using posting::LinesToStock;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class StockLinePostingTest : public test::PostingTestBase {
protected:
    // Lines and colour/size rows of a bill held by a window: G1 says 4 but its rows hold 3.
    void SetUp() override
    {
        PostingTestBase::SetUp();
        test::seedBill(db(), QStringLiteral("CKInitStore"), QStringLiteral("B1"), QStringLiteral("W1"),
                       {{QStringLiteral("G1"), 4, 100, {{QStringLiteral("R"), QStringLiteral("S"), 1},
                                                        {QStringLiteral("B"), QStringLiteral("L"), 2}}},
                        {QStringLiteral("G2"), 6, 100, {}}});
        // CKPrice 2 beside the seeded price 100 lets the tests tell which one is read: the cost
        // price follows the 2, the last purchase price the 100.
        ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKInitStoreDetail SET CKPrice = 2")));
        auto lines = db().query(QStringLiteral("SELECT * FROM CKInitStoreDetail ORDER BY SerialNo"));
        auto colorSizes = db().query(QStringLiteral("SELECT * FROM CKInitStoreDetailCS ORDER BY SerialNo, ColorNo"));
        ASSERT_TRUE(lines && colorSizes);
        m_lines = *lines;
        m_colorSizes = *colorSizes;
    }
    Status post(const LinesToStock &posting)
    {
        return inTransaction([&] { return posting::postLinesToStock(db(), m_lines, m_colorSizes, posting); });
    }
    double costOf(const char *goods)
    {
        return number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = '%1'").arg(QLatin1String(goods)));
    }

    // GoogleTest builds a new fixture for each test, so a test may delete lines here without
    // affecting the others.
    db::DataSet m_lines;
    db::DataSet m_colorSizes;
};

TEST_F(StockLinePostingTest, linesPostTheirColourSizeRowsAndTheGoodsWithTheirSum)
{
    test::StockLedger ledger(db());
    // The bill belongs to W1, but the warehouse in the call decides where the goods go.
    ASSERT_TRUE(post({QStringLiteral("W2"), false, true, true, false}));
    ledger.post(QStringLiteral("W2"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("S"), 1);
    ledger.post(QStringLiteral("W2"), QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("L"), 2);
    ledger.post(QStringLiteral("W2"), QStringLiteral("G2"), 6);
    EXPECT_TRUE(ledger.matches());
    // Opening stock moves the cost with CKPrice 2 and the line's quantity: (30*4 + 6*2) / 36.
    EXPECT_NEAR(costOf("G2"), 3.6667, 1e-9);
    // The cost of G1 uses the 4 on its line although the stock rises by the 3 of its rows; with 3
    // it would be 306 / 33, about 9.27, instead of 9.06. The tolerance is wider than for G2
    // because the quotient here is not rounded, while the stored price has four decimals.
    EXPECT_NEAR(costOf("G1"), (30 * 10 + 4 * 2) / 34.0, 1e-4);

    // The second value, true, takes the goods out. W2 has just what the first posting brought, so
    // this ends at 0 and passes without minus stock.
    ASSERT_TRUE(post({QStringLiteral("W2"), true, false, false, false}));
    ledger.post(QStringLiteral("W2"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("S"), -1);
    ledger.post(QStringLiteral("W2"), QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("L"), -2);
    ledger.post(QStringLiteral("W2"), QStringLiteral("G2"), -6);
    EXPECT_TRUE(ledger.matches());
    EXPECT_TRUE(post({QStringLiteral("W2"), false, false, false, false}));
    // An empty set of lines succeeds even though the settings name no warehouse and colour/size
    // rows are passed along.
    EXPECT_TRUE(inTransaction([&] { return posting::postLinesToStock(db(), db::DataSet(), m_colorSizes, {}); }))
        << "no lines: nothing to do";
}

TEST_F(StockLinePostingTest, negativeStockIsRefusedWithTheLineTextsUnlessMinusStockIsAllowed)
{
    test::StockLedger ledger(db());
    // W2 holds nothing: the first colour/size row of G1 is refused.
    Status refused = post({QStringLiteral("W2"), true, false, false, false});
    ASSERT_FALSE(refused);
    EXPECT_EQ(str(refused.error()), str(posting::colorSizeStockRefusal(QStringLiteral("Shirt"))));
    // Without G1, G2 is refused with the warehouse's stock.
    ASSERT_TRUE(m_lines.setCurrentRow(0) && m_lines.deleteCurrent());
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W2', 'G2', 2.5)")));
    // The insert changed the stock outside any posting, so the first ledger no longer fits and a
    // new one is taken.
    test::StockLedger withStock(db());
    refused = post({QStringLiteral("W2"), true, false, false, false});
    ASSERT_FALSE(refused);
    EXPECT_EQ(str(refused.error()), str(posting::lineStockRefusal(QStringLiteral("Belt"), 2.5)));
    EXPECT_EQ(str(refused.error()),
              "Goods:\"Belt\" out-warehouse quantity may make the quantity of stock minus! the goods of the quantity of "
              "stock is:2.5\r\n\r\n If minus stock is allowed, please set up in the account book parameter.。");
    EXPECT_TRUE(withStock.matches());

    // The last value, true, allows minus stock: 2.5 - 6 = -3.5. The colour/size rows of G1 are
    // still passed, but without their line they post nothing.
    ASSERT_TRUE(post({QStringLiteral("W2"), true, false, false, true}));
    withStock.post(QStringLiteral("W2"), QStringLiteral("G2"), -6);
    EXPECT_TRUE(withStock.matches());
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE StoreNo = 'W2'")), -3.5);
}

TEST_F(StockLinePostingTest, badLinesAreRefusedAndPostNothing)
{
    test::StockLedger ledger(db());
    const auto notANumber = db().query(QStringLiteral("SELECT OrderNo, SerialNo, GoodsNo, 'six' AS Quantity FROM "
                                                      "CKInitStoreDetail ORDER BY SerialNo"));
    const auto unknownGoods = db().query(QStringLiteral("SELECT OrderNo, SerialNo, CASE WHEN SerialNo = 2 THEN 'G9' "
                                                        "ELSE GoodsNo END AS GoodsNo, Quantity FROM CKInitStoreDetail"));
    ASSERT_TRUE(notANumber && unknownGoods);
    struct Case {
        const char *what;
        // This is a reference, so the data set behind it has to outlive the cases; the two query
        // results and the member all do.
        const db::DataSet &lines;
        QString store;
        const char *error;
    } cases[] = {{"quantity", *notANumber, QStringLiteral("W1"), "\"six\""},
                 {"goods", *unknownGoods, QStringLiteral("W1"), "\"G9\""},
                 {"warehouse", m_lines, QStringLiteral("W9"), "\"W9\""}};
    for (const Case &c : cases) {
        const Status s = inTransaction(
            [&] { return posting::postLinesToStock(db(), c.lines, m_colorSizes, {c.store, false, false, false, false}); });
        ASSERT_FALSE(s) << c.what;
        EXPECT_NE(s.error().indexOf(QString::fromLatin1(c.error)), -1) << c.what << ": " << str(s.error());
    }
    EXPECT_TRUE(ledger.matches());
    const Status outside = posting::postLinesToStock(db(), m_lines, m_colorSizes, {QStringLiteral("W1")});
    EXPECT_NE(outside.error().indexOf(QStringLiteral("inside the caller's transaction")), -1);
}

TEST_F(StockLinePostingTest, colourSizeStockAndLastPurchasePriceAreWrittenDirectly)
{
    ASSERT_TRUE(inTransaction([&] {
        // The last argument, true, subtracts. W2 has no R/S stock, and the result is -2 with no
        // refusal: this function does not guard against minus stock, unlike the posting of lines.
        Status s = posting::addCurrStoreCS(db(), QStringLiteral("G1"), QStringLiteral("W2"), QStringLiteral("R"),
                                           QStringLiteral("S"), 2, true);
        // With false the quantity is added: W1 goes from 10 to 11.5.
        if (s)
            s = posting::addCurrStoreCS(db(), QStringLiteral("G1"), QStringLiteral("W1"), QStringLiteral("R"),
                                        QStringLiteral("S"), 1.5, false);
        return s ? posting::updateLastBuyPrice(db(), m_lines, QDate(2026, 12, 3)) : s;
    }));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT Quantity FROM CKCurrStoreCS WHERE StoreNo = 'W2'")), -2);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT Quantity FROM CKCurrStoreCS WHERE StoreNo = 'W1' AND ColorNo = 'R' "
                                           "AND SizeNo = 'S'")),
                     11.5);
    // Both goods get the date passed in and the line price 100, not the CKPrice 2.
    const auto bought = db().query(QStringLiteral("SELECT LastBuyDate, LastBuyPrice FROM JBGoods ORDER BY GoodsNo"));
    ASSERT_TRUE(bought && bought->rowCount() == 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(bought->value(row, QStringLiteral("LastBuyDate")).toDate(), QDate(2026, 12, 3));
        EXPECT_DOUBLE_EQ(bought->value(row, QStringLiteral("LastBuyPrice")).toDouble(), 100);
    }
}

} // namespace
