/*
 * Takes expense bills through saving, auditing, un-auditing and reversal on a test database, and
 * checks what each step does to the partner's balance, to account A1 and to the payment or receipt
 * bill generated on the way. Purchase and sales share the same test code: a Side value supplies
 * the table and column names from which the queries are built. The fixture drafts and saves a
 * bill, a test passes it to the posting routines together with the hooks of its side, and the
 * results are read back with SQL rather than from the open document. The steps build on each
 * other, so their order within a test matters.
 */
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/trade/rules/expense/ExpenseBills.h"
#include "backoffice/trade/rules/expense/ExpensePostings.h"

#include "backoffice/posting/support/PaymentTestBase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;
using bills::BillDocument;
using posting::TradeSide;
using trade::WhoPays;

namespace {

// The names are pasted into SQL text by the helpers below, so they must be exact table and column
// names. `payBill` also yields the detail table by adding "Detail" (JHPay, JHPayDetail), and
// `link` is the column of `table` that holds the number of the generated money bill.
struct Side {
    TradeSide side;
    const char *table;
    const char *partyKey;
    const char *party;
    const char *partyNo;
    const char *payable;
    const char *payBill;
    const char *link;
};

const Side Purchase{TradeSide::Purchase, "JHExpense", "SupplierNo", "JBSupplier", "S1", "NeedPay", "JHPay", "JHPayOrderNo"};
const Side Sales{TradeSide::Sales, "XSExpense", "ClientNo", "JBClient", "C1", "NeedRecive", "XSReceive", "XSReceiveOrderNo"};

class ExpenseBillTest : public test::PaymentTestBase {
protected:
    void SetUp() override
    {
        PaymentTestBase::SetUp();
        // MIN makes the SELECT return exactly one row however many expense types exist, so a
        // single E1 is inserted with a type taken from the table.
        run("INSERT INTO JBExpense (ExpenseNo, ExpenseCode, ExpenseName, TypeNo) "
            "SELECT 'E1', 'E1', 'Freight', MIN(TypeNo) FROM JBExpenseType");
    }
    // A new bill of `amount` on one line (and a blank one), partner set, who pays as given.
    std::unique_ptr<BillDocument> draft(const Side &s, const QString &whoPays, bool atOnce, double amount = 100)
    {
        // The document kind depends on the side, so purchase and sales drafts end up in different
        // tables.
        auto doc = std::make_unique<BillDocument>(db(), login, trade::ExpenseBillKind(s.side));
        // The lambda is stored in the document and outlives this call, so it captures the side by
        // value instead of holding on to `s`.
        doc->validate = [side = s.side](BillDocument &bill) { return bills::CheckStatus(trade::CheckExpenseBill(side, bill)); };
        const Status started = doc->startNew();
        EXPECT_TRUE(started) << test::str(started.error());
        doc->header.first();
        doc->header.setValue(QString::fromLatin1(s.partyKey), QString::fromLatin1(s.partyNo));
        doc->header.setValue(QStringLiteral("ExpenseType"), whoPays);
        doc->header.setValue(QStringLiteral("CollateType"), atOnce ? 1 : 0);
        // An account is filled in only for a bill settled at once. Bills that are not settled at
        // once save without one, as the cases with `atOnce` false show.
        if (atOnce)
            doc->header.setValue(QStringLiteral("RePayType"), QStringLiteral("A1"));
        EXPECT_TRUE(doc->header.post());
        // The second line has no expense code but carries 5. If saving counted it, the bill would
        // total 105 instead of 100.
        for (const auto &[code, value] : {std::pair{QStringLiteral("E1"), amount}, std::pair{QString(), 5.0}}) {
            doc->lines.append();
            // The count is read after append(), so the lines get the serial numbers 1 and 2.
            doc->lines.setValue(QStringLiteral("SerialNo"), doc->lines.rowCount());
            doc->lines.setValue(QStringLiteral("ExpenseNo"), code);
            doc->lines.setValue(QStringLiteral("ExpenseCode"), code);
            doc->lines.setValue(QStringLiteral("Amount"), value);
            EXPECT_TRUE(doc->lines.post());
        }
        return doc;
    }
    // A failed save is reported but does not stop the test, and the document is returned anyway.
    std::unique_ptr<BillDocument> saved(const Side &s, WhoPays who, bool atOnce)
    {
        // The enum value is used as an index, so the texts must stay in the order of WhoPays. A
        // reordering on one side only would store a different payer than the case names.
        auto doc = draft(s, trade::WhoPaysTexts(s.side).at(int(who)), atOnce);
        const Status st = doc->save();
        EXPECT_TRUE(st) << test::str(st.error());
        return doc;
    }
    // The query names no partner, so it is only clear which balance is read while the table holds
    // one partner. COALESCE lets a balance that was never set count as 0.
    double payable(const Side &s)
    {
        return number(QStringLiteral("SELECT COALESCE(%1, 0) FROM %2").arg(QLatin1String(s.payable), QLatin1String(s.party)));
    }
    double account() { return number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"); }
    int moneyBills(const Side &s) { return int(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(s.payBill)))); }
    QString billValue(const Side &s, const QString &orderNo, const char *column)
    {
        const auto v = db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE OrderNo = :No").arg(QLatin1String(column), QLatin1String(s.table)),
                                   {{QStringLiteral("No"), orderNo}});
        EXPECT_TRUE(v) << test::str(v.error());
        return v ? v->toString() : QString();
    }
    // Balances and bills as they stand, for comparing after a round trip.
    struct Books {
        double payable, account;
        int moneyBills;
    };
    // The values are listed in the member order of Books. Both balances are doubles, so swapping
    // them would compile without a word.
    Books books(const Side &s) { return {payable(s), account(), moneyBills(s)}; }
};

