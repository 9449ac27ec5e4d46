/*
 * Checks how a Sheet turns loose cells into named columns and records: row 0 gives the names, the
 * rows below are the records, and lookups by name ignore case and outer spaces. Both tests read
 * the same small sheet, built by goodsSheet with gaps, a repeated name and cells set out of order.
 */
#include "platform/excel/Sheet.h"

#include <gtest/gtest.h>

using tvx::excel::Sheet;

namespace {

// Column 1 gets no cell at all and so is named F2 by its position counted from 1. Row 1 is left
// blank but still counts, as row 2 is filled.
Sheet goodsSheet()
{
    Sheet sheet(QStringLiteral("Sheet1"));
    sheet.setCell(0, 0, QStringLiteral(" Code "));
    sheet.setCell(0, 2, QStringLiteral("Color Code"));
    sheet.setCell(0, 3, QStringLiteral("code")); // a second column of the same name
    sheet.setCell(0, 4, 2024.0);
    sheet.setCell(2, 3, QStringLiteral("right"));
    sheet.setCell(2, 0, QStringLiteral("A100")); // filled out of order
    sheet.setCell(2, 2, QStringLiteral("01"));
    sheet.setCell(2, 2, QStringLiteral("02")); // replaces
    return sheet;
}

TEST(SheetTest, FirstRowNamesTheColumnsAsTheProviderDid)
{
    const Sheet sheet = goodsSheet();
    EXPECT_EQ(sheet.columnNames(),
              QStringList({QStringLiteral("Code"), QStringLiteral("F2"), QStringLiteral("Color Code"),
                           QStringLiteral("code"), QStringLiteral("2024")}));
    EXPECT_EQ(sheet.columnIndex(QStringLiteral("CODE")), 0) << "the first of two equal names";
    EXPECT_EQ(sheet.columnIndex(QStringLiteral("  color code")), 2);
    EXPECT_EQ(sheet.columnIndex(QStringLiteral("F2")), 1);
    EXPECT_EQ(sheet.columnIndex(QStringLiteral("2024")), 4);
    EXPECT_EQ(sheet.columnIndex(QStringLiteral("Size")), -1);
    EXPECT_EQ(sheet.columnIndex(QString()), -1);
}

TEST(SheetTest, RecordsAreTheRowsBelowTheHeader)
{
    const Sheet sheet = goodsSheet();
    EXPECT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.columnCount(), 5);
    ASSERT_EQ(sheet.recordCount(), 2);
    EXPECT_FALSE(sheet.value(0, QStringLiteral("Code")).isValid()) << "a blank row is a record without values";
    // Finds column 0, although the header of column 3 is spelled exactly like this; that column
    // can be reached only by its index.
    EXPECT_EQ(sheet.value(1, QStringLiteral("code")), QVariant(QStringLiteral("A100")));
    EXPECT_EQ(sheet.value(1, QStringLiteral("Color Code")), QVariant(QStringLiteral("02")));
    EXPECT_EQ(sheet.value(1, 3), QVariant(QStringLiteral("right")));
    EXPECT_FALSE(sheet.value(1, QStringLiteral("Size")).isValid());
    EXPECT_FALSE(sheet.value(5, 0).isValid());
    EXPECT_FALSE(sheet.cell(-1, 0).isValid());

    EXPECT_EQ(Sheet().recordCount(), 0);
    Sheet headerOnly;
    headerOnly.setCell(0, 0, QStringLiteral("Code"));
    EXPECT_EQ(headerOnly.recordCount(), 0);
}

} // namespace
