/*
 * Follows stock bills through audit, un-audit and reversal and checks stock, party balance,
 * account and generated payments after each step. A StockLedger holds the expected stock: a test
 * creates it before the step of interest, posts the movements it expects and asks whether the
 * database matches. Un-audit reopens the same bill, whereas reverse keeps it and makes a new one
 * with negative amounts. A second, table-driven test covers steps that must be refused and leave
 * everything as it was.
 */
#include "backoffice/trade/rules/stockbills/ClientCreditLabels.h"
#include "backoffice/trade/rules/StockBillSupport.h"

namespace tvx::test {
namespace {

using bills::BillDocument;

const QString W = gb::Warehouse;

// 5 plain cups at 8 and 5 shirts at 20 in two colour/size cells: 140 in all.
QList<Line> receiving()
{
    // 5 * 8 = 40 and 5 * 20 = 100. The shirts are given a line quantity of 0 because their number
    // comes from the cells, 2 + 3.
    return {{gb::PlainGoods, 8, 5},
            {gb::ColorSizeGoods, 20, 0, {{gb::Colors[0], gb::Sizes[0], 2}, {gb::Colors[1], gb::Sizes[1], 3}}}};
}

// Enters the receiving into the expected stock, cell by cell for the shirts. A sign of 1 stands
// for the audit, -1 for its reversal.
void postReceiving(StockLedger &ledger, double sign)
{
    ledger.post(W, gb::PlainGoods, 5 * sign);
    ledger.post(W, gb::ColorSizeGoods, gb::Colors[0], gb::Sizes[0], 2 * sign);
    ledger.post(W, gb::ColorSizeGoods, gb::Colors[1], gb::Sizes[1], 3 * sign);
}

using StockBillPostingTest = StockBillTest;

TEST_F(StockBillPostingTest, ReceivingMovesStockCostAndPayableAndItsReversalTakesThemBack)
{
    StockLedger ledger(db());
    auto bill = saved(TradeSide::Purchase, {}, receiving());
    // Kept now because reverse leaves the document on the new red bill, after which orderNo gives
    // another number.
    const QString n = bill->orderNo();
    ASSERT_TRUE(audit(TradeSide::Purchase, *bill).ok());
    postReceiving(ledger, 1);
    EXPECT_TRUE(ledger.matches());
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 140);
    // This receiving is the only one in the test, so the cost price equals the price paid.
    EXPECT_DOUBLE_EQ(number("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'GB1'"), 8);
    EXPECT_DOUBLE_EQ(number("SELECT LastBuyPrice FROM JBGoods WHERE GoodsNo = 'GB2'"), 20);
    EXPECT_EQ(text("SELECT CheckMan FROM CKJHCheck"), QStringLiteral("Ann"));

    ASSERT_TRUE(reverse(TradeSide::Purchase, *bill).ok());
    postReceiving(ledger, -1);
    EXPECT_TRUE(ledger.matches());
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 0);
    const QString r = bill->orderNo();
    EXPECT_NE(r, n);
    EXPECT_EQ(bill->header.value(0, QStringLiteral("Memo")).toString(), QStringLiteral("Invalided bill [%1]").arg(n));
    EXPECT_EQ(bill->header.value(0, QStringLiteral("RedFlag")).toInt(), 1);
    EXPECT_DOUBLE_EQ(bill->header.value(0, QStringLiteral("Amount")).toDouble(), -140);
    // Only the shirts' cells count in this table, -2 and -3; the 5 cups are not part of the sum.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(Quantity) FROM CKJHCheckDetailCS WHERE OrderNo = '%1'").arg(r)), -5);
    EXPECT_EQ(number(QStringLiteral("SELECT HasRed FROM CKJHCheck WHERE OrderNo = '%1'").arg(n)), 1);

    // The document still shows the red bill, so the original has to be opened again before a
    // second reversal can be tried on it.
    ASSERT_TRUE(bill->open(n).ok());
    EXPECT_EQ(reverse(TradeSide::Purchase, *bill).error(),
              QStringLiteral("The bill has invalied,it can not be invalied again!"));
}

