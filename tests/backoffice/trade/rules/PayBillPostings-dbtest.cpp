/*
 * Audits payments and receipts of pay types 1 to 5 on both trade sides and checks how they move
 * the party's balances, the account and the settled bills, and that reversal and un-audit move
 * them back. The posting test compares figures() with a table worked out by hand in
 * postingCases(). The refusal tests change the database between saving and auditing, or between
 * auditing and un-auditing, and expect an error with the figures unmoved. Since those figures are
 * compared as snapshots, the change has to come before the snapshot is taken.
 */
#include "backoffice/trade/rules/payments/PayBillPostings.h"

#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"
#include "backoffice/trade/rules/payments/PayTypes.h"

#include "backoffice/trade/rules/PayBillSupport.h"

using namespace tvx;
using test::str;
using posting::TradeSide;
using test::PayBillTestBase;
using test::PayLine;

namespace {

// B1 in full, 40 and an adjustment of 10 on B2, 10 on the expense bill E1: 160 in all,
// of which 150 is money.
const QList<PayLine> ThreeBills{{"B1", 1, 100, 0}, {"B2", 1, 40, 10}, {"E1", 2, 10, 0}};

struct PostingCase {
    TradeSide side;
    int payType;
    // Absolute figures rather than changes: the payable starts at 500, the advance at 0 and the
    // account at 1000. The last four are what the audit settles on B1, B2 and E1.
    test::PayFigures afterAudit;
};

// Sales receipts put money into the account where payments take it out.
std::vector<PostingCase> postingCases()
{
    std::vector<PostingCase> cases;
    for (const TradeSide side : {TradeSide::Purchase, TradeSide::Sales}) {
        // The sign is the only difference between the sides: 150 of money leaves 850 in the
        // account after a payment and 1150 after a receipt.
        const double s = posting::tradeTables(side).accountSign;
        // The payable falls by the full 160, but the account moves by 150 only, because the
        // adjustment of 10 on B2 is written off, not paid.
        cases.push_back({side, 1, {340, 0, 1000 + s * 150, 100, 40, 10, 10}});
        // Type 2 moves money into the advance; the payable and the bills stay as they are.
        cases.push_back({side, 2, {500, 160, 1000 + s * 160, 0, 0, 0, 0}});
        // Type 3 settles the bills out of the advance, so the account does not move and the
        // advance goes to -160.
        cases.push_back({side, 3, {340, -160, 1000, 100, 40, 10, 10}});
        // Type 4 raises payable and advance alike and touches neither the account nor the bills.
        cases.push_back({side, 4, {660, 160, 1000, 0, 0, 0, 0}});
        // Type 5 lowers the payable with money but settles no particular bill, so the adjustment
        // plays no part and the full 160 moves.
        cases.push_back({side, 5, {340, 0, 1000 + s * 160, 0, 0, 0, 0}});
    }
    return cases;
}

class PayBillPostingTest : public PayBillTestBase, public ::testing::WithParamInterface<PostingCase> {};

TEST_P(PayBillPostingTest, AuditMovesByPayTypeAndReversalAndUnauditMoveBack)
{
    const PostingCase &c = GetParam();
    const test::PayFigures before = figures(c.side);
    const posting::TradeTables &t = posting::tradeTables(c.side);
    const bills::PostingHooks hooks = trade::PayBillPostings(c.side);

    // The same lines are passed for each type, to show that types which settle no bills drop them.
    auto bill = newBill(c.side, c.payType, 160, ThreeBills);
    const QString billNo = bill->orderNo();
    // Has no filter by number, so it must run while this is the only payment stored, before the
    // red copy and the second bill appear.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1Detail").arg(t.payBill)),
              trade::PayTypeHasLines(c.payType) ? 3 : 0)
        << "only the types that settle bills keep lines";
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TAdjustAmount FROM %1").arg(t.payBill)),
                     trade::PayTypeHasLines(c.payType) ? 10 : 0);

    Status done = bills::AuditBill(*bill, hooks);
    ASSERT_TRUE(done) << str(done.error());
    test::expectFigures(figures(c.side), c.afterAudit);

    // From here `bill` holds the red copy, which is why its first number was kept above.
    done = bills::InvalidateBill(*bill, hooks);
    ASSERT_TRUE(done) << str(done.error());
    test::expectFigures(figures(c.side), before);
    const QString red = bill->orderNo();
    EXPECT_NE(red, billNo);
    EXPECT_EQ(bill->header.value(0, QStringLiteral("RedFlag")).toInt(), 1);
    EXPECT_EQ(bill->header.value(0, QStringLiteral("CheckFlag")).toInt(), 1);
    EXPECT_DOUBLE_EQ(bill->header.value(0, QStringLiteral("Amount")).toDouble(), -160);
    EXPECT_EQ(bill->header.value(0, QStringLiteral("Memo")).toString(), QStringLiteral("Invalided bill [%1]").arg(billNo));
    EXPECT_EQ(number(QStringLiteral("SELECT HasRed FROM %1 WHERE OrderNo = '%2'").arg(t.payBill, billNo)), 1);

    // The un-audit needs a fresh bill, as the first is already reversed. Its audit also shows that
    // the reversal left B1, B2 and E1 open again.
    auto second = newBill(c.side, c.payType, 160, ThreeBills);
    done = bills::AuditBill(*second, hooks);
    ASSERT_TRUE(done) << str(done.error());
    done = bills::UnAuditBill(*second, hooks);
    ASSERT_TRUE(done) << str(done.error());
    test::expectFigures(figures(c.side), before);
    EXPECT_EQ(second->header.value(0, QStringLiteral("CheckFlag")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(PayTypes, PayBillPostingTest, ::testing::ValuesIn(postingCases()));

class PayBillRefusalTest : public PayBillTestBase, public ::testing::WithParamInterface<TradeSide> {
protected:
    TradeSide side() const { return GetParam(); }
    const posting::TradeTables &tables() const { return posting::tradeTables(side()); }
    // The audit is refused with `text`, and neither the stamp nor any figure moved.
    void expectRefused(bills::BillDocument &bill, const QString &text)
    {
        // Taken here and not by the caller, so changes a test made beforehand are part of the
        // starting point.
        const test::PayFigures before = figures(side());
        const Status done = bills::AuditBill(bill, trade::PayBillPostings(side()));
        ASSERT_FALSE(done);
        EXPECT_EQ(str(done.error()), str(text));
        test::expectFigures(figures(side()), before);
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(CheckFlag, 0) FROM %1 WHERE OrderNo = '%2'")
                             .arg(tables().payBill, bill.orderNo())),
                  0);
    }
};

