/*
 * Tests reading and writing single values of an ini file, comparing the raw bytes where the rest
 * of the file matters. Reading never reports an error in these cases: whatever cannot be found or
 * decoded comes back empty. Writing returns a status, and after a refusal the file must hold the
 * same bytes as before. The fixture gives each test its own temporary folder.
 */
#include "shared/routines/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tvx::frame;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path(const char *name = "ConfigServer.ini") const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Returns void because ASSERT_TRUE needs that; a failed open ends this helper but not the
    // calling test. The file is closed on return, so the bytes are on disk before the routine
    // under test opens it.
    void writeBytes(const QByteArray &bytes, const char *name = "ConfigServer.ini") const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives an empty array when the file cannot be opened, which then fails the comparison in the
    // test.
    QByteArray readBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, missingFileSectionOrKeyReadsEmpty)
{
    EXPECT_TRUE(ReadIniValue(path("none.ini"), QStringLiteral("SysSet"), QStringLiteral("servername")).isEmpty());
    writeBytes("[SysSet]\nservername=db1\n");
    EXPECT_TRUE(ReadIniValue(path(), QStringLiteral("Select"), QStringLiteral("servername")).isEmpty());
    EXPECT_TRUE(ReadIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("adm")).isEmpty());
}

TEST_F(IniFileTest, writtenValuesReadBackAndTheRestOfTheFileStays)
{
    // Covers what a write may touch. Section and key match without regard to case and keep the
    // file's spelling, while the spaces around the equals sign go. DataRoot joins its section
    // before the blank line, Select is appended as a new section, and the comment, the order and
    // the CRLF line ends stay.
    writeBytes("; settings of this workstation\r\n[SysSet]\r\nServerName = old\r\nadm=sa\r\n\r\n[Other]\r\nColour=3\r\n");
    ASSERT_TRUE(WriteIniValue(path(), QStringLiteral("sysset"), QStringLiteral("servername"), QStringLiteral("db2:5433")));
    ASSERT_TRUE(WriteIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("DataRoot"), QStringLiteral("书/数据")));
    ASSERT_TRUE(WriteIniValue(path(), QStringLiteral("Select"), QStringLiteral("StoreNo"), QStringLiteral("001")));

    EXPECT_EQ(ReadIniValue(path(), QStringLiteral("SYSSET"), QStringLiteral("SERVERNAME")), QStringLiteral("db2:5433"));
    EXPECT_EQ(ReadIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("DataRoot")), QStringLiteral("书/数据"));
    EXPECT_EQ(ReadIniValue(path(), QStringLiteral("Select"), QStringLiteral("StoreNo")), QStringLiteral("001"));
    EXPECT_EQ(QString::fromUtf8(readBytes()),
              QStringLiteral("; settings of this workstation\r\n[SysSet]\r\nServerName=db2:5433\r\nadm=sa\r\n"
                             "DataRoot=书/数据\r\n\r\n[Other]\r\nColour=3\r\n\r\n[Select]\r\nStoreNo=001\r\n"));
}

TEST_F(IniFileTest, newFileIsCreated)
{
    ASSERT_TRUE(WriteIniValue(path("Auto.ini"), QStringLiteral("SysSet"), QStringLiteral("AutoTime"), QStringLiteral("23:0:0")));
    EXPECT_EQ(ReadIniValue(path("Auto.ini"), QStringLiteral("SysSet"), QStringLiteral("AutoTime")), QStringLiteral("23:0:0"));
}

TEST_F(IniFileTest, legacyGbkFileIsReadAndRewrittenAsUtf8)
{
    // "[Select]\nStoreNo=总仓\n" in GBK
    writeBytes(QByteArray("[Select]\nStoreNo=\xD7\xDC\xB2\xD6\n"));
    // The byte D7 opens a two-byte UTF-8 sequence but DC cannot continue it, so the content fails
    // as UTF-8 and is read as GBK.
    EXPECT_EQ(ReadIniValue(path(), QStringLiteral("Select"), QStringLiteral("StoreNo")), QStringLiteral("总仓"));
    ASSERT_TRUE(WriteIniValue(path(), QStringLiteral("Select"), QStringLiteral("ClientNo"), QStringLiteral("客户")));
    // Adding one key converts the whole file, so the old value is now UTF-8 too; the plain LF line
    // ends are kept.
    EXPECT_EQ(readBytes(), QStringLiteral("[Select]\nStoreNo=总仓\nClientNo=客户\n").toUtf8());
}

TEST_F(IniFileTest, undecodableFileGivesDefaultsAndIsNotOverwritten)
{
    // 81 followed by 20 is valid in neither UTF-8 nor GBK. The zero byte inside is why the length
    // comes from sizeof, less the terminator, and not from a string length.
    static const char bytes[] = "[SysSet]\nadm=\x81\x20\xFF\xFE\x00\x01 zz\n";
    const QByteArray garbage(bytes, sizeof bytes - 1);
    writeBytes(garbage);
    EXPECT_TRUE(ReadIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("adm")).isEmpty());
    const auto status = WriteIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("adm"), QStringLiteral("x"));
    EXPECT_FALSE(status);
    EXPECT_EQ(readBytes(), garbage);
}

TEST_F(IniFileTest, binaryJunkThatIsValidTextIsReadWithoutHarm)
{
    // These bytes are all ASCII and therefore decode. The zero bytes, the empty key, the unclosed
    // section and the key without a value must not stop the reader from reaching the proper
    // section after them.
    static const char bytes[] = "\0\0[[]]=\n=\n[Sys\nkey\n[SysSet]\nservername=ok\n";
    writeBytes(QByteArray(bytes, sizeof bytes - 1));
    EXPECT_EQ(ReadIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("servername")), QStringLiteral("ok"));
}

TEST_F(IniFileTest, valuesThatWouldAddLinesAreRefused)
{
    writeBytes("[SysSet]\nadm=sa\n");
    // Each refused text would change the structure of the file: a line break starts new lines, an
    // equals sign in a key would end the key at a, a closing bracket would end the section name at
    // Sys, and a blank key has no name.
    EXPECT_FALSE(WriteIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("adm"), QStringLiteral("x\n[Evil]\nk=v")));
    EXPECT_FALSE(WriteIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("a=b"), QStringLiteral("1")));
    EXPECT_FALSE(WriteIniValue(path(), QStringLiteral("Sys]Set"), QStringLiteral("adm"), QStringLiteral("1")));
    EXPECT_FALSE(WriteIniValue(path(), QStringLiteral("SysSet"), QStringLiteral(" "), QStringLiteral("1")));
    EXPECT_EQ(readBytes(), QByteArray("[SysSet]\nadm=sa\n"));
}

TEST_F(IniFileTest, fileWithAPasswordIsTheOwnersOnlyAndStaysSo)
{
    // Qt also reports the rights of the current user as ReadUser and WriteUser; they are masked
    // out below so that owner, group and others are compared.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    writeBytes("[SysSet]\nadm=sa\n");
    // The file must start with wider rights than the owner's, or the check after the write would
    // prove nothing. This depends on the umask the test runs under.
    ASSERT_NE(QFile::permissions(path()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    ASSERT_TRUE(WriteIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("admpsw"), QStringLiteral("x1"),
                              IniFileAccess::OwnerOnly));
    EXPECT_EQ(QFile::permissions(path()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    // No access argument is given here: an ordinary write must keep the narrowed rights and not
    // bring back the defaults.
    ASSERT_TRUE(WriteIniValue(path(), QStringLiteral("SysSet"), QStringLiteral("servername"), QStringLiteral("db")));
    EXPECT_EQ(QFile::permissions(path()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
}

} // namespace
