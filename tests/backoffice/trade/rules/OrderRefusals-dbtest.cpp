/*
 * Checks that an un-audit, audit, save or delete that must not go through is refused with the
 * expected text and leaves the stored rows alone. Where an audited order is needed, auditedOrder()
 * saves and audits one, the test then changes the database behind the loaded bill, and the
 * operation under test has to notice. Expected texts and row counts are read after that change but
 * before the refused call, so a difference can only come from the call itself. The parameterised
 * tests take their change and expected text from a table row, while the last test runs its own
 * table against one shared source order.
 */
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "backoffice/trade/rules/orders/OrderValidation.h"
#include "backoffice/trade/rules/orders/ReturnChecks.h"
#include "backoffice/trade/support/OrderTestBase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tvx;
using trade::TradeOrder;
namespace gb = test::goodsbill;
namespace ob = test::orders;

namespace {

using ob::str;

class OrderRefusalsTest : public ob::OrderTestBase {
protected:
    // The ASSERT_ macros need a function returning void, so failures in here are only recorded and
    // the bill is returned regardless. Callers therefore check the pointer themselves before going
    // on.
    std::unique_ptr<bills::BillDocument> auditedOrder(TradeOrder kind, int option)
    {
        auto bill = ob::newOrder(db(), m_book.login, kind, option);
        EXPECT_TRUE(bill && bill->save());
        const Status audited = bills::AuditBill(*bill, trade::OrderPostings(kind));
        EXPECT_TRUE(audited) << str(audited.error());
        return bill;
    }
};

// What makes the un-audit refuse, done to the audited order `bill` of the row's kind.
struct Refusal {
    const char *name;
    TradeOrder kind;
    int option;
    // Runs after the audit and before the un-audit. The rows below leave the fixture argument
    // unnamed and work through the bill's own connection.
    std::function<void(OrderRefusalsTest &, bills::BillDocument &)> happen;
    // A function rather than a fixed string, because some texts contain the number of a generated
    // bill, which exists only once the audit has run.
    std::function<QString(bills::BillDocument &)> text;
};

// The number of the stock (or money) bill the audit of `bill` generated.
QString link(bills::BillDocument &bill, bool stock)
{
    // The side is told from the table name: JHOrder starts with JH and selects the purchase
    // tables, a name without that prefix selects the sales tables.
    const bool purchase = bill.kind().headerTable.startsWith(QStringLiteral("JH"));
    const posting::TradeTables &t =
        posting::tradeTables(purchase ? posting::TradeSide::Purchase : posting::TradeSide::Sales);
    // Reads the loaded header, not the database, so it gives a number only while the bill in
    // memory still holds the links its audit set. An un-audit that succeeds empties them.
    return bill.header.value(0, stock ? t.orderStockLink : t.payLink).toString();
}

class UnauditRefusals : public OrderRefusalsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UnauditRefusals, refuseAndLeaveTheOrderAndItsBillsAudited)
{
    const Refusal r = GetParam();
    auto bill = auditedOrder(r.kind, r.option);
    ASSERT_TRUE(bill);
    // An ASSERT_ that fails inside this lambda leaves only the lambda; the failure is recorded,
    // but the test body carries on with the un-audit.
    r.happen(*this, *bill);
    // Must be taken before the un-audit, since the text may be built from a link in the header
    // that a successful un-audit would clear.
    const QString expected = r.text(*bill);
    const posting::TradeTables &t = posting::tradeTables(trade::SideOf(r.kind));
    // Counted after the change, because the change may insert a payment of its own, as the PAYX
    // row does. Counting earlier would blame that row on the un-audit.
    const double stockBills = number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.stockBill));
    const double payBills = number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.payBill));

    const Status refused = bills::UnAuditBill(*bill, trade::OrderPostings(r.kind));
    // Stops here if the un-audit went through, as there is then no error text to compare.
    ASSERT_FALSE(refused);
    EXPECT_EQ(str(refused.error()), str(expected));
    // The stamp is read back from the table, so the check covers what is stored and not just the
    // header in memory.
    EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM %1 WHERE OrderNo = '%2'")
                         .arg(bill->kind().headerTable, bill->orderNo())),
              1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.stockBill)), stockBills);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.payBill)), payBills);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, UnauditRefusals,
    ::testing::Values(
        Refusal{"purchaseLinesReceived", TradeOrder::BuyOrder, 0,
                [](OrderRefusalsTest &, bills::BillDocument &bill) {
                    // Option 0 generates neither a stock nor a money bill, so the executed
                    // quantity on the line is the one thing left that can stop the un-audit.
                    ASSERT_TRUE(bill.connection().execute(QStringLiteral(
                        "UPDATE JHOrderDetail SET InStoreQty = 1 WHERE SerialNo = 1")));
                },
                [](bills::BillDocument &) {
                    return QStringLiteral("The order has occurred the stock taking, unable to anti-audit!");
                }},
        Refusal{"salesLinesDelivered", TradeOrder::SaleOrder, 0,
                [](OrderRefusalsTest &, bills::BillDocument &bill) {
                    ASSERT_TRUE(bill.connection().execute(QStringLiteral(
                        "UPDATE XSOrderDetail SET OutStoreQty = 1 WHERE SerialNo = 2")));
                },
                [](bills::BillDocument &) {
                    // Unlike the purchase text this one has no exclamation mark at its end, and
                    // the comparison is exact.
                    return QStringLiteral("The order has occurred the stock taking, unable to anti-audit");
                }},
        Refusal{"stockBillReversedOnItsOwn", TradeOrder::BuyOrder, 1,
                [](OrderRefusalsTest &, bills::BillDocument &bill) {
                    // Option 1 generates just a stock bill, so the stock link is filled. Marking
                    // that bill as reversed means the un-audit can no longer take it back as it
                    // was made.
                    ASSERT_TRUE(bill.connection().execute(
                        QStringLiteral("UPDATE CKJHCheck SET HasRed = 1 WHERE OrderNo = :No"), {{"No", link(bill, true)}}));
                },
                [](bills::BillDocument &bill) { return trade::GeneratedBillReversedText(link(bill, true)); }},
        Refusal{"advanceReversedOnItsOwn", TradeOrder::SaleOrder, 2,
                [](OrderRefusalsTest &, bills::BillDocument &bill) {
                    // Option 2 generates only the money bill for the advance, hence the link is
                    // asked for with false.
                    ASSERT_TRUE(bill.connection().execute(
                        QStringLiteral("UPDATE XSReceive SET HasRed = 1 WHERE OrderNo = :No"), {{"No", link(bill, false)}}));
                },
                [](bills::BillDocument &bill) { return trade::GeneratedBillReversedText(link(bill, false)); }},
        Refusal{"stockBillPaidByAnotherPayment", TradeOrder::BuyOrder, 1,
                [](OrderRefusalsTest &, bills::BillDocument &bill) {
                    // PAYX is a payment the order did not generate. Its header is inserted before
                    // the detail line that belongs to it.
                    ASSERT_TRUE(bill.connection().execute(
                        QStringLiteral("INSERT INTO JHPay (OrderNo, SupplierNo, PayType) VALUES ('PAYX', 'GBP1', 1)")));
                    // The detail line settles 10 of the generated stock bill, named through
                    // PayOrderNo; undoing the order would leave that payment pointing at nothing.
                    ASSERT_TRUE(bill.connection().execute(
                        QStringLiteral("INSERT INTO JHPayDetail (OrderNo, SerialNo, PayOrderNo, TableType, NowCollated) "
                                       "VALUES ('PAYX', 1, :No, '1', 10)"),
                        {{"No", link(bill, true)}}));
                },
                [](bills::BillDocument &bill) { return trade::GeneratedBillPaidText(link(bill, true)); }},
        Refusal{"settledStockBillPaidBeyondItsOwnPayment", TradeOrder::SaleOrder, 3,
                [](OrderRefusalsTest &, bills::BillDocument &bill) {
                    // Under option 3 the stock bill is already paid in full by the order's own
                    // payment, so being paid is no reason to refuse. The extra adjustment of 5
                    // goes beyond that payment and is.
                    ASSERT_TRUE(bill.connection().execute(
                        QStringLiteral("UPDATE CKXSCheck SET AdjustAmount = 5 WHERE OrderNo = :No"),
                        {{"No", link(bill, true)}}));
                },
                [](bills::BillDocument &bill) { return trade::GeneratedBillPaidText(link(bill, true)); }}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

// Bad input changes nothing: the save or the audit is refused with its text.
TEST_F(OrderRefusalsTest, aLineWithoutQuantityIsNotSaved)
{
    auto bill = ob::newOrder(db(), m_book.login, TradeOrder::BuyOrder, 1);
    ASSERT_TRUE(bill);
    // A field change needs this order: choose the row, edit, set the value, post.
    bill->lines.setCurrentRow(0);
    bill->lines.edit();
    bill->lines.setValue(QStringLiteral("Quantity"), 0);
    ASSERT_TRUE(bill->lines.post());
    // Posting the line accepts a quantity of 0, so the refusal has to come from this hook while
    // the bill is being saved.
    bill->validate = [](bills::BillDocument &b) { return trade::ValidateOrder(TradeOrder::BuyOrder, b); };
    const Status saved = bill->save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(str(saved.error()), str(trade::ZeroQuantityText(1)));
    // Counts the whole table: a refused save must not leave even a header behind.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM JHOrder")), 0);
}

TEST_F(OrderRefusalsTest, anAuditedOrderIsNeitherSavedAgainNorDeleted)
{
    auto bill = auditedOrder(TradeOrder::SaleOrder, 1);
    ASSERT_TRUE(bill);
    const QString orderNo = bill->orderNo();
    // Only the refusal is checked here, not its text. The two counts below then show that both
    // order lines and the generated stock bill survived the save and the delete.
    EXPECT_FALSE(bill->save());
    EXPECT_FALSE(bill->remove());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM XSOrderDetail WHERE OrderNo = '%1'").arg(orderNo)), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CKXSCheck WHERE BillOrderNo = '%1'").arg(orderNo)), 1);
}

