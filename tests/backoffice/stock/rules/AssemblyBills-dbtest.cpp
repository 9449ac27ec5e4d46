/*
 * Checks the rules for assembling a goods from components and for splitting it again, from filling
 * the lines to posting stock and cost. Bills are filled, scaled, totaled and saved by one helper,
 * then audited, un-audited or reversed with the posting hooks of their kind. The expected
 * movements are entered by hand in a stock ledger, which is compared with the database after each
 * step. A refused step is checked by comparing the ledger without any new entry.
 */
#include "backoffice/stock/rules/assembly/AssemblyBills.h"
#include "backoffice/stock/rules/assembly/AssemblyPostings.h"
#include "backoffice/stock/rules/assembly/ComponentLines.h"
#include "StockBillTestBase.h"

using namespace tvx;
using stock::AssemblyBill;

namespace {

const QString W1 = QStringLiteral("W1");

// K1 "Kit" is assembled from 2 belts (G2, cost 4) and 1 cap (G3, cost 2, 10 in W1); K2 is an
// assembled goods without components.
class AssemblyTest : public test::StockBillTestBase {
protected:
    // The base set-up runs first, as these rows go into the database it prepares and K1's
    // components refer to G2, which is not inserted here.
    void SetUp() override
    {
        StockBillTestBase::SetUp();
        for (const char *sql :
             {"INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice, CombineFlag) VALUES ('K1', 'C-K1', 'Kit', 0, 1), "
              "('K2', 'C-K2', 'Empty kit', 0, 1), ('G3', 'C-G3', 'Cap', 2, 0)",
              "INSERT INTO JBGoodsCombine (GoodsNo, CGoodsNo, Quantity) VALUES ('K1', 'G2', 2), ('K1', 'G3', 1)",
              "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', 'G3', 10)"})
            run(QString::fromLatin1(sql));
    }
    // A saved bill of `quantity` assembled goods K1, its lines filled and scaled as the window
    // does.
    std::unique_ptr<bills::BillDocument> savedBill(AssemblyBill which, double quantity)
    {
        auto bill = newBill(stock::AssemblyBillKind(which));
        bill->validate = [which](bills::BillDocument &b) { return stock::ValidateAssemblyBill(which, b); };
        bill->header.setValue(QStringLiteral("GoodsNo"), QStringLiteral("K1"));
        // The header starts at 1 because the component quantities are those of one kit.
        // ScaleComponents then goes from 1 to the wanted quantity: for 3 kits, 2 belts become 6
        // and 1 cap becomes 3.
        bill->header.setValue(QStringLiteral("Quantity"), 1);
        EXPECT_TRUE(bill->header.post());
        const auto components = stock::ReadComponents(db(), QStringLiteral("K1"));
        // The helper returns a value, so it uses EXPECT; the ASSERT macros of GoogleTest compile
        // only in functions that return void.
        EXPECT_TRUE(components) << str(components.error());
        EXPECT_TRUE(stock::FillComponentLines(bill->lines, bill->colorSizes, *components));
        EXPECT_TRUE(stock::ScaleComponents(bill->lines, bill->colorSizes, 1, quantity));
        bill->header.setValue(QStringLiteral("Quantity"), quantity);
        EXPECT_TRUE(bill->header.post());
        // The totals come after the scaling and after the new header quantity, as they depend on
        // both: 6 belts at 4 and 3 caps at 2 make 30, or 10 for each of 3 kits.
        EXPECT_TRUE(stock::AssemblyHeaderTotals(bill->header, bill->lines));
        const Status saved = bill->save();
        EXPECT_TRUE(saved) << str(saved.error());
        return bill;
    }
    double costPrice(const char *goodsNo)
    {
        return number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = '%1'").arg(QLatin1String(goodsNo)));
    }
};

// With 3 kits the first line holds 2 x 3 = 6 belts and the second costs 3 x 2 = 6. The header's
// amount is 24 + 6 = 30 and its price 30 / 3 = 10.
TEST_F(AssemblyTest, componentsFollowTheHeaderQuantityAndGiveItsCost)
{
    auto bill = savedBill(AssemblyBill::Combine, 3);
    const db::DataSet &lines = bill->lines;
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Quantity")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("CKAmount")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(bill->header.value(0, QStringLiteral("CKAmount")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(bill->header.value(0, QStringLiteral("CKPrice")).toDouble(), 10);
    EXPECT_EQ(bill->header.value(0, QStringLiteral("ColorNo")).toString(), QStringLiteral("001"));

    // Down to 0 the components are 0; from 0 nothing scales and the header keeps its cost.
    db::DataSet scaled = bill->lines;
    db::DataSet rows = bill->colorSizes;
    ASSERT_TRUE(stock::ScaleComponents(scaled, rows, 3, 0));
    // The step from 0 to 5 has no usable ratio, so the quantities stay at 0 and are not restored
    // to those of 5 kits.
    ASSERT_TRUE(stock::ScaleComponents(scaled, rows, 0, 5));
    EXPECT_DOUBLE_EQ(scaled.value(0, QStringLiteral("Quantity")).toDouble(), 0);
    db::DataSet header = bill->header;
    header.setValue(QStringLiteral("Quantity"), 0);
    ASSERT_TRUE(stock::AssemblyHeaderTotals(header, scaled));
    EXPECT_DOUBLE_EQ(header.value(0, QStringLiteral("CKAmount")).toDouble(), 30);
}

// Stock and cost are followed over four steps that build on each other: the split takes a kit
// which the assembly put in, and the assembly is reversed only after the split has been undone.
TEST_F(AssemblyTest, assemblySplitUnauditAndReversalMoveStockAndCost)
{
    // Made before the first audit, since the movements entered below are counted from the stock at
    // this point.
    test::StockLedger ledger(db());
    auto assembly = savedBill(AssemblyBill::Combine, 3);
    const bills::PostingHooks combine = stock::AssemblyPostings(AssemblyBill::Combine);
    ASSERT_TRUE(bills::AuditBill(*assembly, combine));
    ledger.post(W1, "K1", "001", "001", 3);
    ledger.post(W1, "G2", -6);
    ledger.post(W1, "G3", -3);
    EXPECT_TRUE(ledger.matches());
    // The audit writes the assembled cost, 30 / 3, to the goods, which started at 0.
    EXPECT_DOUBLE_EQ(costPrice("K1"), 10);

    auto split = savedBill(AssemblyBill::Depart, 1);
    const bills::PostingHooks depart = stock::AssemblyPostings(AssemblyBill::Depart);
    ASSERT_TRUE(bills::AuditBill(*split, depart));
    // A split moves stock the other way: one kit goes out, 2 belts and 1 cap come in.
    ledger.post(W1, "K1", "001", "001", -1);
    ledger.post(W1, "G2", 2);
    ledger.post(W1, "G3", 1);
    EXPECT_TRUE(ledger.matches());
    EXPECT_DOUBLE_EQ(costPrice("K1"), 10);

    // All 3 kits are back in stock after this, which the reversal below needs to take them out.
    const Status undone = bills::UnAuditBill(*split, depart);
    ASSERT_TRUE(undone) << str(undone.error());
    ledger.post(W1, "K1", "001", "001", 1);
    ledger.post(W1, "G2", -2);
    ledger.post(W1, "G3", -1);
    EXPECT_TRUE(ledger.matches());

    const Status reversed = bills::InvalidateBill(*assembly, combine);
    ASSERT_TRUE(reversed) << str(reversed.error());
    // After the reversal the document holds the reversing bill, so its quantity is -3.
    EXPECT_DOUBLE_EQ(assembly->header.value(0, QStringLiteral("Quantity")).toDouble(), -3);
    ledger.post(W1, "K1", "001", "001", -3);
    ledger.post(W1, "G2", 6);
    ledger.post(W1, "G3", 3);
    EXPECT_TRUE(ledger.matches());
}

// Both ways of taking kits out are tried with too little stock: auditing a split, and un-auditing
// the assembly that brought the kits in.
TEST_F(AssemblyTest, takingOutMoreThanIsInStockIsRefusedUnlessMinusStockIsAllowed)
{
    auto assembly = savedBill(AssemblyBill::Combine, 3);
    const bills::PostingHooks combine = stock::AssemblyPostings(AssemblyBill::Combine);
    ASSERT_TRUE(bills::AuditBill(*assembly, combine));
    auto split = savedBill(AssemblyBill::Depart, 5);
    // Two kits sold since: neither the split of 5 nor the assembly's un-audit can take 3 out.
    run(QStringLiteral("UPDATE CKCurrStore SET Quantity = 1 WHERE GoodsNo = 'K1'"));
    // The goods total and the colour/size row are lowered alike, so the two stock tables still
    // agree when the ledger is made.
    run(QStringLiteral("UPDATE CKCurrStoreCS SET Quantity = 1 WHERE GoodsNo = 'K1'"));
    test::StockLedger ledger(db());
    // A change of 0 audits the split, which needs 5 kits; 1 un-audits the assembly, which needs 3.
    // Only 1 is there, so both must be refused, naming the goods and moving nothing.
    for (auto [bill, hooks, change] : {std::tuple{split.get(), stock::AssemblyPostings(AssemblyBill::Depart), 0},
                                       std::tuple{assembly.get(), combine, 1}}) {
        const Status refused = change == 0 ? bills::AuditBill(*bill, hooks) : bills::UnAuditBill(*bill, hooks);
        EXPECT_TRUE(refused.error().contains(QStringLiteral("Kit"))) << str(refused.error());
        EXPECT_TRUE(ledger.matches());
    }
    // The refused un-audit has left the assembly marked as audited, so it can be tried again
    // below.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CheckFlag FROM CKCombine")), 1);
    login.MinusStorage = true;
    ASSERT_TRUE(bills::UnAuditBill(*assembly, combine));
    // The same un-audit now goes through and leaves 1 - 3 = -2 kits.
    EXPECT_DOUBLE_EQ(stock("K1"), -2);
}

// K2 is marked as assembled but has no component rows; G2 is an ordinary goods. Reading the
// components must fail with a message for both, and saving a bill for K2 must fail too.
TEST_F(AssemblyTest, goodsWithoutComponentsCannotBeAssembled)
{
    for (const char *goodsNo : {"K2", "G2"}) {
        const auto components = stock::ReadComponents(db(), QString::fromLatin1(goodsNo));
        ASSERT_FALSE(components) << goodsNo;
        EXPECT_FALSE(components.error().isEmpty());
    }
    auto bill = newBill(stock::AssemblyBillKind(AssemblyBill::Combine));
    bill->validate = [](bills::BillDocument &b) { return stock::ValidateAssemblyBill(AssemblyBill::Combine, b); };
    bill->header.setValue(QStringLiteral("GoodsNo"), QStringLiteral("K2"));
    bill->header.setValue(QStringLiteral("Quantity"), 1);
    // The bill gets a line of its own, so the refusal comes from the goods and not from an empty
    // list.
    appendLine(*bill, 1, QStringLiteral("G2"));
    bill->lines.setValue(QStringLiteral("Quantity"), 1);
    const Status saved = bill->save();
    EXPECT_TRUE(saved.error().contains(QStringLiteral("has no components"))) << str(saved.error());
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CKCombine")), 0);
}

} // namespace
