/*
 * Checks how a stock bill is filled from a purchase order or a purchase return order, and how
 * auditing and reversing that bill changes the quantities done on the source order. A test seeds
 * the orders by SQL, imports one into a new document, saves it and audits it. It then compares the
 * stock with a ledger of expected movements and reads the order's counters back. The last test
 * covers the step before the import: which orders are offered to choose from.
 */
#include "backoffice/bills/rules/pick/BillPickConditions.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/trade/rules/StockBillSupport.h"
#include "backoffice/trade/rules/stockbills/OrderLineImport.h"

namespace tvx::test {
namespace {

using trade::ImportSource;

// Purchase order PO1 of the seeded supplier and warehouse: 10 cups ordered at 8 (4 received),
// 5 cups (all received) and 6 shirts (2 received) in three colour/size rows, one of them done.
const char *const PurchaseOrder =
    "INSERT INTO JHOrder (OrderNo, SupplierNo, StoreNo, CheckFlag, SettleTypeFlag) VALUES ('PO1', 'GBP1', 'GBW1', 1, 0);"
    "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, InStoreQty, Price, OrigPrice, TaxRate, Unit, UnitRate) VALUES "
    " ('PO1', 1, 'GB1', 10, 4, 8, 8, 10, 'pc', 1), ('PO1', 2, 'GB1', 5, 5, 8, 8, 0, 'pc', 1),"
    " ('PO1', 3, 'GB2', 6, 2, 20, 20, 0, 'pc', 1);"
    "INSERT INTO JHOrderDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity, InStoreQty) VALUES "
    " ('PO1', 3, 'GBC1', 'GBS1', 4, 1), ('PO1', 3, 'GBC2', 'GBS2', 1, 0), ('PO1', 3, 'GBC1', 'GBS2', 1, 1)";

using OrderLineImportTest = StockBillTest;

// Follows PO1 through import, audit and reversal, so the counters on the order first rise to the
// ordered quantities and then return to the seeded ones.
TEST_F(OrderLineImportTest, TakesWhatIsOpenOfTheOrderAndTheAuditExecutesIt)
{
    run(PurchaseOrder);
    auto bill = document(TradeSide::Purchase);
    ASSERT_TRUE(bill->startNew().ok());
    ASSERT_TRUE(trade::ImportOrderLines(*bill, TradeSide::Purchase, ImportSource::Order, QStringLiteral("PO1")).ok());
    const db::DataSet &lines = bill->lines;
    // The expected row count is a constant of the import, not the number of open lines, which is
    // two for PO1.
    EXPECT_EQ(lines.rowCount(), trade::ImportedLineRows);
    // Ordered less received: 10 - 4 = 6. At a price of 8 that is 48 before tax and 52.8 with the
    // line's 10 percent.
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Quantity")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("UnitQuantity")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("BuyAmount")).toDouble(), 48);
    // Compared with a tolerance, because 52.8 has no exact binary form and comes out of a
    // calculation.
    EXPECT_NEAR(lines.value(0, QStringLiteral("Amount")).toDouble(), 52.8, 1e-9);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("CKAmount")).toDouble(), 48);
    EXPECT_EQ(lines.value(0, QStringLiteral("RelatedOrderNo")).toString(), QStringLiteral("PO1"));
    EXPECT_EQ(lines.value(1, QStringLiteral("OrderSerialNo")).toInt(), 3);
    EXPECT_EQ(lines.value(1, QStringLiteral("SerialNo")).toInt(), 2);
    // Only the open colour/size rows come, with what is open of them.
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("Quantity")).toDouble(), 4);
    EXPECT_EQ(bill->colorSizes.rowCount(), 2);
    EXPECT_EQ(bill->header.value(0, QStringLiteral("BillOrderNo")).toString(), QStringLiteral("PO1"));
    EXPECT_EQ(bill->header.value(0, QStringLiteral("Memo")).toString(),
              QStringLiteral("The bill is generated from the  Purchase Order [PO1]"));
    EXPECT_EQ(bill->header.value(0, QStringLiteral("SupplierNo")).toString(), gb::Supplier);

    bill->header.first();
    bill->header.setValue(QStringLiteral("InOutTypeNo"), 1);
    ASSERT_TRUE(bill->header.post().ok());
    ASSERT_TRUE(bill->save().ok());
    // Must be created before the audit: it starts from the stock as it is now, and the movements
    // posted to it are those expected after this point.
    StockLedger ledger(db());
    ASSERT_TRUE(audit(TradeSide::Purchase, *bill).ok());
    ledger.post(gb::Warehouse, gb::PlainGoods, 6);
    // The goods with colours and sizes are posted per combination, 3 and 1, not as one movement of
    // 4.
    ledger.post(gb::Warehouse, gb::ColorSizeGoods, gb::Colors[0], gb::Sizes[0], 3);
    ledger.post(gb::Warehouse, gb::ColorSizeGoods, gb::Colors[1], gb::Sizes[1], 1);
    EXPECT_TRUE(ledger.matches());
    // The seeded 4 + 5 + 2 = 11 plus the 6 and 4 of this bill make 21, which is everything
    // ordered. That is why the order counts as finished below.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(InStoreQty) FROM JHOrderDetail"), 21);
    EXPECT_DOUBLE_EQ(number("SELECT InStoreQty FROM JHOrderDetailCS WHERE ColorNo = 'GBC1' AND SizeNo = 'GBS1'"), 4);
    EXPECT_EQ(number("SELECT FinishFlag FROM JHOrder"), 1);

    ASSERT_TRUE(reverse(TradeSide::Purchase, *bill).ok());
    // Back to the 11 received before the import. With 10 open again, the order loses its finished
    // mark.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(InStoreQty) FROM JHOrderDetail"), 11);
    EXPECT_DOUBLE_EQ(number("SELECT InStoreQty FROM JHOrderDetailCS WHERE ColorNo = 'GBC1' AND SizeNo = 'GBS1'"), 1);
    EXPECT_EQ(number("SELECT FinishFlag FROM JHOrder"), 0);
}

