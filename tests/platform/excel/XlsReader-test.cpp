/*
 * Tests XlsReader through files in a temporary folder: workbooks built by XlsFixture, one workbook
 * with spoiled bytes, and shell scripts put in place of the reader program. XlsReader takes its
 * cells from the text listing such a program prints, so a script can fake a crash, a broken
 * listing or a hang without a matching workbook. Failures are expected as an error in the Result,
 * not as the end of the test process.
 */
#include "platform/excel/XlsFixture.h"
#include "platform/excel/XlsReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <QtEndian>

#include <gtest/gtest.h>

using tvx::excel::Sheet;
using tvx::excel::XlsReader;
using tvx::excel::XlsReaderLimits;
using tvx::test::XlsFixture;

namespace {

class XlsReaderTest : public ::testing::Test {
protected:
    tvx::Result<QList<Sheet>> read(const XlsFixture &workbook)
    {
        const QString fileName = m_dir.filePath(QStringLiteral("book.xls"));
        EXPECT_TRUE(workbook.write(fileName));
        return XlsReader().read(fileName);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static bool writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(fileName);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // A stand-in for the reader program: a shell script with that body.
    QString readerProgram(const QByteArray &body) const
    {
        const QString fileName = path(QStringLiteral("reader.sh"));
        EXPECT_TRUE(writeFile(fileName, "#!/bin/sh\n" + body + '\n'));
        EXPECT_TRUE(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ExeOwner));
        return fileName;
    }

