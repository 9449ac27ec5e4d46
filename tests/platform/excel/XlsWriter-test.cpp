/*
 * Tests XlsWriter by writing small .xls files and reading them back by several routes: as raw
 * bytes, as single records, through freexl, and through two readers that must decode text by the
 * named code page. A writer goes through open(), then the cells, then close(), and each step
 * returns a status. The byte comparisons pin the file format, while the other tests cover values,
 * limits and failures.
 */
#include "platform/excel/BiffRecords.h"
#include "platform/excel/FreexlSheet.h"
#include "platform/excel/BiffStreamReader.h"
#include "platform/excel/XlsWriter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tvx::excel::XlsWriter;
using tvx::test::FreexlSheet;

namespace {

class XlsWriterTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("sheet.xls")) const { return m_dir.filePath(name); }

    static void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(XlsWriterTest, WritesLittleEndianRecordsFromBofToEof)
{
    XlsWriter writer;
    ASSERT_TRUE(writer.open(path()).ok());
    ASSERT_TRUE(writer.writeLabel(1, 2, QStringLiteral("A中")).ok());
    ASSERT_TRUE(writer.writeInteger(0x102, 0, -3).ok());
    ASSERT_TRUE(writer.writeNumber(3, 1, 2.5).ok());
    ASSERT_TRUE(writer.close().ok());

    // Each record is a 2-byte type, a 2-byte body length and the body. The LABEL body has 11
    // bytes: row, column, format and text length take 8, "A" takes 1 and 中 takes 2. The RK value
    // holds the integer above two flag bits: -3 * 4 + 2 = -10, stored as f6ffffff. Row 0x102 has
    // two different bytes, so a swapped order would show.
    const QByteArray expected = QByteArray::fromHex(
        "0908 0800 0000 1000 00000000"                     // BOF: version 0, worksheet
        "4200 0200 a803"                                   // CODEPAGE: 936, GBK
        "0402 0b00 0100 0200 0000 0300 41d6d0"             // LABEL: "A" and GBK "中"
        "7e02 0a00 0201 0000 0000 f6ffffff"                // RK: -3 * 4 + 2
        "0302 0e00 0300 0100 0000 0000000000000440"        // NUMBER: 2.5
        "0a00 0000");                                      // EOF
    EXPECT_EQ(tvx::test::readWholeFile(path()).toHex().toStdString(), expected.toHex().toStdString());
}

// Each value goes to its own row; freexl reports RK cells as integers and NUMBER cells as doubles.
TEST_F(XlsWriterTest, CellsReadBackAsWritten)
{
    struct Case {
        QVariant written;
        QVariant read;
    };
    // The range decides the record: the last integer inside goes out as RK and reads back as an
    // int, while one step beyond it reads back as a double.
    const qint64 maxRk = XlsWriter::MaxRkInteger;
    const qint64 minRk = XlsWriter::MinRkInteger;
    const QList<Case> cases = {
        {QStringLiteral("Plain text"), QStringLiteral("Plain text")},
        {QStringLiteral("中文商品名称"), QStringLiteral("中文商品名称")},
        {QStringLiteral("a😀b"), QStringLiteral("a?b")}, // not in GBK
        {qint64(0), 0},
        {qint64(-42), -42},
        {maxRk, int(maxRk)},
        {minRk, int(minRk)},
        {maxRk + 1, double(maxRk + 1)},
        {minRk - 1, double(minRk - 1)},
        {qint64(5'000'000'000), 5'000'000'000.0},
        {2.5, 2.5},
        {-0.125, -0.125},
        {1234567.891, 1234567.891},
    };

    XlsWriter writer;
    ASSERT_TRUE(writer.open(path()).ok());
    for (int row = 0; row < cases.size(); ++row) {
        const QVariant &v = cases.at(row).written;
        // Columns run 0, 1, 2, 0 and so on, which tests the column numbers too and makes the sheet
        // 3 columns wide.
        const int column = row % 3;
        // The type held by the QVariant picks the method. This is why the whole numbers above are
        // spelled qint64: a plain int would fall through to writeNumber().
        const tvx::Status s = v.typeId() == QMetaType::QString ? writer.writeLabel(row, column, v.toString())
            : v.typeId() == QMetaType::LongLong                 ? writer.writeInteger(row, column, v.toLongLong())
                                                                : writer.writeNumber(row, column, v.toDouble());
        ASSERT_TRUE(s.ok()) << s.error().toStdString();
    }
    ASSERT_TRUE(writer.close().ok());

    FreexlSheet sheet(path());
    ASSERT_TRUE(sheet.isOpen()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.rows(), cases.size());
    EXPECT_EQ(sheet.columns(), 3);
    for (int row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE(cases.at(row).written.toString().toStdString());
        const QVariant read = sheet.cell(row, row % 3);
        // QVariant compares an int with a double by value, so 0 equals 0.0. The type is checked on
        // its own to tell RK cells from NUMBER cells.
        EXPECT_EQ(read.typeId(), cases.at(row).read.typeId());
        EXPECT_EQ(read, cases.at(row).read);
    }
}

TEST_F(XlsWriterTest, OverlongTextIsCutAtAWholeCharacter)
{
    XlsWriter writer;
    ASSERT_TRUE(writer.open(path()).ok());
    ASSERT_TRUE(writer.writeLabel(0, 0, QString(40000, QChar(0x4E2D))).ok()); // 中, two bytes in GBK
    ASSERT_TRUE(writer.writeLabel(1, 0, QString(70000, QLatin1Char('x'))).ok());
    ASSERT_TRUE(writer.close().ok());

    const auto records = tvx::test::readBiffRecords(path());
    ASSERT_TRUE(records);
    // BOF, CODEPAGE, two LABELs and EOF, so the labels are records 2 and 3.
    ASSERT_EQ(records->size(), 5);
    const QByteArray chinese = records->at(2).body;
    // The text length stands at offset 6, after row, column and format. A body of 65535 bytes less
    // these 8 leaves 65527 for text. Two-byte characters fill 32763 * 2 = 65526 of them, and the
    // odd byte stays unused, as half a character could not be decoded.
    ASSERT_EQ(qFromLittleEndian<quint16>(chinese.constData() + 6), 65526);
    EXPECT_EQ(chinese.mid(8), QByteArray::fromHex("d6d0").repeated(32763));
    const QByteArray latin = records->at(3).body;
    EXPECT_EQ(qFromLittleEndian<quint16>(latin.constData() + 6), XlsWriter::MaxLabelBytes);
    EXPECT_EQ(latin.size(), 0xFFFF);
}

TEST_F(XlsWriterTest, UnknownCodePageIsRefusedBeforeTheFileIsTouched)
{
    writeFile(path(), "keep");
    XlsWriter writer(QStringLiteral("NO-SUCH-PAGE"));
    const tvx::Status s = writer.open(path());
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().contains(QStringLiteral("NO-SUCH-PAGE"))) << s.error().toStdString();
    EXPECT_EQ(tvx::test::readWholeFile(path()), "keep");
    EXPECT_FALSE(XlsWriter(QString()).open(path()).ok());
}

