/*
 * Tests emptying a terminal's local database and resetting its settings file, and the
 * administrator check meant to confirm it. The fixture prepares a linked, bound terminal with a
 * receipt header of its own and a download mark of 5, so that both kept and cleared values can be
 * seen. ClearLocalData() works on the connections and the settings file together: a refusal has to
 * leave both alone, and a success changes the local file, the settings and the shop's row in the
 * central book.
 */
#include "pos/rules/maintenance/LocalDataClearing.h"
#include "pos/support/PosTerminal.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tvx;
using namespace tvx::pos;

namespace {

class LocalDataClearingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_terminal.downloadMasterRows();
        m_terminal.writeSettings(true);
        // Written after writeSettings(), this text belongs to the terminal itself and has to
        // survive the clearing.
        ASSERT_TRUE(frame::WriteIniValue(m_terminal.iniFile(), QStringLiteral("Options"), QStringLiteral("Header"),
                                         QStringLiteral("Our shop")));
        m_stores = m_terminal.linkedStores();
        // A mark other than 0 is needed to see that clearing sets it back.
        ASSERT_TRUE(m_stores->local().execute(QStringLiteral("UPDATE DownLog SET DownLogNo = 5")));
    }
    int rows(const char *table)
    {
        // A table name cannot be a bound parameter, so it is put into the SQL text; the callers
        // pass literals.
        return m_stores->local().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))->toInt();
    }
    // The whole file is compared as bytes, so even a reordered or rewritten line would count as a
    // change.
    QByteArray iniText()
    {
        QFile file(m_terminal.iniFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::PosTerminal m_terminal;
    std::unique_ptr<PosConnections> m_stores;
};

TEST_F(LocalDataClearingTest, RefusedWhileWorkIsNotOnTheServerOrOffNet)
{
    const struct {
        const char *name;
        const char *sql;
        bool offNet;
        const char *refusal;
    } cases[] = {
        {"an unsent bill", "INSERT INTO QTSaleOrder (OrderNo) VALUES ('XSA1202603010001')", false, UnsentWorkText},
        {"a closed shift", "INSERT INTO QTOnOverOrder (OrderNo, OverFlag) VALUES ('JB1', 1)", false, UnsentWorkText},
        {"off-net", "", true, LinkedNetOnlyText},
    };
    const QByteArray before = iniText();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass first removes the row of the pass before, so that a refusal has a single
        // cause. The off-net row adds no work of its own and stands last because the terminal is
        // not linked again.
        ASSERT_TRUE(m_stores->local().executeScript(
            QStringLiteral("DELETE FROM QTSaleOrder; DELETE FROM QTOnOverOrder; %1").arg(QString::fromLatin1(c.sql))));
        if (c.offNet)
            m_stores->goOffNet();
        EXPECT_EQ(ClearLocalData(*m_stores, m_terminal.iniFile()).error().toStdString(), c.refusal);
        // Two cashiers came with the download; finding both shows that nothing was deleted before
        // the refusal.
        EXPECT_EQ(rows("QTCashier"), 2);
        EXPECT_EQ(iniText(), before);
    }
}

TEST_F(LocalDataClearingTest, EmptiesTheLocalFileAndForgetsServerShopAndShift)
{
    // The shift here has OverFlag 0 and does not block the clearing, unlike the row with OverFlag
    // 1 in the test above, which counts as unsent work.
    ASSERT_TRUE(m_stores->local().execute(QStringLiteral("INSERT INTO QTOnOverOrder (OrderNo, OverFlag) VALUES ('JB1', 0)")));
    ASSERT_TRUE(ClearLocalData(*m_stores, m_terminal.iniFile()));
    for (const char *table : {"QTCashier", "QTCashierRight", "QTShop", "JBStore", "QTOnOverOrder"})
        EXPECT_EQ(rows(table), 0) << table;
    EXPECT_EQ(m_stores->local().scalar(QStringLiteral("SELECT MAX(DownLogNo) FROM DownLog"))->toInt(), 0);
    // The bill kinds belong to the terminal's own set-up and not to the copied master rows, so
    // both must be there afterwards.
    EXPECT_EQ(rows("QTBill"), 2);
    const auto read = [&](const char *section, const char *key) {
        return frame::ReadIniValue(m_terminal.iniFile(), QString::fromLatin1(section), QString::fromLatin1(key))
            .toStdString();
    };
    EXPECT_EQ(read("ConnectSet", "ServerName"), "");
    // The server name is blanked but the database user stays, so the [ConnectSet] section is not
    // simply dropped.
    EXPECT_EQ(read("ConnectSet", "DBAName"), test::PosTerminal::serverLogin().user.toStdString());
    EXPECT_EQ(read("SysSet", "ShopNo"), "");
    EXPECT_EQ(read("SysSet", "OverFlag"), "1");
    EXPECT_EQ(read("HardWareSet", "HavePrinter"), "N");
    EXPECT_EQ(read("Options", "Header"), "Our shop");
    // The shop's registration in the central book is cleared too, not just the terminal's own
    // record of the shop.
    EXPECT_EQ(m_stores->central()->scalar(QStringLiteral("SELECT IsRegist FROM QTShop WHERE ShopNo = '01'"))->toInt(), 0);
}

TEST_F(LocalDataClearingTest, OnlyASystemAdministratorOfTheBookConfirms)
{
    // Two users share one hash and differ in SystemFlag; the third has a password kept as typed,
    // which is accepted as well.
    ASSERT_TRUE(m_stores->central()->execute(
        QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, Password, SystemFlag) VALUES "
                       "('U1', 'admin', 'Admin', :Hash, 1), ('U2', 'clerk', 'Clerk', :Hash, 0), ('U3', 'old', 'Old', 'oldpw', 1)"),
        {{QStringLiteral("Hash"), *frame::HashPassword(QStringLiteral("pw"))}}));
    const struct {
        const char *user;
        const char *password;
        bool confirmed;
    } cases[] = {{"Admin", "pw", true}, {"Admin", "px", false}, {"Clerk", "pw", false}, {"Old", "oldpw", true},
                 {"Nobody", "pw", false}};
    for (const auto &c : cases) {
        const auto confirmed =
            ConfirmPosAdministrator(*m_stores->central(), QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        // A wrong password, a missing flag and an unknown user are all answers of false; an error
        // is left for a check that could not be made.
        ASSERT_TRUE(confirmed) << confirmed.error().toStdString();
        EXPECT_EQ(*confirmed, c.confirmed) << c.user << " " << c.password;
    }
}

} // namespace
