/*
 * Checks how a goods record fills a bill line and how price, quantity, unit and amounts follow
 * from it. The fixture seeds goods, suppliers and earlier purchases in a scratch database, while
 * header, lines and colour/size rows live in memory. A test calls wire first, because fill works
 * through the arithmetic object created there. It then finds a record with goods, passes it to
 * fill and reads the current line back.
 */
#include "backoffice/bills/rules/lines/GoodsLine.h"

#include "accountdb/Schema.h"
#include "backoffice/bills/rules/lines/CostColumns.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/bills/rules/lines/LineUnits.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldHandlers.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Goods 1 with a level price and a carton of 12, goods 2 stopped, goods 3 without reference
// price; suppliers of level 2 and of none; two purchase bills of one day for goods 3.
const char *const Seed =
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BarCode, BaseUnit, BigUnit, BigUnitQty, BRefPrice, "
    " SRefPrice, BPriceLevel2, SPriceLevel2, CostPrice, BUBRefPrice, CSOptions, StopFlag, DiscountFlag) VALUES "
    "('1', 'A01', 'Shirt', '690001', 'pcs', 'carton', 12, 10, 18, 9, 16, 7, 110, 0, 0, 0),"
    "('2', 'A02', 'Old coat', '690002', 'pcs', '', 0, 10, 18, 0, 0, 7, 0, 0, 1, 0),"
    "('3', 'A03', 'Belt', '690003', 'pcs', '', 0, 0, 0, 0, 0, 4, 0, 2, 0, 0);"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, PriceLevel) VALUES "
    "('S1', 'S1', 'Level two', 2), ('S2', 'S2', 'No level', 0);"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main');"
    "INSERT INTO CKJHCheck (OrderNo, OrderDate, SupplierNo) VALUES "
    "('JH0001', '2026-03-01 00:00:00', 'S2'), ('JH0002', '2026-03-01 00:00:00', 'S2'),"
    "('JH0003', '2026-02-01 00:00:00', 'S2');"
    "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo, Price) VALUES "
    "('JH0001', 1, '3', 12), ('JH0002', 1, '3', 11), ('JH0003', 1, '3', 15)";

