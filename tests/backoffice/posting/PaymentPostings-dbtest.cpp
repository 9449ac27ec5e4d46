/*
 * Checks how posting and un-posting trade bills moves money: the balances of supplier S1 and
 * client C1, the account A1, and the paid amounts on the bills. Bills are put into the tables by
 * SQL, a posting call runs inside inTransaction, and the figures are read back with number and
 * rows. A parameterised test takes bills of both trade sides through audit and un-audit. The
 * others look at the settlement written for a bill paid at once, payment lines, single balance
 * moves, refused input and parallel postings. A1 opens with 1000, so account figures are expected
 * relative to that.
 */
#include "backoffice/posting/support/PaymentTestBase.h"

#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/PaymentSettlement.h"

#include <QStringList>

#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

using namespace tvx;
using posting::TradeSide;
using test::str;

namespace {

// The members stand in the order in which balances() fills them. They are all doubles, so a change
// of order made in one place only would still compile and compare the wrong figures.
struct Balances {
    double payable, supplierAdvance, receivable, clientAdvance, account;
};

// One bill of 100 posted by the payable or receivable procedure: what its audit moves.
struct PayCase {
    const char *name;
    TradeSide side;
    bool payBill; // a payment or receipt bill, else a stock bill
    // 0 in the stock bill cases. Among the payment bills, 1 moves the advance of the party and the
    // account, 2 the account alone.
    int intType;
    // 1 when the bill is settled as it is posted: the amount then moves the account and leaves the
    // party's balance alone.
    int atOnce;
    // The add flag sent by the audit; the un-audit sends 1 minus this. Returns are audited with 0,
    // so their 100 moves the other way.
    int auditAdd;
    double partyBalance; // payable or receivable
    double partyAdvance;
    // The change against the opening 1000 of A1, not the resulting amount.
    double account;
};

std::ostream &operator<<(std::ostream &os, const PayCase &c) { return os << c.name; }

// Serves both TEST_P and TEST_F. GetParam may be called only in the TEST_P, since the other tests
// run without a PayCase.
class PaymentPostingsTest : public test::PaymentTestBase, public ::testing::WithParamInterface<PayCase> {
protected:
    Balances balances()
    {
        return {number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'S1'"),
                number("SELECT AdvanceAmount FROM JBSupplier WHERE SupplierNo = 'S1'"),
                number("SELECT NeedRecive FROM JBClient WHERE ClientNo = 'C1'"),
                number("SELECT AdvanceAmount FROM JBClient WHERE ClientNo = 'C1'"),
                number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'")};
    }
    void expectBalances(const Balances &b)
    {
        // All figures are compared each time, so a posting that also touches the other party is
        // caught even when its own figure is right.
        const Balances now = balances();
        EXPECT_DOUBLE_EQ(now.payable, b.payable);
        EXPECT_DOUBLE_EQ(now.supplierAdvance, b.supplierAdvance);
        EXPECT_DOUBLE_EQ(now.receivable, b.receivable);
        EXPECT_DOUBLE_EQ(now.clientAdvance, b.clientAdvance);
        EXPECT_DOUBLE_EQ(now.account, b.account);
    }
    // Writes only the bill row, already marked as checked and with A1 as its RePayType; moving the
    // balances is left to the posting under test. A collateType of 1 goes with a posting that
    // settles at once. PayAmount and AdjustAmount are not set here.
    void addStockBill(TradeSide side, const char *no, double amount, int collateType)
    {
        run(side == TradeSide::Purchase
                ? QStringLiteral("INSERT INTO CKJHCheck (OrderNo, SupplierNo, StoreNo, Amount, CollateType, RePayType, "
                                 "InOutTypeNo, CheckFlag) VALUES ('%1', 'S1', 'W1', %2, %3, 'A1', 1, 1)")
                      .arg(QLatin1String(no))
                      .arg(amount)
                      .arg(collateType)
                : QStringLiteral("INSERT INTO CKXSCheck (OrderNo, ClientNo, StoreNo, Amount, CollateType, RePayType, "
                                 "InOutTypeNo, CheckFlag) VALUES ('%1', 'C1', 'W1', %2, %3, 'A1', 1, 1)")
                      .arg(QLatin1String(no))
                      .arg(amount)
                      .arg(collateType));
    }
    // The postings refuse to run outside a transaction, so the call is wrapped in one.
    Status pay(TradeSide side, const posting::PayPosting &p)
    {
        return inTransaction([&] { return posting::UpdatePartyPay(db(), login, side, p); });
    }
};

TEST_P(PaymentPostingsTest, auditMovesTheBalancesAndUnAuditTakesThemBack)
{
    const PayCase c = GetParam();
    // The table and party column come from tradeTables, so one statement serves both sides.
    // PayType is 2 for a bill posted with intType 1, and 1 for one posted with intType 2.
    if (c.payBill)
        run(QStringLiteral("INSERT INTO %1 (OrderNo, %2, PayType, Amount, RePayType, CheckFlag) "
                           "VALUES ('P1', '%3', %4, 100, 'A1', 1)")
                .arg(posting::tradeTables(c.side).payBill, posting::tradeTables(c.side).partyKey,
                     c.side == TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1"))
                .arg(c.intType == 1 ? 2 : 1));
    else
        addStockBill(c.side, "P1", 100, c.atOnce);
    const bool purchase = c.side == TradeSide::Purchase;
    posting::PayPosting p{QStringLiteral("P1"),   c.intType, c.atOnce, 0, c.auditAdd, c.payBill ? 1 : 0,
                          QStringLiteral("clerk")};
    ASSERT_TRUE(pay(c.side, p));
    // The side that takes no part must stay at 0: a purchase case expects 0 for both client
    // figures, a sales case for both supplier figures.
    expectBalances({purchase ? c.partyBalance : 0, purchase ? c.partyAdvance : 0, purchase ? 0 : c.partyBalance,
                    purchase ? 0 : c.partyAdvance, 1000 + c.account});

    // The undo needs both settings: isUnCheck marks it as an un-audit, and the add flag is turned
    // round. A purchase return goes to -100 with add 0 and back to 0 with add 1.
    p.isUnCheck = 1;
    p.blnAddFlag = 1 - c.auditAdd;
    ASSERT_TRUE(pay(c.side, p));
    expectBalances({0, 0, 0, 0, 1000});
    // The payment row written for a stock bill settled at once must be gone, which leaves 0. A
    // case that began with payment bill P1 still has that one row.
    EXPECT_EQ(number("SELECT COUNT(*) FROM JHPay") + number("SELECT COUNT(*) FROM XSReceive"), c.payBill ? 1 : 0);
}

// The last three numbers of a case are the expected payable or receivable, the advance and the
// account. A purchase paid at once has 0, 0, -100: the money leaves A1 and nothing stays owed. The
// prefix is left empty, so the names start with the fixture.
INSTANTIATE_TEST_SUITE_P(
    , PaymentPostingsTest,
    ::testing::Values(PayCase{"purchaseReceipt", TradeSide::Purchase, false, 0, 0, 1, 100, 0, 0},
                      PayCase{"purchaseReturn", TradeSide::Purchase, false, 0, 0, 0, -100, 0, 0},
                      PayCase{"salesDelivery", TradeSide::Sales, false, 0, 0, 1, 100, 0, 0},
                      PayCase{"salesReturn", TradeSide::Sales, false, 0, 0, 0, -100, 0, 0},
                      PayCase{"purchaseReceiptPaidAtOnce", TradeSide::Purchase, false, 0, 1, 1, 0, 0, -100},
                      PayCase{"purchaseReturnRefundedAtOnce", TradeSide::Purchase, false, 0, 1, 0, 0, 0, 100},
                      PayCase{"salesDeliveryCollectedAtOnce", TradeSide::Sales, false, 0, 1, 1, 0, 0, 100},
                      PayCase{"salesReturnRefundedAtOnce", TradeSide::Sales, false, 0, 1, 0, 0, 0, -100},
                      PayCase{"advancePayment", TradeSide::Purchase, true, 1, 0, 1, 0, 100, -100},
                      PayCase{"advanceReceipt", TradeSide::Sales, true, 1, 0, 1, 0, 100, 100},
                      PayCase{"paymentWithStockBill", TradeSide::Purchase, true, 2, 1, 1, 0, 0, -100},
                      PayCase{"receiptWithStockBill", TradeSide::Sales, true, 2, 1, 1, 0, 0, 100}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PaymentPostingsTest, settlementAtOnceIsAPaymentLineAndThePaidAmountAndItsUndoRemovesBoth)
{
    // The bill's CollateType of 1 agrees with the third member of the posting below; together they
    // describe a bill settled at once.
    addStockBill(TradeSide::Purchase, "B1", 100, 1);
    posting::PayPosting p{QStringLiteral("B1"), 0, 1, 0, 1, 0, QStringLiteral("clerk")};
    ASSERT_TRUE(pay(TradeSide::Purchase, p));

    // The join must give exactly one row: one header and one line that share the OrderNo.
    const db::DataSet payment = rows(QStringLiteral(
        "SELECT h.OrderNo, h.PayType, h.CheckFlag, h.CheckMan, h.BillOrderNo, h.SupplierNo, h.Amount, d.PayOrderNo, "
        "d.TableType, d.NowCollated, d.Adjust FROM JHPay h JOIN JHPayDetail d ON d.OrderNo = h.OrderNo"));
    ASSERT_EQ(payment.rowCount(), 1);
    EXPECT_EQ(payment.value(QStringLiteral("PayType")).toInt(), 1);
    EXPECT_EQ(payment.value(QStringLiteral("CheckFlag")).toInt(), 1);
    EXPECT_EQ(payment.text(QStringLiteral("CheckMan")), QStringLiteral("clerk"));
    EXPECT_EQ(payment.text(QStringLiteral("BillOrderNo")), QStringLiteral("B1"));
    EXPECT_EQ(payment.text(QStringLiteral("SupplierNo")), QStringLiteral("S1"));
    EXPECT_DOUBLE_EQ(payment.value(QStringLiteral("Amount")).toDouble(), 100);
    EXPECT_EQ(payment.text(QStringLiteral("PayOrderNo")), QStringLiteral("B1"));
    // TableType 1 says that the number in PayOrderNo is that of a stock bill.
    EXPECT_EQ(payment.text(QStringLiteral("TableType")), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(payment.value(QStringLiteral("NowCollated")).toDouble(), 100);
    // The link runs both ways: the payment names the bill, and the bill keeps the number of the
    // payment.
    EXPECT_EQ(rows(QStringLiteral("SELECT JHPayOrderNo FROM CKJHCheck")).text(QStringLiteral("JHPayOrderNo")),
              payment.text(QStringLiteral("OrderNo")));
    EXPECT_DOUBLE_EQ(number("SELECT PayAmount FROM CKJHCheck"), 100);
    // Its own settlement does not count as paid, so the un-audit is not refused for it.
    EXPECT_FALSE(*posting::IsPaidBesidesOwnSettlement(db(), TradeSide::Purchase, QStringLiteral("B1")));

    p.isUnCheck = 1;
    p.blnAddFlag = 0;
    ASSERT_TRUE(pay(TradeSide::Purchase, p));
    EXPECT_EQ(number("SELECT COUNT(*) FROM JHPay") + number("SELECT COUNT(*) FROM JHPayDetail"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT PayAmount FROM CKJHCheck"), 0);
    // The bill must let go of the deleted payment, or it would point at a number that is no longer
    // there.
    EXPECT_DOUBLE_EQ(number("SELECT COUNT(*) FROM CKJHCheck WHERE JHPayOrderNo IS NULL"), 1);
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 1000);

    // A re-audit settles again.
    p.isUnCheck = 0;
    p.blnAddFlag = 1;
    ASSERT_TRUE(pay(TradeSide::Purchase, p));
    // 1000 - 100, taken once: the settlement that was undone has left nothing behind.
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 900);
}

TEST_F(PaymentPostingsTest, otherPaymentsOfABillCountAsPaidButItsOwnSettlementDoesNot)
{
    addStockBill(TradeSide::Purchase, "B1", 100, 1);
    addStockBill(TradeSide::Purchase, "B2", 100, 0);
    // Only B1 is posted, so B2 starts without any payment.
    ASSERT_TRUE(pay(TradeSide::Purchase, {QStringLiteral("B1"), 0, 1, 0, 1, 0, QStringLiteral("clerk")}));
    auto paid = [&](const char *bill) {
        return *posting::IsPaidBesidesOwnSettlement(db(), TradeSide::Purchase, QLatin1String(bill));
    };
    EXPECT_FALSE(paid("B2"));
    // P9 is a payment other than the bill's own settlement. Its line collates 0, yet the line
    // alone makes B1 count as paid.
    run("INSERT INTO JHPay (OrderNo, SupplierNo, Amount) VALUES ('P9', 'S1', 0)");
    run("INSERT INTO JHPayDetail (OrderNo, SerialNo, PayOrderNo, TableType, NowCollated) VALUES ('P9', 1, 'B1', '1', "
        "0)");
    EXPECT_TRUE(paid("B1"));
    // An adjustment is enough as well, with no payment line for B2 at all.
    run("UPDATE CKJHCheck SET AdjustAmount = 5 WHERE OrderNo = 'B2'");
    EXPECT_TRUE(paid("B2"));
}

TEST_F(PaymentPostingsTest, paymentLinesSettleTheBillOfTheirTypeAndAddFalseTakesItBack)
{
    for (const TradeSide side : {TradeSide::Purchase, TradeSide::Sales}) {
        const posting::TradeTables &t = posting::tradeTables(side);
        SCOPED_TRACE(str(t.payBill));
        const QString party = side == TradeSide::Purchase ? QStringLiteral("S1") : QStringLiteral("C1");
        // B1 exists both as a stock bill and as an expense bill, so only TableType tells which one
        // a line pays: 1 is the stock bill, 2 the expense bill.
        addStockBill(side, "B1", 100, 0);
        addStockBill(side, "B2", 100, 0);
        run(QStringLiteral("INSERT INTO %1 (OrderNo, %2, Amount) VALUES ('B1', '%3', 40)")
                .arg(t.expenseBill, t.partyKey, party));
        // 82 is the total of the two lines below: 30 + 2 + 50.
        run(QStringLiteral("INSERT INTO %1 (OrderNo, %2, Amount) VALUES ('P1', '%3', 82)")
                .arg(t.payBill, t.partyKey, party));
        run(QStringLiteral(
                "INSERT INTO %1Detail (OrderNo, SerialNo, PayOrderNo, TableType, NowCollated, Adjust) VALUES "
                "('P1', 1, 'B1', '2', 30, 2), ('P1', 2, 'B2', '1', 50, 0)")
                .arg(t.payBill));
        // The posting functions take the line rows and not a bill number, so the lines are read
        // back first.
        const db::DataSet lines = rows(QStringLiteral("SELECT * FROM %1Detail ORDER BY SerialNo").arg(t.payBill));
        auto paid = [&](const QString &table, const char *bill) {
            // Packs two amounts into one figure: 30 paid and 2 adjusted read as 30002. The two
            // stay apart as long as the adjustment is below 1000.
            return number(QStringLiteral("SELECT COALESCE(PayAmount, 0) * 1000 + COALESCE(AdjustAmount, 0) FROM %1 "
                                         "WHERE OrderNo = '%2'")
                              .arg(table, QLatin1String(bill)));
        };
        auto post = [&](bool add) {
            return inTransaction([&] {
                return side == TradeSide::Purchase ? posting::PostJHPayLines(db(), lines, add)
                                                   : posting::PostXSReceiveLines(db(), lines, add);
            });
        };
        ASSERT_TRUE(post(true));
        EXPECT_DOUBLE_EQ(paid(t.expenseBill, "B1"), 30002);
        // The stock bill with the same number must not move.
        EXPECT_DOUBLE_EQ(paid(t.stockBill, "B1"), 0);
        EXPECT_DOUBLE_EQ(paid(t.stockBill, "B2"), 50000);
        ASSERT_TRUE(post(false));
        EXPECT_DOUBLE_EQ(paid(t.expenseBill, "B1"), 0);
        EXPECT_DOUBLE_EQ(paid(t.stockBill, "B2"), 0);

        // The paid amount set by an expense bill replaces what was there; Add false sets the negation.
        ASSERT_TRUE(inTransaction(
            [&] { return posting::SetBillPayAmount(db(), t.expenseBill, QStringLiteral("B1"), 40, false); }));
        // -40 * 1000, with no adjustment left from the lines above.
        EXPECT_DOUBLE_EQ(paid(t.expenseBill, "B1"), -40000);
    }
}

TEST_F(PaymentPostingsTest, directMovesAreUndoneByAddFalseAndByTheRedBillsNegatedAmount)
{
    using Move = std::function<Status(double amount, bool add)>;
    db::Connection &c = db();
    // Each move is paired with the query for its figure. The number after the party picks the
    // column: 0 the owed balance, 1 for the supplier and 2 for the client the advance.
    // UpdateAccountAmount takes the flag before the amount. AddCKXSCheckPaid takes no flag, so the
    // wrapper turns the sign itself. The account query subtracts the opening 1000, so that it
    // starts from 0 like the others.
    const std::vector<std::pair<Move, const char *>> moves{
        {[&](double a, bool add) { return posting::UpdateSupplierBalance(c, QStringLiteral("S1"), 0, a, add); },
         "SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'S1'"},
        {[&](double a, bool add) { return posting::UpdateSupplierBalance(c, QStringLiteral("S1"), 1, a, add); },
         "SELECT AdvanceAmount FROM JBSupplier WHERE SupplierNo = 'S1'"},
        {[&](double a, bool add) { return posting::UpdateClientBalance(c, QStringLiteral("C1"), 0, a, add); },
         "SELECT NeedRecive FROM JBClient WHERE ClientNo = 'C1'"},
        {[&](double a, bool add) { return posting::UpdateClientBalance(c, QStringLiteral("C1"), 2, a, add); },
         "SELECT AdvanceAmount FROM JBClient WHERE ClientNo = 'C1'"},
        {[&](double a, bool add) { return posting::UpdateAccountAmount(c, QStringLiteral("A1"), add, a); },
         "SELECT Amount - 1000 FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"},
        {[&](double a, bool add) { return posting::AddCKXSCheckPaid(c, QStringLiteral("B1"), add ? a : -a, 0); },
         "SELECT PayAmount FROM CKXSCheck"}};
    addStockBill(TradeSide::Sales, "B1", 100, 0);
    // addStockBill does not set PayAmount and the query above reads it without COALESCE, so it
    // needs a defined start.
    run("UPDATE CKXSCheck SET PayAmount = 0");
    for (const auto &[move, figure] : moves) {
        SCOPED_TRACE(figure);
        // Amounts are kept to four decimals: 12.34565 becomes 12.3457. The undo has to round in
        // the same way, or 0.0001 would stay behind.
        ASSERT_TRUE(inTransaction([&] { return move(12.34565, true); }));
        EXPECT_NEAR(number(figure), 12.3457, 1e-9);
        ASSERT_TRUE(inTransaction([&] { return move(12.34565, false); }));
        EXPECT_NEAR(number(figure), 0, 1e-9);
        // A red bill is posted with add still true and a negative amount: 30 - 30 = 0.
        ASSERT_TRUE(inTransaction([&] { return move(30, true); }));
        ASSERT_TRUE(inTransaction([&] { return move(-30, true); }));
        EXPECT_NEAR(number(figure), 0, 1e-9);
    }
}

TEST_F(PaymentPostingsTest, badInputFailsWithItsReasonAndRollsBackWhatTheOperationWrote)
{
    addStockBill(TradeSide::Purchase, "B1", 100, 1);
    // Payment lines built in memory, with a text where NowCollated needs a number. setValueAt
    // below counts these columns from 0, so 2 is TableType and 3 is NowCollated.
    db::DataSet typed(QList<db::FieldInfo>{{QStringLiteral("SerialNo")},
                                           {QStringLiteral("PayOrderNo")},
                                           {QStringLiteral("TableType")},
                                           {QStringLiteral("NowCollated")},
                                           {QStringLiteral("Adjust")}});
    typed.appendLoadedRow({1, QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("ten"), 0});
    // This set gets a proper amount of 10, which leaves TableType 3 as the one thing wrong with
    // it.
    db::DataSet untyped = typed;
    untyped.setValueAt(0, 2, QStringLiteral("3"));
    untyped.setValueAt(0, 3, 10);
    db::Connection &c = db();
    // expected is only a part of the error text. call is kept unrun until the loop below has
    // opened a transaction for it.
    struct Bad {
        const char *expected;
        std::function<Status()> call;
    };
    const std::vector<Bad> cases{
        {"does not exist", [&] { return posting::UpdateSupplierBalance(c, QStringLiteral("S9"), 0, 5, true); }},
        {"does not exist", [&] { return posting::UpdateAccountAmount(c, QString(), true, 5); }},
        {"not a number", [&] { return posting::PostJHPayLines(c, typed, true); }},
        {"neither a stock bill nor an expense bill", [&] { return posting::PostJHPayLines(c, untyped, true); }},
        {"not a bill that is paid",
         [&] { return posting::SetBillPayAmount(c, QStringLiteral("JBGoods"), QStringLiteral("B1"), 1, true); }},
        {"does not exist in CKJHCheck",
         [&] {
             return posting::UpdateJHPay(c, login, {QStringLiteral("B9"), 0, 0, 0, 1, 0, QStringLiteral("clerk")});
         }},
        {"does not fit",
         [&] {
             // intType 1 is sent together with the 0 that marks a stock bill, while the
             // parameterised cases use 1 only for payment bills.
             return posting::UpdateJHPay(c, login, {QStringLiteral("B1"), 1, 0, 0, 1, 0, QStringLiteral("clerk")});
         }},
        {"not one of the allowed codes",
         [&] {
             // Calling the procedure directly lets a text through as @intType, where the other
             // calls pass a number.
             return Status::of(
                 c.callProcedure(QStringLiteral("P_UpdateJHPay"), {{QStringLiteral("@OrderNo"), QStringLiteral("B1")},
                                                                   {QStringLiteral("@intType"), QStringLiteral("x")}}));
         }},
        {"has no payment bill", [&] {
             // An un-audit of a settlement at once, but B1 was never posted in this test, so there
             // is no payment to take back.
             return posting::UpdateJHPay(c, login, {QStringLiteral("B1"), 0, 1, 1, 0, 0, QStringLiteral("clerk")});
         }}};
    for (const Bad &bad : cases) {
        SCOPED_TRACE(bad.expected);
        const Status st = inTransaction([&]() -> Status {
            // Each round starts with a valid move of 7. NeedPay being 0 afterwards shows that the
            // failure also undid this earlier write, and not merely that the bad call wrote
            // nothing.
            if (Status first = posting::UpdateSupplierBalance(c, QStringLiteral("S1"), 0, 7, true); !first)
                return first;
            return bad.call();
        });
        ASSERT_FALSE(st);
        EXPECT_TRUE(st.error().contains(QLatin1String(bad.expected))) << str(st.error());
        EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'S1'"), 0);
    }
    // The same move succeeds in each round above, so only the lack of a transaction can make it
    // fail here.
    const Status outside = posting::UpdateSupplierBalance(c, QStringLiteral("S1"), 0, 7, true);
    EXPECT_TRUE(outside.error().contains(QLatin1String("inside the caller's transaction"))) << str(outside.error());
    EXPECT_FALSE(posting::UpdateJHPay(c, login, {QStringLiteral("B1"), 0, 0, 0, 1, 0, QStringLiteral("clerk")}));
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'S1'"), 0);
}

TEST_F(PaymentPostingsTest, theUndoOfASettlementWhosePaymentWasReversedOrDeletedMeanwhileFails)
{
    addStockBill(TradeSide::Sales, "B1", 100, 1);
    // From here B1 has 100 paid and A1 stands at 1000 + 100; both must survive the failed undos.
    ASSERT_TRUE(pay(TradeSide::Sales, {QStringLiteral("B1"), 0, 1, 0, 1, 0, QStringLiteral("clerk")}));
    // The second round works on the settlement that the first one failed to undo. std::pair stores
    // both texts as const char *, so the two elements have one type despite their different
    // lengths.
    for (const auto &[change, expected] : {std::pair{"UPDATE XSReceive SET HasRed = 1", "has been reversed"},
                                           std::pair{"DELETE FROM XSReceive", "no longer exists"}}) {
        // The lines are gone in both rounds, so the difference between the two reasons comes from
        // the header.
        run("DELETE FROM XSReceiveDetail");
        run(change);
        const Status st = pay(TradeSide::Sales, {QStringLiteral("B1"), 0, 1, 1, 0, 0, QStringLiteral("clerk")});
        EXPECT_TRUE(st.error().contains(QLatin1String(expected))) << str(st.error());
        EXPECT_DOUBLE_EQ(number("SELECT PayAmount FROM CKXSCheck"), 100);
        EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 1100);
    }
}

TEST_F(PaymentPostingsTest, concurrentAuditsOnOneSupplierAndAccountLoseNoAmountAndTakeDistinctNumbers)
{
    constexpr int Operators = 4;
    constexpr int BillsEach = 8;
    // Every second bill has CollateType 1, so half of the 32 are settled at once. The text behind
    // qPrintable is a temporary that lives until the call returns, which is long enough because
    // addStockBill builds its statement at once.
    for (int op = 0; op < Operators; ++op)
        for (int bill = 0; bill < BillsEach; ++bill)
            addStockBill(TradeSide::Purchase, qPrintable(QStringLiteral("B%1-%2").arg(op).arg(bill)), 10, bill % 2);
    std::mutex guard;
    QStringList errors;
    std::vector<std::thread> operators;
    for (int op = 0; op < Operators; ++op)
        operators.emplace_back([&, op] {
            // A connection per thread gives each operator transactions of its own, so the postings
            // compete in the database.
            auto connection = m_catalog.newConnection();
            Status st = connection->open();
            // The loop ends at the first failure, so st still holds that error when it is
            // collected below.
            for (int bill = 0; st && bill < BillsEach; ++bill) {
                // One transaction for each bill, committed only after a successful posting, so the
                // operators can take turns between bills.
                db::Transaction tx(*connection);
                st = posting::UpdateJHPay(
                    *connection, login,
                    {QStringLiteral("B%1-%2").arg(op).arg(bill), 0, bill % 2, 0, 1, 0, QStringLiteral("clerk")});
                if (st)
                    st = tx.commit();
            }
            if (!st) {
                // The threads share errors, and QStringList does no locking of its own.
                std::lock_guard lock(guard);
                errors << st.error();
            }
        });
    for (std::thread &t : operators)
        t.join();
    EXPECT_TRUE(errors.isEmpty()) << str(errors.join(QStringLiteral("; ")));
    // BillsEach is even, so 16 bills are settled at once and 16 stay owed, and one figure serves
    // for both: NeedPay reaches 160 and A1 falls to 840. If one operator overwrote the amount of
    // another, the movement would come out smaller.
    const int atOnce = Operators * BillsEach / 2;
    EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier WHERE SupplierNo = 'S1'"), 10.0 * atOnce);
    EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"), 1000 - 10.0 * atOnce);
    // Two payments with the same number would count once and bring this below 16.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT OrderNo) FROM JHPay"), atOnce);
    EXPECT_EQ(
        number("SELECT COUNT(*) FROM CKJHCheck WHERE CollateType = 1 AND PayAmount = 10 AND JHPayOrderNo IS NOT NULL"),
        atOnce);
}

} // namespace
