/*
 * Checks how the barcodes of a goods are built for its colours and sizes and written to
 * JBClothBarcode. The goods record is read from the book, turned into a GoodsBarcodeSource and
 * handed to the generator, after which the stored rows are compared as text. The cases cover
 * rebuilding, barcodes entered by the operator, goods without colours or sizes, and clashes with
 * another goods. One generator used for several goods must give the same rows as separate calls.
 */
#include "backoffice/masterdata/rules/GoodsBarcodes.h"

#include "GoodsBook.h"

using namespace tvx;
using masterdata::GoodsBarcodeSource;

namespace {

class GoodsBarcodesTest : public test::GoodsBookTest {
protected:
    // Reads the record anew at each call, so a change made with run() reaches the next generation.
    GoodsBarcodeSource goods(const QString &goodsNo)
    {
        auto record = db().query(QStringLiteral("SELECT * FROM JBGoods WHERE GoodsNo = :g"), {{"g", goodsNo}});
        EXPECT_TRUE(record && record->rowCount() == 1);
        return masterdata::GoodsBarcodeSourceOf(*record);
    }
    // "barcode colour size [number]" of the goods' rows, by barcode.
    QStringList rowsOf(const QString &goodsNo)
    {
        // BarNo is null in generated rows, and joining a null would make the whole text null.
        // COALESCE turns it into nothing, so only numbered rows show a fourth part.
        return texts(QStringLiteral("SELECT BarCode || ' ' || ColorNo || ' ' || SizeNo || COALESCE(' ' || CAST(BarNo AS VARCHAR(10)), '') "
                                    "FROM JBClothBarcode WHERE GoodsNo = :g ORDER BY BarCode"),
                     {{"g", goodsNo}});
    }
};

TEST_F(GoodsBarcodesTest, everyColourAndSizeOfTheGroupsGetsABarcodeAndASecondSaveReplacesThem)
{
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G1"))));
    // Barcode A100, colour code 01 and size code 38 make A1000138. The barcode carries the codes,
    // while the columns beside it hold the row numbers, here 002 and 002.
    EXPECT_EQ(rowsOf(QStringLiteral("G1")),
              (QStringList{"A1000138 002 002", "A1000140 002 003", "A1000238 003 002", "A1000240 003 003"}));

    // BarcodeType 2 puts the size before the colour: Z9, 38 and 01 give Z93801. The four rows
    // starting with A100 must be gone.
    run("UPDATE JBGoods SET BarCode = 'Z9', BarcodeType = 2 WHERE GoodsNo = 'G1'");
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G1"))));
    EXPECT_EQ(rowsOf(QStringLiteral("G1")), (QStringList{"Z93801 002 002", "Z93802 003 002", "Z94001 002 003", "Z94002 003 003"}));
}

TEST_F(GoodsBarcodesTest, theOperatorsOwnBarcodesSurviveTheRebuild)
{
    // BarNo 7 sets this row apart from generated ones. After two rebuilds there must be four
    // generated rows and this one, five in all.
    run("INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo, BarNo) VALUES ('MY-RED-38', 'G1', '002', '002', 7)");
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G1"))));
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G1"))));
    const QStringList rows = rowsOf(QStringLiteral("G1"));
    EXPECT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows.contains(QStringLiteral("MY-RED-38 002 002 7")));
}

TEST_F(GoodsBarcodesTest, goodsWithoutColoursOrSizesTakeTheSystemRows)
{
    // Colours only, with the goods code standing in for the empty barcode.
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G2"))));
    // Only colours go into the barcode, so B200 and colour code 01 give B20001, and the size
    // column takes the system size 001.
    EXPECT_EQ(rowsOf(QStringLiteral("G2")), (QStringList{"B20001 002 001", "B20002 003 001"}));
    // Neither: exactly one row, the goods barcode itself.
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G3"))));
    EXPECT_EQ(rowsOf(QStringLiteral("G3")), QStringList{"C300X 001 001"});
}

TEST_F(GoodsBarcodesTest, aBarcodeThatAnOptionRepeatsIsWrittenOnceForTheFirstColourAndSize)
{
    // No colour or size in the barcode, yet groups with members: one barcode, one row.
    run("UPDATE JBGoods SET CSOptions = 0 WHERE GoodsNo = 'G1'");
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G1"))));
    // All four pairs of colour and size yield A100. Only the first pair, Red in 38, gets the row.
    EXPECT_EQ(rowsOf(QStringLiteral("G1")), QStringList{"A100 002 002"});
}

TEST_F(GoodsBarcodesTest, aBarcodeOfAnotherGoodsRefusesTheRebuildAndTheSaveKeepsTheOldRows)
{
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G1"))));
    // Letter case does not make a barcode another one.
    run("INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo, BarNo) VALUES ('c300x', 'G1', '002', '002', 1)");
    {
        // The transaction plays the part of the save around the rebuild. It ends with the block
        // and is not committed; the checks after it look at what remains.
        db::Transaction save(db());
        const Status st = masterdata::GenerateGoodsBarcodes(db(), goods(QStringLiteral("G3")));
        ASSERT_FALSE(st);
        // The message quotes the barcode being generated, C300X, and not the stored spelling
        // c300x.
        EXPECT_EQ(st.error(), masterdata::DuplicateBarcodeText(QStringLiteral("C300X")));
    }
    EXPECT_TRUE(rowsOf(QStringLiteral("G3")).isEmpty());
    // Four generated rows and the c300x row are all still there.
    EXPECT_EQ(rowsOf(QStringLiteral("G1")).size(), 5);
}

} // namespace

// G1 comes round a second time after G2 and G3, so anything the generator remembers from earlier
// goods must neither leak into its barcodes nor make its own old rows look like a clash.
TEST_F(GoodsBarcodesTest, oneGeneratorForManyGoodsWritesWhatSeparateCallsWrite)
{
    masterdata::GoodsBarcodeGenerator generator(db());
    for (const char *goodsNo : {"G1", "G2", "G3", "G1"})
        ASSERT_TRUE(generator.generate(goods(QString::fromLatin1(goodsNo))));
    EXPECT_EQ(rowsOf(QStringLiteral("G1")),
              (QStringList{"A1000138 002 002", "A1000140 002 003", "A1000238 003 002", "A1000240 003 003"}));
    EXPECT_EQ(rowsOf(QStringLiteral("G2")), (QStringList{"B20001 002 001", "B20002 003 001"}));
    EXPECT_EQ(rowsOf(QStringLiteral("G3")), QStringList{"C300X 001 001"});

    // A refusal leaves the generator usable for the next goods.
    run("UPDATE JBGoods SET BarCode = 'A10001', CSOptions = 2, SGroupNo = 'S1' WHERE GoodsNo = 'G2'");
    // CSOptions 2 adds only the size code, so A10001 and 38 give A1000138, which G1 already has
    // for Red in 38.
    const Status st = generator.generate(goods(QStringLiteral("G2")));
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error(), masterdata::DuplicateBarcodeText(QStringLiteral("A1000138")));
    ASSERT_TRUE(generator.generate(goods(QStringLiteral("G3"))));
    EXPECT_EQ(rowsOf(QStringLiteral("G3")), QStringList{"C300X 001 001"});
}
