/*
 * Exercises the routines that open, probe, switch, attach, drop and fill account book catalogs, on
 * a test server that is either SQLite or PostgreSQL. Each test has a scratch catalog of its own
 * and a temporary folder as TOVEX_HOME, and a second scratch catalog stands in where two books are
 * needed. Failures are checked as closely as successes: a failed switch or copy must leave the
 * connection or the destination book as it was. The copy tests extend the fixture with an old
 * book, so that both books start from the full schema.
 */
#include "backoffice/frame/routines/books/DatabaseRoutines.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Gives -1 after a failed query, a value no count can have; the failure itself is recorded by the
// EXPECT.
int count(db::Connection &c, const QString &sql)
{
    auto n = c.scalar(sql);
    EXPECT_TRUE(n) << str(n.error());
    return n ? n->toInt() : -1;
}

// The test server as the connection routines are given it: the data folder of the
// embedded server, or host:port.
QString serverName()
{
    const db::ServerParams s = test::testServerParams();
    return s.kind == db::ServerKind::Sqlite ? s.dataFolder : QStringLiteral("%1:%2").arg(s.host).arg(s.port);
}

// The members are constructed before SetUp() runs, so the scratch catalog already exists when
// TOVEX_HOME is set; the variable affects what the tests call afterwards.
class DatabaseRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TOVEX_HOME", m_home.path().toUtf8()); }
    // Unset again so that later tests in the same process do not find a folder that has been
    // removed.
    void TearDown() override { qunsetenv("TOVEX_HOME"); }
    db::Connection &db() { return m_catalog.connection(); }
    // A failing ASSERT leaves create() alone, not the calling test, which then goes on without the
    // table.
    void create(db::Connection &c, const QString &ddl) { ASSERT_TRUE(c.executeScript(c.dialect().translateDdl(ddl))); }

    // Declared first and therefore destroyed last, so the folder outlives the catalog.
    QTemporaryDir m_home;
    test::ScratchCatalog m_catalog;
    frame::LoginContext m_login;
};

TEST_F(DatabaseRoutinesTest, versionIsTheLargestCurrVersionReadWithoutTheLocale)
{
    // Without the XTUpgrade table reading the version is an error, whereas an empty table gives an
    // empty text that counts as version 0.
    EXPECT_FALSE(frame::GetDatabaseVersion(db()));
    create(db(), QStringLiteral("CREATE TABLE XTUpgrade (UpgradeID INTEGER NOT NULL PRIMARY KEY, CurrVersion DECIMAL(9,2))"));
    auto empty = frame::GetDatabaseVersion(db());
    ASSERT_TRUE(empty) << str(empty.error());
    EXPECT_EQ(str(*empty), "");
    EXPECT_EQ(*frame::DatabaseVersionValue(*empty), 0.0);

    // As text 3.25 sorts after 14.01, so these two rows tell a numeric maximum from a textual one.
    ASSERT_TRUE(db().executeScript(QStringLiteral("INSERT INTO XTUpgrade VALUES (1, 3.25); INSERT INTO XTUpgrade VALUES (2, 14.01)")));
    const QLocale previous;
    // German writes a decimal comma, so under this default 14.01 must still come through with its
    // point and 14,01 must be refused. The results are stored first and checked after the locale
    // is restored, since a failing ASSERT would return with German still set for the tests that
    // follow.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto text = frame::GetDatabaseVersion(db());
    const auto value = frame::DatabaseVersionValue(text.valueOr(QString()));
    const bool commaRefused = !frame::DatabaseVersionValue(QStringLiteral("14,01"));
    QLocale::setDefault(previous);
    ASSERT_TRUE(text);
    EXPECT_EQ(str(*text), "14.01");
    ASSERT_TRUE(value);
    EXPECT_NEAR(*value, 14.01, 1e-9);
    EXPECT_TRUE(commaRefused);
}

