/*
 * Builds barcode label lists from goods and from purchase bills and turns them into print input. A
 * list has one row per barcode with its quantity in Num; the text files and the sheet repeat a row
 * once per copy. The fixture first generates barcodes for goods G1, which the first two tests then
 * look up, while the last test fills its list by hand and needs no goods.
 */
#include "backoffice/masterdata/rules/BarcodeLabels.h"

#include "backoffice/masterdata/rules/GoodsBarcodes.h"

#include "GoodsBook.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tvx;

namespace {

class BarcodeLabelsTest : public test::GoodsBookTest {
protected:
    // The base fixture has to be set up first, as the barcodes are generated in its database. If
    // this fails, the test body does not run.
    void SetUp() override
    {
        test::GoodsBookTest::SetUp();
        ASSERT_TRUE(masterdata::GenerateGoodsBarcodes(db(), {"G1", "A100", "A100", "C1", "S1", 3, 1}));
    }
    // Reads one column as text, so a null cell appears as an empty string.
    static QStringList column(const db::DataSet &rows, const char *field)
    {
        QStringList values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.value(r, QLatin1String(field)).toString();
        return values;
    }
    // A file that cannot be opened gives the word "missing", which tells it apart from an empty
    // file in a failed comparison.
    static QByteArray read(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }
};

TEST_F(BarcodeLabelsTest, aGoodsGivesOneLabelPerBarcode)
{
    db::DataSet list = masterdata::EmptyLabelList();
    ASSERT_TRUE(masterdata::AppendGoodsLabels(db(), QStringLiteral("G1"), list));
    ASSERT_TRUE(masterdata::AppendGoodsLabels(db(), QStringLiteral("G3"), list)) << "a goods without barcodes adds nothing";
    // Two colours times two sizes give four barcodes. G3 was appended to the same list and added
    // no row.
    EXPECT_EQ(column(list, "BarCode"), (QStringList{"A1000138", "A1000140", "A1000238", "A1000240"}));
    EXPECT_EQ(column(list, "ColorName"), (QStringList{"Red", "Red", "Blue", "Blue"}));
    EXPECT_EQ(column(list, "Num"), (QStringList{"1", "1", "1", "1"}));
    EXPECT_DOUBLE_EQ(list.value(0, QStringLiteral("SRefPrice")).toDouble(), 128.5);
}

TEST_F(BarcodeLabelsTest, aBillGivesARowPerLineAndBarcodeWithTheLinesQuantity)
{
    run("INSERT INTO CKJHCheck (OrderNo, OrderDate, StoreNo) VALUES ('JH1', '2026-03-01 10:00:00', 'W1');"
        "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price) VALUES "
        "('JH1', 1, 'G1', 5, 60), ('JH1', 2, 'G1', 2, 60), ('JH1', 3, 'G3', 4, 5);"
        "INSERT INTO CKJHCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES "
        "('JH1', 1, '002', '002', 3), ('JH1', 1, '003', '003', 2), ('JH1', 2, '002', '002', 2), ('JH1', 3, '001', '001', 4)");
    auto list = masterdata::BillLabels(db(), QStringLiteral("CKJHCheckDetail"), QStringLiteral("CKJHCheckDetailCS"),
                                       QStringLiteral("JH1"));
    ASSERT_TRUE(list) << list.error().toStdString();
    // The belt of line 3 has no barcode row: its quantity stays, without goods.
    EXPECT_EQ(column(*list, "BarCode"), (QStringList{"A1000138", "A1000240", "A1000138", ""}));
    // A1000138 appears twice, with 3 and with 2: rows of different bill lines are not added
    // together.
    EXPECT_EQ(column(*list, "Num"), (QStringList{"3", "2", "2", "4"}));
    EXPECT_EQ(column(*list, "GoodsTypeName"), (QStringList{"Shoes", "Shoes", "Shoes", ""}));
    EXPECT_EQ(column(*list, "PL"), (QStringList{"Leather", "Leather", "Leather", ""}));

    // A table argument that holds more than a plain table name makes the call fail.
    EXPECT_FALSE(masterdata::BillLabels(db(), QStringLiteral("CKJHCheckDetail; DROP TABLE JBGoods"),
                                        QStringLiteral("CKJHCheckDetailCS"), QStringLiteral("JH1")));
}

TEST_F(BarcodeLabelsTest, eachLabelIsOneLineInEveryTextFileAndTheTotalCountsEveryRow)
{
    db::DataSet list = masterdata::EmptyLabelList();
    list.appendLoadedRow({"A100", "Runner", 60, 128.5, "A1000138", QString::fromUtf8("红"), "38", 3});
    list.appendLoadedRow({"B200", "Scarf", 10, QVariant(), "B20001", "Red", "Non-Size", 0});
    list.appendLoadedRow({"C300", "Belt", 5, 9, "C300X", "Non-Color", "Non-Size", -2});
    list.appendLoadedRow({"D400", "Kids", 30, 50, "D40036", "Non-Color", "36", 1});
    // The total adds every Num as it stands, 3 + 0 - 2 + 1 = 2, while the copies come from
    // positive quantities only, 3 + 1 = 4.
    EXPECT_EQ(masterdata::LabelTotal(list), 2);
    EXPECT_EQ(masterdata::LabelCopies(list).rowCount(), 4);

    QTemporaryDir dir;
    ASSERT_TRUE(masterdata::WriteLabelTextFiles(dir.path(), list));
    // Each copy is a line of its own ending in CR LF, the last one included. The same line number
    // in all five files belongs to the same label.
    EXPECT_EQ(read(dir.filePath(QStringLiteral("Style.txt"))), QByteArray("A100\r\nA100\r\nA100\r\nD400\r\n"));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("Price.txt"))), QByteArray("128.5\r\n128.5\r\n128.5\r\n50\r\n"));
    // The colour was given as UTF-8 and is written as the two GBK bytes BA EC.
    EXPECT_EQ(read(dir.filePath(QStringLiteral("Color.txt"))), QByteArray("\xBA\xEC\r\n\xBA\xEC\r\n\xBA\xEC\r\nNon-Color\r\n"))
        << "GBK";
    EXPECT_EQ(read(dir.filePath(QStringLiteral("Size.txt"))), QByteArray("38\r\n38\r\n38\r\n36\r\n"));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("BarCode.txt"))), QByteArray("A1000138\r\nA1000138\r\nA1000138\r\nD40036\r\n"));

    const db::DataSet sheet = masterdata::LabelSheetRows(list);
    // The sheet also has one row per copy, so the rows with 0 and -2 are absent.
    ASSERT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.field(0).label(), QStringLiteral("Bar Code"));
    EXPECT_EQ(sheet.field(6).label(), QStringLiteral("Selling Price"));

    // The folder does not exist and is not created; the error names the file that could not be
    // written.
    const Status refused = masterdata::WriteLabelTextFiles(dir.filePath(QStringLiteral("no/such/folder")), list);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("Style.txt")));
}

} // namespace
