/*
 * Saves the server settings to an INI file and reads them back, each test in a temporary directory
 * of its own. Writing replaces only its own entries, and reading a missing file gives empty values
 * instead of an error.
 */
#include "backoffice/frame/routines/session/LoginServerSettings.h"

#include "shared/routines/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tvx;

namespace {

TEST(ServerSettings, passwordIsStoredScrambledInAFileOnlyItsOwnerReads)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ConfigServer.ini"));
    // Written first, so that the settings meet an existing file whose other entries and
    // permissions they have to handle.
    ASSERT_TRUE(frame::WriteIniValue(ini, QStringLiteral("Select"), QStringLiteral("StoreNo"), QStringLiteral("S1")));
    const frame::ServerSettings written{QStringLiteral("db.example:5433"), QStringLiteral("tovex"),
                                        QStringLiteral("Pa55-word")};
    ASSERT_TRUE(frame::WriteServerSettings(ini, written));

    const frame::ServerSettings read = frame::ReadServerSettings(ini);
    EXPECT_EQ(read.server.toStdString(), "db.example:5433");
    EXPECT_EQ(read.user.toStdString(), "tovex");
    EXPECT_EQ(read.password.toStdString(), "Pa55-word");
    // The raw entry is read past ReadServerSettings, which has already turned it back into the
    // password.
    const QString stored = frame::ReadIniValue(ini, QStringLiteral("SysSet"), QStringLiteral("admpsw"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored.toStdString(), "Pa55-word");
    EXPECT_EQ(QFile::permissions(ini) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // The rest of the file stays.
    EXPECT_EQ(frame::ReadIniValue(ini, QStringLiteral("Select"), QStringLiteral("StoreNo")).toStdString(), "S1");
}

TEST(ServerSettings, missingFileMeansTheLocalServerWithoutLogin)
{
    QTemporaryDir dir;
    const frame::ServerSettings read = frame::ReadServerSettings(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_TRUE(read.server.isEmpty());
    EXPECT_TRUE(read.user.isEmpty());
    EXPECT_TRUE(read.password.isEmpty());
}

TEST(ServerSettings, lineBreakInAValueIsRefused)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ConfigServer.ini"));
    // Written as it stands, this value would begin a new section after host. It is refused before
    // the file is created.
    EXPECT_FALSE(frame::WriteServerSettings(ini, {QStringLiteral("host\n[Other]"), {}, {}}));
    EXPECT_FALSE(QFile::exists(ini));
}

} // namespace
