/*
 * Checks the text files that carry scanned barcodes in and out: files with six fields a line,
 * files with a barcode and a quantity, and the totals made from a list of scans. Each test writes
 * its input into a temporary directory and compares either the records and line messages read back
 * or the exact bytes written.
 */
#include "backoffice/bills/rules/barcodes/ScanFiles.h"
#include "backoffice/bills/rules/barcodes/ScanList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tvx;
using bills::BarcodeQty;
using bills::ScanRow;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// GoogleTest builds a new fixture for each test, so each one has its own directory, which
// QTemporaryDir removes together with its files.
class ScanFilesTest : public ::testing::Test {
protected:
    QString file(const QByteArray &bytes)
    {
        // The counter gives every call a new name, so a test can write several inputs without
        // overwriting an earlier one.
        const QString name = m_dir.filePath(QStringLiteral("scan%1.txt").arg(++m_files));
        QFile out(name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // The local QFile is closed as the function returns, which flushes it; the reader that
        // gets the name sees all the bytes.
        return name;
    }
    QByteArray bytesOf(const QString &name)
    {
        QFile in(name);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(ScanFilesTest, ScanDataRoundTripsInGbk)
{
    const QList<ScanRow> rows{{"BC1", "G1", QStringLiteral("衬衫"), QStringLiteral("红"), "S", 12},
                              {"BC2", "G2", "Cup", "Non-Color", "Non-Size", 0.5}};
    const QString name = m_dir.filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(bills::WriteScanDataFile(name, rows));
    // Compares raw bytes as well as the round trip, since a writer and a reader sharing the same
    // wrong encoding would still agree with each other. It also fixes the "\r\n" line ends.
    EXPECT_EQ(bytesOf(name), QByteArray::fromHex("4243312c47312cb3c4c9c02cbaec2c532c31320d0a")
                                 + QByteArray("BC2,G2,Cup,Non-Color,Non-Size,0.5\r\n"));
    const auto read = bills::ReadScanDataFile(name);
    ASSERT_TRUE(read) << str(read.error());
    ASSERT_EQ(read->records.size(), 2);
    EXPECT_EQ(read->records[0].GoodsName, QStringLiteral("衬衫"));
    EXPECT_EQ(read->records[0].ColorName, QStringLiteral("红"));
    EXPECT_DOUBLE_EQ(read->records[0].Quanity, 12);
    EXPECT_DOUBLE_EQ(read->records[1].Quanity, 0.5);
    EXPECT_TRUE(read->badLines.isEmpty());
}

TEST_F(ScanFilesTest, BadLinesAreNamedAndTheRestIsRead)
{
    struct Case {
        const char *name;
        QByteArray text;
        QStringList barcodes;
        QStringList bad;
    };
    const QList<Case> cases{
        {"barcode file", "ABC123,12\r\nABC124,\r\n\r\nNOCOMMA\r\nABC125,1x\r\nABC126, 2.5\r\n",
         {"ABC123", "ABC126"},
         {"Line 4: no \",\" between barcode and quantity.", "Line 5: \"1x\" is not a quantity."}},
        {"scan file", "BC1,G1,Shirt,Red,S,12\nBC2,G1,Shirt,Red\nBC3,G1,Shirt,Red,S,abc\n", {"BC1"},
         {"Line 2: six fields separated by \",\" are needed.", "Line 3: \"abc\" is not a quantity."}},
    };
    for (const Case &c : cases) {
        QStringList barcodes;
        QStringList bad;
        if (QLatin1String(c.name) == QLatin1String("barcode file")) {
            const auto read = bills::ReadBarcodeTextFile(file(c.text));
            ASSERT_TRUE(read) << str(read.error());
            for (const BarcodeQty &r : read->records)
                barcodes << r.barCode;
            bad = read->badLines;
        } else {
            const auto read = bills::ReadScanDataFile(file(c.text));
            ASSERT_TRUE(read) << str(read.error());
            for (const ScanRow &r : read->records)
                barcodes << r.BarCode;
            bad = read->badLines;
        }
        EXPECT_EQ(barcodes, c.barcodes) << c.name;
        EXPECT_EQ(bad, c.bad) << c.name;
    }
}

TEST_F(ScanFilesTest, AFileOfAnotherCodePageIsRefusedByName)
{
    // Two inputs that are not valid in the expected code page: UTF-16 text with its byte order
    // mark, made by putting a zero byte after each character, and plain text ending in a single
    // 0xFF. The explicit lengths state how many bytes are taken.
    QByteArray utf16("\xFF\xFE", 2);
    for (const char c : QByteArray("ABC,1\r\n"))
        utf16.append(c).append('\0');
    for (const QByteArray &bytes : {utf16, QByteArray("ABC,1\r\n\xFF", 8)}) {
        const QString name = file(bytes);
        const auto read = bills::ReadBarcodeTextFile(name);
        ASSERT_FALSE(read);
        // The message must name the file, so that the operator knows which one was refused.
        EXPECT_TRUE(read.error().contains(name)) << str(read.error());
    }
}

TEST_F(ScanFilesTest, TotalsSumEachBarcodeInTheOrderFirstScanned)
{
    // B2 is scanned three times with 1, 1 and 2, which makes 4. It comes first because it was
    // scanned first, although B1 would sort before it.
    const QList<ScanRow> scans{{"B2", "", "", "", "", 1}, {"B1", "", "", "", "", 1}, {"B2", "", "", "", "", 1},
                               {"B2", "", "", "", "", 2}};
    const auto totals = bills::ScanTotals(scans);
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].barCode, QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(totals[0].quantity, 4);
    EXPECT_DOUBLE_EQ(totals[1].quantity, 1);
    const QString name = m_dir.filePath(QStringLiteral("totals.txt"));
    ASSERT_TRUE(bills::WriteBarcodeTextFile(name, totals));
    EXPECT_EQ(bytesOf(name), QByteArray("B2,4\r\nB1,1\r\n"));
}

} // namespace