// Most line columns hold numbers, so Double is the default and other types are named by the
// caller.
db::FieldInfo field(const char *name, QMetaType::Type type = QMetaType::Double)
{
    db::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// Builds the line set by hand, not from the schema, so a column that a test reads has to be listed
// here. The result has one row, empty apart from its serial, with the cursor on it.
db::DataSet purchaseLines()
{
    QList<db::FieldInfo> fields;
    for (const char *f : {"GoodsNo", "GoodsCode", "GoodsName", "BarCode", "Model", "BaseUnit", "SmallUnit", "BigUnit",
                          "ProduceArea", "ProduceName", "Unit", "MixUnit", "StoreNo", "StoreCode", "StoreName"})
        fields << field(f, QMetaType::QString);
    for (const char *f : {"SerialNo", "CSOptions"})
        fields << field(f, QMetaType::Int);
    for (const char *f : {"SmallUnitQty", "BigUnitQty", "CKPrice", "CKAmount", "UnitRate", "UnitQuantity", "Quantity",
                          "Discount", "OrigPrice", "Price", "LastPrice", "UnitPrice", "BuyAmount", "TaxRate",
                          "TaxAmount", "Amount"})
        fields << field(f);
    db::DataSet lines(fields);
    QList<QVariant> blank(fields.size());
    // Serial 7 ties the line to the colour/size row of the same serial in the fixture.
    blank[lines.fieldIndex("SerialNo")] = 7;
    lines.appendLoadedRow(blank);
    lines.first();
    return lines;
}

// Combines the seeded database with in-memory data sets, so tests can change header and lines
// without saving a bill.
class GoodsLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        const Status seeded = db().executeScript(QString::fromLatin1(Seed));
        ASSERT_TRUE(seeded) << str(seeded.error());
        // Supplier S1 has price level 2, so purchase prices come from the level column unless a
        // test changes the supplier.
        header = db::DataSet({field("SupplierNo", QMetaType::QString), field("StoreNo", QMetaType::QString),
                              field("StoreCode", QMetaType::QString), field("StoreName", QMetaType::QString)});
        header.appendLoadedRow({"S1", "W1", "W1", "Main"});
        header.first();
        colorSizes = db::DataSet({field("SerialNo", QMetaType::Int), field("ColorNo", QMetaType::QString)});
        // One row belongs to the line with serial 7 and one to another line, which shows whether a
        // removal touches only its own rows.
        colorSizes.appendLoadedRow({7, "001"});
        colorSizes.appendLoadedRow({8, "001"});
    }
    db::Connection &db() { return m_catalog.connection(); }

    // The module name decides the price a filled line gets: frmBuyOrder uses the purchase
    // proposal, frmCKMove the sales reference price.
    void wire(const QString &moduleNo)
    {
        arithmetic = std::make_unique<bills::LineArithmetic>(lines, handlers, moduleNo, bills::GoodsFactsOf(db()),
                                                             messages);
        arithmetic->wire();
    }
    // An unknown or stopped goods gives an empty set without a test failure; only a failed lookup
    // records one.
    db::DataSet goods(const char *code)
    {
        auto found = bills::FindActiveGoods(db(), QString::fromLatin1(code));
        EXPECT_TRUE(found) << str(found.error());
        return found ? *found : db::DataSet();
    }
    // On success the result is the serial of the filled line, or 0 when an empty goods set cleared
    // it. The cost factor 1.5 matters for price kind 5 only: cost 7 gives 7 * 1.5 = 10.5.
    Result<int> fill(const db::DataSet &g, int buyPriceType = 2)
    {
        bills::GoodsLineSources sources{db(), header, colorSizes, {}};
        sources.prices.buyPriceType = buyPriceType;
        sources.prices.buyCostFactor = [] { return Result<double>(1.5); };
        return bills::FillGoodsLine(*arithmetic, g, QString(), sources);
    }

    test::ScratchCatalog m_catalog{QStringLiteral("goodsline")};
    test::MessageRecorder messages;
    db::DataSet header;
    db::DataSet colorSizes;
    db::DataSet lines = purchaseLines();
    // Built from lines, which must therefore stay declared above it, as members are initialised in
    // declaration order.
    db::FieldHandlers handlers{lines};
    // Empty until wire is called, and fill dereferences it. Being declared last, it is destroyed
    // before the lines and handlers it was given.
    std::unique_ptr<bills::LineArithmetic> arithmetic;
};

// Typed text matches the code regardless of case, the name or the barcode. Goods 2 is stopped, so
// its code finds nothing, yet a lookup by number still returns it.
TEST_F(GoodsLineTest, typedCodeNameOrBarcodeFindsOnlyActiveGoods)
{
    EXPECT_EQ(goods("a01").text("GoodsNo"), "1");
    EXPECT_EQ(goods("Shirt").text("GoodsNo"), "1");
    EXPECT_EQ(goods("690003").text("GoodsNo"), "3");
    EXPECT_TRUE(goods("A02").isEmpty());
    EXPECT_TRUE(goods("nothing").isEmpty());
    EXPECT_EQ(bills::GoodsOfNumber(db(), 2)->text("GoodsCode"), "A02");
}

TEST_F(GoodsLineTest, fillingAPurchaseLineProposesTheLevelPriceAndCopiesTheWarehouse)
{
    wire(QStringLiteral("frmBuyOrder"));
    ASSERT_TRUE(lines.setValue("GoodsNo", "3"));  // the line had goods: its colour/size rows go
    // S1 buys at level 2, so the price is 9 from BPriceLevel2 and not the reference price 10. The
    // cost price 7 comes from the goods and the warehouse name from the header.
    const auto serial = fill(goods("A01"));
    ASSERT_TRUE(serial) << str(serial.error());
    EXPECT_EQ(*serial, 7);
    EXPECT_EQ(lines.text("GoodsCode"), "A01");
    EXPECT_EQ(lines.text("BarCode"), "690001");
    // A filled line starts in the base unit with quantity 0, which the mixed-unit text shows as
    // 0pcs.
    EXPECT_EQ(lines.text("Unit"), "pcs");
    EXPECT_EQ(lines.text("MixUnit"), "0pcs");
    EXPECT_EQ(lines.value("UnitQuantity").toDouble(), 0.0);
    EXPECT_EQ(lines.value("Quantity").toDouble(), 0.0);
    EXPECT_EQ(lines.value("CKPrice").toDouble(), 7.0);
    EXPECT_EQ(lines.value("OrigPrice").toDouble(), 9.0);
    EXPECT_EQ(lines.value("Price").toDouble(), 9.0);
    EXPECT_EQ(lines.value("UnitPrice").toDouble(), 9.0);
    EXPECT_EQ(lines.value("Discount").toDouble(), 100.0);
    EXPECT_EQ(lines.text("StoreName"), "Main");
    ASSERT_EQ(colorSizes.rowCount(), 1);
    // The row left is the one with serial 8; only the rows of the refilled line were dropped.
    EXPECT_EQ(colorSizes.value(0, "SerialNo").toInt(), 8);

    // Quantities typed afterwards run the arithmetic on the filled line.
    ASSERT_TRUE(lines.setValue("Quantity", 24));
    // 24 pieces at the price 9 make 216, and at the cost 7 they make 168.
    EXPECT_EQ(lines.value("BuyAmount").toDouble(), 216.0);
    EXPECT_EQ(lines.value("CKAmount").toDouble(), 168.0);
}

