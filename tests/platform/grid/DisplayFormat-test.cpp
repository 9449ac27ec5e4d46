/*
 * Checks how values turn into text: numbers through a pattern such as "0.###", other types through
 * their default look, and the text an editor starts from. The number cases run as one
 * parameterised test, so each passes or fails by itself. The variant tests add what a bare number
 * cannot show: the value's type, nulls, and masks made of asterisks.
 */
#include "platform/grid/DisplayFormat.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

namespace format = tvx::grid::format;

namespace {

struct NumberCase {
    double value;
    const char *format;
    const char *shown;
};

class NumberFormatTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatTest, ShowsTheValueInTheFormat)
{
    const NumberCase &c = GetParam();
    // Both conversions go through UTF-8, so the suffix 元 in a format compares byte for byte with
    // the expected literal.
    EXPECT_EQ(format::number(c.value, QString::fromUtf8(c.format)).toStdString(), c.shown);
}

// Places marked # drop trailing zeros: 0.9995 rounds to 1.000 and shows as 1. Rounding comes
// before grouping, so 999.995 gains a separator as 1,000.00, and -0.0004 loses its sign once it
// rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumberFormatTest,
    ::testing::Values(NumberCase{12.3456, "0.###", "12.346"}, NumberCase{12.5, "0.###", "12.5"},
                      NumberCase{12, "0.###", "12"}, NumberCase{0.25, "0.###", "0.25"},
                      NumberCase{0, "0.###", "0"},
                      // half away from zero on the decimal digits, not on the binary value
                      NumberCase{2.0005, "0.###", "2.001"}, NumberCase{-2.0005, "0.###", "-2.001"},
                      NumberCase{0.9995, "0.###", "1"}, NumberCase{-0.0004, "0.###", "0"},
                      NumberCase{1234567.891, "#,##0.00", "1,234,567.89"}, NumberCase{999.995, "#,##0.00", "1,000.00"},
                      NumberCase{-1234.5, "#,##0.00", "-1,234.50"}, NumberCase{7.5, "0", "8"},
                      NumberCase{3.14159, "0.0000", "3.1416"}, NumberCase{0.5, "#.##", ".5"},
                      NumberCase{42, "0.00 元", "42.00 元"}, NumberCase{0.1 + 0.2, "0.####", "0.3"},
                      NumberCase{1e15 + 0.5, "0.#", "1000000000000000.5"},
                      NumberCase{123.456, "******", "******"}));

TEST(DisplayTextTest, ValuesShowByTypeAndFormat)
{
    EXPECT_EQ(format::text(QVariant(12.34567), {}), QStringLiteral("12.3457"));
    EXPECT_EQ(format::text(QVariant(12.34567), QStringLiteral("0.###")), QStringLiteral("12.346"));
    EXPECT_EQ(format::text(QVariant(42), {}), QStringLiteral("42"));
    EXPECT_EQ(format::text(QVariant(42), QStringLiteral("0.00")), QStringLiteral("42.00"));
    EXPECT_EQ(format::text(QVariant(QDate(2024, 3, 5)), {}), QStringLiteral("2024-03-05"));
    EXPECT_EQ(format::text(QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10))), {}),
              QStringLiteral("2024-03-05 08:09:10"));
    EXPECT_EQ(format::text(QVariant(QStringLiteral("衬衫")), {}), QStringLiteral("衬衫"));
    // A variant built from a bare type is a null double, and it shows as empty text under a number
    // format.
    EXPECT_EQ(format::text(QVariant(QMetaType(QMetaType::Double)), QStringLiteral("0.###")), QString());
    // A mask hides even whether there is a value.
    EXPECT_EQ(format::text(QVariant(9.5), QStringLiteral("******")), QStringLiteral("******"));
    EXPECT_EQ(format::text(QVariant(QMetaType(QMetaType::Double)), QStringLiteral("******")), QStringLiteral("******"));
}

TEST(DisplayTextTest, EditorsStartFromEveryDecimal)
{
    // With no format, text() stops at six significant digits; an editor must start from the
    // unrounded value instead.
    EXPECT_EQ(format::editText(QVariant(1234.56789)), QStringLiteral("1234.56789"));
    EXPECT_EQ(format::editText(QVariant(3.0)), QStringLiteral("3"));
    EXPECT_EQ(format::editText(QVariant(QMetaType(QMetaType::Double))), QString());
}

} // namespace
