/*
 * Runs two stocktaking procedures on a scratch account book and checks that the bills they fill in
 * move the stock correctly. Both tests insert count bills as SQL, call the procedure, compare the
 * rewritten bill lines, then audit the bill and compare the stock tables with a ledger. The ledger
 * reads the stock when it is constructed, so it has to be made before the audit.
 */
#include "backoffice/posting/StocktakingProcedures.h"

#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"

using namespace tvx;

namespace {

class StocktakingTest : public test::PostingTestBase {
protected:
    Status audit(const QString &table, const QString &billNo)
    {
        // A failed posting comes back without a commit, and the caller's ASSERT_TRUE then stops
        // the test.
        return inTransaction([&] {
            return posting::updateCKStock(db(), {billNo, table, 0, 0, 4, 0, QStringLiteral("Ann")}, false);
        });
    }
    Result<db::Params> call(const char *procedure, const QString &billNo)
    {
        // The store is fixed to W1, so the wrong-store case has to call the procedure itself. A
        // caller that needs a transaction wraps this call in inTransaction.
        return db().callProcedure(QString::fromLatin1(procedure),
                                  {{QStringLiteral("@OrderNo"), billNo}, {QStringLiteral("@StoreNo"), QStringLiteral("W1")}});
    }
    db::DataSet rows(const QString &sql)
    {
        // A failed query is reported and yields an empty set, so the callers' check of the row
        // count stops the test before a value is read.
        const auto found = db().query(sql);
        EXPECT_TRUE(found) << found.error().toStdString();
        return found ? *found : db::DataSet();
    }
};

TEST_F(StocktakingTest, aCompleteCountResetsWhatItDidNotCount)
{
    // G2 counted 28 of 30; G1 counted by colour/size, R/S 8 of 10 only; G3 (7) not counted.
    for (const char *sql :
         {"INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('G3', 'C-G3', 'Cap', 2)",
          "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', 'G3', 7)",
          "INSERT INTO CKCheck (OrderNo, StoreNo) VALUES ('C1', 'W1')",
          "INSERT INTO CKCheckDetail (OrderNo, SerialNo, GoodsNo, AccountQuantity, RealQuantity, Quantity, CKPrice) "
          "VALUES ('C1', 1, 'G2', 30, 28, -2, 4), ('C1', 2, 'G1', 10, 8, -2, 10)",
          "INSERT INTO CKCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, AccountQuantity, RealQuantity, Quantity) "
          "VALUES ('C1', 2, 'R', 'S', 10, 8, -2)"})
        ASSERT_TRUE(db().execute(QString::fromLatin1(sql)));
    ASSERT_TRUE(inTransaction([&] { return Status::of(call("P_CreateNoCheckGoods", QStringLiteral("C1"))); }));
    const db::DataSet lines = rows(QStringLiteral("SELECT SerialNo, GoodsNo, AccountQuantity, Quantity, CKPrice, CKAmount "
                                                  "FROM CKCheckDetail WHERE OrderNo = 'C1' ORDER BY SerialNo"));
    ASSERT_EQ(lines.rowCount(), 3);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("AccountQuantity")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("Quantity")).toDouble(), -22);
    // G3 had no line and gets the next serial number, with its whole stock of 7 as the difference:
    // -7 at cost price 2 gives -14.
    EXPECT_EQ(lines.value(2, QStringLiteral("GoodsNo")).toString(), QStringLiteral("G3"));
    EXPECT_EQ(lines.value(2, QStringLiteral("SerialNo")).toInt(), 3);
    EXPECT_DOUBLE_EQ(lines.value(2, QStringLiteral("Quantity")).toDouble(), -7);
    EXPECT_DOUBLE_EQ(lines.value(2, QStringLiteral("CKAmount")).toDouble(), -14);

    test::StockLedger ledger(db());
    ASSERT_TRUE(audit(QStringLiteral("CKCheck"), QStringLiteral("C1")));
    // The colour/size posts move the goods row too, so G1 falls by 2 + 10 + 10 = 22, as on its
    // bill line.
    ledger.post(QStringLiteral("W1"), QStringLiteral("G2"), -2);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G3"), -7);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("S"), -2);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("M"), -10);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("S"), -10);
    EXPECT_TRUE(ledger.matches());

    // C1 belongs to W1, so naming W2 must make the procedure fail.
    const auto wrongStore = inTransaction([&] {
        return Status::of(db().callProcedure(QStringLiteral("P_CreateNoCheckGoods"),
                                             {{QStringLiteral("@OrderNo"), QStringLiteral("C1")},
                                              {QStringLiteral("@StoreNo"), QStringLiteral("W2")}}));
    });
    EXPECT_FALSE(wrongStore);
}