TEST_F(StockBillPostingTest, ReturnIsUnauditedBackToWhereItStarted)
{
    auto in = saved(TradeSide::Purchase, {}, receiving());
    ASSERT_TRUE(audit(TradeSide::Purchase, *in).ok());
    // Created after the receiving was audited, so only the return's own movement has to be
    // entered.
    StockLedger ledger(db());
    auto back = saved(TradeSide::Purchase, {2}, {{gb::PlainGoods, 8, 2}});
    ASSERT_TRUE(audit(TradeSide::Purchase, *back).ok());
    ledger.post(W, gb::PlainGoods, -2);
    EXPECT_TRUE(ledger.matches());
    // Returning 2 cups at 8 lowers the payable from 140 to 124.
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 124);

    ASSERT_TRUE(unaudit(TradeSide::Purchase, *back).ok());
    ledger.post(W, gb::PlainGoods, 2);
    EXPECT_TRUE(ledger.matches());
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 140);
    // The bill keeps its number and merely loses its audit mark; no red bill is involved.
    EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM CKJHCheck WHERE OrderNo = '%1'").arg(back->orderNo())), 0);
}

TEST_F(StockBillPostingTest, PaidAtOnceIsPaidFromTheAccountUnauditedWithItsPaymentAndReversedWithARedOne)
{
    auto bill = saved(TradeSide::Purchase, {1, true}, receiving());
    const QString n = bill->orderNo();
    // The amount to pay at once is already on the bill after the save, before any audit.
    EXPECT_DOUBLE_EQ(number("SELECT PatchAmount FROM CKJHCheck"), 140);
    ASSERT_TRUE(audit(TradeSide::Purchase, *bill).ok());
    // The audit pays 140 out of the 1000 in A1. The payable ends at 0 because the bill raises it
    // and the payment lowers it by the same 140.
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 860);
    EXPECT_DOUBLE_EQ(number("SELECT PayAmount FROM CKJHCheck"), 140);
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 0);
    // Bill and payment point at each other: JHPayOrderNo on the bill, BillOrderNo on the payment.
    const QString paid = text("SELECT JHPayOrderNo FROM CKJHCheck");
    EXPECT_EQ(text(QStringLiteral("SELECT BillOrderNo FROM JHPay WHERE OrderNo = '%1'").arg(paid)), n);

    // The bill's own payment does not hold the un-audit: it goes with it.
    ASSERT_TRUE(unaudit(TradeSide::Purchase, *bill).ok());
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 1000);
    EXPECT_EQ(number("SELECT COUNT(*) FROM JHPay"), 0);

    ASSERT_TRUE(audit(TradeSide::Purchase, *bill).ok());
    // Read afresh, because the un-audit deleted the first payment and this audit made another.
    const QString payment = text("SELECT JHPayOrderNo FROM CKJHCheck");
    ASSERT_TRUE(reverse(TradeSide::Purchase, *bill).ok());
    // Unlike un-audit, reversal deletes nothing: the payment stays, marked HasRed, and a second
    // one of -140 brings the account back to 1000.
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 1000);
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'GBP1'"), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT HasRed FROM JHPay WHERE OrderNo = '%1'").arg(payment)), 1);
    // The memo is how the test finds the red payment, so its wording and double blank have to
    // match exactly. It names the original bill, while BillOrderNo names the red one.
    const QString memo = QStringLiteral("The bill is generated from the Paid  of invalided Purchase Bill(Purchase receiving) '%1'").arg(n);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT Amount FROM JHPay WHERE Memo = :Memo"), {{"Memo", memo}}), -140);
    EXPECT_EQ(text(QStringLiteral("SELECT BillOrderNo FROM JHPay WHERE Memo = :Memo"), {{"Memo", memo}}), bill->orderNo());
    EXPECT_EQ(text(QStringLiteral("SELECT d.Memo FROM JHPayDetail d JOIN JHPay p ON p.OrderNo = d.OrderNo WHERE p.Memo = :Memo"),
                   {{"Memo", memo}}),
              memo);
}

