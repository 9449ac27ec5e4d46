/*
 * Checks where the program looks for its files: the paths below ProgramFolder() while TOVEX_HOME
 * names a temporary folder, the folder used without that variable, and the data root read from the
 * ini file. The fixture sets the variable before each test and removes it afterwards, so a test
 * always starts with an empty home folder.
 */
#include "shared/routines/IniFile.h"
#include "shared/routines/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tvx::frame;

namespace {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TOVEX_HOME", m_home.path().toUtf8()); }
    void TearDown() override { qunsetenv("TOVEX_HOME"); }
    // Canonical, because the temporary path may run through a symbolic link; canonicalPath() ends
    // without a slash, so one is added.
    QString home() const { return QDir(m_home.path()).canonicalPath() + u'/'; }
    QTemporaryDir m_home;
};

TEST_F(ProgramFolderTest, filesAndFoldersLieInTheHomeFolder)
{
    EXPECT_EQ(QDir(ProgramFolder()).canonicalPath() + u'/', home());
    EXPECT_TRUE(ProgramFolder().endsWith(u'/'));
    EXPECT_EQ(ConfigServerIniPath(), ProgramFolder() + QStringLiteral("ConfigServer.ini"));
    EXPECT_EQ(AutoIniPath(), ProgramFolder() + QStringLiteral("Auto.ini"));
    EXPECT_EQ(DataFolder(), ProgramFolder() + QStringLiteral("Data/"));
    EXPECT_EQ(TempFolder(), ProgramFolder() + QStringLiteral("Temp/"));
    EXPECT_EQ(ImageFolder(), ProgramFolder() + QStringLiteral("Image/"));
}

TEST_F(ProgramFolderTest, withoutHomeTheExecutablesFolder)
{
    qunsetenv("TOVEX_HOME");
    // Linux's link to the running executable; canonicalPath() gives the folder of its target.
    EXPECT_EQ(ProgramFolder(), QDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()).absolutePath() + u'/');
}

TEST_F(ProgramFolderTest, dataRootFromTheSettingOrTheDataFolder)
{
    EXPECT_EQ(GetSqlDataRoot(), DataFolder());
    // A relative setting is cleaned and taken below the program folder: "books/../Books" becomes
    // "Books/".
    ASSERT_TRUE(WriteIniValue(ConfigServerIniPath(), QStringLiteral("SysSet"), QStringLiteral("DataRoot"),
                              QStringLiteral("books/../Books")));
    EXPECT_EQ(GetSqlDataRoot(), ProgramFolder() + QStringLiteral("Books/"));
    ASSERT_TRUE(WriteIniValue(ConfigServerIniPath(), QStringLiteral("SysSet"), QStringLiteral("DataRoot"),
                              QStringLiteral("/srv/tovex/")));
    EXPECT_EQ(GetSqlDataRoot(), QStringLiteral("/srv/tovex/"));
}

} // namespace
