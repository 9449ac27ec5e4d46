/*
 * Tests the database connection against a scratch catalog, on SQLite or PostgreSQL as the test
 * setup chooses. The fixture creates one table, and the tests send statements through the
 * connection and read the table back to see what was kept. Many of them turn on the Transaction
 * object: it rolls back when it goes out of scope without a commit, and a failure inside it dooms
 * the whole transaction unless a savepoint taken earlier is rolled back to. The last tests open
 * connections of their own that must fail.
 */
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "support/ConnectionProbes.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <vector>

using namespace tvx;
using namespace tvx::db;

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own catalog with an
// empty Items table.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script has a comment between its statements and no semicolon at its end, so the
        // splitter has to cope with both. The unique index treats NULLs as different, which lets
        // the tests insert several rows with no ItemName.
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
    // The value holds a quote, a placeholder's name, a comment start and a semicolon. It comes
    // back unchanged only if it is never taken for part of the SQL.
    const QString tricky = QStringLiteral("O'Neil :Price -- not a comment ;");
    // Placeholders and parameter names differ in letter case on purpose (:No and "no"), as
    // matching must not depend on it. The invalid QVariant is to be stored as NULL.
    auto r = db().execute(QStringLiteral("INSERT INTO Items (ItemNo, ItemName, Price, Made, Qty) "
                                         "VALUES (:No, :name, :Price, :Made, :Qty)"),
                          {{"no", "1001"}, {"Name", tricky}, {"price", 12.5}, {"made", QDate(2010, 3, 5)}, {"qty", QVariant()}});
    ASSERT_TRUE(r) << r.error().toStdString();
    // The quoted ':n' is plain text and must not be replaced or counted as a placeholder; left
    // alone, the comparison is true and the row is found.
    auto ds = db().query(QStringLiteral("SELECT * FROM Items WHERE ItemNo = :n AND ':n' = ':n'"), {{"n", "1001"}});
    ASSERT_TRUE(ds) << ds.error().toStdString();
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->text("itemname"), tricky);
    EXPECT_DOUBLE_EQ(ds->value("PRICE").toDouble(), 12.5);
    EXPECT_TRUE(ds->value("Qty").isNull());
    // Only the date is compared, which leaves open how the time part is written.
    EXPECT_TRUE(ds->value("Made").toString().startsWith(QStringLiteral("2010-03-05")));
}

TEST_F(ConnectionTest, textComparesWithoutLetterCase)
{
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo, ItemName) VALUES ('1', 'Shirt')")));
    // Both ways of comparing are covered: equality, where 'SHIRT' finds 'Shirt', and LIKE with a
    // lower-case pattern.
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
    // The message has to name the placeholder, so that the caller can tell which value was left
    // out.
    EXPECT_TRUE(r.error().contains(QStringLiteral(":No")));
}

// A nested Transaction is no independent unit: once the inner one ends without a commit, the outer
// commit must fail although its own statement went well, and neither row may remain.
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

// The second insert breaks the primary key. With no commit, the end of the scope must take the
// first row away too.
TEST_F(ConnectionTest, failedStatementInsideTransactionLeavesNothing)
{
    {
        Transaction tx(db());
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('a')")));
        EXPECT_FALSE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('a')")));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items"))->toInt(), 0);
}

// The semicolon inside 'x;y' must not split the first statement. No transaction surrounds the
// script, so that row stays when the second statement fails, and the third is not run.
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
    // Servers differ in the letter case they report names in, so the comparisons here leave it
    // out.
    EXPECT_TRUE(tables->contains(QStringLiteral("items"), Qt::CaseInsensitive));
    auto cols = db().columnNames(QStringLiteral("ITEMS"));
    ASSERT_TRUE(cols);
    // The columns have to come in the order in which the table declares them.
    EXPECT_EQ(cols->join(',').toLower(), QStringLiteral("itemno,itemname,price,made,qty"));
    // Text that is no table name must give an error, not an empty list.
    EXPECT_FALSE(db().columnNames(QStringLiteral("Items; DROP TABLE Items")));
}

