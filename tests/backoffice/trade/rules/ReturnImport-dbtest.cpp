/*
 * Fills return orders from audited buy or sale orders and checks what is proposed, what is left
 * out and which source orders are offered. Each test runs once per return kind, and the fixture
 * derives the source kind, side and column names from that parameter. The usual path is
 * auditedSource, then execute to post stock against some of its lines, then ImportSourceOrder into
 * a new return document. Execution has to come before the import, since the proposal depends on
 * the quantities it wrote to the source lines.
 */
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/support/StockBillSeed.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "backoffice/trade/rules/orders/ReturnImport.h"
#include "backoffice/trade/support/OrderTestBase.h"

#include <gtest/gtest.h>

using namespace tvx;
using trade::TradeOrder;
namespace gb = test::goodsbill;
namespace ob = test::orders;

namespace {

using ob::str;

// An audited order of three lines: 10 plain goods, 5 plain goods and 3 + 2 in two colour/size
// cells; a stock bill taken from it executes 4 of line 1 and 1 of the first cell of line 3.
class ReturnImportTest : public ob::OrderTestBase, public ::testing::WithParamInterface<TradeOrder> {
protected:
    void SetUp() override
    {
        OrderTestBase::SetUp();
        // Gives every goods row a cost of 3, which the CKAmount check of the sales return relies
        // on: 6 * 3 = 18 and 4 * 3 = 12.
        run(QStringLiteral("UPDATE JBGoods SET CostPrice = 3"));
    }
    // The test parameter is the return kind; this gives the kind of order it is taken from. Any
    // value but BuyReturnOrder counts as sales.
    TradeOrder sourceKind() const
    {
        return GetParam() == TradeOrder::BuyReturnOrder ? TradeOrder::BuyOrder : TradeOrder::SaleOrder;
    }
    bool purchase() const { return sourceKind() == TradeOrder::BuyOrder; }
    // The source line column in which posting keeps the executed quantity; its name differs by
    // side.
    QString executed() const { return purchase() ? QStringLiteral("InStoreQty") : QStringLiteral("OutStoreQty"); }
    // Binds the order number as :No, so the SQL has to use that placeholder. It hides the
    // inherited number, so calls without an order number do not compile in these tests.
    double number(const QString &sql, const QString &orderNo) { return OrderTestBase::number(sql, {{"No", orderNo}}); }