// One case of who pays and settle at once, and what an audit of a bill of 100 moves.
struct PostingCase {
    // Becomes part of the generated test name, so it must be unique in the table and consist of
    // letters, digits or underscores.
    const char *name;
    const Side *side;
    WhoPays who;
    bool atOnce;
    // Change of the partner's balance column: NeedPay on the purchase side, NeedRecive on the
    // sales side.
    double payableMove;
    double accountMove;
    // Signed like the generated bill itself. On the purchase side it is the opposite of
    // accountMove (a payment of 100 takes 100 from the account); on the sales side the two are
    // equal.
    double moneyBillAmount; // 0: no money bill
};

// Without settlement only the partner's balance moves; with it, only the account moves and a money
// bill appears. The sides mirror each other: when the partner pays, NeedPay rises by 100 but
// NeedRecive falls by 100. Own cost moves nothing, settled or not, and makes no money bill.
const PostingCase Cases[] = {
    {"PurchasePartnerPays", &Purchase, WhoPays::Partner, false, 100, 0, 0},
    {"PurchaseWePay", &Purchase, WhoPays::Us, false, -100, 0, 0},
    {"PurchaseOwnCost", &Purchase, WhoPays::OwnCost, false, 0, 0, 0},
    {"PurchasePartnerPaysPaid", &Purchase, WhoPays::Partner, true, 0, -100, 100},
    {"PurchaseWePayPaid", &Purchase, WhoPays::Us, true, 0, 100, -100},
    {"PurchaseOwnCostPaid", &Purchase, WhoPays::OwnCost, true, 0, 0, 0},
    {"SalesPartnerPays", &Sales, WhoPays::Partner, false, -100, 0, 0},
    {"SalesWePay", &Sales, WhoPays::Us, false, 100, 0, 0},
    {"SalesOwnCost", &Sales, WhoPays::OwnCost, false, 0, 0, 0},
    {"SalesPartnerPaysGathered", &Sales, WhoPays::Partner, true, 0, -100, -100},
    {"SalesWePayGathered", &Sales, WhoPays::Us, true, 0, 100, 100},
    {"SalesOwnCostGathered", &Sales, WhoPays::OwnCost, true, 0, 0, 0},
};

// Only this subclass takes a parameter, so the TEST_F tests on the base fixture run once each and
// not once per case.
class ExpensePostingTest : public ExpenseBillTest, public ::testing::WithParamInterface<PostingCase> {};

