/*
 * Opens workbooks through Workbook::open and checks that the same cells come out of a compound
 * .xls, a zipped .xlsx and a bare BIFF stream, or that a bad file is refused with a message naming
 * it. The three goods helpers write good files into a temporary folder, and the first test reads
 * them directly. The refusal test takes the bytes of the same files, cuts or alters them and
 * writes each result to a file of its own, so a change to a helper reaches both tests.
 */
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsFixture.h"
#include "platform/excel/XlsWriter.h"
#include "platform/excel/XlsxFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tvx::excel::Sheet;
using tvx::excel::Workbook;
using tvx::test::XlsFixture;
using tvx::test::XlsxFixture;

namespace {

class WorkbookTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    static bool writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(fileName);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray readFile(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The same small goods sheet in each of the three forms, each under a name whose
    // extension does not match its content.
    QString goodsXls() const
    {
        XlsFixture book;
        book.sheet(QStringLiteral("Goods")).text(0, 0, QStringLiteral("Code")).text(0, 1, QStringLiteral("Name"))
            .text(0, 2, QStringLiteral("Qty")).text(1, 0, QStringLiteral("A100")).text(1, 1, QStringLiteral("羊毛衫"))
            .integer(1, 2, 3);
        // A second, empty sheet, so that the order of the sheets matters: the tests expect Goods
        // first.
        book.sheet(QStringLiteral("Other"));
        const QString fileName = path(QStringLiteral("xls-content.xlsx"));
        EXPECT_TRUE(book.write(fileName));
        return fileName;
    }
    QString goodsXlsx() const
    {
        // A cell with t="s" holds an index into the shared strings, so their order below must
        // match: 3 is A100 and 4 is the name. C2 has no such mark and holds the number 3 itself.
        const QString fileName = path(QStringLiteral("xlsx-content.xls"));
        EXPECT_TRUE(XlsxFixture()
                        .sheet(QStringLiteral("Goods"),
                               R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)"
                               R"(<row r="2"><c r="A2" t="s"><v>3</v></c><c r="B2" t="s"><v>4</v></c><c r="C2"><v>3</v></c></row>)")
                        .sheet(QStringLiteral("Other"), "")
                        .sharedStrings({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Qty"),
                                        QStringLiteral("A100"), QStringLiteral("羊毛衫")})
                        .write(fileName));
        return fileName;
    }
    QString goodsBareBiff() const
    {
        // XlsWriter is given no sheet name here, and the sheet of a bare stream is named after its
        // file, so the file has to be called Goods for the shared checks to hold.
        const QString fileName = path(QStringLiteral("Goods.xlsx"));
        tvx::excel::XlsWriter writer;
        EXPECT_TRUE(writer.open(fileName).ok());
        EXPECT_TRUE(writer.writeLabel(0, 0, QStringLiteral("Code")).ok());
        EXPECT_TRUE(writer.writeLabel(0, 1, QStringLiteral("Name")).ok());
        EXPECT_TRUE(writer.writeLabel(0, 2, QStringLiteral("Qty")).ok());
        EXPECT_TRUE(writer.writeLabel(1, 0, QStringLiteral("A100")).ok());
        EXPECT_TRUE(writer.writeLabel(1, 1, QStringLiteral("羊毛衫")).ok());
        EXPECT_TRUE(writer.writeInteger(1, 2, 3).ok());
        EXPECT_TRUE(writer.close().ok());
        return fileName;
    }

    // Goes through a scratch file because writeZip writes to a path. The file is removed again, so
    // each call can use the same name.
    QByteArray zipBytes(const QList<tvx::test::ZipPart> &parts) const
    {
        const QString fileName = path(QStringLiteral("scratch.zip"));
        EXPECT_TRUE(tvx::test::writeZip(fileName, parts));
        const QByteArray bytes = readFile(fileName);
        QFile::remove(fileName);
        return bytes;
    }