    // Each call makes a further order with a number of its own, so a test can hold several at
    // once. The order is saved before it is audited.
    QString auditedSource()
    {
        auto order = std::make_unique<bills::BillDocument>(db(), m_book.login, trade::OrderBillKind(sourceKind()));
        EXPECT_TRUE(order->startNew());
        EXPECT_TRUE(ob::setHeader(*order, {{posting::tradeTables(trade::SideOf(sourceKind())).partyKey,
                                            purchase() ? gb::Supplier : gb::Client},
                                           {QStringLiteral("StoreNo"), gb::Warehouse}}));
        EXPECT_TRUE(gb::AddLine(*order, 1, gb::PlainGoods, 10, {}, 10));
        EXPECT_TRUE(gb::AddLine(*order, 2, gb::PlainGoods, 10, {}, 5));
        EXPECT_TRUE(gb::AddLine(*order, 3, gb::ColorSizeGoods, 20,
                                {{gb::Colors[0], gb::Sizes[0], 3}, {gb::Colors[1], gb::Sizes[2], 2}}));
        EXPECT_TRUE(order->save());
        EXPECT_TRUE(bills::AuditBill(*order, trade::OrderPostings(sourceKind())));
        return order->orderNo();
    }
    // A stock bill of the source's side taken from `orderNo`, posted as its window posts it.
    void execute(const QString &billNo, const QList<test::SeedLine> &lines)
    {
        const posting::TradeTables &t = posting::tradeTables(trade::SideOf(sourceKind()));
        // The stock bill is written straight to the tables, without a BillDocument, and only its
        // posting runs through the program's code.
        test::seedBill(db(), t.stockBill, billNo, gb::Warehouse, lines);
        db::Transaction tx(db());
        const posting::StockBillCall call{billNo, t.stockBill, purchase() ? 0 : 1, 0, purchase() ? 0 : 2, 4, QString()};
        // A failed ASSERT leaves execute before the commit, but it does not end the calling test,
        // which goes on to its own checks.
        ASSERT_TRUE(posting::updateCKStock(db(), call, false));
        ASSERT_TRUE(tx.commit());
    }
};

TEST_P(ReturnImportTest, aPartlyExecutedSourceIsProposedLineByLine)
{
    const QString sourceNo = auditedSource();
    execute(QStringLiteral("K1"),
            {{gb::PlainGoods, 4, 10, {}, sourceNo, 1},
             {gb::ColorSizeGoods, 1, 20, {{gb::Colors[0], gb::Sizes[0], 1}}, sourceNo, 3}});
    const bills::BillKind source = trade::OrderBillKind(sourceKind());
    // The first arg call fills column and table, and the second puts the serial number into the
    // remaining %3.
    const QString line = QStringLiteral("SELECT COALESCE(%1, 0) FROM %2 WHERE OrderNo = :No AND SerialNo = %3");
    EXPECT_EQ(number(line.arg(executed(), source.linesTable).arg(1), sourceNo), 4);
    EXPECT_EQ(number(line.arg(executed(), source.linesTable).arg(2), sourceNo), 0);
    EXPECT_EQ(number(line.arg(executed(), source.linesTable).arg(3), sourceNo), 1);
    const QString finished = QStringLiteral("SELECT FinishFlag FROM %1 WHERE OrderNo = :No").arg(source.headerTable);
    // With 4 + 1 = 5 of 20 pieces executed, the source must still be open.
    EXPECT_EQ(number(finished, sourceNo), 0);

    bills::BillDocument ret(db(), m_book.login, trade::OrderBillKind(GetParam()));
    ASSERT_TRUE(ret.startNew());
    // A second import replaces the first.
    for (int round = 0; round < 2; ++round) {
        const auto imported = trade::ImportSourceOrder(GetParam(), ret, sourceNo);
        // The result has two levels: the outer one tells whether the import failed, the inner bool
        // whether any lines were proposed.
        ASSERT_TRUE(imported) << str(imported.error());
        EXPECT_TRUE(*imported);
    }
    EXPECT_EQ(ret.header.value(0, QStringLiteral("ReturnOrderNo")).toString(), sourceNo);
    EXPECT_EQ(ret.header.value(0, posting::tradeTables(trade::SideOf(GetParam())).partyKey).toString(),
              purchase() ? gb::Supplier : gb::Client);
    ASSERT_EQ(ret.lines.rowCount(), 2);
    // Rows are renumbered 1 and 2, while OrderSerialNo keeps the source's 1 and 3. The quantity is
    // what is still unexecuted: 10 - 4 = 6 for the plain goods, and 2 + 2 = 4 over the two cells.
    const struct {
        int serialNo, orderSerialNo;
        double quantity;
    } expected[] = {{1, 1, 10 - 4}, {2, 3, (3 - 1) + (2 - 0)}};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ret.lines.value(row, QStringLiteral("SerialNo")).toInt(), expected[row].serialNo);
        EXPECT_EQ(ret.lines.value(row, QStringLiteral("OrderSerialNo")).toInt(), expected[row].orderSerialNo);
        EXPECT_EQ(ret.lines.value(row, QStringLiteral("RelateOrderNo")).toString(), sourceNo);
        EXPECT_DOUBLE_EQ(ret.lines.value(row, QStringLiteral("Quantity")).toDouble(), expected[row].quantity);
        // The price is taken from the row itself, so the next check shows that amount and price
        // agree, not that the price is the source's.
        const double price = ret.lines.value(row, QStringLiteral("Price")).toDouble();
        EXPECT_DOUBLE_EQ(ret.lines.value(row, posting::tradeTables(trade::SideOf(GetParam())).lineAmount).toDouble(),
                         expected[row].quantity * price);
        if (!purchase()) {
            EXPECT_DOUBLE_EQ(ret.lines.value(row, QStringLiteral("CKAmount")).toDouble(), expected[row].quantity * 3);
        }
    }
    // Every colour/size row carries its new line's number: the plain line its one row.
    double cellTotal = 0;
    for (int row = 0; row < ret.colorSizes.rowCount(); ++row) {
        EXPECT_EQ(ret.colorSizes.value(row, QStringLiteral("SerialNo")).toInt(),
                  ret.colorSizes.value(row, QStringLiteral("ColorNo")).toString() == QStringLiteral("001") ? 1 : 2);
        // Only the cells of the second row are added up, 2 + 2 = 4. The third colour/size row
        // belongs to the plain line, which is stored under colour 001.
        if (ret.colorSizes.value(row, QStringLiteral("SerialNo")).toInt() == 2)
            cellTotal += ret.colorSizes.value(row, QStringLiteral("Quantity")).toDouble();
    }
    EXPECT_EQ(ret.colorSizes.rowCount(), 3);
    EXPECT_DOUBLE_EQ(cellTotal, 4);

    // The rest executed, the source is finished.
    execute(QStringLiteral("K2"),
            {{gb::PlainGoods, 6, 10, {}, sourceNo, 1},
             {gb::PlainGoods, 5, 10, {}, sourceNo, 2},
             {gb::ColorSizeGoods, 4, 20, {{gb::Colors[0], gb::Sizes[0], 2}, {gb::Colors[1], gb::Sizes[2], 2}}, sourceNo, 3}});
    // Now every line is complete: 4 + 6 = 10, 0 + 5 = 5 and 1 + 4 = 5. The same query that gave 0
    // before must give 1.
    EXPECT_EQ(number(finished, sourceNo), 1);
}