// Goes through audit, un-audit, second audit, reversal and a refused second reversal on one bill.
// Each step starts from the state the previous one left, and the balances are always measured
// against the snapshot taken after saving.
TEST_P(ExpensePostingTest, AuditUnAuditAndReversalMoveBalancesAndMoneyBills)
{
    const PostingCase &c = GetParam();
    const Side &s = *c.side;
    const auto hooks = trade::ExpenseBillPostings(s.side);
    auto bill = saved(s, c.who, c.atOnce);
    const QString n = bill->orderNo();
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT Amount FROM %1").arg(QLatin1String(s.table))), 100) << "blank line left out";
    // Taken after saving and before the first audit, so it is the position that both un-audit and
    // reversal have to restore.
    const Books start = books(s);

    const auto auditMoves = [&](const char *step) {
        EXPECT_DOUBLE_EQ(payable(s) - start.payable, c.payableMove) << step;
        EXPECT_DOUBLE_EQ(account() - start.account, c.accountMove) << step;
    };
    const auto backToStart = [&](const char *step) {
        EXPECT_DOUBLE_EQ(payable(s), start.payable) << step;
        EXPECT_DOUBLE_EQ(account(), start.account) << step;
    };

    Status st = bills::AuditBill(*bill, hooks);
    ASSERT_TRUE(st) << test::str(st.error());
    auditMoves("audit");
    EXPECT_EQ(bill->header.value(0, "CheckDate").toDateTime().time(), QTime(0, 0)) << "the audit date has no time";
    // Empty when the audit generated no money bill, which the else branch below relies on.
    const QString payNo = billValue(s, n, s.link);
    if (c.moneyBillAmount != 0) {
        ASSERT_EQ(moneyBills(s), 1);
        // arg() fills every %1, so one argument gives both the head and the detail table. The join
        // returns a row per detail line, so a row count of 1 also proves that the generated bill
        // has a single line.
        const db::DataSet money = rows(QStringLiteral("SELECT h.OrderNo, h.Amount, h.Memo, h.CheckFlag, h.PayType, h.BillOrderNo, "
                                                      "d.PayOrderNo, d.TableType, d.NowCollated FROM %1 h JOIN %1Detail d "
                                                      "ON d.OrderNo = h.OrderNo").arg(QLatin1String(s.payBill)));
        ASSERT_EQ(money.rowCount(), 1);
        EXPECT_EQ(money.value(0, "OrderNo").toString(), payNo);
        EXPECT_DOUBLE_EQ(money.value(0, "Amount").toDouble(), c.moneyBillAmount);
        EXPECT_DOUBLE_EQ(money.value(0, "NowCollated").toDouble(), c.moneyBillAmount);
        // The generated bill is already audited when it is created; it needs no audit of its own.
        EXPECT_EQ(money.value(0, "CheckFlag").toInt(), 1);
        EXPECT_EQ(money.value(0, "PayType").toInt(), 1);
        // The expense bill is named twice: by the head as its origin and by the line as the bill
        // being paid.
        EXPECT_EQ(money.value(0, "BillOrderNo").toString(), n);
        EXPECT_EQ(money.value(0, "PayOrderNo").toString(), n);
        EXPECT_EQ(money.value(0, "TableType").toString(), QStringLiteral("2")) << "the line pays an expense bill";
        // The texts are compared exactly, so the double spaces are part of what is expected.
        EXPECT_EQ(money.value(0, "Memo").toString(),
                  s.side == TradeSide::Purchase
                      ? QStringLiteral("The bill is generated from Paid  of Purchase Expense Bill  '%1'").arg(n)
                      : QStringLiteral("The bill is generated from Gathering  of Sales Expense Bill  '%1'").arg(n));
        // The paid amount follows the sign of the expense bill, not of the money bill: in
        // PurchaseWePayPaid the payment is -100 and PayAmount is still 100.
        EXPECT_DOUBLE_EQ(billValue(s, n, "PayAmount").toDouble(), 100);
    } else {
        EXPECT_EQ(moneyBills(s), 0);
        EXPECT_TRUE(payNo.isEmpty());
    }

    st = bills::UnAuditBill(*bill, hooks);
    ASSERT_TRUE(st) << test::str(st.error());
    backToStart("un-audit");
    EXPECT_EQ(moneyBills(s), 0) << "the generated bill is gone";
    // Checked apart from the head, because detail rows left behind would not show in the count of
    // money bills.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1Detail").arg(QLatin1String(s.payBill))), 0);
    EXPECT_TRUE(billValue(s, n, s.link).isEmpty());
    EXPECT_DOUBLE_EQ(billValue(s, n, "PayAmount").toDouble(), 0);
    EXPECT_EQ(billValue(s, n, "CheckFlag").toInt(), 0);

    // The same bill is audited again, which also shows that the un-audit left nothing behind that
    // blocks or doubles a later audit.
    ASSERT_TRUE(bills::AuditBill(*bill, hooks));
    auditMoves("second audit");
    st = bills::InvalidateBill(*bill, hooks);
    ASSERT_TRUE(st) << test::str(st.error());
    backToStart("reversal");
    // The reversal leaves the document on the red copy, so orderNo() now returns a new number. `n`
    // was kept from before to reach the original bill.
    const QString r = bill->orderNo();
    EXPECT_NE(r, n) << "the window shows the red copy";
    EXPECT_EQ(billValue(s, n, "HasRed").toInt(), 1);
    EXPECT_DOUBLE_EQ(billValue(s, r, "Amount").toDouble(), -100);
    EXPECT_EQ(billValue(s, r, "Memo"),
              (s.side == TradeSide::Purchase ? QStringLiteral("Invalided Bill [%1]") : QStringLiteral("Invalided bill [%1]")).arg(n));
    if (c.moneyBillAmount != 0) {
        // Read again, because the number in `payNo` belongs to the bill that the un-audit deleted;
        // the second audit generated a new one.
        const QString first = billValue(s, n, s.link);
        // Ordering by number puts the generated bill in row 0 and its reversal in row 1; the
        // checks below depend on that.
        const db::DataSet money = rows(QStringLiteral("SELECT OrderNo, Amount, HasRed, RedFlag, Memo, BillOrderNo FROM %1 ORDER BY OrderNo")
                                           .arg(QLatin1String(s.payBill)));
        ASSERT_EQ(money.rowCount(), 2);
        EXPECT_EQ(money.value(0, "OrderNo").toString(), first);
        EXPECT_EQ(money.value(0, "HasRed").toInt(), 1) << "the generated bill is marked reversed";
        // The reversal negates whatever the first bill had: 100 becomes -100, and the -100 of
        // PurchaseWePayPaid becomes 100.
        EXPECT_DOUBLE_EQ(money.value(1, "Amount").toDouble(), -c.moneyBillAmount);
        EXPECT_EQ(money.value(1, "RedFlag").toInt(), 1);
        // The red money bill points to the red expense bill `r`, while its memo names the original
        // `n`.
        EXPECT_EQ(money.value(1, "BillOrderNo").toString(), r);
        EXPECT_EQ(money.value(1, "Memo").toString(),
                  s.side == TradeSide::Purchase
                      ? QStringLiteral("The bill is generated from Paid  of Invalided Purchase Expense Bill  '%1'").arg(n)
                      : QStringLiteral("The bill is generated from Gathering  of invalided Sales Expense Bill  '%1'").arg(n));
        EXPECT_DOUBLE_EQ(billValue(s, r, "PayAmount").toDouble(), -100);
    }
    // The document still holds the red copy from the step above, so this call tries to reverse `r`
    // and not `n`.
    EXPECT_FALSE(bills::InvalidateBill(*bill, hooks)) << "a red copy is not reversed";
    backToStart("refused reversal");
}

