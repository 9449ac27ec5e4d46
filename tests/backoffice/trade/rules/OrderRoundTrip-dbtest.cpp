/*
 * Takes each order kind under settle options 0 to 3 through audit, un-audit, a second audit and a
 * reversal, and checks that the books, the stock and the generated bills move as expected and come
 * back. A Case gives the expected changes, Books is a snapshot read by SQL, and a StockLedger
 * holds the expected stock. The bill must be made before the snapshots are taken, because a return
 * first needs an audited source order, which itself moves stock and the payable. After that each
 * step is compared with the same starting figures.
 */
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/posting/support/StockInvariant.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "backoffice/trade/support/OrderTestBase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

using namespace tvx;
using trade::TradeOrder;
namespace gb = test::goodsbill;
namespace ob = test::orders;

namespace {

using ob::str;

// One order kind under one settle option and what its audit must move: the sign of its stock
// move (+1 into the warehouse), and the changes of the party's payable (receivable) and
// advance and of the settlement account.
struct Case {
    TradeOrder kind;
    // 0 generates nothing, 1 a stock bill, 2 a money bill for the advance, 3 both, with the stock
    // bill paid at once.
    int option;
    int stockSign;
    // This and the next two are changes added to the figures before the audit, not final balances.
    double payable;
    double advance;
    double account;
};

std::ostream &operator<<(std::ostream &os, const Case &c)
{
    // Indexed by the numeric value of the kind, so the names must stand in the order of the
    // enumerators.
    static const char *names[] = {"BuyOrder", "SaleOrder", "BuyReturnOrder", "SaleReturnOrder"};
    return os << names[int(c.kind)] << "_option" << c.option;
}

// What the books hold that an order's postings move.
struct Books {
    // The returned quantities of the source's two lines stay 0 for a plain order, which has no
    // source, so comparing them is then harmless.
    double payable = 0, advance = 0, account = 0, returned1 = 0, returned2 = 0;
};

class OrderRoundTripTest : public ob::OrderTestBase, public ::testing::WithParamInterface<Case> {
protected:
    // Chosen by side, so a return gets the same tables as an order of its side. orderLines is
    // therefore the table of the source's lines, not of the return's own.
    const posting::TradeTables &t() const { return posting::tradeTables(trade::SideOf(GetParam().kind)); }
    bool returns() const { return trade::IsReturnOrder(GetParam().kind); }
    // Counts the whole table, including bills generated by a return's source, so results are
    // compared with a count taken beforehand.
    double count(const QString &table) { return number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }

    Books books()
    {
        const QString partyNo = trade::SideOf(GetParam().kind) == posting::TradeSide::Purchase ? gb::Supplier : gb::Client;
        Books b;
        // COALESCE makes a balance that was never written count as 0.
        b.payable = number(QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE %3 = :No").arg(t().payable, t().party, t().partyKey),
                           {{"No", partyNo}});
        b.advance = number(QStringLiteral("SELECT COALESCE(AdvanceAmount, 0) FROM %1 WHERE %2 = :No").arg(t().party, t().partyKey),
                           {{"No", partyNo}});
        b.account = number(QStringLiteral("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'"));
        // Filled by makeBill() for returns only.
        if (!m_sourceNo.isEmpty()) {
            // The first arg() call fills %1 with the table and the next fills %2 with the line
            // number, so one template serves both lines.
            const QString returned = QStringLiteral("SELECT COALESCE(ReturnQty, 0) FROM %1 WHERE OrderNo = :No AND SerialNo = %2");
            b.returned1 = number(returned.arg(t().orderLines).arg(1), {{"No", m_sourceNo}});
            b.returned2 = number(returned.arg(t().orderLines).arg(2), {{"No", m_sourceNo}});
        }
        return b;
    }
    // The tolerance absorbs rounding in the stored sums; `when` tells which step a failed
    // comparison belongs to.
    void expectBooks(const Books &expected, const char *when)
    {
        const Books b = books();
        EXPECT_NEAR(b.payable, expected.payable, 1e-6) << when;
        EXPECT_NEAR(b.advance, expected.advance, 1e-6) << when;
        EXPECT_NEAR(b.account, expected.account, 1e-6) << when;
        EXPECT_NEAR(b.returned1, expected.returned1, 1e-6) << when;
        EXPECT_NEAR(b.returned2, expected.returned2, 1e-6) << when;
    }
    // The executed quantity of each line of order `orderNo` and its finish flag.
    void expectProgress(const QString &orderNo, double line1, double line2, int finished, const char *when)
    {
        const bills::BillKind kind = trade::OrderBillKind(GetParam().kind);
        // The name of the payable column tells the side: NeedPay means purchase, whose lines count
        // what was received, otherwise the lines count what was delivered.
        const QString executed = t().payable == QStringLiteral("NeedPay") ? QStringLiteral("InStoreQty")
                                                                          : QStringLiteral("OutStoreQty");
        // The two-argument arg() fills %1 and %2 at once and leaves %3 open for the line number.
        const QString sql = QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE OrderNo = :No AND SerialNo = %3");
        EXPECT_NEAR(number(sql.arg(executed, kind.linesTable).arg(1), {{"No", orderNo}}), line1, 1e-6) << when;
        EXPECT_NEAR(number(sql.arg(executed, kind.linesTable).arg(2), {{"No", orderNo}}), line2, 1e-6) << when;
        // A finish flag that was never set counts as 0.
        EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(FinishFlag, 0) FROM %1 WHERE OrderNo = :No").arg(kind.headerTable),
                         {{"No", orderNo}}),
                  finished)
            << when;
    }

    // For a return: its source, an order of the same side settled in stock (all received or
    // delivered); the return takes 2 plain goods and one colour/size cell of it back.
    std::unique_ptr<bills::BillDocument> makeBill()
    {
        const Case c = GetParam();
        // A plain order is only saved here; the test audits it itself.
        if (!returns()) {
            auto order = ob::newOrder(db(), m_book.login, c.kind, c.option);
            EXPECT_TRUE(order && order->save());
            return order;
        }
        const TradeOrder sourceKind = trade::SideOf(c.kind) == posting::TradeSide::Purchase ? TradeOrder::BuyOrder
                                                                                            : TradeOrder::SaleOrder;
        // Option 1 executes the source in full when it is audited. Without that nothing would have
        // been received or delivered, and the return's audit would have nothing to take back.
        auto source = ob::newOrder(db(), m_book.login, sourceKind, 1);
        EXPECT_TRUE(source && source->save());
        const Status sourceAudited = bills::AuditBill(*source, trade::OrderPostings(sourceKind));
        EXPECT_TRUE(sourceAudited) << str(sourceAudited.error());
        // From here on books() also reads the returned quantities of the source.
        m_sourceNo = source->orderNo();

        auto bill = std::make_unique<bills::BillDocument>(db(), m_book.login, trade::OrderBillKind(c.kind));
        EXPECT_TRUE(bill->startNew());
        // The advance of 30 and the account are set under every option, so the cases also show
        // that options 0 and 1 leave both alone.
        EXPECT_TRUE(ob::setHeader(*bill, {{t().partyKey, trade::SideOf(c.kind) == posting::TradeSide::Purchase ? gb::Supplier : gb::Client},
                                          {QStringLiteral("StoreNo"), gb::Warehouse},
                                          {QStringLiteral("SettleTypeFlag"), c.option},
                                          {QStringLiteral("PreAmount"), 30},
                                          {QStringLiteral("RePayType"), ob::Account},
                                          {QStringLiteral("ReturnOrderNo"), m_sourceNo}}));
        // 2 at 10 here and 1 at 20 below make the return's amount of 40.
        EXPECT_TRUE(gb::AddLine(*bill, 1, gb::PlainGoods, 10, {}, 2));
        EXPECT_TRUE(gb::AddLine(*bill, 2, gb::ColorSizeGoods, 20, {{gb::Colors[0], gb::Sizes[0], 1}}));
        for (int row = 0; row < 2; ++row) {
            bill->lines.setCurrentRow(row);
            bill->lines.edit();
            bill->lines.setValue(QStringLiteral("RelateOrderNo"), m_sourceNo);
            bill->lines.setValue(QStringLiteral("OrderSerialNo"), row + 1);
            EXPECT_TRUE(bill->lines.post());
        }
        const Status saved = bill->save();
        EXPECT_TRUE(saved) << str(saved.error());
        return bill;
    }
    // The stock the bill's audit moved, by the sign of the move.
    void postLines(test::StockLedger &ledger, int sign)
    {
        // An order moves 4 plain goods and colour/size cells of 1 and 2, which is 4 * 10 + 3 * 20
        // = 100 in money. A return moves 2 and the first cell only.
        const double plain = returns() ? 2 : 4;
        ledger.post(gb::Warehouse, gb::PlainGoods, sign * plain);
        ledger.post(gb::Warehouse, gb::ColorSizeGoods, gb::Colors[0], gb::Sizes[0], sign * 1);
        if (!returns())
            ledger.post(gb::Warehouse, gb::ColorSizeGoods, gb::Colors[1], gb::Sizes[2], sign * 2);
    }

    QString m_sourceNo;
};