// One header field to clear, the check that must then fail, and the field the user is sent to. The
// option matters, since it decides which values the order needs.
struct Check {
    TradeOrder kind;
    int option;
    const char *clearedField;
    trade::OrderCheck failed;
    // Can differ from the cleared field: a missing ClientNo is entered through ClientName, and a
    // missing PreAmount sends the user to RePayName.
    const char *focus;
};

class OrderChecks : public OrderRefusalsTest, public ::testing::WithParamInterface<Check> {};

TEST_P(OrderChecks, nameTheFirstMissingValueAndWhereToEnterIt)
{
    const Check c = GetParam();
    auto bill = ob::newOrder(db(), m_book.login, c.kind, c.option);
    ASSERT_TRUE(bill);
    // A null QVariant empties the field; the rest of the order stays filled in, so no other check
    // should fail first.
    ASSERT_TRUE(ob::setHeader(*bill, {{QLatin1String(c.clearedField), QVariant()}}));
    // Called directly on the unsaved order, so the result does not depend on a save or on posting.
    const auto failure = trade::CheckOrder(c.kind, *bill);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(str(failure->message), str(trade::OrderCheckText(c.kind, c.failed)));
    EXPECT_EQ(str(failure->focusField), c.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OrderChecks,
    ::testing::Values(Check{TradeOrder::BuyOrder, 0, "OrderDate", trade::OrderCheck::NoDate, "OrderDate"},
                      Check{TradeOrder::SaleOrder, 0, "ClientNo", trade::OrderCheck::NoParty, "ClientName"},
                      Check{TradeOrder::BuyReturnOrder, 3, "StoreNo", trade::OrderCheck::NoWarehouse, "StoreName"},
                      Check{TradeOrder::SaleReturnOrder, 2, "PreAmount", trade::OrderCheck::NoPreAmount, "RePayName"},
                      Check{TradeOrder::BuyOrder, 3, "RePayType", trade::OrderCheck::NoAccount, "RePayName"}));

TEST_F(OrderRefusalsTest, aReturnPostsNothingBeyondWhatItsSourceExecuted)
{
    auto source = auditedOrder(TradeOrder::BuyOrder, 1);
    ASSERT_TRUE(source);
    const QString sourceNo = source->orderNo();
    const struct {
        const char *name;
        std::function<void()> happen;
        double quantity;
        QString text;
    } cases[] = {
        {"more than received", [] {}, 5, trade::ReturnBeyondReceivedText(1, 5, 4, sourceNo)},
        {"beyond what other returns left",
         [&] {
             run(QStringLiteral("UPDATE JHOrderDetail SET ReturnQty = 3 WHERE OrderNo = '%1' AND SerialNo = 1").arg(sourceNo));
         },
         2, trade::ReturnBeyondReceivedText(1, 2, 1, sourceNo)},
        {"source un-audited meanwhile",
         [&] { run(QStringLiteral("UPDATE JHOrder SET CheckFlag = 0 WHERE OrderNo = '%1'").arg(sourceNo)); },
         1, trade::SourceOrderGoneText(sourceNo)},
        {"source deleted meanwhile",
         [&] {
             // Deletes from the size cells up to the header, so no row is left without its parent
             // in between.
             run(QStringLiteral("DELETE FROM JHOrderDetailCS WHERE OrderNo = '%1'").arg(sourceNo));
             run(QStringLiteral("DELETE FROM JHOrderDetail WHERE OrderNo = '%1'").arg(sourceNo));
             run(QStringLiteral("DELETE FROM JHOrder WHERE OrderNo = '%1'").arg(sourceNo));
         },
         1, trade::SourceOrderGoneText(sourceNo)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.happen();
        auto ret = std::make_unique<bills::BillDocument>(db(), m_book.login, trade::OrderBillKind(TradeOrder::BuyReturnOrder));
        ASSERT_TRUE(ret->startNew());
        // Settle type 1 makes the audit move stock at once, so a refusal that came too late would
        // show in the stock figures.
        ASSERT_TRUE(ob::setHeader(*ret, {{QStringLiteral("SupplierNo"), gb::Supplier},
                                         {QStringLiteral("StoreNo"), gb::Warehouse},
                                         {QStringLiteral("SettleTypeFlag"), 1},
                                         {QStringLiteral("ReturnOrderNo"), sourceNo}}));
        ASSERT_TRUE(gb::AddLine(*ret, 1, gb::PlainGoods, 10, {}, c.quantity));
        ret->lines.edit();
        ret->lines.setValue(QStringLiteral("RelateOrderNo"), sourceNo);
        ret->lines.setValue(QStringLiteral("OrderSerialNo"), 1);
        ASSERT_TRUE(ret->lines.post());
        // Saving succeeds even with too large a quantity; the limit is enforced by the audit.
        ASSERT_TRUE(ret->save());
        const double stock = number(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'GB1'"));
        const Status refused = bills::AuditBill(*ret, trade::OrderPostings(TradeOrder::BuyReturnOrder));
        ASSERT_FALSE(refused);
        EXPECT_EQ(str(refused.error()), str(c.text));
        // Refused returns of earlier rows stay stored, so these queries filter by the number of
        // this one.
        EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM JHReOrder WHERE OrderNo = '%1'").arg(ret->orderNo())), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CKJHCheck WHERE BillOrderNo = '%1'").arg(ret->orderNo())), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'GB1'")), stock);
    }
}

} // namespace
