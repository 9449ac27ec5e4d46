/*
 * Tests the barcodes a user types into a grid: the check for incomplete rows, the numbers given on
 * saving, deletion by number, and the refusal of a barcode already in use. Tests open an empty
 * grid, fill it through add and pass it to CheckUserBarcodeRows or SaveUserBarcodes. A save writes
 * to JBClothBarcode and puts the new BarNo values back into the same grid, so a second save of
 * that grid changes the rows it already numbered.
 */
#include "backoffice/masterdata/rules/UserBarcodes.h"

#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/masterdata/rules/GoodsBarcodes.h"

#include "GoodsBook.h"

using namespace tvx;

namespace {

class UserBarcodesTest : public test::GoodsBookTest {
protected:
    // The barcode window's grid: its dictionary SQL opened empty.
    db::DataSet emptyGrid()
    {
        auto sql = frame::GetModuleSQL(db(), QStringLiteral("SqlSetBarCode"));
        EXPECT_TRUE(sql) << sql.error().toStdString();
        auto grid = db().query(sql->replace(QStringLiteral("%s"), QStringLiteral("1=2")));
        EXPECT_TRUE(grid) << grid.error().toStdString();
        return *grid;
    }
    // Posts the row before returning, so the next append starts from a completed one. ASSERT_TRUE
    // leaves just this helper when post fails; the calling test goes on.
    static void add(db::DataSet &grid, const char *goodsNo, const char *code, const char *colorNo, const char *sizeNo,
                    const char *barcode)
    {
        grid.append();
        grid.setValue(QStringLiteral("GoodsNo"), QLatin1String(goodsNo));
        grid.setValue(QStringLiteral("GoodsCode"), QLatin1String(code));
        grid.setValue(QStringLiteral("ColorNo"), QLatin1String(colorNo));
        grid.setValue(QStringLiteral("SizeNo"), QLatin1String(sizeNo));
        grid.setValue(QStringLiteral("BarCode"), QLatin1String(barcode));
        ASSERT_TRUE(grid.post());
    }
    // Gives entries such as "X1#42", ordered by number. Rows without a BarNo are left out, so the
    // barcode generated in the last test does not show here.
    QStringList stored()
    {
        return texts(QStringLiteral("SELECT BarCode || '#' || CAST(BarNo AS VARCHAR(10)) FROM JBClothBarcode "
                                    "WHERE BarNo IS NOT NULL ORDER BY BarNo, BarCode"));
    }
};

TEST_F(UserBarcodesTest, theFirstRowWithoutBarcodeColourOrSizeNamesItsGoodsCode)
{
    db::DataSet grid = emptyGrid();
    add(grid, "G1", "A100", "002", "002", "X1");
    add(grid, "G1", "A100", "", "002", "X2");
    add(grid, "G2", "B200", "002", "001", " ");
    // Row 1 has no colour and row 2 has a blank barcode. The check reports the first of them; once
    // row 1 gets colour 003, row 2 is named, its single space counting as no barcode.
    EXPECT_EQ(masterdata::CheckUserBarcodeRows(grid), QStringLiteral("A100 color Or Size Is Empty"));
    grid.setCurrentRow(1);
    grid.setValue(QStringLiteral("ColorNo"), QStringLiteral("003"));
    ASSERT_TRUE(grid.post());
    EXPECT_EQ(masterdata::CheckUserBarcodeRows(grid), QStringLiteral("B200 barcode  is empty!"));
}

TEST_F(UserBarcodesTest, numbersAreKeptOnTheNextSaveAndNewRowsContinueAfterTheHighest)
{
    // The highest stored number is 41, so the two new rows get 42 and 43.
    run("INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo, BarNo) VALUES ('OLD', 'G1', '003', '003', 41)");
    db::DataSet grid = emptyGrid();
    add(grid, "G1", "A100", "002", "002", "X1");
    add(grid, "G2", "B200", "002", "001", "X2");
    ASSERT_TRUE(masterdata::SaveUserBarcodes(db(), grid));
    EXPECT_EQ(stored(), (QStringList{"OLD#41", "X1#42", "X2#43"}));
    EXPECT_EQ(grid.value(1, QStringLiteral("BarNo")).toInt(), 43);

    // Row 0 already carries 42, so its new barcode replaces the stored one under that number,
    // while the added X3 gets 43 + 1 = 44.
    grid.setCurrentRow(0);
    grid.setValue(QStringLiteral("BarCode"), QStringLiteral("X1-NEW"));
    ASSERT_TRUE(grid.post());
    add(grid, "G1", "A100", "003", "002", "X3");
    ASSERT_TRUE(masterdata::SaveUserBarcodes(db(), grid));
    EXPECT_EQ(stored(), (QStringList{"OLD#41", "X1-NEW#42", "X2#43", "X3#44"}));

    ASSERT_TRUE(masterdata::DeleteUserBarcode(db(), 43));
    EXPECT_EQ(stored(), (QStringList{"OLD#41", "X1-NEW#42", "X3#44"}));
}

TEST_F(UserBarcodesTest, aBarcodeTakenElsewhereRefusesTheWholeSave)
{
    ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(
        db(), masterdata::GoodsBarcodeSource{"G3", "C300", "C300X", "001", "001", 0, 1}));
    const struct {
        const char *first;
        const char *second;
        const char *refused;
    } cases[] = {
        {"N1", "c300x", "c300x"}, // a generated barcode, in other letters
        {"N1", "n1", "n1"},       // twice in the grid
    };
    for (const auto &c : cases) {
        db::DataSet grid = emptyGrid();
        add(grid, "G1", "A100", "002", "002", c.first);
        add(grid, "G1", "A100", "003", "002", c.second);
        const Status st = masterdata::SaveUserBarcodes(db(), grid);
        ASSERT_FALSE(st) << c.second;
        EXPECT_EQ(st.error(), masterdata::DuplicateBarcodeText(QLatin1String(c.refused)));
        // N1 in the first row would be acceptable by itself, but the refused second row must keep
        // it from being stored as well.
        EXPECT_TRUE(stored().isEmpty()) << c.second;
        EXPECT_TRUE(grid.value(0, QStringLiteral("BarNo")).isNull()) << "no number without a save";
    }
}

} // namespace
