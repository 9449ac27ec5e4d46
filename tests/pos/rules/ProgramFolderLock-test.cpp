/*
 * Checks that a folder can be held by one lock at a time, that a refused take names the folder,
 * and that leaving the holder's scope makes the folder available again.
 */
#include "pos/rules/ProgramFolderLock.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace tvx::pos;

TEST(ProgramFolderLockTest, OneProgramPerFolderAndTheLockIsFreedWithIt)
{
    QTemporaryDir folder;
    QTemporaryDir other;
    {
        auto first = ProgramFolderLock::take(folder.path());
        ASSERT_TRUE(first) << first.error().toStdString();
        auto second = ProgramFolderLock::take(folder.path());
        ASSERT_FALSE(second);
        EXPECT_TRUE(second.error().contains(folder.path()));
        EXPECT_TRUE(ProgramFolderLock::take(other.path()));
    }
    EXPECT_TRUE(ProgramFolderLock::take(folder.path()));
}
