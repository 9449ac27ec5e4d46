#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace tvx;
using namespace tvx::db;

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(QStringLiteral(
            "CREATE TABLE Items (ItemNo VARCHAR(20) PRIMARY KEY, ItemName VARCHAR(50), Price DECIMAL(18,4), "
            "Made DATETIME, Qty INTEGER);"
            "-- a comment between statements\n"
            "CREATE UNIQUE INDEX IX_Items_Name ON Items(ItemName)"))));
    }
    Connection &db() { return m_catalog.connection(); }
    test::ScratchCatalog m_catalog;
};

TEST_F(ConnectionTest, valuesRoundTripThroughNamedParameters)
{
    const QString tricky = QStringLiteral("O'Neil :Price -- not a comment ;");
    auto r = db().execute(QStringLiteral("INSERT INTO Items (ItemNo, ItemName, Price, Made, Qty) "
                                         "VALUES (:No, :name, :Price, :Made, :Qty)"),
                          {{"no", "1001"}, {"Name", tricky}, {"price", 12.5}, {"made", QDate(2010, 3, 5)}, {"qty", QVariant()}});
    ASSERT_TRUE(r) << r.error().toStdString();
    auto ds = db().query(QStringLiteral("SELECT * FROM Items WHERE ItemNo = :n AND ':n' = ':n'"), {{"n", "1001"}});
    ASSERT_TRUE(ds) << ds.error().toStdString();
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->text("itemname"), tricky);
    EXPECT_DOUBLE_EQ(ds->value("PRICE").toDouble(), 12.5);
    EXPECT_TRUE(ds->value("Qty").isNull());
    EXPECT_TRUE(ds->value("Made").toString().startsWith(QStringLiteral("2010-03-05")));
}

TEST_F(ConnectionTest, textComparesWithoutLetterCase)
{
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo, ItemName) VALUES ('1', 'Shirt')")));
    auto n = db().scalar(QStringLiteral("SELECT count(*) FROM Items WHERE ItemName = 'SHIRT' AND ItemName LIKE 'sh%'"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->toInt(), 1);
    auto dup = db().execute(QStringLiteral("INSERT INTO Items (ItemNo, ItemName) VALUES ('2', 'shirt')"));
    EXPECT_FALSE(dup) << "a name differing only in case must violate the unique index";
}

TEST_F(ConnectionTest, missingParameterIsAnErrorNotANull)
{
    auto r = db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES (:No)"));
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().contains(QStringLiteral(":No")));
}

TEST_F(ConnectionTest, innerRollbackRollsTheWholeTransactionBack)
{
    {
        Transaction outer(db());
        ASSERT_TRUE(outer.started());
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('a')")));
        {
            Transaction inner(db());
            ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('b')")));
        } // no commit: rolls back
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items"))->toInt(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(ConnectionTest, failedStatementInsideTransactionLeavesNothing)
{
    {
        Transaction tx(db());
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('a')")));
        EXPECT_FALSE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('a')")));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items"))->toInt(), 0);
}

TEST_F(ConnectionTest, scriptStopsAtTheFirstFailingStatement)
{
    auto st = db().executeScript(QStringLiteral(
        "INSERT INTO Items (ItemNo) VALUES ('x;y'); INSERT INTO Nowhere VALUES (1); INSERT INTO Items (ItemNo) VALUES ('z')"));
    EXPECT_FALSE(st);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items WHERE ItemNo = 'x;y'"))->toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items WHERE ItemNo = 'z'"))->toInt(), 0);
}

TEST_F(ConnectionTest, catalogIntrospection)
{
    auto tables = db().tableNames();
    ASSERT_TRUE(tables);
    EXPECT_TRUE(tables->contains(QStringLiteral("items"), Qt::CaseInsensitive));
    auto cols = db().columnNames(QStringLiteral("ITEMS"));
    ASSERT_TRUE(cols);
    EXPECT_EQ(cols->join(',').toLower(), QStringLiteral("itemno,itemname,price,made,qty"));
    EXPECT_FALSE(db().columnNames(QStringLiteral("Items; DROP TABLE Items")));
}

TEST_F(ConnectionTest, dialectDateExpressionsAgree)
{
    const Dialect &d = db().dialect();
    auto diff = db().scalar(QStringLiteral("SELECT %1").arg(d.dayDiff(QStringLiteral(":a"), QStringLiteral(":b"))),
                            {{"a", QDate(2008, 2, 28)}, {"b", QDate(2008, 3, 1)}});
    ASSERT_TRUE(diff) << diff.error().toStdString();
    EXPECT_EQ(diff->toInt(), 2);
    auto digits = db().scalar(QStringLiteral("SELECT %1 + 1").arg(d.castToInteger(QStringLiteral("'1001000041'"))));
    ASSERT_TRUE(digits) << digits.error().toStdString();
    EXPECT_EQ(digits->toLongLong(), 1001000042LL);
    auto notDigits = db().scalar(QStringLiteral("SELECT %1").arg(d.castToInteger(QStringLiteral("'A10'"))));
    ASSERT_TRUE(notDigits);
    EXPECT_TRUE(notDigits->isNull());
    auto now = db().scalar(QStringLiteral("SELECT %1").arg(d.now()));
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->toDateTime().isValid() || !now->toString().isEmpty());
}

TEST_F(ConnectionTest, proceduresRunInsideTheCallersTransaction)
{
    registerProcedure(QStringLiteral("P_TestInsert"), [](Connection &c, const Params &p) -> Result<Params> {
        auto r = c.execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES (:No)"), {{"No", p.value("No")}});
        if (!r)
            return Result<Params>::failure(r.error());
        return Params{{"Inserted", *r}};
    });
    {
        Transaction tx(db());
        auto out = db().callProcedure(QStringLiteral("p_testinsert"), {{"No", "p1"}});
        ASSERT_TRUE(out) << out.error().toStdString();
        EXPECT_EQ(out->value("inserted").toInt(), 1);
    } // rolled back with the caller
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items"))->toInt(), 0);
    EXPECT_FALSE(db().callProcedure(QStringLiteral("P_Missing")));
}

TEST(ConnectionOpen, missingOrForeignSqliteFileIsRefused)
{
    if (test::usePostgres())
        GTEST_SKIP() << "SQLite files only";
    QTemporaryDir dir;
    ConnectionParams p;
    p.sqliteFile = dir.filePath(QStringLiteral("none.db"));
    Connection missing(p);
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(QFile::exists(p.sqliteFile));
    QFile f(dir.filePath(QStringLiteral("foreign.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    p.sqliteFile = f.fileName();
    Connection foreign(p);
    EXPECT_FALSE(foreign.open());
}

TEST(ConnectionOpen, unreachableServerFailsWithAMessage)
{
    ConnectionParams p;
    p.kind = ServerKind::Postgres;
    p.host = QStringLiteral("127.0.0.1");
    p.port = 1;
    p.user = QStringLiteral("nobody");
    p.database = QStringLiteral("nothing");
    p.connectTimeoutSeconds = 2;
    Connection c(p);
    auto st = c.open();
    EXPECT_FALSE(st);
    EXPECT_FALSE(st.error().isEmpty());
}

} // namespace