TEST_P(OrderRoundTripTest, auditUnauditAndReversalLeaveTheBooksAsTheyWere)
{
    const Case c = GetParam();
    auto bill = makeBill();
    ASSERT_TRUE(bill);
    const bills::PostingHooks hooks = trade::OrderPostings(c.kind);
    // These two flags drive the expectations below: which bills appear, which links are filled and
    // whether the lines count as executed.
    const bool movesStock = c.option == 1 || c.option == 3;
    const bool movesMoney = c.option == 2 || c.option == 3;
    // Taken after makeBill(), since the source of a return has already generated a stock bill of
    // its own.
    const double stockBillsBefore = count(t().stockBill);
    const double payBillsBefore = count(t().payBill);
    const Books before = books();
    // Kept now because the reversal makes `bill` hold the red copy under another number.
    const QString orderNo = bill->orderNo();
    const double quantity1 = returns() ? 2 : 4, quantity2 = returns() ? 1 : 3;

    // Never posted to itself: the expected move goes into a copy, so this one can be matched again
    // after the un-audit and the reversal.
    const test::StockLedger start(db());
    Status done = bills::AuditBill(*bill, hooks);
    ASSERT_TRUE(done) << str(done.error());
    {
        test::StockLedger moved = start;
        postLines(moved, c.stockSign);
        EXPECT_TRUE(moved.matches()) << "after the audit";
    }
    {
        Books moved = before;
        moved.payable += c.payable;
        moved.advance += c.advance;
        moved.account += c.account;
        // Only a return that moves stock counts on its source; with option 0 or 2 the returned
        // quantities stay as they were.
        if (returns() && movesStock) {
            moved.returned1 += 2;
            moved.returned2 += 1;
        }
        expectBooks(moved, "after the audit");
        EXPECT_EQ(count(t().stockBill), stockBillsBefore + (movesStock ? 1 : 0));
        EXPECT_EQ(count(t().payBill), payBillsBefore + (movesMoney ? 1 : 0));
        // Settling in stock executes the lines in full and finishes the order in the same step.
        expectProgress(orderNo, movesStock ? quantity1 : 0, movesStock ? quantity2 : 0, movesStock ? 1 : 0,
                       "after the audit");
        const QString stockBill = bill->header.value(0, t().orderStockLink).toString();
        const QString payBill = bill->header.value(0, t().payLink).toString();
        // A link is filled exactly when the option generates that bill.
        EXPECT_EQ(stockBill.isEmpty(), !movesStock);
        EXPECT_EQ(payBill.isEmpty(), !movesMoney);
        if (movesStock) {
            EXPECT_EQ(number(QStringLiteral("SELECT CheckFlag FROM %1 WHERE OrderNo = :No AND BillOrderNo = :Order")
                                 .arg(t().stockBill),
                             {{"No", stockBill}, {"Order", orderNo}}),
                      1);
            EXPECT_EQ(number(QStringLiteral("SELECT InOutTypeNo FROM %1 WHERE OrderNo = :No").arg(t().stockBill),
                             {{"No", stockBill}}),
                      returns() ? 2 : 1);
        }
        // Option 3 ties the two bills both ways: the payment has one detail line naming the stock
        // bill, and the stock bill names the payment and is paid to the order's full amount.
        if (c.option == 3) {
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1Detail WHERE OrderNo = :No AND PayOrderNo = :Stock")
                                 .arg(t().payBill),
                             {{"No", payBill}, {"Stock", stockBill}}),
                      1);
            EXPECT_NEAR(number(QStringLiteral("SELECT PayAmount FROM %1 WHERE OrderNo = :No AND %2 = :Pay")
                                   .arg(t().stockBill, t().payLink),
                               {{"No", stockBill}, {"Pay", payBill}}),
                        bill->header.value(0, QStringLiteral("Amount")).toDouble(), 1e-6);
        }
    }

    done = bills::UnAuditBill(*bill, hooks);
    ASSERT_TRUE(done) << str(done.error());
    expectBooks(before, "after the un-audit");
    // The un-audit removes the generated bills, unlike the reversal below, which keeps them.
    EXPECT_EQ(count(t().stockBill), stockBillsBefore);
    EXPECT_TRUE(start.matches()) << "after the un-audit";
    EXPECT_EQ(count(t().payBill), payBillsBefore);
    // Zero holds for returns too, because their source was settled under option 1 and made no
    // payment.
    EXPECT_EQ(count(t().payBill + QStringLiteral("Detail")), 0);
    expectProgress(orderNo, 0, 0, 0, "after the un-audit");
    // The links must go from the loaded header as well, or the next audit would start with numbers
    // of bills that no longer exist.
    EXPECT_TRUE(bill->header.value(0, t().orderStockLink).toString().isEmpty());
    EXPECT_TRUE(bill->header.value(0, t().payLink).toString().isEmpty());
    EXPECT_EQ(bill->header.value(0, QStringLiteral("CheckFlag")).toInt(), 0);

    // Audited again it generates new bills, and its reversal takes all of it back.
    done = bills::AuditBill(*bill, hooks);
    ASSERT_TRUE(done) << str(done.error());
    done = bills::InvalidateBill(*bill, hooks);
    ASSERT_TRUE(done) << str(done.error());
    const QString redNo = bill->orderNo();
    // The reversal has replaced the loaded bill by its red copy, so the header checks that follow
    // look at the copy.
    EXPECT_NE(redNo, orderNo);
    EXPECT_EQ(bill->header.value(0, QStringLiteral("RedFlag")).toInt(), 1);
    EXPECT_EQ(str(bill->header.value(0, QStringLiteral("Memo")).toString()),
              str(trade::OrderBillKind(c.kind).redMemo.arg(orderNo)));
    // The red copy carries the amount negated, -100 for an order and -40 for a return.
    EXPECT_NEAR(bill->header.value(0, QStringLiteral("Amount")).toDouble(), returns() ? -40 : -100, 1e-6);
    expectBooks(before, "after the reversal");
    expectProgress(redNo, 0, 0, 0, "the red copy");
    expectProgress(orderNo, 0, 0, 0, "the reversed order");
    // Two more of each kind: the bill generated by the second audit and the red copy that cancels
    // it.
    EXPECT_EQ(count(t().stockBill), stockBillsBefore + (movesStock ? 2 : 0));
    EXPECT_EQ(count(t().payBill), payBillsBefore + (movesMoney ? 2 : 0));
    // Of that pair only the first belongs to the original order and is marked as reversed.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BillOrderNo = :No AND HasRed = 1").arg(t().stockBill),
                     {{"No", orderNo}}),
              movesStock ? 1 : 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BillOrderNo = :No AND HasRed = 1").arg(t().payBill),
                     {{"No", orderNo}}),
              movesMoney ? 1 : 0);
    EXPECT_TRUE(start.matches()) << "after the reversal";
}

