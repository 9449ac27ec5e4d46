/*
 * Checks that edition numbers 1 to 11 and 14 have names while the other numbers tried give an
 * empty text, and that the system and computer names are filled in.
 */
#include "backoffice/frame/routines/common/SystemNames.h"

#include <gtest/gtest.h>

using namespace tvx::frame;

TEST(SystemNames, editionNames)
{
    EXPECT_EQ(GetEditionName(14), QStringLiteral("Clothes"));
    for (int edition = 1; edition <= 11; ++edition)
        EXPECT_FALSE(GetEditionName(edition).isEmpty()) << edition;
    for (int edition : {0, 12, 13, 15, -1, 1000})
        EXPECT_TRUE(GetEditionName(edition).isEmpty()) << edition;
}

TEST(SystemNames, systemAndComputerNames)
{
    EXPECT_FALSE(GetWindowsName().isEmpty());
    EXPECT_NE(GetWindowsName(), QStringLiteral("Windows Xp"));
    const QString computer = GetComputerNameText();
    EXPECT_FALSE(computer.isEmpty());
    // NetBIOS computer names have at most 15 characters.
    EXPECT_LE(computer.size(), 15);
}