TEST_F(DatabaseRoutinesTest, probeUseAndCatalogObjects)
{
    EXPECT_FALSE(frame::IsConnectionAlive(db())) << "a catalog without JBUser is no account book";
    create(db(), QStringLiteral("CREATE TABLE JBUser (UserNo VARCHAR(20) PRIMARY KEY)"));
    EXPECT_TRUE(frame::IsConnectionAlive(db()));

    test::ScratchCatalog other;
    create(other.connection(), QStringLiteral("CREATE TABLE Goods (GoodsNo VARCHAR(20));"
                                              "CREATE VIEW V_Goods AS SELECT GoodsNo FROM Goods"));
    // The star reads the answer inside the result; the calls without it test whether the question
    // could be answered. Names match regardless of case, for tables and views alike, and an empty
    // catalog name means the one the connection is on.
    EXPECT_TRUE(*frame::CatalogObjectExists(db(), other.name(), QStringLiteral("GOODS")));
    EXPECT_TRUE(*frame::CatalogObjectExists(db(), other.name(), QStringLiteral("v_goods")));
    EXPECT_FALSE(*frame::CatalogObjectExists(db(), other.name(), QStringLiteral("JBUser")));
    EXPECT_TRUE(*frame::CatalogObjectExists(db(), QString(), QStringLiteral("jbuser")));
    // An unknown catalog is an error and not merely the answer no.
    EXPECT_FALSE(frame::CatalogObjectExists(db(), QStringLiteral("NoSuchCatalog"), QStringLiteral("Goods")));

    ASSERT_TRUE(frame::UseDatabase(db(), other.name()));
    EXPECT_TRUE(db().tableNames()->contains(QStringLiteral("Goods"), Qt::CaseInsensitive));
    // From here on db() is on the other catalog. Goods exists only there, so still finding it
    // after each refused name shows that the connection did not move.
    for (const QString &bad : {QStringLiteral("../x"), QStringLiteral("NoSuchCatalog"), QString()}) {
        EXPECT_FALSE(frame::UseDatabase(db(), bad)) << str(bad);
        EXPECT_TRUE(db().isOpen());
        EXPECT_TRUE(db().tableNames()->contains(QStringLiteral("Goods"), Qt::CaseInsensitive)) << str(bad);
    }
    db().close();
    EXPECT_FALSE(frame::IsConnectionAlive(db()));
}

TEST_F(DatabaseRoutinesTest, dropDatabaseGoesThroughTheServer)
{
    const db::Server server(test::testServerParams());
    const QString name = test::uniqueCatalogName(QStringLiteral("drop"));
    ASSERT_TRUE(server.create(name));
    // The connection given is on its own scratch catalog, not the one to be dropped; the separate
    // server object confirms the result.
    auto dropped = frame::DropDatabase(db(), name);
    EXPECT_TRUE(dropped) << str(dropped.error());
    EXPECT_FALSE(*server.exists(name));
    EXPECT_FALSE(frame::DropDatabase(db(), QStringLiteral("x; drop")));
}

TEST_F(DatabaseRoutinesTest, openAndTestConnectionTakeSeparateFields)
{
    const db::ServerParams s = test::testServerParams();
    // Starts from default parameters, so OpenConnection has to fill them from the separate fields.
    db::Connection connection{db::ConnectionParams()};
    // A value left from an earlier login, which a successful opening must clear.
    m_login.HostedDBName = QStringLiteral("stale");
    auto opened = frame::OpenConnection(connection, serverName(), s.user, m_catalog.name(), s.password, m_login);
    // The result has two levels: the outer one says whether the attempt could be made, the inner
    // one whether the connection opened. A refusal is therefore an answer with a reason and not an
    // error.
    ASSERT_TRUE(opened) << str(opened.error());
    EXPECT_TRUE(*opened);
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(connection.params().connectTimeoutSeconds, 53);
    EXPECT_TRUE(m_login.HostedDBName.isEmpty());

    // A refusal carries the server's reason, which the server page shows.
    const auto refused = frame::OpenConnection(connection, serverName(), s.user, QStringLiteral("NoSuchBook"), s.password, m_login);
    ASSERT_TRUE(refused) << str(refused.error());
    EXPECT_FALSE(*refused);
    EXPECT_FALSE(refused->refusal.isEmpty());
    // The connection was open from the call before; a refused opening leaves it closed, not on its
    // former catalog.
    EXPECT_FALSE(connection.isOpen());
    // The semicolon and equals sign would separate settings in a connection string; as part of a
    // catalog name they only lead to a refusal.
    EXPECT_FALSE(*frame::OpenConnection(connection, serverName(), s.user, QStringLiteral("x;y=z"), s.password, m_login));

    EXPECT_TRUE(*frame::TestConnection(serverName(), s.user, s.password, m_catalog.name(), m_login));
    // With no catalog name only the server is tested, which succeeds on both kinds, while opening
    // without a catalog at the end of this test works on PostgreSQL alone.
    EXPECT_TRUE(*frame::TestConnection(serverName(), s.user, s.password, QString(), m_login));
    const auto untested = frame::TestConnection(serverName(), s.user, s.password, QStringLiteral("NoSuchBook"), m_login);
    ASSERT_TRUE(untested);
    EXPECT_FALSE(*untested);
    EXPECT_FALSE(untested->refusal.isEmpty());
    // Only a server has a connection without a catalog.
    EXPECT_EQ(frame::OpenConnection(connection, serverName(), s.user, QString(), s.password, m_login)->opened,
              test::usePostgres());
}