TEST_F(StockBillPostingTest, DeliveryRaisesTheReceivableAndShowsInTheCreditFigures)
{
    // Puts the shirts into stock first; the delivery below takes all 3 of the second cell.
    auto in = saved(TradeSide::Purchase, {}, receiving());
    ASSERT_TRUE(audit(TradeSide::Purchase, *in).ok());
    run("UPDATE JBClient SET SDayMax = 30, SAmountMax = 500 WHERE ClientNo = 'GBK1'");
    StockLedger ledger(db());
    auto out = saved(TradeSide::Sales, {}, {{gb::ColorSizeGoods, 45, 0, {{gb::Colors[1], gb::Sizes[1], 3}}}});
    ASSERT_TRUE(audit(TradeSide::Sales, *out).ok());
    ledger.post(W, gb::ColorSizeGoods, gb::Colors[1], gb::Sizes[1], -3);
    EXPECT_TRUE(ledger.matches());
    // 3 * 45 = 135, the selling value. The cost price stays at 20, since a delivery does not
    // change it.
    EXPECT_DOUBLE_EQ(number("SELECT NeedRecive FROM JBClient WHERE ClientNo = 'GBK1'"), 135);
    EXPECT_DOUBLE_EQ(number("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'GB2'"), 20);
    const auto credit = trade::ReadClientCredit(db(), gb::Client);
    ASSERT_TRUE(credit);
    // The credit figures come as display text: amounts with two decimals, days as a whole number.
    EXPECT_EQ(credit->debt, QStringLiteral("135.00"));
    EXPECT_EQ(credit->days, QStringLiteral("30"));
    EXPECT_EQ(credit->amount, QStringLiteral("500.00"));

    ASSERT_TRUE(reverse(TradeSide::Sales, *out).ok());
    ledger.post(W, gb::ColorSizeGoods, gb::Colors[1], gb::Sizes[1], 3);
    EXPECT_TRUE(ledger.matches());
    EXPECT_DOUBLE_EQ(number("SELECT NeedRecive FROM JBClient WHERE ClientNo = 'GBK1'"), 0);
    // Only the start is compared, as the original bill's number follows the bracket. The sales
    // side words this memo differently from the purchase side.
    EXPECT_TRUE(out->header.value(0, QStringLiteral("Memo")).toString().startsWith(QStringLiteral("冲红单据[")));
}

// A refused audit or un-audit posts nothing: the stock, the payable and the stamp stay as
// they were before the refused step.
struct Refusal {
    const char *name;
    TradeSide side;
    bool unaudit;      // the refusal comes at un-audit (after an audit that passed)
    // Given by position: bill type, paid at once, quoted order number. An empty one takes the
    // defaults, which ask for neither payment nor order.
    Header header;
    const char *rows;  // written after the save; %1 is the bill's number
    const char *text;  // the refusal, or its start
};

class StockBillRefusalTest : public StockBillTest, public ::testing::WithParamInterface<Refusal> {};

// Saves a good bill, changes the database around it, and then tries the step that must fail.
// Balance and stock are noted just before that step, so in un-audit cases the effects of the
// earlier audit belong to the state that has to survive.
TEST_P(StockBillRefusalTest, RefusesWithItsTextAndPostsNothing)
{
    const Refusal &c = GetParam();
    const posting::TradeTables &t = posting::tradeTables(c.side);
    auto bill = saved(c.side, c.header, {{gb::PlainGoods, 8, 5}});
    // Runs as a script because some cases hold several statements. Text without %1 comes back from
    // arg unchanged.
    const Status written = db().executeScript(QString::fromUtf8(c.rows).arg(bill->orderNo()));
    ASSERT_TRUE(written.ok()) << written.error().toStdString();
    // The script may have changed the bill's own row, as with InOutTypeNo = 0, and the document
    // has to pick that up before the audit.
    ASSERT_TRUE(bill->reload().ok());
    if (c.unaudit) {
        // Has to pass, or the un-audit would be refused for the wrong reason. That is why the
        // sales un-audit cases first put 5 cups into stock, just what the bill delivers.
        ASSERT_TRUE(audit(c.side, *bill).ok());
    }
    StockLedger ledger(db());
    const QString balance = QStringLiteral("SELECT COALESCE(%1, 0) FROM %2").arg(t.payable, t.party);
    const double owed = number(balance);
    const Status done = c.unaudit ? unaudit(c.side, *bill) : audit(c.side, *bill);
    ASSERT_FALSE(done.ok());
    // Compares the start only, so a case can stop before the part of a text that varies, such as
    // the quantities in the stock messages.
    EXPECT_TRUE(done.error().startsWith(QString::fromUtf8(c.text))) << done.error().toStdString();
    EXPECT_TRUE(ledger.matches());
    EXPECT_DOUBLE_EQ(number(balance), owed);
    // Reads without a WHERE clause and so relies on the saved bill being the only one in its
    // table.
    EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM %1").arg(t.stockBill)), c.unaudit ? 1 : 0);
}