// The lambda turns the case name into the test suffix, so a failure names its case instead of an
// index.
INSTANTIATE_TEST_SUITE_P(WhoPaysAndSettlement, ExpensePostingTest, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Each case spoils one column of an otherwise valid draft, so the message can only come from that
// column.
TEST_F(ExpenseBillTest, BadInputIsRefusedAndStoresNothing)
{
    struct Bad {
        const Side *side;
        const char *column;
        QVariant value;
        const char *message;
    };
    const QString purchasePays = trade::WhoPaysTexts(TradeSide::Purchase).first();
    // Messages must match to the character, trailing and double spaces included. The type of two
    // blanks expects the same kind of refusal as an empty one, so blanks do not count as a choice.
    const Bad cases[] = {
        {&Purchase, "OrderDate", QVariant(), "Billing date can not be empty!"},
        {&Purchase, "SupplierNo", QString(), "The supplier can not be empty! "},
        {&Sales, "ClientNo", QString(), "The Client can not be empty! "},
        {&Purchase, "ExpenseType", QStringLiteral("  "), "The Expense Type can not be empty! "},
        {&Sales, "ExpenseType", QString(), "The the Expense type can not be empty! "},
        {&Purchase, "ExpenseType", QStringLiteral("the neighbour pays"),
         "The Expense Type \"the neighbour pays\" is not one of the choices offered! "},
        {&Purchase, "RePayType", QString(), "Please choose the Payment account when you pay for the money! "},
        {&Sales, "RePayType", QString(), "Please choose the Gathering account when you  receive the money! "},
    };
    for (const Bad &bad : cases) {
        // Every draft is settled at once, because the last two cases need it: without settlement a
        // missing account is no error.
        auto bill = draft(*bad.side, trade::WhoPaysTexts(bad.side->side).first(), true);
        bill->header.first();
        bill->header.setValue(QString::fromLatin1(bad.column), bad.value);
        // Posting the row accepts the bad value; the refusal has to come from save().
        ASSERT_TRUE(bill->header.post());
        EXPECT_EQ(test::str(bill->save().error()), bad.message) << bad.column;
    }
    auto blankOnly = draft(Purchase, purchasePays, false);
    blankOnly->lines.first();
    // Only ExpenseCode is cleared and ExpenseNo stays E1, so it is the code that decides whether a
    // line is blank. The amounts of 100 and 5 do not keep the lines either.
    blankOnly->lines.setValue(QStringLiteral("ExpenseCode"), QVariant());
    ASSERT_TRUE(blankOnly->lines.post());
    EXPECT_EQ(test::str(blankOnly->save().error()), "Bill list can not be empty! ");
    // Both tables are counted after all the refusals, so a single stored bill from any case would
    // show here.
    EXPECT_EQ(number("SELECT COUNT(*) FROM JHExpense") + number("SELECT COUNT(*) FROM XSExpense"), 0);
}

TEST_F(ExpenseBillTest, UnknownWhoPaysOfAStoredBillIsNotAudited)
{
    auto bill = saved(Purchase, WhoPays::Partner, false);
    // Changes only the stored row; the open document still holds a valid text. The refusal below
    // therefore proves that the audit goes by what is stored.
    run(QStringLiteral("UPDATE JHExpense SET ExpenseType = 'somebody' WHERE OrderNo = '%1'").arg(bill->orderNo()));
    const Status st = bills::AuditBill(*bill, trade::ExpenseBillPostings(TradeSide::Purchase));
    EXPECT_EQ(test::str(st.error()), "The Expense Type \"somebody\" is not one of the choices offered! ");
    EXPECT_EQ(billValue(Purchase, bill->orderNo(), "CheckFlag").toInt(), 0) << "nothing stamped";
    EXPECT_DOUBLE_EQ(payable(Purchase), 0);
}

// Each case makes the bill depend on something else by SQL, then expects the un-audit to be
// refused with nothing changed.
TEST_F(ExpenseBillTest, UnAuditIsRefusedWhileOtherBillsDependOnIt)
{
    const auto hooks = trade::ExpenseBillPostings(TradeSide::Purchase);
    struct Dependant {
        const char *name;
        bool atOnce;
        const char *sql; // %1 the expense bill, %2 its generated payment bill
        QString message;
    };
    // The first bill is not settled at once, so its PayAmount of 40 stands for a payment made
    // elsewhere. The other two have a generated payment bill: one finds it reversed, the other
    // finds a further payment line next to it.
    const Dependant cases[] = {
        {"paid by a payment bill", false, "UPDATE JHExpense SET PayAmount = 40 WHERE OrderNo = '%1'",
         QStringLiteral("The bill has paid, unable to anti-audit!")},
        {"generated payment reversed on its own", true, "UPDATE JHPay SET HasRed = 1 WHERE OrderNo = '%2'",
         QStringLiteral("The payment bill %2 generated with this bill has been invalided, unable to anti-audit!")},
        {"paid besides its own settlement", true,
         "INSERT INTO JHPayDetail (OrderNo, SerialNo, PayOrderNo, TableType, NowCollated) VALUES ('PX1', 1, '%1', '2', 5)",
         QStringLiteral("The payment bill PX1 has paid this bill as well, unable to anti-audit!")},
    };
    // The cases share one database and leave their audited bills behind, so the balances add up
    // from case to case and are compared with a fresh snapshot instead of fixed numbers.
    for (const Dependant &c : cases) {
        auto bill = saved(Purchase, WhoPays::Partner, c.atOnce);
        ASSERT_TRUE(bills::AuditBill(*bill, hooks));
        const QString n = bill->orderNo();
        const QString payNo = billValue(Purchase, n, "JHPayOrderNo");
        // The detail line of the third case belongs to PX1, so that payment bill needs a head
        // first.
        if (QString::fromLatin1(c.sql).startsWith(QLatin1String("INSERT")))
            run("INSERT INTO JHPay (OrderNo, SupplierNo, Amount, CheckFlag) VALUES ('PX1', 'S1', 5, 1)");
        // Uses replace() because arg() fills the lowest marker present: in a text holding only %2
        // it would put the expense bill's number where the payment's belongs.
        const auto filled = [&](QString text) { return text.replace(QLatin1String("%1"), n).replace(QLatin1String("%2"), payNo); };
        run(filled(QString::fromLatin1(c.sql)));
        // Taken after the interfering SQL, so PX1 is already counted. The money bills number 0, 1
        // and 3 in the three cases.
        const Books before = books(Purchase);
        EXPECT_EQ(test::str(bills::UnAuditBill(*bill, hooks).error()), test::str(filled(c.message))) << c.name;
        EXPECT_EQ(billValue(Purchase, n, "CheckFlag").toInt(), 1) << c.name;
        EXPECT_EQ(billValue(Purchase, n, "JHPayOrderNo"), payNo) << c.name;
        EXPECT_DOUBLE_EQ(payable(Purchase), before.payable) << c.name;
        EXPECT_DOUBLE_EQ(account(), before.account) << c.name;
        EXPECT_EQ(moneyBills(Purchase), before.moneyBills) << c.name;
    }
}

// In this state an un-audit is refused, as the test above shows for purchases, but a reversal goes
// through and takes another route: the money stays where it is and the partner's balance takes the
// change.
TEST_F(ExpenseBillTest, ReversalAfterTheMoneyBillWasReversedMovesThePayable)
{
    const auto hooks = trade::ExpenseBillPostings(TradeSide::Sales);
    auto bill = saved(Sales, WhoPays::Us, true);
    ASSERT_TRUE(bills::AuditBill(*bill, hooks));
    const QString payNo = billValue(Sales, bill->orderNo(), "XSReceiveOrderNo");
    // Only the flag is set, so the account keeps the 100 that the audit brought in.
    run(QStringLiteral("UPDATE XSReceive SET HasRed = 1 WHERE OrderNo = '%1'").arg(payNo));
    const double accountBefore = account();
    const Status st = bills::InvalidateBill(*bill, hooks);
    ASSERT_TRUE(st) << test::str(st.error());
    // The audit of a settled bill left this balance at 0, so -100 comes from the reversal alone.
    EXPECT_DOUBLE_EQ(payable(Sales), -100) << "the receivable falls by the amount instead";
    EXPECT_DOUBLE_EQ(account(), accountBefore);
    EXPECT_EQ(moneyBills(Sales), 1) << "no red receipt is made";
}

TEST_F(ExpenseBillTest, SalesBillsAreNumberedInTheirOwnSeries)
{
    auto bill = saved(Sales, WhoPays::OwnCost, false);
    EXPECT_TRUE(bill->orderNo().contains(QStringLiteral("XE"))) << test::str(bill->orderNo());
}

} // namespace