TEST_P(ReturnImportTest, aSourceWithNothingExecutedGivesItsHeaderOnly)
{
    const QString sourceNo = auditedSource();
    bills::BillDocument ret(db(), m_book.login, trade::OrderBillKind(GetParam()));
    ASSERT_TRUE(ret.startNew());
    const auto imported = trade::ImportSourceOrder(GetParam(), ret, sourceNo);
    ASSERT_TRUE(imported) << str(imported.error());
    // False is not an error here: the import succeeded and linked the source in the header, but
    // found no executed line to propose.
    EXPECT_FALSE(*imported);
    EXPECT_EQ(ret.header.value(0, QStringLiteral("ReturnOrderNo")).toString(), sourceNo);
    EXPECT_TRUE(ret.lines.isEmpty());
}

TEST_P(ReturnImportTest, onlyAuditedLiveOrdersOfTheChosenPartyAreOffered)
{
    // Four equal audited orders; three of them are then changed in one respect each, so every
    // condition is tested by itself.
    const QString offered = auditedSource();
    const QString pending = auditedSource();
    const QString stopped = auditedSource();
    const QString other = auditedSource();
    const bills::BillKind source = trade::OrderBillKind(sourceKind());
    const QString party = posting::tradeTables(trade::SideOf(sourceKind())).partyKey;
    // Set directly in the table, so that one flag or the party changes and nothing else about the
    // order does.
    for (const QString &sql : {QStringLiteral("UPDATE %1 SET CheckFlag = 0 WHERE OrderNo = '%2'").arg(source.headerTable, pending),
                               QStringLiteral("UPDATE %1 SET StopFlag = 1 WHERE OrderNo = '%2'").arg(source.headerTable, stopped),
                               QStringLiteral("UPDATE %1 SET %2 = NULL WHERE OrderNo = '%3'").arg(source.headerTable, party, other)})
        ASSERT_TRUE(db().execute(sql));

    bills::BillDocument ret(db(), m_book.login, trade::OrderBillKind(GetParam()));
    ASSERT_TRUE(ret.startNew());
    // The party has to be in the return's header before the condition is built from that document.
    ASSERT_TRUE(ob::setHeader(ret, {{party, purchase() ? gb::Supplier : gb::Client}, {QStringLiteral("StoreNo"), gb::Warehouse}}));
    const frame::SqlCondition where = trade::SourceOrderCondition(GetParam(), ret);
    const auto rows = db().queryTexts(
        QStringLiteral("SELECT a.OrderNo FROM %1 a WHERE %2 ORDER BY a.OrderNo").arg(source.headerTable, where.text),
        where.params);
    ASSERT_TRUE(rows) << str(rows.error());
    // Comparing the whole list catches both an order wrongly offered and the good one missing.
    EXPECT_EQ(*rows, QStringList{offered});
}

INSTANTIATE_TEST_SUITE_P(Returns, ReturnImportTest,
                         ::testing::Values(TradeOrder::BuyReturnOrder, TradeOrder::SaleReturnOrder),
                         [](const ::testing::TestParamInfo<TradeOrder> &info) {
                             return std::string(info.param == TradeOrder::BuyReturnOrder ? "Purchase" : "Sales");
                         });

} // namespace
