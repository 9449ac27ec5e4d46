/*
 * Checks that posting a loss bill adds its quantities to LoseQty in CKCurrStore and that reversing
 * it takes them away again. The fixture runs the stock movement and P_UpdateCKLose in one
 * transaction, and the tests read the result back from the table. The reversal is tried both as an
 * un-audit of the same bill and as a second bill with negated lines.
 */
#include "backoffice/posting/LossQuantities.h"

#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"

using namespace tvx;

namespace {

class LossQuantitiesTest : public test::PostingTestBase {
protected:
    Status updateLoss(const QString &billNo, int add)
    {
        return Status::of(db().callProcedure(QStringLiteral("P_UpdateCKLose"), {{QStringLiteral("@StoreNo"), QStringLiteral("W1")},
                                                                                {QStringLiteral("@ORderNo"), billNo},
                                                                                {QStringLiteral("@blnAdd"), add}}));
    }
    // The loss audit and un-audit: stock out (back in) and the loss added (taken back).
    Status post(const QString &billNo, bool audit)
    {
        return inTransaction([&] {
            const posting::StockBillCall call{billNo, QStringLiteral("CKLose"), audit ? 1 : 0, 0, 4, audit ? 0 : 1,
                                              QStringLiteral("Ann")};
            // The stock moves first and its failure is returned as it is, so P_UpdateCKLose runs
            // only after a successful stock posting.
            Status s = posting::updateCKStock(db(), call, false);
            return s ? updateLoss(billNo, audit ? 1 : 0) : s;
        });
    }
    double lost(const char *goods)
    {
        // COALESCE turns a NULL LoseQty into 0; it does not stand in for a missing row.
        return number(QStringLiteral("SELECT COALESCE(LoseQty, 0) FROM CKCurrStore WHERE StoreNo = 'W1' AND GoodsNo = '%1'")
                          .arg(QLatin1String(goods)));
    }
};

TEST_F(LossQuantitiesTest, auditAddsTheLossUnAuditAndARedCopyTakeItBack)
{
    test::seedBill(db(), QStringLiteral("CKLose"), QStringLiteral("L1"), QStringLiteral("W1"),
                   {{QStringLiteral("G1"), 2, 0, {{QStringLiteral("R"), QStringLiteral("S"), 2}}},
                    {QStringLiteral("G2"), 3, 0, {}},
                    {QStringLiteral("G2"), 1, 0, {}}});
    test::StockLedger ledger(db());
    ASSERT_TRUE(post(QStringLiteral("L1"), true));
    EXPECT_DOUBLE_EQ(lost("G1"), 2);
    // The two G2 lines of the bill add up: 3 + 1 = 4.
    EXPECT_DOUBLE_EQ(lost("G2"), 4);
    ASSERT_TRUE(post(QStringLiteral("L1"), false));
    EXPECT_DOUBLE_EQ(lost("G2"), 0);
    EXPECT_TRUE(ledger.matches());

    // The red copy carries the negated lines and is posted like the audit.
    ASSERT_TRUE(post(QStringLiteral("L1"), true));
    // One G2 line of -4 answers the two lines of L1, so the sums must cancel out per goods and not
    // line by line.
    test::seedBill(db(), QStringLiteral("CKLose"), QStringLiteral("R1"), QStringLiteral("W1"),
                   {{QStringLiteral("G1"), -2, 0, {{QStringLiteral("R"), QStringLiteral("S"), -2}}},
                    {QStringLiteral("G2"), -4, 0, {}}});
    ASSERT_TRUE(post(QStringLiteral("R1"), true));
    EXPECT_DOUBLE_EQ(lost("G1"), 0);
    EXPECT_DOUBLE_EQ(lost("G2"), 0);
    EXPECT_TRUE(ledger.matches());
}

TEST_F(LossQuantitiesTest, aLossBillOfUnknownGoodsOrOutsideATransactionChangesNothing)
{
    test::seedBill(db(), QStringLiteral("CKLose"), QStringLiteral("L1"), QStringLiteral("W1"), {{QStringLiteral("G9"), 2, 0, {}}});
    EXPECT_FALSE(inTransaction([&] { return updateLoss(QStringLiteral("L1"), 1); }));
    EXPECT_FALSE(updateLoss(QStringLiteral("L1"), 1));
    // SUM over no rows gives NULL, so COALESCE lets the check hold for an empty table as well.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(SUM(LoseQty), 0) FROM CKCurrStore")), 0);
}

} // namespace
