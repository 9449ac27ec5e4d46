/*
 * Checks the conversion between colours and their text form in both directions. A colour is either
 * a name such as "clRed" or a "$" followed by hexadecimal digits. Table cases must come back as
 * the same text and colour, and separate tests cover looser spellings that are read and texts that
 * are refused.
 */
#include "platform/ui/ColorText.h"

#include <gtest/gtest.h>

using namespace tvx::ui;

// `text` must be the exact spelling the writer produces, since it is compared as well as read.
struct ColorCase {
    const char *text;
    QColor color;
};

class ColorTextRoundTrip : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorTextRoundTrip, WritesAndReadsTheSameText)
{
    const ColorCase c = GetParam();
    EXPECT_EQ(ColorToText(c.color), QString::fromLatin1(c.text));
    // In "$00123456" the low byte 56 is red, 34 green and 12 blue.
    const std::optional<QColor> read = TextToColor(QString::fromLatin1(c.text));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->rgb(), c.color.rgb());
}

// Numbers keep blue in the high byte, as the files of older installations have them.
INSTANTIATE_TEST_SUITE_P(NamesAndNumbers, ColorTextRoundTrip,
                         testing::Values(ColorCase{"clBlack", QColor(0, 0, 0)}, ColorCase{"clWhite", QColor(255, 255, 255)},
                                         ColorCase{"clRed", QColor(255, 0, 0)}, ColorCase{"clBlue", QColor(0, 0, 255)},
                                         ColorCase{"clSkyBlue", QColor(0xA6, 0xCA, 0xF0)},
                                         ColorCase{"$00C08000", QColor(0x00, 0x80, 0xC0)},
                                         ColorCase{"$000080FF", QColor(0xFF, 0x80, 0x00)},
                                         ColorCase{"$00123456", QColor(0x56, 0x34, 0x12)}));

TEST(ColorText, NamesIgnoreLetterCaseAndShortNumbersRead)
{
    EXPECT_EQ(TextToColor(QStringLiteral("CLWHITE"))->rgb(), QColor(Qt::white).rgb());
    // Missing digits count as leading zeros, so FF is the low byte and gives pure red.
    EXPECT_EQ(TextToColor(QStringLiteral("$FF"))->rgb(), QColor(255, 0, 0).rgb());
}

TEST(ColorText, OtherTextsAreNoColour)
{
    // Names must match as a whole and need their "cl" prefix, and a number needs "$" and at least
    // one hexadecimal digit. "$FF000000" fails as its top byte is not zero.
    for (const char *text : {"", "$", "red", "#ff0000", "$GG0000", "$FF000000", "clWhiteish", "$0012345678"})
        EXPECT_FALSE(TextToColor(QString::fromLatin1(text)).has_value()) << text;
}