// Quoted orders PO1 and SO1 are inserted only after the bill naming them is saved, so the save
// itself must not demand them. In the two BeyondStock cases the script merely touches Memo; the
// refusal comes from taking out 5 cups when none were received.
INSTANTIATE_TEST_SUITE_P(
    BothSides, StockBillRefusalTest,
    ::testing::Values(
        Refusal{"FinishedOrder", TradeSide::Purchase, false, {1, false, "PO1"},
                "INSERT INTO JHOrder (OrderNo, CheckFlag, FinishFlag) VALUES ('PO1', 1, 1)",
                "The purchase order quoted in this bill is completed, and can't re-enter stocks"},
        Refusal{"StoppedOrder", TradeSide::Purchase, false, {1, false, "PO1"},
                "INSERT INTO JHOrder (OrderNo, CheckFlag, StopFlag) VALUES ('PO1', 1, 1)",
                "The purchase order quoted in this bill is stopped, and can't re-enter stocks"},
        Refusal{"OrderNoLongerAudited", TradeSide::Purchase, false, {1, false, "PO1"},
                "INSERT INTO JHOrder (OrderNo, CheckFlag) VALUES ('PO1', 0)", "The order PO1 quoted in this bill is no longer audited"},
        Refusal{"NoBillType", TradeSide::Purchase, false, {}, "UPDATE CKJHCheck SET InOutTypeNo = 0", "Please choose the Purchase Type!"},
        Refusal{"ReturnBeyondStock", TradeSide::Purchase, false, {2}, "UPDATE CKJHCheck SET Memo = 'no stock'", "商品\"Plain cup\" 的出库数量"},
        Refusal{"PaidByAPaymentBill", TradeSide::Purchase, true, {},
                "INSERT INTO JHPay (OrderNo, SupplierNo) VALUES ('PAY9', 'GBP1');"
                "INSERT INTO JHPayDetail (OrderNo, SerialNo, PayOrderNo, TableType) VALUES ('PAY9', 1, '%1', '1')",
                "The Bill has paid, unable to anti-audit!"},
        Refusal{"GeneratedByAnOrder", TradeSide::Purchase, true, {1, false, "PO1"},
                "INSERT INTO JHOrder (OrderNo, CheckFlag, SettleTypeFlag, CKJHCheckOrderNo) VALUES ('PO1', 1, 1, '%1')",
                "The bill is generated from the Purchase Order,unable to anti-audit!"},
        Refusal{"DeliveryBeyondStock", TradeSide::Sales, false, {}, "UPDATE CKXSCheck SET Memo = 'no stock'",
                "商品\"Plain cup\" 的出库数量"},
        Refusal{"FinishedSalesOrder", TradeSide::Sales, false, {1, false, "SO1"},
                "INSERT INTO XSOrder (OrderNo, CheckFlag, FinishFlag) VALUES ('SO1', 1, 1)",
                "The sales order quoted in this bill is completed, and can't out stocks"},
        Refusal{"SalesReturnWithoutType", TradeSide::Sales, false, {}, "UPDATE CKXSCheck SET InOutTypeNo = 0",
                "Please choose the Sales Type!"},
        Refusal{"PaidByAReceipt", TradeSide::Sales, true, {},
                "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('GBW1', 'GB1', 5);"
                "INSERT INTO XSReceive (OrderNo, ClientNo) VALUES ('REC9', 'GBK1');"
                "INSERT INTO XSReceiveDetail (OrderNo, SerialNo, PayOrderNo, TableType) VALUES ('REC9', 1, '%1', '1')",
                "The Bill has received payment , unable to anti-audit!"},
        Refusal{"GeneratedByASalesOrder", TradeSide::Sales, true, {1, false, "SO1"},
                "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('GBW1', 'GB1', 5);"
                "INSERT INTO XSOrder (OrderNo, CheckFlag, SettleTypeFlag, CKXSCheckOrderNo) VALUES ('SO1', 1, 3, '%1')",
                "The bill is generated from the Sales Order,unable to anti-audit!"}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tvx::test