    // Returns void so that ASSERT_FALSE can be used here. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    static void expectCannotRead(const tvx::Result<QList<Sheet>> &sheets, const QString &fileName)
    {
        ASSERT_FALSE(sheets.ok());
        EXPECT_TRUE(sheets.error().startsWith(QStringLiteral("Cannot read the file ") + fileName))
            << sheets.error().toStdString();
    }

private:
    QTemporaryDir m_dir;
};

// A workbook of 40 rows whose RK record of row 20 is overwritten by a DIMENSION record that
// claims rows from 1,000,000 on: the worksheet library then reads far outside its cells.
QByteArray workbookThatBreaksTheLibrary()
{
    XlsFixture book;
    XlsFixture &goods = book.sheet(QStringLiteral("Goods"));
    for (int r = 0; r < 40; ++r)
        goods.text(r, 0, QStringLiteral("Code%1 with a longer text").arg(r)).integer(r, 1, r).number(r, 2, r * 1.5);
    book.sheet(QStringLiteral("Other")).text(0, 0, QStringLiteral("x"));
    // The folder is deleted when this function returns, so the bytes are read back before that. An
    // empty result stands for a failed write, read or search, and the caller asserts against it.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("valid.xls"));
    if (!book.write(fileName))
        return {};
    QFile file(fileName);
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Type 0x027E and length 10, then row 0x0014 = 20 and column 1, all little-endian.
    const QByteArray rkOfRow20 = QByteArray::fromHex("7e020a0014000100");
    const qsizetype at = bytes.indexOf(rkOfRow20);
    if (at < 0)
        return {};
    // Type 0x0200 with the same length 10: two 4-byte row numbers and 2 zero bytes. Header and
    // body make 14 bytes, just like the RK record, so the replacement shifts no later byte and the
    // chain of records stays intact.
    QByteArray dimension = QByteArray::fromHex("00020a00");
    for (const quint32 row : {1000000u, 1000001u}) {
        char raw[4];
        qToLittleEndian(row, raw);
        dimension.append(raw, 4);
    }
    dimension.append(2, '\0');
    return bytes.replace(at, dimension.size(), dimension);
}

TEST_F(XlsReaderTest, ReadsSheetsInOrderWithTextNumbersAndDates)
{
    // The last text of the first sheet holds line breaks, a piece like a length prefix (5:x) and
    // the word end, which are also marks of the listing. It must come back whole and not be taken
    // for them.
    XlsFixture book;
    book.sheet(QStringLiteral("商品"))
        .text(0, 0, QStringLiteral("Code")).text(0, 1, QStringLiteral("Name")).text(0, 2, QStringLiteral("Price"))
        .text(0, 3, QStringLiteral("Since")).text(0, 4, QStringLiteral("Stamp")).text(0, 5, QStringLiteral("Opens"))
        .text(0, 6, QStringLiteral("Listed"))
        .integer(1, 0, 1001).text(1, 1, QStringLiteral("羊毛衫")).number(1, 2, 12.5)
        .number(1, 3, 45292, XlsFixture::Date).number(1, 4, 45292.75, XlsFixture::DateTime)
        .number(1, 5, 0.375, XlsFixture::Time).number(1, 6, 45293, XlsFixture::ChineseDate)
        .text(3, 1, QStringLiteral("after a blank row")).text(3, 2, QStringLiteral("two\nlines: 5:x\nend"));
    book.sheet(QStringLiteral("Sheet2")).text(0, 0, QStringLiteral("x"));

    const auto sheets = read(book);
    ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
    ASSERT_EQ(sheets->size(), 2);
    const Sheet &goods = sheets->at(0);
    EXPECT_EQ(goods.name(), QStringLiteral("商品"));
    EXPECT_EQ(sheets->at(1).name(), QStringLiteral("Sheet2"));
    // Row 2 is blank but counted: the last used row is 3, which gives 4 rows with the headings.
    EXPECT_EQ(goods.rowCount(), 4);
    EXPECT_EQ(goods.columnCount(), 7);

    // value() counts from below the headings, so record 0 is row 1, and the column name is found
    // in spite of its different case. The integer comes back as a double.
    EXPECT_EQ(goods.value(0, QStringLiteral("code")), QVariant(1001.0));
    EXPECT_EQ(goods.value(0, QStringLiteral("Name")), QVariant(QStringLiteral("羊毛衫")));
    EXPECT_EQ(goods.value(0, QStringLiteral("Price")), QVariant(12.5));
    EXPECT_EQ(goods.value(0, QStringLiteral("Since")), QVariant(QDate(2024, 1, 1)));
    // The fraction of a serial number is part of a day: 0.75 * 24 = 18:00, and for the time below
    // 0.375 * 24 = 9:00.
    EXPECT_EQ(goods.value(0, QStringLiteral("Stamp")), QVariant(QDateTime(QDate(2024, 1, 1), QTime(18, 0))));
    EXPECT_EQ(goods.value(0, QStringLiteral("Opens")), QVariant(QTime(9, 0)));
    EXPECT_EQ(goods.value(0, QStringLiteral("Listed")), QVariant(QDate(2024, 1, 2)));
    EXPECT_FALSE(goods.value(1, 1).isValid());
    EXPECT_EQ(goods.value(2, 1), QVariant(QStringLiteral("after a blank row")));
    EXPECT_EQ(goods.value(2, 2), QVariant(QStringLiteral("two\nlines: 5:x\nend")));
}

TEST_F(XlsReaderTest, EmptySheetHasNoRows)
{
    XlsFixture book;
    book.sheet(QStringLiteral("Empty"));
    const auto sheets = read(book);
    ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
    ASSERT_EQ(sheets->size(), 1);
    EXPECT_EQ(sheets->at(0).rowCount(), 0);
    EXPECT_EQ(sheets->at(0).recordCount(), 0);
    EXPECT_TRUE(sheets->at(0).columnNames().isEmpty());
}

TEST_F(XlsReaderTest, EncryptedWorkbookIsRefusedWithAPasswordMessage)
{
    XlsFixture book;
    book.password().sheet(QStringLiteral("Sheet1")).text(0, 0, QStringLiteral("secret"));
    const auto sheets = read(book);
    ASSERT_FALSE(sheets.ok());
    EXPECT_TRUE(sheets.error().contains(QStringLiteral("password"))) << sheets.error().toStdString();
    EXPECT_TRUE(sheets.error().contains(QStringLiteral("book.xls")));
}

TEST_F(XlsReaderTest, FileThatBreaksTheWorksheetLibraryCannotBeReadAndTheProgramGoesOn)
{
    const QByteArray crafted = workbookThatBreaksTheLibrary();
    ASSERT_FALSE(crafted.isEmpty());
    const QString fileName = path(QStringLiteral("crafted.xls"));
    ASSERT_TRUE(writeFile(fileName, crafted));
    expectCannotRead(XlsReader().read(fileName), fileName);

    // A good workbook is read after the bad one in the same process, which shows that the failure
    // does not block later reads.
    XlsFixture book;
    book.sheet(QStringLiteral("Sheet1")).text(0, 0, QStringLiteral("after"));
    const auto sheets = read(book);
    ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
    EXPECT_EQ(sheets->at(0).cell(0, 0), QVariant(QStringLiteral("after")));
}

TEST_F(XlsReaderTest, ReaderThatFailsAnyWayGivesCannotRead)
{
    struct Case {
        const char *name;
        QByteArray body;
    };
    // A listing opens with tovex-cells 1 and closes with end. In the third case the text claims 5
    // bytes but only ab follows. The fifth prints a complete listing, so its exit status 3 alone
    // must make it fail. exec puts sleep in the place of the shell, so stopping the process stops
    // the sleep too.
    const Case cases[] = {
        {"crashes", "kill -SEGV $$"},
        {"prints garbage", "echo 'PK this is no listing'"},
        {"stops mid-listing", "printf 'tovex-cells 1\\nsheet 1:A\\ns 0 0 5:ab'"},
        {"prints a listing of a newer version", "printf 'tovex-cells 2\\nend\\n'"},
        {"fails with a status", "printf 'tovex-cells 1\\nend\\n'; exit 3"},
        {"outlives the time limit", "exec sleep 30"},
    };
    const QString fileName = path(QStringLiteral("book.xls"));
    ASSERT_TRUE(writeFile(fileName, "any"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectCannotRead(XlsReader(readerProgram(c.body), XlsReaderLimits{1}).read(fileName), fileName);
    }
    expectCannotRead(XlsReader(path(QStringLiteral("no-such-reader"))).read(fileName), fileName);
}

TEST_F(XlsReaderTest, ReaderRunsWithinTheMemoryLimit)
{
    // The stand-in lists the address-space limit it runs with, in KiB, as a text cell.
    const QString program = readerProgram(
        "limit=$(ulimit -v); printf 'tovex-cells 1\\nsheet 1:A\\ns 0 0 %d:%s\\nend\\n' ${#limit} $limit");
    const auto sheets = XlsReader(program, XlsReaderLimits{10, qint64(64) << 20}).read(path(QStringLiteral("any.xls")));
    ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
    EXPECT_EQ(sheets->at(0).cell(0, 0), QVariant(QStringLiteral("65536")));
}

} // namespace