TEST_F(ConnectionTest, dialectDateExpressionsAgree)
{
    const Dialect &d = db().dialect();
    // The difference runs from the first date to the second. 2008 is a leap year, so 28 February
    // to 1 March is 2 days, not 1.
    auto diff = db().scalar(QStringLiteral("SELECT %1").arg(d.dayDiff(QStringLiteral(":a"), QStringLiteral(":b"))),
                            {{"a", QDate(2008, 2, 28)}, {"b", QDate(2008, 3, 1)}});
    ASSERT_TRUE(diff) << diff.error().toStdString();
    EXPECT_EQ(diff->toInt(), 2);
    // Adding 1 shows that the cast gives a number: '1001000041' becomes 1001000042.
    auto digits = db().scalar(QStringLiteral("SELECT %1 + 1").arg(d.castToInteger(QStringLiteral("'1001000041'"))));
    ASSERT_TRUE(digits) << digits.error().toStdString();
    EXPECT_EQ(digits->toLongLong(), 1001000042LL);
    // Text that is not all digits must give NULL; the query itself still succeeds, so one odd
    // value does not stop a whole statement.
    auto notDigits = db().scalar(QStringLiteral("SELECT %1").arg(d.castToInteger(QStringLiteral("'A10'"))));
    ASSERT_TRUE(notDigits);
    EXPECT_TRUE(notDigits->isNull());
    auto now = db().scalar(QStringLiteral("SELECT %1").arg(d.now()));
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->toDateTime().isValid() || !now->toString().isEmpty());
}

// A procedure is C++ code registered under a name, and it works on the caller's connection. Its
// writes must therefore vanish when the caller rolls back.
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
        // The name is registered as P_TestInsert and called in lower case, and the result
        // "Inserted" is read as "inserted": neither depends on letter case.
        auto out = db().callProcedure(QStringLiteral("p_testinsert"), {{"No", "p1"}});
        ASSERT_TRUE(out) << out.error().toStdString();
        EXPECT_EQ(out->value("inserted").toInt(), 1);
    } // rolled back with the caller
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items"))->toInt(), 0);
    EXPECT_FALSE(db().callProcedure(QStringLiteral("P_Missing")));

    // A procedure that is one part of a larger write refuses to run on its own.
    ProcedureRegistry::instance().add(
        QStringLiteral("P_TestPart"),
        [](Connection &c, const Params &) -> Result<Params> {
            auto r = c.execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('p2')"));
            if (!r)
                return Result<Params>::failure(r.error());
            return Params{};
        },
        ProcedureScope::CallerTransaction);
    // No transaction is open here, so the call must be refused before the procedure inserts
    // anything. Otherwise its row would make the same insert below break the primary key.
    const auto alone = db().callProcedure(QStringLiteral("P_TestPart"));
    ASSERT_FALSE(alone);
    EXPECT_NE(alone.error().indexOf(QStringLiteral("inside the caller's transaction")), -1);
    Transaction tx(db());
    EXPECT_TRUE(db().callProcedure(QStringLiteral("P_TestPart")));
    EXPECT_TRUE(tx.commit());
    // The one row is 'p2' from the committed call; 'p1' went with the first transaction.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items"))->toInt(), 1);
}

