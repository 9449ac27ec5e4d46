/*
 * Imports barcode sheets from xls and xlsx workbooks into the barcode grid and checks which rows
 * are taken. Each test writes its workbooks into a temporary folder, builds an empty grid from the
 * module's own SQL and passes both to ImportBarcodeSheet. Rows that do not fit the goods are left
 * out without an error, whereas an unreadable workbook or one lacking needed columns fails as a
 * whole and leaves the grid as it was.
 */
#include "backoffice/masterdata/rules/BarcodeImport.h"

#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/printing/ExcelExport.h"
#include "platform/excel/XlsxFixture.h"

#include "GoodsBook.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tvx;

namespace {

class BarcodeImportTest : public test::GoodsBookTest {
protected:
    // The condition 1=2 put in place of %s matches nothing, so the query gives the real columns of
    // the grid without any row.
    db::DataSet emptyGrid()
    {
        auto sql = frame::GetModuleSQL(db(), QStringLiteral("SqlSetBarCode"));
        EXPECT_TRUE(sql);
        auto grid = db().query(sql->replace(QStringLiteral("%s"), QStringLiteral("1=2")));
        EXPECT_TRUE(grid) << grid.error().toStdString();
        return *grid;
    }
    // Joins the cells of a row with blanks. An empty cell therefore shows as two blanks in a row,
    // which the expected texts rely on.
    static QStringList gridRows(const db::DataSet &grid)
    {
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells;
            for (const char *f : {"GoodsNo", "GoodsName", "ColorNo", "ColorName", "SizeNo", "SizeName", "BarCode"})
                cells << grid.value(r, QLatin1String(f)).toString();
            rows << cells.join(QLatin1Char(' '));
        }
        return rows;
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // The sheet of the tests, the columns in another order than the template's.
    static db::DataSet sheetRows()
    {
        QList<db::FieldInfo> fields;
        for (const char *name : {"BarCode", "Code", "Name", "Color", "Size"})
            fields.append({QLatin1String(name), QMetaType::QString, {}, {}, false});
        // Makes the goods code a number, as a user would type it. The import has to match the
        // numeric 100 with the text code '100'.
        fields[1].type = QMetaType::Double;
        db::DataSet rows(fields);
        rows.appendLoadedRow({"P-1", 100, "Runner", "Red", "38"});
        // Has no goods name and spells the colour in lower case, yet it is taken: neither is a
        // reason to refuse a row.
        rows.appendLoadedRow({"P-2", 100, "", "red", "40"});
        rows.appendLoadedRow({"P-3", 100, "", "Black", "38"}); // colour not in the goods' group
        rows.appendLoadedRow({"P-4", 100, "", "Blue", "36"});  // size not in the goods' group
        // Colour and size fit, but there is no barcode to import.
        rows.appendLoadedRow({QVariant(), 100, "", "Blue", "38"});
        rows.appendLoadedRow({"P-6", 999, "", "Red", "38"});   // no such goods
        return rows;
    }

    // Removes the written workbooks when the test object is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(BarcodeImportTest, rowsWhoseGoodsHasTheColourAndSizeAreTakenFromXlsAndXlsx)
{
    // Goods code 100, typed as a number in the sheet.
    run("UPDATE JBGoods SET GoodsCode = '100' WHERE GoodsNo = 'G1'");
    // The numbers of goods, colour and size come from the database, while the names stay as typed
    // in the sheet: "red" is kept beside colour 002, and the missing goods name leaves two blanks.
    const QStringList expected{"G1 Runner 002 Red 002 38 P-1", "G1  002 red 003 40 P-2"};

    ASSERT_TRUE(frame::SaveDataSetAsXls(file(QStringLiteral("codes.xls")), true, sheetRows()));
    // Cells marked t="s" hold a zero-based index into this list: 5 is P-1, 8 is 38 and 11 is 40.
    // The code cells in column B have no such mark and hold the number 100 itself, and row 3 has
    // no cell C for the name.
    const QStringList cells{"BarCode", "Code", "Name", "Color", "Size", "P-1", "Runner", "Red", "38", "P-2", "red", "40"};
    ASSERT_TRUE(test::XlsxFixture()
                    .sharedStrings(cells)
                    .sheet(QStringLiteral("Codes"),
                           "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
                           "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c></row>"
                           "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>5</v></c><c r=\"B2\"><v>100</v></c><c r=\"C2\" t=\"s\"><v>6</v></c>"
                           "<c r=\"D2\" t=\"s\"><v>7</v></c><c r=\"E2\" t=\"s\"><v>8</v></c></row>"
                           "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>9</v></c><c r=\"B3\"><v>100</v></c>"
                           "<c r=\"D3\" t=\"s\"><v>10</v></c><c r=\"E3\" t=\"s\"><v>11</v></c></row>")
                    .write(file(QStringLiteral("codes.xlsx"))));

    // The xls file has six rows, four of which are dropped, and the xlsx file has just the two
    // good ones. Both must lead to the same grid.
    for (const char *name : {"codes.xls", "codes.xlsx"}) {
        db::DataSet grid = emptyGrid();
        auto taken = masterdata::ImportBarcodeSheet(db(), file(QLatin1String(name)), grid);
        ASSERT_TRUE(taken) << name << ": " << taken.error().toStdString();
        EXPECT_EQ(*taken, 2) << name;
        EXPECT_EQ(gridRows(grid), expected) << name;
    }
}

// Tries three failures: bytes that are no workbook, a readable workbook with other columns, and a
// file that was never written.
TEST_F(BarcodeImportTest, aDamagedOrForeignWorkbookIsRefusedAndTheGridKeepsItsRows)
{
    QFile damaged(file(QStringLiteral("damaged.xls")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(600, 'x'));
    // Closed before the import, so that all bytes are in the file when it is read.
    damaged.close();
    db::DataSet foreign({{QStringLiteral("Code"), QMetaType::QString, {}, {}, false},
                         {QStringLiteral("Amount"), QMetaType::Double, {}, {}, false}});
    foreign.appendLoadedRow({"A100", 3});
    ASSERT_TRUE(frame::SaveDataSetAsXls(file(QStringLiteral("foreign.xls")), true, foreign));

    for (const char *name : {"damaged.xls", "foreign.xls", "missing.xls"}) {
        db::DataSet grid = emptyGrid();
        // A row already in the grid shows that a failed import neither clears the grid nor adds to
        // it.
        grid.appendLoadedRow({"G1", "A100"});
        auto taken = masterdata::ImportBarcodeSheet(db(), file(QLatin1String(name)), grid);
        ASSERT_FALSE(taken) << name;
        EXPECT_FALSE(taken.error().isEmpty());
        EXPECT_EQ(grid.rowCount(), 1) << name;
    }
    // The message names the needed columns that are absent. Code is present in the sheet and not
    // listed; Name is absent too but not listed, so a sheet may do without it.
    db::DataSet grid = emptyGrid();
    auto taken = masterdata::ImportBarcodeSheet(db(), file(QStringLiteral("foreign.xls")), grid);
    EXPECT_EQ(taken.error(), QStringLiteral("The first sheet of foreign.xls has no column Color, Size, BarCode; nothing was imported."));
}

} // namespace
