/*
 * Tests a reversible substitution in which the character at a position of the plain alphabet
 * becomes the one at the same position of the scrambled alphabet, and unscrambling goes the other
 * way.
 */
#include "shared/routines/PasswordScrambler.h"

#include <gtest/gtest.h>

using namespace tvx::frame;

TEST(PasswordScrambler, defaultAlphabetsHide65CharactersAndRoundTrip)
{
    EXPECT_EQ(PasswordScrambler::defaultPlainAlphabet.size(), 65);
    EXPECT_EQ(PasswordScrambler::defaultScrambledAlphabet.size(), 65);
    const QString password = QStringLiteral("Secret#2026!");
    const QString scrambled = ScramblePassword(password);
    EXPECT_NE(scrambled, password);
    for (qsizetype i = 0; i < password.size(); ++i)
        EXPECT_NE(scrambled.at(i), password.at(i)) << i;
    EXPECT_EQ(UnscramblePassword(scrambled), password);
}

TEST(PasswordScrambler, charactersOutsideTheAlphabetPassUnchanged)
{
    // The emoji takes two UTF-16 units, and both must pass unchanged. Indexes 3 and 5, the letters
    // a and b, are left unchecked because they may be replaced.
    const QString text = QStringLiteral("密码 a-b_😀");
    const QString scrambled = ScramblePassword(text);
    EXPECT_EQ(scrambled.left(3), QStringLiteral("密码 "));
    EXPECT_EQ(scrambled.mid(4, 1), QStringLiteral("-"));
    EXPECT_TRUE(scrambled.endsWith(QStringLiteral("_😀")));
    EXPECT_EQ(UnscramblePassword(scrambled), text);
}

TEST(PasswordScrambler, customAlphabets)
{
    // By position a becomes 甲, b becomes c, c becomes a and 甲 becomes b; x is in neither alphabet
    // and stays.
    const auto scrambler = PasswordScrambler::withAlphabets(QStringLiteral("abc甲"), QStringLiteral("甲cab"));
    ASSERT_TRUE(scrambler);
    EXPECT_EQ(scrambler->scramble(QStringLiteral("abc甲xa")), QStringLiteral("甲cabx甲"));
    EXPECT_EQ(scrambler->unscramble(QStringLiteral("甲cabx甲")), QStringLiteral("abc甲xa"));
}

TEST(PasswordScrambler, alphabetsThatCannotRoundTripAreRefused)
{
    EXPECT_FALSE(PasswordScrambler::withAlphabets(QStringLiteral("abc"), QStringLiteral("ab")));
    // With c turned into d and d passing unchanged, both would scramble to d and could not be told
    // apart again.
    EXPECT_FALSE(PasswordScrambler::withAlphabets(QStringLiteral("abc"), QStringLiteral("abd")));
    EXPECT_FALSE(PasswordScrambler::withAlphabets(QStringLiteral("aab"), QStringLiteral("aba")));
    EXPECT_FALSE(PasswordScrambler::withAlphabets(QString(), QString()));
}