TEST_F(DatabaseRoutinesTest, attachTakesAFileInOrShowsWhy)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("book.db"));
    {
        // The scope closes this connection before the file is attached, so all its contents are
        // written and nothing holds it open.
        db::ConnectionParams p;
        p.sqliteFile = file;
        p.createIfMissing = true;
        db::Connection c(p);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(c.executeScript(QStringLiteral("CREATE TABLE Items (ItemNo TEXT PRIMARY KEY, ItemName TEXT);"
                                                   "INSERT INTO Items VALUES ('1', 'Shirt')")));
    }
    const QString ddl = QStringLiteral("CREATE TABLE Items (ItemNo VARCHAR(20) PRIMARY KEY, ItemName VARCHAR(50))");
    const db::Server server(test::testServerParams());
    const QString name = test::uniqueCatalogName(QStringLiteral("att"));
    // Stays in place for both attempts and must remain empty: AttachDatabase reports through its
    // Status and leaves showing it to the caller.
    test::MessageRecorder messages;
    const Status attached = frame::AttachDatabase(db(), file, name, ddl);
    ASSERT_TRUE(attached) << str(attached.error());
    {
        // Scoped so that the connection is gone before the drop below; PostgreSQL refuses to drop
        // a database that is in use.
        auto attached = server.connect(name);
        ASSERT_TRUE(attached) << str(attached.error());
        EXPECT_EQ(count(**attached, QStringLiteral("SELECT count(*) FROM Items WHERE ItemName = 'Shirt'")), 1);
    }
    // Frees the name for the second attempt, whose failure must leave no catalog under it.
    EXPECT_TRUE(server.drop(name));
    EXPECT_TRUE(messages.messages.isEmpty());

    const QString notADatabase = folder.filePath(QStringLiteral("notes.txt"));
    {
        // The scope closes the file, which flushes the text before the attach reads it.
        QFile f(notADatabase);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database file at all, just some words that are long enough to look like one");
    }
    const Status refused = frame::AttachDatabase(db(), notADatabase, name, ddl);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty()) << "the caller shows the reason";
    EXPECT_FALSE(*server.exists(name));
}

// Goes through create(), which translates IDENTITY for the dialect in use.
const QString ReportTable = QStringLiteral(
    "CREATE TABLE XTReport (ReportNo IDENTITY, ReportName VARCHAR(100) NOT NULL, ModuleNo VARCHAR(50) NOT NULL, "
    "Report BLOB, IsDefault INTEGER)");

void addReport(db::Connection &c, const char *module, const char *name, const char *body)
{
    // ReportNo is left out so that the database numbers the rows. The body is bound as a byte
    // array because Report is a BLOB.
    auto r = c.execute(QStringLiteral("INSERT INTO XTReport (ReportName, ModuleNo, Report) VALUES (:n, :m, :r)"),
                       {{"n", name}, {"m", module}, {"r", QByteArray(body)}});
    ASSERT_TRUE(r) << str(r.error());
}

