/*
 * Checks how the server name typed by a user selects the database: a folder for SQLite, or a host
 * and port for PostgreSQL. The name is parsed without reporting errors; a port that cannot be used
 * is carried along as 0 and refused once connection parameters are asked for.
 */
#include "platform/db/Server.h"

#include <gtest/gtest.h>

using namespace tvx::db;

namespace {

// One server name and what it must turn into. For SQLite the third field is the data folder and
// the port is not compared.
struct NameCase {
    const char *serverName;
    ServerKind kind;
    const char *folderOrHost;
    int port;
};

class ServerNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ServerNameTest, nameChoosesDataFolderOrHost)
{
    const NameCase &c = GetParam();
    const ServerParams p = ServerParams::fromServerName(QString::fromUtf8(c.serverName), QStringLiteral("/opt/tovex/Data"),
                                                        QStringLiteral("sa"), QStringLiteral("secret"));
    EXPECT_EQ(p.kind, c.kind);
    if (c.kind == ServerKind::Sqlite) {
        EXPECT_EQ(p.dataFolder, QString::fromUtf8(c.folderOrHost));
    } else {
        EXPECT_EQ(p.host, QString::fromUtf8(c.folderOrHost));
        EXPECT_EQ(p.port, c.port);
    }
    EXPECT_EQ(p.user, QStringLiteral("sa"));
    EXPECT_EQ(p.password, QStringLiteral("secret"));
}

// An empty name or a dot means the default folder, and a slash makes any name a folder.
// \"fe80::1\" has several colons and no brackets, so it is all host with port 5432, while
// \"[::1]:5444\" is split. 70000 exceeds 65535 and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Names, ServerNameTest,
    ::testing::Values(NameCase{"", ServerKind::Sqlite, "/opt/tovex/Data", 0},
                      NameCase{".", ServerKind::Sqlite, "/opt/tovex/Data", 0},
                      NameCase{" . ", ServerKind::Sqlite, "/opt/tovex/Data", 0},
                      NameCase{"/srv/books/", ServerKind::Sqlite, "/srv/books", 0},
                      NameCase{"books/shop", ServerKind::Sqlite, "books/shop", 0},
                      NameCase{"dbhost", ServerKind::Postgres, "dbhost", 5432},
                      NameCase{"dbhost:6543", ServerKind::Postgres, "dbhost", 6543},
                      NameCase{"10.0.0.5:5433", ServerKind::Postgres, "10.0.0.5", 5433},
                      NameCase{"[::1]:5444", ServerKind::Postgres, "::1", 5444},
                      NameCase{"fe80::1", ServerKind::Postgres, "fe80::1", 5432},
                      NameCase{"dbhost:x", ServerKind::Postgres, "dbhost", 0},
                      NameCase{"dbhost:70000", ServerKind::Postgres, "dbhost", 0}));

TEST(ServerParamsTest, badPortIsRefusedBeforeAnyConnection)
{
    const Server server(ServerParams::fromServerName(QStringLiteral("dbhost:x"), QString()));
    auto params = server.connectionParams(QStringLiteral("Book"));
    ASSERT_FALSE(params);
    EXPECT_TRUE(params.error().contains(QStringLiteral("port")));
    EXPECT_FALSE(server.probe());
}

} // namespace
