/*
 * Pins the Chinese wording of amounts with tables of a value and its expected text, one table for
 * money and one for plain numbers, and checks a report function that takes its argument as a list.
 * Both tables share one case type, and the text is compared as UTF-8.
 */
#include "backoffice/frame/routines/printing/MoneyWords.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tvx::frame;

namespace {

struct WordsCase {
    double amount;
    const char *words;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of WordsCase.
// Without it a failing case would be shown as raw bytes instead of its amount.
void PrintTo(const WordsCase &c, std::ostream *os) { *os << c.amount; }

class MoneyWordsMoney : public ::testing::TestWithParam<WordsCase> {};

TEST_P(MoneyWordsMoney, amountInCapitals)
{
    EXPECT_EQ(MoneyToChinese(GetParam().amount).toStdString(), GetParam().words);
}

// A run of zeros is read as one 零: 100010001 splits into 1, 0001 and 0001, giving 壹亿零壹万零壹. 整
// closes an amount without cents, and 1.05 needs 零 for its missing 角, while 0.05 has nothing
// before it and needs none.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyWordsMoney, ::testing::Values(
    WordsCase{0, "零元整"},
    WordsCase{0.5, "伍角"},
    WordsCase{0.05, "伍分"},
    WordsCase{1.05, "壹元零伍分"},
    WordsCase{10, "拾元整"},
    WordsCase{15.5, "拾伍元伍角"},
    WordsCase{101, "壹佰零壹元整"},
    WordsCase{1001, "壹仟零壹元整"},
    WordsCase{1010, "壹仟零壹拾元整"},
    WordsCase{1100, "壹仟壹佰元整"},
    WordsCase{11000, "壹万壹仟元整"},
    WordsCase{100005, "拾万零伍元整"},
    WordsCase{12345.67, "壹万贰仟叁佰肆拾伍元陆角柒分"},
    WordsCase{100000000, "壹亿元整"},
    WordsCase{100000001, "壹亿零壹元整"},
    WordsCase{100001000, "壹亿零壹仟元整"},
    WordsCase{100010001, "壹亿零壹万零壹元整"},
    WordsCase{110000000, "壹亿壹仟万元整"},
    WordsCase{1000000000000, "壹万亿元整"},
    WordsCase{123456789012.34, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元叁角肆分"},
    // a one in the tens says "壹拾" except at the very front
    WordsCase{100010, "拾万零壹拾元整"},
    WordsCase{10.3, "拾元叁角"},
    WordsCase{20.07, "贰拾元零柒分"},
    // rounding to cents, half away from zero, on the decimal digits as written
    WordsCase{1.999, "贰元整"},
    WordsCase{1.005, "壹元零壹分"},
    WordsCase{0.004, "零元整"},
    WordsCase{99999.995, "拾万元整"},
    WordsCase{-12.5, "负拾贰元伍角"},
    WordsCase{-0.05, "负伍分"},
    WordsCase{-0.001, "零元整"},
    WordsCase{std::numeric_limits<double>::quiet_NaN(), ""}));

class MoneyWordsPlain : public ::testing::TestWithParam<WordsCase> {};

TEST_P(MoneyWordsPlain, numberReadDigitByDigitAfterThePoint)
{
    EXPECT_EQ(MoneyToChineseEx(MoneyWordsMode::PlainNumber, GetParam().amount).toStdString(), GetParam().words);
}

// Zeros after the point are each read, as in 3.1005, and a whole number takes no 整.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyWordsPlain, ::testing::Values(
    WordsCase{0, "零"},
    WordsCase{12, "拾贰"},
    WordsCase{0.125, "零点壹贰伍"},
    WordsCase{3.1005, "叁点壹零零伍"},
    WordsCase{-20000.5, "负贰万点伍"}));

// The report function takes what the template's expression gave: a number or its text.
TEST(ChangeToCh, spellsTheOneAmountItIsGiven)
{
    EXPECT_EQ(ChangeToCh({12.5}).valueOr({}).toString().toStdString(), "拾贰元伍角");
    EXPECT_EQ(ChangeToCh({QStringLiteral("1.05")}).valueOr({}).toString().toStdString(), "壹元零伍分");
    // Text that is no number and an empty list are both failures, not an empty wording.
    EXPECT_FALSE(ChangeToCh({QStringLiteral("abc")}));
    EXPECT_FALSE(ChangeToCh({}));
}

} // namespace
