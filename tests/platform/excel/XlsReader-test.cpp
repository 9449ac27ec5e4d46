#include "platform/excel/XlsFixture.h"
#include "platform/excel/XlsReader.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

using tvx::excel::Sheet;
using tvx::excel::XlsReader;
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

private:
    QTemporaryDir m_dir;
};

TEST_F(XlsReaderTest, ReadsSheetsInOrderWithTextNumbersAndDates)
{
    XlsFixture book;
    book.sheet(QStringLiteral("商品"))
        .text(0, 0, QStringLiteral("Code")).text(0, 1, QStringLiteral("Name")).text(0, 2, QStringLiteral("Price"))
        .text(0, 3, QStringLiteral("Since")).text(0, 4, QStringLiteral("Stamp")).text(0, 5, QStringLiteral("Opens"))
        .text(0, 6, QStringLiteral("Listed"))
        .integer(1, 0, 1001).text(1, 1, QStringLiteral("羊毛衫")).number(1, 2, 12.5)
        .number(1, 3, 45292, XlsFixture::Date).number(1, 4, 45292.75, XlsFixture::DateTime)
        .number(1, 5, 0.375, XlsFixture::Time).number(1, 6, 45293, XlsFixture::ChineseDate)
        .text(3, 1, QStringLiteral("after a blank row"));
    book.sheet(QStringLiteral("Sheet2")).text(0, 0, QStringLiteral("x"));

    const auto sheets = read(book);
    ASSERT_TRUE(sheets.ok()) << sheets.error().toStdString();
    ASSERT_EQ(sheets->size(), 2);
    const Sheet &goods = sheets->at(0);
    EXPECT_EQ(goods.name(), QStringLiteral("商品"));
    EXPECT_EQ(sheets->at(1).name(), QStringLiteral("Sheet2"));
    EXPECT_EQ(goods.rowCount(), 4);
    EXPECT_EQ(goods.columnCount(), 7);

    EXPECT_EQ(goods.value(0, QStringLiteral("code")), QVariant(1001.0));
    EXPECT_EQ(goods.value(0, QStringLiteral("Name")), QVariant(QStringLiteral("羊毛衫")));
    EXPECT_EQ(goods.value(0, QStringLiteral("Price")), QVariant(12.5));
    EXPECT_EQ(goods.value(0, QStringLiteral("Since")), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(goods.value(0, QStringLiteral("Stamp")), QVariant(QDateTime(QDate(2024, 1, 1), QTime(18, 0))));
    EXPECT_EQ(goods.value(0, QStringLiteral("Opens")), QVariant(QTime(9, 0)));
    EXPECT_EQ(goods.value(0, QStringLiteral("Listed")), QVariant(QDate(2024, 1, 2)));
    EXPECT_FALSE(goods.value(1, 1).isValid());
    EXPECT_EQ(goods.value(2, 1), QVariant(QStringLiteral("after a blank row")));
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

} // namespace