TEST_F(GoodsLineTest, purchaseProposalPerPriceKind)
{
    struct KindCase {
        int buyPriceType;
        const char *supplier;
        const char *code;
        double price;
    };
    wire(QStringLiteral("frmBuyOrder"));
    // Kind 0 takes the reference price 10. Kind 1 takes the supplier's last purchase price: of the
    // two bills dated 2026-03-01 the higher number JH0002 wins with 11, and S1 has no purchase, so
    // 0. Kind 2 tries the level price 9, then the reference price 10, then the last purchase price
    // 11, and ends at 0 without a supplier. Kind 5 is cost times factor, 7 * 1.5 = 10.5.
    for (const KindCase &c : {KindCase{0, "S1", "A01", 10.0}, KindCase{1, "S2", "A03", 11.0},
                              KindCase{1, "S1", "A03", 0.0}, KindCase{2, "S1", "A01", 9.0},
                              KindCase{2, "S2", "A01", 10.0}, KindCase{2, "S2", "A03", 11.0},
                              KindCase{2, "", "A03", 0.0}, KindCase{5, "S1", "A01", 10.5}}) {
        SCOPED_TRACE(std::to_string(c.buyPriceType) + c.supplier + c.code);
        ASSERT_TRUE(header.setValue("SupplierNo", QString::fromLatin1(c.supplier)));
        // The cases refill one and the same line, so a proposal of 0 also has to overwrite the
        // price left by the case before.
        ASSERT_TRUE(fill(goods(c.code), c.buyPriceType));
        EXPECT_EQ(lines.value("Price").toDouble(), c.price);
        EXPECT_EQ(lines.value("OrigPrice").toDouble(), c.price);
    }
}

// The level selects a price column, with true for the purchase side and false for the sales side,
// where level 2 gives 16. A null or zero level means no level price and yields 0; a level that is
// fractional, has extra characters or matches no column is an error.
TEST_F(GoodsLineTest, levelPriceNeedsAWholeLevelThatNamesAColumn)
{
    const db::DataSet g = goods("A01");
    EXPECT_EQ(*bills::LevelPrice(g, QVariant(), true), 0.0);
    EXPECT_EQ(*bills::LevelPrice(g, 0, true), 0.0);
    EXPECT_EQ(*bills::LevelPrice(g, 2, false), 16.0);
    EXPECT_FALSE(bills::LevelPrice(g, 9, true));
    EXPECT_FALSE(bills::LevelPrice(g, 1.5, true));
    EXPECT_FALSE(bills::LevelPrice(g, QStringLiteral("2;"), true));
}

TEST_F(GoodsLineTest, aFailedProposalLeavesTheLineAsItWas)
{
    wire(QStringLiteral("frmBuyOrder"));
    // Built by hand because fill supplies a factor that always succeeds, and here it has to fail.
    bills::GoodsLineSources sources{db(), header, colorSizes, {}};
    sources.prices.buyPriceType = 5;
    sources.prices.buyCostFactor = [] { return Result<double>::failure(QStringLiteral("no registry")); };
    const auto filled = bills::FillGoodsLine(*arithmetic, goods("A01"), QString(), sources);
    // The factor's own error text comes through unchanged. The goods number is still null and both
    // colour/size rows remain, so a failure must not leave a half-filled line.
    EXPECT_EQ(filled.error(), "no registry");
    EXPECT_TRUE(lines.isNull("GoodsNo"));
    EXPECT_EQ(colorSizes.rowCount(), 2);
}

