/*
 * Checks how the updater decides whether a newer version is there, from the row in the maker's
 * database to the message for the user. Some tests query a scratch catalog directly; the others
 * also put a published tree behind a loopback FTP server and run the whole check. The
 * installation's ini file joins the parts: it has to name the database and the server before
 * RunUpdateCheck(), which also stores the folder it found there.
 */
#include "LoopbackFtpServer.h"
#include "PublishedTree.h"
#include "shared/routines/PasswordScrambler.h"
#include "support/TestDb.h"
#include "updater/engine/UpdateCheck.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tvx;
using tvx::test::PublishedTree;
using State = updater::CheckOutcome::State;

namespace {

// The update database of the maker: a general row per edition and the rows of customers
// with folders of their own.
void fillUpdateDatabase(db::Connection &c)
{
    // Row 1 has a NULL customer number and row 4 an empty one; both count as general rows. C001
    // has rows of its own for editions 13 and 14 but not for 15, where the lookup has to fall back
    // to row 4.
    ASSERT_TRUE(c.executeScript(
        "CREATE TABLE AutoDownLoad (ID INTEGER PRIMARY KEY, ClientNo VARCHAR(20), Version INTEGER, "
        "FilePath VARCHAR(200), FileName VARCHAR(100), VersionNo VARCHAR(50));"
        "INSERT INTO AutoDownLoad VALUES (1, NULL, 14, 'pub', 'general', 'V14 general');"
        "INSERT INTO AutoDownLoad VALUES (2, 'C001', 14, 'pub', 'v14', 'V14.0.2');"
        "INSERT INTO AutoDownLoad VALUES (3, 'C001', 13, 'old', 'v13', 'V13');"
        "INSERT INTO AutoDownLoad VALUES (4, '', 15, 'pub', 'v15', 'V15');"
        "INSERT INTO AutoDownLoad VALUES (5, 'C002', 14, 'pub', 'c002', 'V14 C002')").ok());
}

// [UpdateDB] of an installation, naming the test server's catalog.
void pointAt(const PublishedTree &tree, const db::ConnectionParams &p)
{
    // On SQLite the Server setting is the database file and the others are not needed; otherwise
    // it has the form host:port, such as localhost:5432.
    if (p.kind == db::ServerKind::Sqlite) {
        tree.setIni("UpdateDB", "Server", p.sqliteFile);
        return;
    }
    tree.setIni("UpdateDB", "Server", p.host + ':' + QString::number(p.port));
    tree.setIni("UpdateDB", "Database", p.database);
    tree.setIni("UpdateDB", "User", p.user);
    tree.setIni("UpdateDB", "Password", frame::ScramblePassword(p.password));
}

} // namespace

struct RowCase {
    const char *clientNo;
    const char *edition;
    const char *fileName; // empty: no row
};

class ServerRowQuery : public testing::TestWithParam<RowCase> {};

TEST_P(ServerRowQuery, PrefersTheCustomersOwnRowOverTheGeneralOne)
{
    test::ScratchCatalog catalog("upd");
    fillUpdateDatabase(catalog.connection());
    const auto row = updater::QueryServerRow(catalog.connection(), GetParam().clientNo, GetParam().edition);
    ASSERT_TRUE(row) << row.error().toStdString();
    EXPECT_EQ(row->fileName, GetParam().fileName);
}

// C001 with edition 14 matches rows 1 and 2 and gets its own, `v14`; C999 has no row and gets
// `general`. Edition 16 has no row at all, which is a success with an empty file name, not an
// error. `c001` with 13 finds nothing, because customer numbers compare with letter case and
// edition 13 has no general row.
INSTANTIATE_TEST_SUITE_P(UpdateCheck, ServerRowQuery,
                         testing::Values(RowCase{"C001", "14", "v14"}, RowCase{"C999", "14", "general"},
                                         RowCase{"", "14", "general"}, RowCase{"C001", "15", "v15"},
                                         RowCase{"C001", "16", ""}, RowCase{"c001", "13", ""}));

TEST(UpdateCheck, RefusesAnEditionThatIsNoNumber)
{
    test::ScratchCatalog catalog("upd");
    fillUpdateDatabase(catalog.connection());
    // Placed in the SQL as it stands, this text would make the condition true for each row, so it
    // has to end in an error.
    EXPECT_FALSE(updater::QueryServerRow(catalog.connection(), "C001", "14 or 1=1"));
}

struct CheckCase {
    const char *name;
    const char *currTime;
    const char *exeName;
    State state;
    const char *message;
};

class WholeCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(WholeCheck, ComparesTheServerFileTimeAsText)
{
    test::ScratchCatalog catalog("upd");
    fillUpdateDatabase(catalog.connection());
    PublishedTree tree;
    QFile exe(tree.published() + "tovexback");
    // setFileTime() needs an open file, and ReadWrite opens it without truncating, so the content
    // stays as signed.
    ASSERT_TRUE(exe.open(QIODevice::ReadWrite));
    ASSERT_TRUE(exe.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30)), QFileDevice::FileModificationTime));
    exe.close();
    test::LoopbackFtpServer server(tree.serverRoot());
    ASSERT_TRUE(server.started());
    tree.useServer(server.endpoint());
    pointAt(tree, catalog.params());
    tree.setIni("Main", "ClientNo", "C001");
    tree.setIni("Main", "Version", "14");
    tree.setIni("Main", "Currtime", GetParam().currTime);
    tree.setIni("Main", "exename", GetParam().exeName);
    // Clears the `v14` that PublishedTree wrote, so the value expected below can only come from
    // the database row.
    tree.setIni("update", "filename", "");

    const updater::CheckOutcome outcome = updater::RunUpdateCheck(tree.iniFile());

    EXPECT_EQ(outcome.state, GetParam().state) << outcome.message.toStdString();
    EXPECT_EQ(outcome.message, GetParam().message);
    // Expected for the failed cases too: the folder is stored even when the program is not found
    // on the server.
    const updater::UpdateFolder written = updater::ReadUpdateFolder(tree.iniFile());
    EXPECT_EQ(written.path, "pub");
    EXPECT_EQ(written.filename, "v14");
    if (outcome.state == State::Newer) {
        EXPECT_EQ(outcome.serverTime, "2026-03-01 10:20:30");
        EXPECT_EQ(outcome.serverVersion, "V14.0.2");
    }
}

// Zero-padded times sort as text in time order, so one second decides: 10:20:29 is below 10:20:30
// and gives Newer, while an equal time gives UpToDate. An empty time sorts before the server's and
// gives Newer. `lib` does exist on the server, but as a folder, and fails like a missing file.
INSTANTIATE_TEST_SUITE_P(
    UpdateCheck, WholeCheck,
    testing::Values(CheckCase{"Earlier", "2026-03-01 10:20:29", "tovexback", State::Newer, "发现最新版本，可升级！"},
                    CheckCase{"Equal", "2026-03-01 10:20:30", "tovexback", State::UpToDate, "未发现最新版本！"},
                    CheckCase{"Later", "2026-04-01 00:00:00", "tovexback", State::UpToDate, "未发现最新版本！"},
                    CheckCase{"EmptyCurrtime", "", "tovexback", State::Newer, "发现最新版本，可升级！"},
                    CheckCase{"OtherLetterCase", "", "TovexBack", State::Newer, "发现最新版本，可升级！"},
                    CheckCase{"NoExe", "", "tovexpos.bin", State::Failed, "服务器无对应exe文件，请重新检查"},
                    CheckCase{"FolderOfThatName", "", "lib", State::Failed, "服务器无对应exe文件，请重新检查"}),
    [](const testing::TestParamInfo<CheckCase> &info) { return info.param.name; });

TEST(UpdateCheck, DatabaseAndServerFailuresCanBeCheckedAgain)
{
    test::ScratchCatalog catalog("upd");
    PublishedTree tree;
    pointAt(tree, catalog.params());
    tree.setIni("Main", "Version", "14");

    // The catalog is still empty here, so the query fails for want of its table.
    const auto noTable = updater::RunUpdateCheck(tree.iniFile());
    EXPECT_EQ(noTable.state, State::Failed);
    EXPECT_TRUE(noTable.message.startsWith("检查失败，请重新检查，原因：")) << noTable.message.toStdString();

    fillUpdateDatabase(catalog.connection());
    updater::FtpEndpoint gone;
    {
        // The server stops at the end of this block, which leaves `gone` with a port where it no
        // longer listens.
        test::LoopbackFtpServer server(tree.serverRoot());
        gone = server.endpoint();
    }
    tree.useServer(gone);
    const auto noServer = updater::RunUpdateCheck(tree.iniFile());
    EXPECT_EQ(noServer.state, State::Failed);
    EXPECT_TRUE(noServer.message.startsWith("连接服务器失败，请重新检查")) << noServer.message.toStdString();
}
