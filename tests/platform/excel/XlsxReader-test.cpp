/*
 * Tests XlsxReader against packages made by XlsxFixture, with the sheet XML spelled out in the
 * tests so that the exact markup is in view. readOne() serves the tests of cell values and
 * errorOf() those of refusals; both go through read(), which writes the workbook and reads it back
 * from the same path. The s attribute of a cell is an index into the cellXfs of Styles. Refusals
 * are told apart by a piece of the message.
 */
#include "platform/excel/XlsxFixture.h"
#include "platform/excel/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

using tvx::excel::Sheet;
using tvx::excel::XlsxReader;
using tvx::test::XlsxFixture;

namespace {

// Cell formats by index: 0 General, 1 built-in date (14), 2 built-in date and time (22),
// 3 a custom Chinese date, 4 a custom time, 5 a number with a unit in quotes, 6 an elapsed
// time, 7 a custom format the workbook never defines.
const QByteArray Styles =
    R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)"
    R"(<numFmt numFmtId="165" formatCode="hh:mm"/><numFmt numFmtId="166" formatCode="0.00&quot; days&quot;"/>)"
    R"(<numFmt numFmtId="167" formatCode="[h]:mm:ss"/></numFmts>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
    R"(<cellXfs count="8"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="22"/><xf numFmtId="164"/>)"
    R"(<xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="200"/></cellXfs>)"
    R"(<dxfs count="1"><dxf><numFmt numFmtId="200" formatCode="yyyy-mm-dd"/></dxf></dxfs>)";

class XlsxReaderTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("book.xlsx")); }

    tvx::Result<QList<Sheet>> read(const XlsxFixture &workbook, qint64 maxBytes = XlsxReader::DefaultMaxUnpackedBytes)
    {
        EXPECT_TRUE(workbook.write(path()));
        return XlsxReader(maxBytes).read(path());
    }

    // A failed read gives an empty Sheet, so the test's own checks fail one by one and nothing is
    // taken from a result without a value.
    Sheet readOne(const QByteArray &rows, const QStringList &strings = {})
    {
        const auto sheets = read(XlsxFixture().sheet(QStringLiteral("Sheet1"), rows).sharedStrings(strings).styles(Styles));
        EXPECT_TRUE(sheets.ok()) << sheets.error().toStdString();
        return sheets.ok() && !sheets->isEmpty() ? sheets->first() : Sheet();
    }

    // An unexpected success returns an empty text, in which the caller's search finds nothing. A
    // refusal must also name the file.
    std::string errorOf(const XlsxFixture &workbook, qint64 maxBytes = XlsxReader::DefaultMaxUnpackedBytes)
    {
        const auto sheets = read(workbook, maxBytes);
        EXPECT_FALSE(sheets.ok());
        if (sheets.ok())
            return {};
        EXPECT_TRUE(sheets.error().contains(path())) << sheets.error().toStdString();
        return sheets.error().toStdString();
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(XlsxReaderTest, ReadsCellsOfEveryKindAtTheirReferences)
{
    // The last row and its two cells carry no reference, so they follow on from what came before:
    // row 4, columns A and B. Its text is joined from the runs alone, and the phonetic reading in
    // rPh is left out.
    const Sheet sheet = readOne(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c><c r="D1" t="inlineStr"><is><t>Price</t></is></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>2</v></c><c r="B3" t="b"><v>1</v></c><c r="C3" t="b"><v>0</v></c>)"
        R"(<c r="D3"><v>12.5</v></c><c r="E3" t="str"><f>A3&amp;""</f><v>计算</v></c><c r="F3" t="e"><v>#N/A</v></c>)"
        R"(<c r="G3" s="5"><v>3</v></c><c r="H3" s="6"><v>1.5</v></c><c r="I3" s="7"><v>2</v></c></row>)"
        R"(<row><c t="inlineStr"><is><r><t>多</t></r><r><t>段</t></r><rPh><t>ふりがな</t></rPh></is></c><c><v>-4</v></c></row>)",
        {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("中文_x000D_\n商品")});

    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.columnCount(), 9);
    EXPECT_EQ(sheet.cell(0, 0), QVariant(QStringLiteral("Code")));
    EXPECT_FALSE(sheet.cell(0, 1).isValid()) << "B1 is left out of the file";
    EXPECT_EQ(sheet.cell(0, 2), QVariant(QStringLiteral("Name")));
    EXPECT_EQ(sheet.cell(0, 3), QVariant(QStringLiteral("Price")));
    EXPECT_FALSE(sheet.cell(1, 0).isValid()) << "row 2 is left out of the file";
    // _x000D_ is the escape for a carriage return, which an XML parser would otherwise turn into a
    // line feed.
    EXPECT_EQ(sheet.cell(2, 0), QVariant(QStringLiteral("中文\r\n商品")));
    EXPECT_EQ(sheet.cell(2, 1), QVariant(true));
    EXPECT_EQ(sheet.cell(2, 2), QVariant(false));
    EXPECT_EQ(sheet.cell(2, 3), QVariant(12.5));
    EXPECT_EQ(sheet.cell(2, 4), QVariant(QStringLiteral("计算")));
    EXPECT_FALSE(sheet.cell(2, 5).isValid()) << "an error cell is empty";
    // Styles also has an xf under cellStyleXfs. Were it counted with the cell formats, s="5" would
    // mean hh:mm and this number would be taken for a time.
    EXPECT_EQ(sheet.cell(2, 6), QVariant(3.0)) << "a quoted unit is no date";
    EXPECT_EQ(sheet.cell(2, 7), QVariant(1.5)) << "an elapsed time is a number";
    EXPECT_EQ(sheet.cell(2, 8), QVariant(2.0)) << "a format defined only for conditional formatting";
    EXPECT_EQ(sheet.cell(3, 0), QVariant(QStringLiteral("多段")));
    EXPECT_EQ(sheet.cell(3, 1), QVariant(-4.0));
}