// Each way a statement can fail inside a transaction: through execute() with and without
// placeholders, a query, and a prepared statement.
TEST_F(ConnectionTest, aFailedStatementFailsTheWholeTransactionAndCommitSaysWhy)
{
    const QString duplicate = QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('a')");
    // Each entry makes one statement fail and returns its error text. They rely on the row 'a'
    // that the loop inserts first, or on a table that does not exist.
    const std::vector<std::function<QString()>> failures = {
        [&] { return db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES (:n)"), {{"n", "a"}}).error(); },
        [&] { return db().execute(duplicate).error(); },
        [&] { return db().query(QStringLiteral("SELECT * FROM Nowhere WHERE x = :x"), {{"x", 1}}).error(); },
        [&] {
            auto insert = db().prepare(QStringLiteral("INSERT INTO Items (ItemNo) VALUES (:n)"));
            return insert ? insert->execute(QList<QVariant>{"a"}).error() : insert.error();
        },
    };
    for (size_t i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(i);
        Transaction tx(db());
        // The same insert must succeed in every round, which it can only do if the round before
        // left the table empty.
        ASSERT_TRUE(db().execute(duplicate));
        const QString first = failures[i]();
        ASSERT_FALSE(first.isEmpty());
        // This insert is valid by itself. It must be refused with the text of the first failure,
        // so that the cause is not hidden behind a follow-up error.
        const auto later = db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('b')"));
        ASSERT_FALSE(later) << "a statement after the failure must not run";
        EXPECT_EQ(later.error(), first);
        {
            Transaction inner(db());
            // A nested transaction cannot begin in one that has already failed.
            EXPECT_FALSE(inner.started());
        }
        const Status committed = tx.commit();
        ASSERT_FALSE(committed);
        EXPECT_EQ(committed.error(), first);
        // A refused commit still ends the transaction, so the connection can be used again while
        // `tx` is in scope.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Items"))->toInt(), 0);
    }
}

// The failure belongs to the whole transaction, not to the level it happened on: both commits must
// fail, with the same text.
TEST_F(ConnectionTest, aNestedCommitAfterAFailureReportsItToo)
{
    Transaction outer(db());
    QString first;
    {
        Transaction inner(db());
        first = db().execute(QStringLiteral("INSERT INTO Nowhere VALUES (1)")).error();
        const Status innerCommit = inner.commit();
        ASSERT_FALSE(innerCommit);
        EXPECT_EQ(innerCommit.error(), first);
    }
    EXPECT_EQ(outer.commit().error(), first);
}

// A savepoint per row lets a writer refuse one row and keep the others; a failure before the
// savepoint it rolls back to is not undone.
TEST_F(ConnectionTest, aRollbackToASavepointTakenBeforeTheFailureRecovers)
{
    // Runs a statement that is expected to succeed and names it in the message if it does not.
    auto run = [&](const char *sql) {
        const auto r = db().execute(QString::fromLatin1(sql));
        EXPECT_TRUE(r) << sql << ": " << r.error().toStdString();
    };
    {
        Transaction tx(db());
        run("INSERT INTO Items (ItemNo) VALUES ('a')");
        run("SAVEPOINT outer_row");
        // Declared as "Row" and used as "row" below: savepoint names are matched without letter
        // case.
        run("SAVEPOINT Row");
        EXPECT_FALSE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES (:n)"), {{"n", "a"}}));
        // The savepoint was taken before the failed insert, so going back to it makes the
        // transaction usable again. 'a', inserted earlier still, stays.
        run("ROLLBACK TO SAVEPOINT row");
        run("RELEASE SAVEPOINT row");
        run("INSERT INTO Items (ItemNo) VALUES ('b')");
        EXPECT_FALSE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('b')")));
        // The short form without the word SAVEPOINT must work as well. It undoes 'b' along with
        // the second failure, so 'a' and the later 'c' are what gets committed.
        run("ROLLBACK TO outer_row");
        run("INSERT INTO Items (ItemNo) VALUES ('c')");
        run("RELEASE outer_row");
        const Status committed = tx.commit();
        EXPECT_TRUE(committed) << committed.error().toStdString();
    }
    EXPECT_EQ(db().queryTexts(QStringLiteral("SELECT ItemNo FROM Items ORDER BY ItemNo"))->join(',').toStdString(), "a,c");
    EXPECT_FALSE(db().execute(QStringLiteral("SAVEPOINT loose"))) << "a savepoint needs a transaction";
}

// A statement prepared for SELECT * is tied to the columns of that time. The same text is run
// before and after the table changes and must show the current ones.
TEST_F(ConnectionTest, aSchemaChangeRefreshesTheStatementsPreparedBeforeIt)
{
    const QString sql = QStringLiteral("SELECT * FROM Items WHERE ItemNo = :n");
    auto columns = [&] {
        auto ds = db().query(sql, {{"n", "a"}});
        EXPECT_TRUE(ds) << ds.error().toStdString();
        // The value -1 cannot be a column count, so a failed query also fails the comparison that
        // follows.
        return ds ? ds->fieldCount() : -1;
    };
    EXPECT_EQ(columns(), 5);
    {
        Transaction tx(db());
        ASSERT_TRUE(db().execute(QStringLiteral("ALTER TABLE Items ADD Kept INTEGER")));
        EXPECT_EQ(columns(), 6);
        ASSERT_TRUE(tx.commit());
    }
    {
        Transaction tx(db());
        ASSERT_TRUE(db().executeScript(QStringLiteral("ALTER TABLE Items ADD RolledBack INTEGER")));
        // The seventh column is visible inside the transaction that added it. After the rollback
        // the count must return to 6, so undoing a schema change has to refresh statements as
        // well.
        EXPECT_EQ(columns(), 7);
    }
    EXPECT_EQ(columns(), 6);
}

// The connection keeps what it prepared, within bounds, and gives it up after a schema
// change; on PostgreSQL a statement run again costs one round trip.
TEST_F(ConnectionTest, statementsArePreparedOnceAndKeptWithinBounds)
{
    // The fixture's own work may have left statements behind, so later counts are compared with
    // this one.
    const qsizetype none = test::preparedStatementCount(db());
    ASSERT_GE(none, 0);
    const QString sql = QStringLiteral("SELECT ItemName FROM Items WHERE ItemNo = :n");
    // Prepares the statement before the counter starts, so that the three runs below cost one
    // round trip each and none for preparing.
    ASSERT_TRUE(db().scalar(sql, {{"n", "a"}}));
    {
        test::RoundTripCounter trips(db());
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(db().scalar(sql, {{"n", "a"}}));
        if (test::usePostgres()) {
            EXPECT_EQ(trips.count(), 3) << trips.requests().join('\n').toStdString();
        }
    }
    EXPECT_EQ(test::preparedStatementCount(db()), none + 1);
    // The number becomes part of the text ("SELECT 0", "SELECT 1" and so on), which makes 200
    // different statements. Between 9 and 99 of them may be kept: some reuse is wanted, but not
    // growth without end.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(db().scalar(QStringLiteral("SELECT %1 FROM Items WHERE ItemNo = :n").arg(i), {{"n", "a"}}));
    const qsizetype kept = test::preparedStatementCount(db()) - none;
    EXPECT_GT(kept, 8);
    EXPECT_LT(kept, 100);
    // After a schema change the prepared statements are given up, which brings the count back to
    // where it began.
    ASSERT_TRUE(db().executeScript(QStringLiteral("CREATE INDEX IX_Items_Qty ON Items(Qty)")));
    EXPECT_EQ(test::preparedStatementCount(db()), none);
}

// A statement that failed is prepared afresh next time; giving up the old one must not cut
// short the rows of the statement read after it.
TEST_F(ConnectionTest, aReadAfterAFailedStatementGetsAllItsRows)
{
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES ('a'), ('b'), ('c')")));
    // Fails on the primary key with a prepared statement. No transaction is open, so the read that
    // follows is allowed to run.
    EXPECT_FALSE(db().execute(QStringLiteral("INSERT INTO Items (ItemNo) VALUES (:n)"), {{"n", "a"}}));
    auto rows = db().queryTexts(QStringLiteral("SELECT ItemNo FROM Items WHERE ItemNo > :n ORDER BY ItemNo"), {{"n", ""}});
    ASSERT_TRUE(rows) << rows.error().toStdString();
    EXPECT_EQ(rows->join(',').toStdString(), "a,b,c");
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
    // SQLite by default creates a file that is missing. A mistyped path must not leave an empty
    // database behind.
    EXPECT_FALSE(QFile::exists(p.sqliteFile));
    QFile f(dir.filePath(QStringLiteral("foreign.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes do not form an SQLite header. SQLite notices that on the first read and not on
    // opening, so open() has to read from the file to be able to refuse it.
    f.write(QByteArray(4096, 'x'));
    f.close();
    p.sqliteFile = f.fileName();
    Connection foreign(p);
    EXPECT_FALSE(foreign.open());
}

// Asks for PostgreSQL whichever server the other tests use. Port 1 on the local machine normally
// has no listener, and the two-second limit keeps the test short if no answer comes.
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
