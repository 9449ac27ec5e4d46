/*
 * Tests reading and writing the terminal's settings file: options, shift state, shop binding and
 * server login. Each read returns its values along with any notices, so that a missing or bad
 * entry costs its default and not the start of the program. A file that cannot be decoded is an
 * error instead, for reading and for writing alike. The tests put raw text into a temporary file
 * or use the write functions, then check the result both through the readers and as bytes.
 */
#include "pos/rules/PosSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tvx;
using namespace tvx::pos;

namespace {

class PosSettingsTest : public ::testing::Test {
protected:
    QString writeIni(const QByteArray &text)
    {
        QFile file(m_ini);
        // Opening with WriteOnly alone empties an existing file, so the text given is the whole
        // content.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return m_ini;
    }
    // Reads past the settings functions, to show what is really on disk.
    QByteArray fileText() const
    {
        QFile file(m_ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
    QString m_ini = m_dir.filePath(QStringLiteral("QTSet.ini"));
};

TEST_F(PosSettingsTest, MissingFileGivesTheDefaults)
{
    // No file is written first: a missing one is no error and gives no notice, as nothing in it
    // was wrong.
    auto options = ReadPosOptions(m_ini);
    ASSERT_TRUE(options) << options.error().toStdString();
    EXPECT_EQ(options->values.amountPoint, 3);
    EXPECT_EQ(options->values.perJFAmount, 1);
    EXPECT_EQ(options->values.backDays, 7);
    EXPECT_FALSE(options->values.useVoucher);
    EXPECT_TRUE(options->notices.isEmpty());
    auto shift = ReadShiftSettings(m_ini);
    ASSERT_TRUE(shift);
    EXPECT_FALSE(shift->values.shiftOpen);
    EXPECT_FALSE(shift->values.shopBound());
    EXPECT_FALSE(shift->values.onDate);
    auto connect = ReadConnectSettings(m_ini);
    ASSERT_TRUE(connect);
    EXPECT_FALSE(connect->complete());
}

TEST_F(PosSettingsTest, BadValuesTakeTheirDefaultWithANoticeNamingTheKey)
{
    // The unreadable AmountPoint falls back to 3 with a notice, while PerJFAmount=0 becomes 1
    // silently, hence one notice. SPNotDiscount is stored the other way round from its field: 0
    // means the discount is allowed. The VIP key is absent and its discount stays off.
    writeIni("[Options]\nAmountPoint=two\nPerJFAmount=0\nBackDays=14\nSPNotDiscount=0\nVoucher=1\n"
             "[SysSet]\nOverFlag=x\nOnDate=yesterday\nShopNo=S1\nStoreNo=W1\n");
    auto options = ReadPosOptions(m_ini);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->values.amountPoint, 3);
    EXPECT_EQ(options->values.perJFAmount, 1);
    EXPECT_EQ(options->values.backDays, 14);
    EXPECT_TRUE(options->values.spDiscountAllowed);
    EXPECT_FALSE(options->values.vipDiscountAllowed);
    EXPECT_TRUE(options->values.useVoucher);
    ASSERT_EQ(options->notices.size(), 1);
    EXPECT_TRUE(options->notices[0].contains(QStringLiteral("[Options] AmountPoint")));

    auto shift = ReadShiftSettings(m_ini);
    ASSERT_TRUE(shift);
    EXPECT_FALSE(shift->values.shiftOpen);
    EXPECT_FALSE(shift->values.onDate);
    EXPECT_TRUE(shift->values.shopBound());
    // Notices come in the order OverFlag, OnDate. The shop and store in the same section are still
    // read, so the terminal counts as bound.
    ASSERT_EQ(shift->notices.size(), 2);
    EXPECT_TRUE(shift->notices[0].contains(QStringLiteral("[SysSet] OverFlag")));
    EXPECT_TRUE(shift->notices[1].contains(QStringLiteral("[SysSet] OnDate")));
}

TEST_F(PosSettingsTest, ShiftStateRoundTripsAndHandOverKeepsTheRecordNamed)
{
    const QDateTime onDate(QDate(2026, 3, 4), QTime(5, 6, 7));
    ASSERT_TRUE(WriteShiftTakeOver(m_ini, QStringLiteral("ON0001"), onDate, QStringLiteral("C7")));
    // The date is written in a fixed form that does not depend on the locale, so any terminal can
    // read it back.
    EXPECT_TRUE(fileText().contains("OnDate=2026-03-04 05:06:07"));
    auto open = ReadShiftSettings(m_ini);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->values.shiftOpen);
    EXPECT_EQ(open->values.onDate, onDate);
    EXPECT_EQ(open->values.onOperatorNo, QStringLiteral("C7"));

    ASSERT_TRUE(WriteShiftHandOver(m_ini));
    auto closed = ReadShiftSettings(m_ini);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->values.shiftOpen);
    // Handing over closes the shift but leaves the number of its record in the file, so it can
    // still be looked up.
    EXPECT_EQ(closed->values.onOverOrderNo, QStringLiteral("ON0001"));
}

TEST_F(PosSettingsTest, OnDateIsReadLeniently)
{
    const QDateTime expected(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Slashes, the ISO letter T and numbers without leading zeros all give the same moment. Text
    // that fits none of these gives an empty result instead of a guessed date.
    for (const char *text : {"2026-03-04 05:06:07", "2026/03/04 05:06:07", "2026-03-04T05:06:07", "2026/3/4 5:06:07"})
        EXPECT_EQ(ParseOnDate(QString::fromLatin1(text)), expected) << text;
    EXPECT_FALSE(ParseOnDate(QStringLiteral("04 of March")));
}

TEST_F(PosSettingsTest, PasswordIsStoredScrambledInAnOwnerOnlyFile)
{
    ASSERT_TRUE(WriteConnectSettings(m_ini, {QStringLiteral("db.example"), QStringLiteral("tovexpos"), QStringLiteral("s3cret")}));
    // The password must not appear as typed in the file, yet reading returns it in full: it is
    // needed to connect, so it cannot be kept as a one-way hash.
    EXPECT_FALSE(fileText().contains("s3cret"));
    EXPECT_EQ(QFile::permissions(m_ini) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    auto read = ReadConnectSettings(m_ini);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->complete());
    EXPECT_EQ(read->password, QStringLiteral("s3cret"));
}

TEST_F(PosSettingsTest, UndecodableFileIsNamedAndLeftUnchanged)
{
    static const char bytes[] = "[ConnectSet]\nServerName=\x81\x20\xFF\xFE\x00\x01 zz\n";
    // The length is given because the bytes contain a zero, at which a plain C string would end;
    // the 1 taken off is the terminator of the literal.
    const QByteArray broken(bytes, sizeof bytes - 1);
    writeIni(broken);
    auto read = ReadConnectSettings(m_ini);
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().contains(m_ini));
    // Writing has to fail as well, since rewriting a file that was not understood would lose what
    // it held.
    EXPECT_FALSE(WriteShiftHandOver(m_ini));
    EXPECT_EQ(fileText(), broken);
}

} // namespace