// The price is SRefPrice, 18, although the header's supplier has a purchase level price of 9.
// OrigPrice stays null, unlike on a purchase line.
TEST_F(GoodsLineTest, transferLinesTakeTheSalesReferencePriceAndOthersNone)
{
    wire(QStringLiteral("frmCKMove"));
    ASSERT_TRUE(fill(goods("A01")));
    EXPECT_EQ(lines.value("Price").toDouble(), 18.0);
    EXPECT_TRUE(lines.isNull("OrigPrice"));
}

TEST_F(GoodsLineTest, unitPickerChoosesAmongTheGoodsUnitsAndACancelKeepsTheUnit)
{
    wire(QStringLiteral("frmBuyOrder"));
    ASSERT_TRUE(fill(goods("A01")));
    ASSERT_TRUE(lines.setValue("Quantity", 24));
    QStringList offered;
    const auto pick = [&](std::optional<QString> answer) {
        return [&offered, answer](const QStringList &choices) {
            offered = choices;
            return answer;
        };
    };
    ASSERT_TRUE(bills::ChangeLineUnit(*arithmetic, db(), pick(std::nullopt), QStringLiteral("pcs")));
    EXPECT_EQ(offered, QStringList({"pcs", "carton"}));
    EXPECT_EQ(lines.text("Unit"), "pcs");
    ASSERT_TRUE(bills::ChangeLineUnit(*arithmetic, db(), pick(QStringLiteral("carton")), QStringLiteral("pcs")));
    // 24 pieces at 12 to a carton are 2 cartons. The unit price becomes the carton price 110, and
    // the price per piece is 110 / 12 rounded to four decimals, 9.1667; the tight tolerance would
    // reject the unrounded value. Quantity stays in pieces, so it is still 24.
    EXPECT_EQ(lines.text("MixUnit"), "2carton");
    EXPECT_EQ(lines.value("UnitPrice").toDouble(), 110.0);
    EXPECT_NEAR(lines.value("Price").toDouble(), 9.1667, 1e-9);
    EXPECT_EQ(lines.value("Quantity").toDouble(), 24.0);
}

// Filling from an empty set is a valid way to clear a line and not an error. The line is filled
// first so that there is something to clear, and the serial returned is then 0.
TEST_F(GoodsLineTest, anEmptyGoodsClearsTheLinesGoods)
{
    wire(QStringLiteral("frmBuyOrder"));
    ASSERT_TRUE(fill(goods("A01")));
    const auto cleared = fill(db::DataSet());
    ASSERT_TRUE(cleared);
    EXPECT_EQ(*cleared, 0);
    EXPECT_TRUE(lines.isNull("GoodsNo"));
    EXPECT_EQ(lines.text("GoodsName"), "");
}

TEST_F(GoodsLineTest, costColumnsAreMaskedForAnOperatorWithoutTheCostRight)
{
    // The seed grants this user no rights, so the cost columns must be hidden.
    frame::LoginContext clerk;
    clerk.CurrentUserNo = QStringLiteral("9");
    clerk.CurrentUserCode = QStringLiteral("clerk");
    ASSERT_TRUE(bills::MaskCostColumns(db(), clerk, lines));
    for (const char *f : {"CKPrice", "CKAmount"})
        EXPECT_EQ(lines.field(lines.fieldIndex(f)).displayFormat, "******") << f;
    // The selling side of the mask: Price is not a cost column and keeps its empty display format.
    EXPECT_EQ(lines.field(lines.fieldIndex("Price")).displayFormat, "");
    const auto mayView = bills::MayViewCost(db(), clerk);
    ASSERT_TRUE(mayView);
    // The column name is matched regardless of case, so ckprice is masked like CKPrice, while
    // Price shows its value.
    EXPECT_EQ(bills::CostValueText("ckprice", 7.5, *mayView), "******");
    EXPECT_EQ(bills::CostValueText("Price", 7.5, *mayView), "7.5");
}

} // namespace