TEST_F(StocktakingTest, checkAllTotalsAuditedCountsIntoTheWholeWarehouseBill)
{
    // Book: G1 R/S 10, G2 30. Counted over two input bills: G1 R/S 4+5, G1 B/M 1 (not on the
    // book), G2 31; G1 R/M and B/S not counted.
    for (const char *sql :
         {"INSERT INTO CKWholeCheck (OrderNo, StoreNo) VALUES ('H1', 'W1')",
          "INSERT INTO CKWholeCheckDetail (OrderNo, SerialNo, GoodsNo, AccountQuantity, RealQuantity, Quantity, CKPrice) "
          "VALUES ('H1', 1, 'G1', 30, 0, -30, 10), ('H1', 2, 'G2', 30, 0, -30, 4)",
          "INSERT INTO CKWholeCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, AccountQuantity, RealQuantity, Quantity) "
          "VALUES ('H1', 1, 'R', 'S', 10, 0, -10), ('H1', 1, 'R', 'M', 10, 0, -10), ('H1', 1, 'B', 'S', 10, 0, -10)"})
        ASSERT_TRUE(db().execute(QString::fromLatin1(sql)));
    // No input bill refers to H1 yet, which the procedure reports as 1.
    EXPECT_EQ(call("P_CheckAll", QStringLiteral("H1"))->value(QStringLiteral("ReturnMsg")).toInt(), 1);
    for (const char *sql :
         {"INSERT INTO CKSaveCheck (OrderNo, StoreNo, WholeOrderNo, CheckFlag) VALUES ('K1', 'W1', 'H1', 1), "
          "('K2', 'W1', 'H1', 0)",
          "INSERT INTO CKSaveCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity) VALUES ('K1', 1, 'G1', 4), "
          "('K1', 2, 'G2', 31), ('K2', 1, 'G1', 6)",
          "INSERT INTO CKSaveCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES ('K1', 1, 'R', 'S', 4), "
          "('K2', 1, 'R', 'S', 5), ('K2', 1, 'B', 'M', 1)"})
        ASSERT_TRUE(db().execute(QString::fromLatin1(sql)));
    // K2 refers to H1 but is not audited, which gives 2 although K1 is ready.
    EXPECT_EQ(call("P_CheckAll", QStringLiteral("H1"))->value(QStringLiteral("ReturnMsg")).toInt(), 2);
    // Without a WHERE this audits K1 and K2 alike, so the next call can total both.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKSaveCheck SET CheckFlag = 1")));
    const auto totalled = call("P_CheckAll", QStringLiteral("H1"));
    ASSERT_TRUE(totalled) << totalled.error().toStdString();
    EXPECT_EQ(totalled->value(QStringLiteral("ReturnMsg")).toInt(), 0);

    const db::DataSet lines = rows(QStringLiteral("SELECT RealQuantity, Quantity, CKAmount FROM CKWholeCheckDetail ORDER BY SerialNo"));
    ASSERT_EQ(lines.rowCount(), 2);
    // G1 was counted 4 in K1 and 6 in K2, so 10 - 30 = -20, which at price 10 makes -200. G2 has
    // 31 - 30 = 1.
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("RealQuantity")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Quantity")).toDouble(), -20);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("CKAmount")).toDouble(), -200);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("Quantity")).toDouble(), 1);

    test::StockLedger ledger(db());
    ASSERT_TRUE(audit(QStringLiteral("CKWholeCheck"), QStringLiteral("H1")));
    // R/S was counted 4 + 5 = 9 of 10, hence -1. Together with -10, -10 and the +1 of B/M, which
    // had no stock row, G1 changes by -20, as on its bill line.
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("S"), -1);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("M"), -10);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("S"), -10);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("M"), 1);
    ledger.post(QStringLiteral("W1"), QStringLiteral("G2"), 1);
    EXPECT_TRUE(ledger.matches());
}

} // namespace