TEST_F(OrderLineImportTest, AnOrderNoLongerAuditedIsRefusedAndTheBillStaysAsItWas)
{
    run(PurchaseOrder);
    // Everything is still open on PO1, so the missing audit is the only reason to refuse it.
    run("UPDATE JHOrder SET CheckFlag = 0");
    auto bill = document(TradeSide::Purchase);
    ASSERT_TRUE(bill->startNew().ok());
    // Gives the bill a line of its own, so the row count below shows that a refused import neither
    // removes nor adds lines.
    ASSERT_TRUE(gb::AddLine(*bill, 1, gb::PlainGoods, 3, {}, 2).ok());
    const Status imported = trade::ImportOrderLines(*bill, TradeSide::Purchase, ImportSource::Order, QStringLiteral("PO1"));
    EXPECT_FALSE(imported.ok());
    EXPECT_TRUE(imported.error().contains(QStringLiteral("PO1")));
    EXPECT_EQ(bill->lines.rowCount(), 1);
    // The header must not name the order either, or the bill would look as if it had been
    // generated from it.
    EXPECT_TRUE(bill->header.value(0, QStringLiteral("BillOrderNo")).isNull());
}

// A return taken from a return order lowers the order's open quantity by what it returned;
// its reversal gives back exactly that.
TEST_F(OrderLineImportTest, ReturnFromAReturnOrderRaisesReturnedQuantityAndItsReversalLowersItBack)
{
    run(PurchaseOrder);
    // This purchase is audited before the ledger is created, so its stock belongs to the starting
    // position and is not posted there.
    auto in = saved(TradeSide::Purchase, {}, {{gb::PlainGoods, 8, 10}});
    ASSERT_TRUE(audit(TradeSide::Purchase, *in).ok());
    run("INSERT INTO JHReOrder (OrderNo, SupplierNo, StoreNo, CheckFlag, SettleTypeFlag) VALUES ('PR1', 'GBP1', 'GBW1', 1, 0);"
        "INSERT INTO JHReOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price, Unit, UnitRate, RelateOrderNo, OrderSerialNo) "
        "VALUES ('PR1', 1, 'GB1', 3, 8, 'pc', 1, 'PO1', 1)");
    // Differs from the order price of 8, so the check of CKPrice below shows which of the two was
    // taken.
    run("UPDATE JBGoods SET CostPrice = 7.5 WHERE GoodsNo = 'GB1'");
    auto bill = document(TradeSide::Purchase);
    ASSERT_TRUE(bill->startNew().ok());
    ASSERT_TRUE(trade::ImportOrderLines(*bill, TradeSide::Purchase, ImportSource::ReturnOrder, QStringLiteral("PR1")).ok());
    EXPECT_EQ(bill->header.value(0, QStringLiteral("Memo")).toString(),
              QStringLiteral("The bill is generated from the  Purchase Return Order 'PR1'"));
    // Returns leave at the goods' cost.
    EXPECT_DOUBLE_EQ(bill->lines.value(0, QStringLiteral("CKPrice")).toDouble(), 7.5);
    bill->header.first();
    bill->header.setValue(QStringLiteral("InOutTypeNo"), 2);
    ASSERT_TRUE(bill->header.post().ok());
    ASSERT_TRUE(bill->save().ok());

    StockLedger ledger(db());
    ASSERT_TRUE(audit(TradeSide::Purchase, *bill).ok());
    ledger.post(gb::Warehouse, gb::PlainGoods, -3);
    EXPECT_TRUE(ledger.matches());
    // One audit raises two counters: the returned quantity on the purchase order, and the quantity
    // done on the return order, which is also called InStoreQty.
    EXPECT_DOUBLE_EQ(number("SELECT ReturnQty FROM JHOrderDetail WHERE SerialNo = 1"), 3);
    EXPECT_DOUBLE_EQ(number("SELECT InStoreQty FROM JHReOrderDetail"), 3);

    ASSERT_TRUE(reverse(TradeSide::Purchase, *bill).ok());
    // Movements add up in the ledger: -3 and 3 leave the stock where it was when the ledger was
    // created.
    ledger.post(gb::Warehouse, gb::PlainGoods, 3);
    EXPECT_TRUE(ledger.matches());
    EXPECT_DOUBLE_EQ(number("SELECT COALESCE(ReturnQty, 0) FROM JHOrderDetail WHERE SerialNo = 1"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT InStoreQty FROM JHReOrderDetail"), 0);
}

// Which source orders the import's pick dialog offers for a header's party and warehouse.
TEST_F(OrderLineImportTest, TheHeadersWarehouseReplacesItsSupplierInTheOrdersOffered)
{
    // PO1 to PO3 can be offered and differ in supplier or warehouse. PO4 to PO7 match PO1 in both
    // but are unaudited, finished, stopped or reversed, so they may not appear in any case.
    run("INSERT INTO JHOrder (OrderNo, SupplierNo, StoreNo, CheckFlag) VALUES "
        " ('PO1', 'GBP1', 'GBW1', 1), ('PO2', 'P2', 'GBW1', 1), ('PO3', 'GBP1', 'W2', 1), ('PO4', 'GBP1', 'GBW1', 0);"
        "INSERT INTO JHOrder (OrderNo, SupplierNo, StoreNo, CheckFlag, FinishFlag, StopFlag, HasRed) VALUES "
        " ('PO5', 'GBP1', 'GBW1', 1, 1, 0, 0), ('PO6', 'GBP1', 'GBW1', 1, 0, 1, 0), ('PO7', 'GBP1', 'GBW1', 1, 0, 0, 1)");
    const auto sql = frame::GetModuleSQL(db(), QStringLiteral("SQLSelectBOrder"));
    ASSERT_TRUE(sql);
    struct Case {
        QString supplier;
        QString store;
        QStringList offered;
    };
    // With a warehouse the supplier is ignored: PO2 of another supplier is offered, and PO3 in W2
    // is not. Without one the supplier decides, which gives PO1 and PO3. With neither, all three
    // open orders come.
    for (const Case &c : {Case{gb::Supplier, gb::Warehouse, {"PO1", "PO2"}}, Case{gb::Supplier, {}, {"PO1", "PO3"}},
                          Case{{}, {}, {"PO1", "PO2", "PO3"}}}) {
        const auto rows = bills::OpenPickRows(db(), *sql, trade::ImportOrderCondition(TradeSide::Purchase, c.supplier, c.store));
        ASSERT_TRUE(rows) << rows.error().toStdString();
        QStringList offered;
        for (int row = 0; row < rows->rowCount(); ++row)
            offered << rows->value(row, QStringLiteral("OrderNo")).toString();
        // The expected lists are in ascending order, so the result is sorted before comparing.
        offered.sort();
        EXPECT_EQ(offered, c.offered) << c.supplier.toStdString() << "/" << c.store.toStdString();
    }
}

} // namespace
} // namespace tvx::test
