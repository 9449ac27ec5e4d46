/*
 * Tests password hashing and the check of stored values, which may be a hash or still plain text.
 * CheckStoredPassword accepts both kinds but reports a plain match with a result of its own, so a
 * caller can tell them apart. VerifyPassword takes hashes only.
 */
#include "shared/routines/PasswordHash.h"

#include <gtest/gtest.h>

using namespace tvx::frame;

TEST(PasswordHash, hashVerifiesOnlyTheSamePassword)
{
    const auto hash = HashPassword(QStringLiteral("收银Ab1"));
    ASSERT_TRUE(hash) << hash.error().toStdString();
    EXPECT_TRUE(IsPasswordHash(*hash));
    EXPECT_TRUE(VerifyPassword(*hash, QStringLiteral("收银Ab1")));
    EXPECT_FALSE(VerifyPassword(*hash, QStringLiteral("收银ab1")));
    EXPECT_FALSE(VerifyPassword(*hash, QString()));

    const auto again = HashPassword(QStringLiteral("收银Ab1"));
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *hash) << "each hash has its own salt";
}

TEST(PasswordHash, storedValuesOfBothKinds)
{
    const QString hash = *HashPassword(QStringLiteral("pw"));
    EXPECT_EQ(CheckStoredPassword(hash, QStringLiteral("pw")), PasswordCheck::Right);
    EXPECT_EQ(CheckStoredPassword(hash, QStringLiteral("PW")), PasswordCheck::Wrong);
    EXPECT_EQ(CheckStoredPassword(QStringLiteral("pw"), QStringLiteral("pw")), PasswordCheck::RightButStoredPlain);
    EXPECT_EQ(CheckStoredPassword(QStringLiteral("pw"), QStringLiteral("PW")), PasswordCheck::Wrong);
    EXPECT_EQ(CheckStoredPassword(QStringLiteral("pw"), QStringLiteral("pw ")), PasswordCheck::Wrong);
    // An empty stored value is treated as a plain password, so it matches empty input.
    EXPECT_EQ(CheckStoredPassword(QString(), QString()), PasswordCheck::RightButStoredPlain);

    EXPECT_FALSE(IsPasswordHash(QStringLiteral("pw")));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("pw"), QStringLiteral("pw")));
    // The right prefix is not enough: a hash that cannot be parsed verifies as false.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("$argon2id$garbage"), QStringLiteral("pw")));
}