TEST_F(XlsxReaderTest, DateFormatsGiveDatesAndTimes)
{
    // Serial numbers count days and the fraction is the time of day: 0.75 is 18:00, and
    // 0.3958333333333333 * 24 = 9.5 is 9:30. G1 has the type d and holds its date as ISO text, so
    // it needs no format.
    const Sheet sheet = readOne(
        R"(<row r="1"><c r="A1" s="1"><v>45292</v></c><c r="B1" s="2"><v>45292.75</v></c><c r="C1" s="3"><v>45293</v></c>)"
        R"(<c r="D1" s="4"><v>0.3958333333333333</v></c><c r="E1" s="1"><v>59</v></c><c r="F1" s="1"><v>61</v></c>)"
        R"(<c r="G1" t="d"><v>2024-03-05</v></c><c r="H1" s="1"><v>-1</v></c></row>)");

    EXPECT_EQ(sheet.cell(0, 0), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(sheet.cell(0, 1), QVariant(QDateTime(QDate(2024, 1, 1), QTime(18, 0))));
    EXPECT_EQ(sheet.cell(0, 2), QVariant(QDate(2024, 1, 2)));
    EXPECT_EQ(sheet.cell(0, 3), QVariant(QTime(9, 30)));
    // Up to 59 the count starts from 31 December 1899: 31 days of January and 28 of February.
    // Number 60 is a day that never existed, so from 61 on the count starts one day earlier, from
    // 30 December 1899.
    EXPECT_EQ(sheet.cell(0, 4), QVariant(QDate(1900, 2, 28)));
    EXPECT_EQ(sheet.cell(0, 5), QVariant(QDate(1900, 3, 1))) << "past the 29 February 1900 the system counts";
    EXPECT_EQ(sheet.cell(0, 6), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(sheet.cell(0, 7), QVariant(-1.0)) << "no date before the first; the number stays";
}

TEST_F(XlsxReaderTest, Date1904SystemCountsFrom1904)
{
    const auto sheets = read(XlsxFixture()
                                 .sheet(QStringLiteral("Sheet1"), R"(<row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="1"><v>43830</v></c></row>)")
                                 .styles(Styles)
                                 .date1904());
    ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
    EXPECT_EQ(sheets->at(0).cell(0, 0), QVariant(QDate(1904, 1, 1)));
    // The two systems lie 1462 days apart: 43830 + 1462 = 45292, the number of this day when
    // counting from 1900. In the 1904 system 0 is a real date, the first one.
    EXPECT_EQ(sheets->at(0).cell(0, 1), QVariant(QDate(2024, 1, 1)));
}

TEST_F(XlsxReaderTest, SheetsComeInWorkbookOrderThroughTheRelationships)
{
    // The fixture numbers the parts backwards: "进货" lies in sheet3.xml.
    const auto sheets = read(XlsxFixture()
                                 .sheet(QStringLiteral("进货"), R"(<row r="1"><c r="A1"><v>1</v></c></row>)")
                                 .sheet(QStringLiteral("Empty"), "")
                                 .sheet(QStringLiteral("Last"), R"(<row r="2"><c r="B2"><v>3</v></c></row>)"));
    ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
    ASSERT_EQ(sheets->size(), 3);
    EXPECT_EQ(sheets->at(0).name(), QStringLiteral("进货"));
    EXPECT_EQ(sheets->at(0).cell(0, 0), QVariant(1.0));
    // A sheet without rows keeps its place in the list, so the third sheet stays at index 2.
    EXPECT_EQ(sheets->at(1).rowCount(), 0);
    EXPECT_EQ(sheets->at(1).columnCount(), 0);
    EXPECT_EQ(sheets->at(2).cell(1, 1), QVariant(3.0));
}

TEST_F(XlsxReaderTest, MalformedSheetsAreRefusedWhole)
{
    struct Case {
        const char *what;
        QByteArray rows;
    };
    // No shared strings are written, so index 7 has no entry. Styles has the cell formats 0 to 7,
    // so 8 is one too many. Columns end at XFD, number 16384, which makes XFE number 16385.
    const QList<Case> cases = {
        {"missing shared string", R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1" t="s"><v>7</v></c></row>)"},
        {"missing cell format", R"(<row r="1"><c r="A1" s="8"><v>1</v></c></row>)"},
        {"text as a number", R"(<row r="1"><c r="A1"><v>abc</v></c></row>)"},
        {"reference outside its row", R"(<row r="1"><c r="A2"><v>1</v></c></row>)"},
        {"reference past the last column", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"},
        {"unknown cell type", R"(<row r="1"><c r="A1" t="x"><v>1</v></c></row>)"},
        {"unclosed element", R"(<row r="1"><c r="A1"><v>1</v></row>)"},
    };
    for (const Case &c : cases) {
        // The bad sheet comes second of two, which the backward numbering makes sheet1.xml. A
        // message that blamed the good sheet would name sheet2.xml. One bad sheet is enough to
        // lose the good one as well.
        const std::string error = errorOf(XlsxFixture().sheet(QStringLiteral("Sheet1"), "").sheet(QStringLiteral("Bad"), c.rows).styles(Styles));
        EXPECT_NE(error.find("damaged"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("sheet1.xml"), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(XlsxReaderTest, DocumentTypeDeclarationIsRefused)
{
    XlsxFixture book;
    book.sheet(QStringLiteral("Sheet1"), "");
    // The fixture writes no DOCTYPE, so the finished part is swapped before zipping. The entity is
    // small and would expand to aaaa; the declaration alone is the reason to refuse.
    QList<tvx::test::ZipPart> parts = book.parts();
    for (tvx::test::ZipPart &p : parts) {
        if (p.name == u"xl/worksheets/sheet1.xml")
            p.bytes = R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaa">]><worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&a;</t></is></c></row></sheetData></worksheet>)";
    }
    ASSERT_TRUE(tvx::test::writeZip(path(), parts));
    const auto sheets = XlsxReader().read(path());
    ASSERT_FALSE(sheets.ok());
    EXPECT_TRUE(sheets.error().contains(QStringLiteral("document type"))) << sheets.error().toStdString();
}

TEST_F(XlsxReaderTest, PackageUnpackingBeyondTheCeilingIsRefused)
{
    QByteArray rows;
    // The rows add up to about 88 KB of XML, above the ceiling of 32768 bytes and well below the
    // 1048576 tried afterwards. Repeated markup shrinks strongly in a zip, so the unpacked bytes
    // have to be counted, not the file size.
    for (int r = 1; r <= 2000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    const XlsxFixture book = XlsxFixture().sheet(QStringLiteral("Sheet1"), rows);
    EXPECT_NE(errorOf(book, 32 * 1024).find("unpacks to more than"), std::string::npos);
    EXPECT_TRUE(read(book, 1024 * 1024).ok());
}

TEST_F(XlsxReaderTest, EncryptedZipEntriesAskForAPassword)
{
    // Only writeZip() is told the password. The reader has to recognise the encryption and say so.
    ASSERT_TRUE(tvx::test::writeZip(path(), XlsxFixture().sheet(QStringLiteral("Sheet1"), "").parts(), "secret"));
    const auto sheets = XlsxReader().read(path());
    ASSERT_FALSE(sheets.ok());
    EXPECT_TRUE(sheets.error().contains(QStringLiteral("password"))) << sheets.error().toStdString();
}

TEST_F(XlsxReaderTest, ZipWithoutWorkbookIsNoWorkbook)
{
    // This is a valid zip file, but it has no xl/workbook.xml to start from.
    ASSERT_TRUE(tvx::test::writeZip(path(), {{QStringLiteral("word/document.xml"), "<document/>"}}));
    const auto sheets = XlsxReader().read(path());
    ASSERT_FALSE(sheets.ok());
    EXPECT_TRUE(sheets.error().contains(QStringLiteral("is not an Excel workbook"))) << sheets.error().toStdString();
}

} // namespace