// With an amount of 100 and an advance of 30, a purchase under option 1 owes 100 more, under
// option 2 pays 30 out as an advance, and under option 3 pays 100 at once, so the payable ends
// unchanged. Sales move the account the other way, and returns turn the signs round with their
// amount of 40.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderRoundTripTest,
    ::testing::Values(Case{TradeOrder::BuyOrder, 0, 0, 0, 0, 0}, Case{TradeOrder::BuyOrder, 1, 1, 100, 0, 0},
                      Case{TradeOrder::BuyOrder, 2, 0, 0, 30, -30}, Case{TradeOrder::BuyOrder, 3, 1, 0, 0, -100},
                      Case{TradeOrder::SaleOrder, 0, 0, 0, 0, 0}, Case{TradeOrder::SaleOrder, 1, -1, 100, 0, 0},
                      Case{TradeOrder::SaleOrder, 2, 0, 0, 30, 30}, Case{TradeOrder::SaleOrder, 3, -1, 0, 0, 100},
                      Case{TradeOrder::BuyReturnOrder, 0, 0, 0, 0, 0}, Case{TradeOrder::BuyReturnOrder, 1, -1, -40, 0, 0},
                      Case{TradeOrder::BuyReturnOrder, 2, 0, 0, -30, 30},
                      Case{TradeOrder::BuyReturnOrder, 3, -1, 0, 0, 40},
                      Case{TradeOrder::SaleReturnOrder, 0, 0, 0, 0, 0},
                      Case{TradeOrder::SaleReturnOrder, 1, 1, -40, 0, 0},
                      Case{TradeOrder::SaleReturnOrder, 2, 0, 0, -30, -30},
                      Case{TradeOrder::SaleReturnOrder, 3, 1, 0, 0, -40}),
    [](const ::testing::TestParamInfo<Case> &info) {
        // Test names may hold only letters, digits and underscores, which the form
        // BuyOrder_option1 keeps to.
        std::ostringstream name;
        name << info.param;
        return name.str();
    });

} // namespace