    // A failure that names the file and says what is wrong.
    void expectRefused(const QString &fileName, const QString &phrase, const char *what)
    {
        // The ASSERT below leaves only this helper, not the calling test, so the remaining cases
        // still run. It also keeps error() from being asked of a workbook that did open.
        const auto book = Workbook::open(fileName);
        ASSERT_FALSE(book.ok()) << what;
        EXPECT_TRUE(book.error().contains(fileName)) << what << ": " << book.error().toStdString();
        EXPECT_TRUE(book.error().contains(phrase)) << what << ": " << book.error().toStdString();
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(WorkbookTest, EveryFormatIsToldByContentAndReadAlike)
{
    for (const QString &fileName : {goodsXls(), goodsXlsx(), goodsBareBiff()}) {
        SCOPED_TRACE(fileName.toStdString());
        const auto book = Workbook::open(fileName);
        ASSERT_TRUE(book.ok()) << book.error().toStdString();
        EXPECT_EQ(book->sheetNames().first(), QStringLiteral("Goods"));
        // Sheet names, like column names, are looked up without regard to case.
        ASSERT_NE(book->findSheet(QStringLiteral("goods")), nullptr);
        const Sheet &goods = book->sheet(0);
        EXPECT_EQ(goods.columnNames(), QStringList({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Qty")}));
        ASSERT_EQ(goods.recordCount(), 1);
        EXPECT_EQ(goods.value(0, QStringLiteral("CODE")), QVariant(QStringLiteral("A100")));
        EXPECT_EQ(goods.value(0, QStringLiteral("name")), QVariant(QStringLiteral("羊毛衫")));
        // Numbers come out as doubles in all three forms, also where the file holds an integer.
        EXPECT_EQ(goods.value(0, QStringLiteral("Qty")), QVariant(3.0));
    }
}

TEST_F(WorkbookTest, BareBiffStreamKeepsNumbersOfEveryRecordKind)
{
    const QString fileName = path(QStringLiteral("export.xls"));
    tvx::excel::XlsWriter writer;
    ASSERT_TRUE(writer.open(fileName).ok());
    ASSERT_TRUE(writer.writeInteger(0, 0, -42).ok());
    // An RK integer has 30 bits with its sign, so it ends at 536,870,911.
    ASSERT_TRUE(writer.writeInteger(0, 1, 5'000'000'000).ok()); // beyond RK: a NUMBER record
    ASSERT_TRUE(writer.writeNumber(0, 2, -0.125).ok());
    // An empty label must come back as an empty string, not as a missing cell.
    ASSERT_TRUE(writer.writeLabel(0, 3, QString()).ok());
    ASSERT_TRUE(writer.close().ok());
    // An RK holding a double divided by 100 (1.23), as other programs write them.
    QByteArray bytes = readFile(fileName);
    // The last 4 bytes are the EOF record, a header without a body. The new record has to go in
    // before it to be part of the sheet.
    bytes.insert(bytes.size() - 4, QByteArray::fromHex("7e020a00 0000 0400 0000 01c05e40"));
    ASSERT_TRUE(writeFile(fileName, bytes));

    const auto book = Workbook::open(fileName);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const Sheet &sheet = book->sheet(0);
    EXPECT_EQ(sheet.name(), QStringLiteral("export"));
    EXPECT_EQ(sheet.cell(0, 0), QVariant(-42.0));
    EXPECT_EQ(sheet.cell(0, 1), QVariant(5'000'000'000.0));
    EXPECT_EQ(sheet.cell(0, 2), QVariant(-0.125));
    EXPECT_EQ(sheet.cell(0, 3), QVariant(QString()));
    EXPECT_DOUBLE_EQ(sheet.cell(0, 4).toDouble(), 1.23);
}

TEST_F(WorkbookTest, BadFilesAreRefusedWithAMessageNamingThem)
{
    const QString notWorkbook = QStringLiteral("is not an Excel workbook");
    const QString damaged = QStringLiteral("is damaged or incomplete");
    const QString password = QStringLiteral("protected by a password");

    // The files are read back as bytes, so that the cases can cut and alter them without touching
    // the helpers.
    const QByteArray xls = readFile(goodsXls());
    const QByteArray xlsx = readFile(goodsXlsx());
    const QByteArray biff = readFile(goodsBareBiff());
    // The relationship type is changed in whichever part holds it. The package stays sound and
    // still lists a sheet, only not a worksheet.
    QList<tvx::test::ZipPart> chartsOnly = XlsxFixture().sheet(QStringLiteral("Chart1"), "").parts();
    for (tvx::test::ZipPart &p : chartsOnly)
        p.bytes.replace("/worksheet\"", "/chartsheet\"");
    // Drops the closing bracket of a tag, so the ZIP archive is intact and the fault shows only
    // when the sheet's XML is parsed.
    QList<tvx::test::ZipPart> brokenPart = XlsxFixture().sheet(QStringLiteral("Sheet1"), "").parts();
    for (tvx::test::ZipPart &p : brokenPart)
        p.bytes.replace("<sheetData>", "<sheetData");
    // One byte changed inside the packed data of workbook.xml (a local header is 30 bytes,
    // the name and the extra field follow it).
    QByteArray corrupted = xlsx;
    // The first place where the name stands is taken as the local header, since a ZIP file keeps
    // its central directory at the end. The lengths of the name and the extra field are at offsets
    // 26 and 28: for this 15-byte name and no extra field the data starts at header + 45.
    const qsizetype header = corrupted.indexOf("xl/workbook.xml") - 30;
    const qsizetype data = header + 30 + qFromLittleEndian<quint16>(corrupted.constData() + header + 26)
        + qFromLittleEndian<quint16>(corrupted.constData() + header + 28);
    // XOR with a value other than zero is sure to change the byte, whatever it was.
    corrupted[data + 5] = char(corrupted.at(data + 5) ^ 0x55);
    // A bare stream with a formula is expected to be refused as a whole, not read with that cell
    // left out.
    const QByteArray formula = QByteArray::fromHex("0908 0800 0000 1000 00000000"
                                                   "0600 1600 0000 0000 0000 0000000000000000 0000 00000000 0000"
                                                   "0a00 0000");

    // what labels the case in failure messages and also gives the file its name; phrase is the
    // part of the error text that must appear.
    struct Case {
        const char *what;
        QByteArray bytes;
        QString phrase;
    };
    // The cuts hit different layers: 100 bytes end inside the 512-byte header of the compound
    // file, the last 30 bytes of the .xlsx include the ZIP end record, and the last 4 of the bare
    // stream are its EOF record. The two other compound documents differ only in the stream's
    // name, which alone must decide between a foreign document and a password.
    const QList<Case> cases = {
        {"empty file", QByteArray(), notWorkbook},
        {"picture", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(64, '\x01'), notWorkbook},
        {"text", "Code,Name\nA100,Shirt\n", notWorkbook},
        {"truncated xls", xls.left(xls.size() / 2), damaged},
        {"xls cut inside its header", xls.left(100), damaged},
        {"truncated xlsx", xlsx.left(xlsx.size() - 30), damaged},
        {"xlsx with a broken part", zipBytes(brokenPart), damaged},
        {"xlsx with corrupted packed data", corrupted, damaged},
        {"other compound document", tvx::test::compoundFile("text", QStringLiteral("WordDocument")), notWorkbook},
        {"encrypted xlsx", tvx::test::compoundFile("keys", QStringLiteral("EncryptedPackage")), password},
        {"truncated bare stream", biff.left(biff.size() - 4), damaged},
        {"bare stream with a formula", formula, damaged},
        {"xlsx with chart sheets only", zipBytes(chartsOnly), QStringLiteral("holds no worksheet")},
    };
    for (const Case &c : cases) {
        // Spaces become hyphens, so "truncated xls" is written to bad-truncated-xls.xls. The
        // extension is .xls for the ZIP cases as well.
        const QString fileName = path(QStringLiteral("bad-%1.xls").arg(QString::fromLatin1(c.what).replace(u' ', u'-')));
        ASSERT_TRUE(writeFile(fileName, c.bytes));
        expectRefused(fileName, c.phrase, c.what);
    }
    expectRefused(path(QStringLiteral("missing.xls")), QStringLiteral("Cannot read the file"), "missing file");
}

} // namespace