TEST_F(XlsWriterTest, ReplacesAnExistingFileAndNeverWritesThroughALink)
{
    writeFile(path(), QByteArray(1000, 'z'));
    writeFile(path(QStringLiteral("victim.txt")), "victim");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("victim.txt")), path(QStringLiteral("link.xls"))));

    for (const QString &name : {QStringLiteral("sheet.xls"), QStringLiteral("link.xls")}) {
        XlsWriter writer;
        ASSERT_TRUE(writer.open(path(name)).ok());
        ASSERT_TRUE(writer.close().ok());
        // Without cells the file is BOF, CODEPAGE and EOF: 12 + 6 + 4 = 22 bytes. Anything longer
        // would mean that some of the 1000 old bytes were left.
        EXPECT_EQ(tvx::test::readWholeFile(path(name)).toHex().toStdString(), "09080800000010000000000042000200a8030a000000") << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("link.xls"))).isSymLink());
    EXPECT_EQ(tvx::test::readWholeFile(path(QStringLiteral("victim.txt"))), "victim");
}

TEST_F(XlsWriterTest, FailuresComeBackAsStatus)
{
    XlsWriter missingFolder;
    const tvx::Status s = missingFolder.open(path(QStringLiteral("no/such/folder.xls")));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().startsWith(QStringLiteral("Cannot create the file"))) << s.error().toStdString();
    // A failed open() leaves no file to write to, so cells and close() must report an error as
    // well.
    EXPECT_FALSE(missingFolder.writeLabel(0, 0, QStringLiteral("x")).ok());
    EXPECT_FALSE(missingFolder.close().ok());

    XlsWriter writer;
    ASSERT_TRUE(writer.open(path()).ok());
    // Rows and columns count from 0, so MaxRows is the first row outside and MaxRows - 1 the last
    // one inside. A refused cell does not spoil the writer: the next valid cell and close() still
    // succeed.
    EXPECT_FALSE(writer.writeLabel(XlsWriter::MaxRows, 0, QStringLiteral("x")).ok());
    EXPECT_FALSE(writer.writeInteger(0, -1, 1).ok());
    EXPECT_TRUE(writer.writeNumber(XlsWriter::MaxRows - 1, XlsWriter::MaxColumns - 1, 1.0).ok());
    EXPECT_TRUE(writer.close().ok());
}

} // namespace

// Other spreadsheet programs decode the texts by the CODEPAGE record alone; xlrd stands in
// for them here, and our own reader takes the same file back.
TEST_F(XlsWriterTest, TextsReadBackInOtherProgramsByTheNamedCodePage)
{
    struct Case {
        const char *codePage;
        QString text;
    };
    // GBK and BIG5 share one text because their bytes differ: 中 is d6d0 in the first and a4a4 in
    // the second, so a wrong CODEPAGE number would read back as other characters.
    const QList<Case> cases = {
        {"GBK", QStringLiteral("中文商品")},
        {"BIG5", QStringLiteral("中文商品")},
        {"CP1252", QStringLiteral("Café")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        XlsWriter writer(QString::fromLatin1(c.codePage));
        ASSERT_TRUE(writer.open(path()).ok());
        ASSERT_TRUE(writer.writeLabel(0, 0, c.text).ok());
        ASSERT_TRUE(writer.close().ok());

        QProcess xlrd;
        // The script writes UTF-8 bytes to stdout.buffer, so the encoding Python picks for its own
        // text output cannot alter the result.
        xlrd.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"),
                    QStringLiteral("import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0);"
                                   " sys.stdout.buffer.write(s.cell_value(0, 0).encode('utf-8'))"),
                    path()});
        // This is false also when Python cannot be started. An error inside the script shows up in
        // the exit code below, with its traceback in the message.
        ASSERT_TRUE(xlrd.waitForFinished(30000));
        ASSERT_EQ(xlrd.exitCode(), 0) << xlrd.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(xlrd.readAllStandardOutput()), c.text);

        const auto sheets = tvx::excel::BiffStreamReader().read(path());
        ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
        EXPECT_EQ(sheets->first().cell(0, 0).toString(), c.text);
    }
}