TEST_F(DatabaseRoutinesTest, mergedTemplatesKeepTheDestinationsOwn)
{
    test::ScratchCatalog source;
    create(db(), ReportTable);
    create(source.connection(), ReportTable);
    addReport(db(), "M1", "Invoice", "dest invoice");
    addReport(db(), "M1", "Label", "dest label");
    // Differs from the destination's Invoice in case only and counts as the same template, so it
    // is not copied. The M2 Invoice below shares the name but not the module, and is copied.
    addReport(source.connection(), "M1", "invoice", "source invoice");
    addReport(source.connection(), "M1", "Receipt", "source receipt");
    addReport(source.connection(), "M2", "Invoice", "source m2 invoice");

    auto merged = frame::MergeReportTemplates(source.connection(), db());
    ASSERT_TRUE(merged) << str(merged.error());
    auto rows = db().query(QStringLiteral("SELECT ModuleNo, ReportName, Report FROM XTReport ORDER BY ModuleNo, ReportName"));
    ASSERT_TRUE(rows);
    QStringList got;
    for (int i = 0; i < rows->rowCount(); ++i)
        got << QStringLiteral("%1/%2/%3").arg(rows->value(i, "ModuleNo").toString(), rows->value(i, "ReportName").toString(),
                                              QString::fromUtf8(rows->value(i, "Report").toByteArray()));
    EXPECT_EQ(str(got.join(u'|')),
              "M1/Invoice/dest invoice|M1/Label/dest label|M1/Receipt/source receipt|M2/Invoice/source m2 invoice");
}

class CopyAccountBookTest : public DatabaseRoutinesTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp() hides the base version, which still has to run to set TOVEX_HOME.
        DatabaseRoutinesTest::SetUp();
        // Both books get the same schema and its starting rows, so the tests compare counts or
        // look for rows that only the old book has.
        for (db::Connection *c : {&old(), &db()}) {
            auto built = accountdb::createBookSchema(*c);
            ASSERT_TRUE(built) << str(built.error());
        }
        // The old book: an operator and goods of its own, a newer version row, an extra
        // metadata row, and XTUpgrade listed as if it were user data.
        ASSERT_TRUE(old().executeScript(QStringLiteral(
            "INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('U9', 'u9', 'Old Operator');"
            "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('G1', 'C1', 'Shirt');"
            "INSERT INTO XTUpgrade (UpgradeID, CurrVersion) VALUES (9, 15.5);"
            "INSERT INTO XTSqlData (DataNo, DataType) VALUES ('OldOnly', '0');"
            "UPDATE XTTables SET SysDefault = 0 WHERE TableName = 'XTUpgrade';"
            "INSERT INTO XTReport (ReportName, ModuleNo) VALUES ('Old template', 'frmOld')")));
    }
    db::Connection &old() { return m_old.connection(); }
    test::ScratchCatalog m_old;
};

TEST_F(CopyAccountBookTest, movesUserDataButNotVersionsOrSystemTables)
{
    auto copied = frame::CopyAccountBookTables(old(), db());
    ASSERT_TRUE(copied) << str(copied.error());
    // Equal counts rule out users of the new book left over beside the copied ones.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM JBUser")), count(old(), QStringLiteral("SELECT count(*) FROM JBUser")));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM JBUser WHERE UserNo = 'U9'")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM JBGoods WHERE GoodsName = 'Shirt'")), 1);
    // The new book keeps its own version, so the 15.5 row stays behind. XTSqlData is a system
    // table and its extra row stays behind as well, while the report template two lines down does
    // come over.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM XTUpgrade WHERE CurrVersion > 15")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM XTSqlData WHERE DataNo = 'OldOnly'")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM XTReport WHERE ModuleNo = 'frmOld'")), 1);
}

TEST_F(CopyAccountBookTest, aFailureLeavesTheNewBookAsItWas)
{
    // Taken before the copy, because the schema may bring users of its own.
    const int users = count(db(), QStringLiteral("SELECT count(*) FROM JBUser"));
    // Listed in the old book, present only in the new one: reading it fails at the last level.
    create(db(), QStringLiteral("CREATE TABLE OnlyNew (x INTEGER)"));
    ASSERT_TRUE(old().execute(QStringLiteral("INSERT INTO XTTables (TableName, TLevel, SysDefault) VALUES ('OnlyNew', 8, 0)")));
    EXPECT_FALSE(frame::CopyAccountBookTables(old(), db()));
    // Tables of earlier levels are already written when OnlyNew fails, so the whole copy has to be
    // rolled back and its transaction ended. Otherwise U9 and the Shirt goods would remain in the
    // new book.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM JBUser")), users);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM JBUser WHERE UserNo = 'U9'")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM JBGoods")), 0);
}

} // namespace