TEST_P(PayBillRefusalTest, PayingMoreThanIsOpenPostsNothing)
{
    // Of the 100 on B1, 70 paid and 10 adjusted leave 100 - 80 = 20 open, so paying 30 is too much
    // and the text names 20.00.
    run(QStringLiteral("UPDATE %1 SET PayAmount = 70, AdjustAmount = 10 WHERE OrderNo = 'B1'").arg(tables().stockBill));
    auto bill = newBill(side(), 1, 30, {{"B1", 1, 30, 0}});
    expectRefused(*bill, QString::fromUtf8(trade::PaidBeyondOpenText).arg(QStringLiteral("B1"), QStringLiteral("20.00")));
}

TEST_P(PayBillRefusalTest, BillReversedOrOfAnotherPartyMeanwhilePostsNothing)
{
    // E1 stands before B1, so anything posted for it must be gone again when B1 is refused.
    auto bill = newBill(side(), 3, 100, {{"E1", 2, 50, 0}, {"B1", 1, 50, 0}});
    run(QStringLiteral("UPDATE %1 SET HasRed = 1 WHERE OrderNo = 'B1'").arg(tables().stockBill));
    expectRefused(*bill, QString::fromUtf8(trade::BillNotOpenText).arg(QStringLiteral("B1")));

    // B1 is put right first, so that only E1, now without a party, can refuse. The same bill can
    // be audited again because the first refusal left it unaudited.
    run(QStringLiteral("UPDATE %1 SET HasRed = 0 WHERE OrderNo = 'B1'").arg(tables().stockBill));
    run(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE OrderNo = 'E1'").arg(tables().expenseBill, tables().partyKey));
    expectRefused(*bill, QString::fromUtf8(trade::BillNotOpenText).arg(QStringLiteral("E1")));
}

TEST_P(PayBillRefusalTest, PartyOrAccountDeletedMeanwhilePostsNothing)
{
    // A party of its own, so that deleting it leaves the one behind figures() in place.
    run(side() == TradeSide::Purchase
            ? "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('P2', 'P2', 'Other')"
            : "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('P2', 'P2', 'Other')");
    auto advance = newBill(side(), 2, 40, {}, QStringLiteral("P2"));
    run(QStringLiteral("DELETE FROM %1 WHERE %2 = 'P2'").arg(tables().party, tables().partyKey));
    const Status done = bills::AuditBill(*advance, trade::PayBillPostings(side()));
    EXPECT_FALSE(done);
    // The money must not leave or enter the account when the party's side of the posting finds no
    // row.
    EXPECT_DOUBLE_EQ(figures(side()).account, 1000);

    auto direct = newBill(side(), 5, 40, {});
    run("DELETE FROM JBAccountDetail WHERE AccSubjectNo = 'A1'");
    // Read after the account is deleted; the payable is compared because the account figure no
    // longer has a row behind it.
    const test::PayFigures before = figures(side());
    EXPECT_FALSE(bills::AuditBill(*direct, trade::PayBillPostings(side())));
    EXPECT_DOUBLE_EQ(figures(side()).payable, before.payable);
}

TEST_P(PayBillRefusalTest, UnauditOfPaymentMadeWithAStockBillSettledAtOnceIsRefused)
{
    auto bill = newBill(side(), 1, 100, {{"B1", 1, 100, 0}});
    const bills::PostingHooks hooks = trade::PayBillPostings(side());
    ASSERT_TRUE(bills::AuditBill(*bill, hooks));
    // Builds by SQL the links of a stock bill settled at once: the payment names B1 as its origin,
    // and B1 names the payment.
    run(QStringLiteral("UPDATE %1 SET BillOrderNo = 'B1' WHERE OrderNo = '%2'").arg(tables().payBill, bill->orderNo()));
    run(QStringLiteral("UPDATE %1 SET CollateType = 1, %2 = '%3' WHERE OrderNo = 'B1'")
            .arg(tables().stockBill, tables().payLink, bill->orderNo()));
    // The header was loaded before these updates, so without a reload the bill in memory would not
    // know its origin.
    ASSERT_TRUE(bill->reload());
    const test::PayFigures audited = figures(side());
    const Status done = bills::UnAuditBill(*bill, hooks);
    ASSERT_FALSE(done);
    EXPECT_EQ(str(done.error()), str(trade::payBillTexts(side()).generatedRefusal));
    test::expectFigures(figures(side()), audited);
    EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM %1").arg(tables().payBill)), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, PayBillRefusalTest, ::testing::Values(TradeSide::Purchase, TradeSide::Sales));

} // namespace
