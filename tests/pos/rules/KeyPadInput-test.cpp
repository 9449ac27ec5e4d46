/*
 * Checks the rules behind the on-screen key pad: which text a pad starts with, what a key adds or
 * removes, and which finished texts are accepted. The functions work on plain strings and need no
 * window. A typed value runs from StartingText() through KeyText() and AfterKey() to CheckInput(),
 * so the 0 that number pads start with has to be accepted as a leading digit at the end.
 */
#include "pos/rules/keypads/KeyPadInput.h"

#include <gtest/gtest.h>

using namespace tvx::pos;

namespace {

struct InputCase {
    InputKind kind;
    const char *text;
    const char *locale;
    const char *refusal;  // empty: the value is accepted
};

// GoogleTest prints a failing parameter through this operator. It stands in the namespace of
// InputCase so that argument-dependent lookup finds it.
std::ostream &operator<<(std::ostream &out, const InputCase &c)
{
    return out << static_cast<int>(c.kind) << " \"" << c.text << "\" " << c.locale;
}

constexpr const char *Empty = "Input can not be empty!";
constexpr const char *NoInteger = "you did not input integer !";
constexpr const char *NoFigure = "You did not import figure!";

} // namespace

class KeyPadCheck : public testing::TestWithParam<InputCase> {};

TEST_P(KeyPadCheck, AcceptsOnlyValuesOfItsKind)
{
    const InputCase c = GetParam();
    const tvx::Status s = CheckInput(c.kind, QString::fromUtf8(c.text), QLocale(QString::fromLatin1(c.locale)));
    // An empty refusal text marks a value that must be accepted; the error must then be empty too.
    EXPECT_EQ(s.ok(), *c.refusal == '\0');
    EXPECT_EQ(s.error(), QString::fromLatin1(c.refusal));
}

// 02147483648 is 2^31, one more than a signed 32-bit integer can hold. In German notation the
// point is no decimal separator, so 12.5 is refused there, and 1,234.5 shows that group separators
// are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyPadCheck,
    testing::Values(
        // Integers: the starting 0 before the digits, a sign from a keyboard; no decimals, no overflow.
        InputCase{InputKind::Integer, "05", "C", ""}, InputCase{InputKind::Integer, "-12", "C", ""},
        InputCase{InputKind::Integer, "", "C", Empty}, InputCase{InputKind::Integer, "01.5", "C", NoInteger},
        InputCase{InputKind::Integer, "12a", "C", NoInteger},
        InputCase{InputKind::Integer, "02147483648", "C", NoInteger},
        // Numbers follow the program's notation: the decimal separator of its locale.
        InputCase{InputKind::Number, "012.50", "C", ""}, InputCase{InputKind::Number, "-3", "C", ""},
        InputCase{InputKind::Number, "12,5", "de_DE", ""}, InputCase{InputKind::Number, "12.5", "de_DE", NoFigure},
        InputCase{InputKind::Number, "1,234.5", "C", NoFigure}, InputCase{InputKind::Number, "0abc", "C", NoFigure},
        InputCase{InputKind::Number, "0.", "C", ""}, InputCase{InputKind::Number, "", "C", Empty},
        // Any text that is not empty, letters and a lone 0 included.
        InputCase{InputKind::Text, "aB.20", "C", ""}, InputCase{InputKind::Text, "0", "C", ""},
        InputCase{InputKind::Text, "", "C", Empty}));

TEST(KeyPadInput, NumberKindsStartFromZeroAndHideTheLetters)
{
    EXPECT_EQ(StartingText(InputKind::Integer), QStringLiteral("0"));
    EXPECT_EQ(StartingText(InputKind::Number), QStringLiteral("0"));
    // A text pad starts empty, so confirming it without typing is refused, while an untouched
    // number pad already holds a valid 0.
    EXPECT_TRUE(StartingText(InputKind::Text).isEmpty());
    EXPECT_FALSE(ShowsLetters(InputKind::Integer));
    EXPECT_FALSE(ShowsLetters(InputKind::Number));
    EXPECT_TRUE(ShowsLetters(InputKind::Text));
}

TEST(KeyPadInput, KeysAppendAndDeleteRemovesTheLastCharacter)
{
    // The text grows from 0 to 05 and 05100, then Del takes one character and leaves 0510. A key
    // such as 100 adds three characters, yet Del removes just one.
    QString text = StartingText(InputKind::Integer);
    for (const char *key : {"5", "100", "Del"})
        text = AfterKey(text, QString::fromLatin1(key));
    EXPECT_EQ(text, QStringLiteral("0510"));
    EXPECT_TRUE(AfterKey(QString(), QString(DeleteKey)).isEmpty());
}

// The letter keys carry capitals, so it is the state without caps lock that changes them.
TEST(KeyPadInput, OnlyLettersFollowCapsLock)
{
    EXPECT_EQ(KeyText(QStringLiteral("A"), false), QStringLiteral("a"));
    EXPECT_EQ(KeyText(QStringLiteral("A"), true), QStringLiteral("A"));
    for (bool upper : {false, true}) {
        EXPECT_EQ(KeyText(QStringLiteral("."), upper), QStringLiteral("."));
        EXPECT_EQ(KeyText(QStringLiteral("20"), upper), QStringLiteral("20"));
    }
}
