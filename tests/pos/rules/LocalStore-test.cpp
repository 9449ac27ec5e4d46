/*
 * Tests creating, opening, upgrading and refusing the terminal's SQLite file. Each test starts
 * from a newly created file in a temporary folder, alters it through a separate connection or by
 * writing raw bytes, and then opens it through the rules. Opening may change an older file in
 * place, but a file it refuses must keep its exact bytes. The check of all pages can also run
 * beside start-up, in which case its result arrives after the connection.
 */
#include "pos/rules/LocalStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tvx;
using namespace tvx::pos;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateLocalStore(m_file)); }
    QByteArray bytes() const
    {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Changes the file through a connection of its own, then lets it go.
    void change(const QString &script)
    {
        db::ConnectionParams p;
        p.sqliteFile = m_file;
        db::Connection c(p);
        // For a file in write-ahead mode, SQLite moves the log into the main file when the last
        // connection closes. The change has to be there before a test reads the raw bytes or opens
        // the store.
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(c.executeScript(script));
    }
    // Declared before m_file, whose initializer asks this folder for its path.
    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(QStringLiteral("Tovex.db"));
};

TEST_F(LocalStoreTest, ShippedFileOpensOwnerOnlyWithItsRowsAndDurableCommits)
{
    EXPECT_EQ(QFile::permissions(m_file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    auto store = OpenLocalStore(m_file);
    ASSERT_TRUE(store) << store.error().toStdString();
    db::Connection &c = **store;
    // In SQLite 2 means FULL: with the write-ahead log, each commit is synced to disk before it
    // returns, so a power cut does not lose it.
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA synchronous"))->toInt(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
    EXPECT_EQ(c.queryTexts(QStringLiteral("SELECT BillName FROM QTBill ORDER BY BillName"))->join(u','),
              QStringLiteral("OnOverOrder,SaleOrder"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DownLog"))->toInt(), 8);
    EXPECT_GT(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FuncKeySet"))->toInt(), 0);
    // The copies have the book's columns, held bills those of the bills.
    EXPECT_TRUE(c.columnNames(QStringLiteral("QTHalSaleOrder"))->contains(QStringLiteral("OrderNo"), Qt::CaseInsensitive));
    EXPECT_EQ(c.columnNames(QStringLiteral("GoodsTemp"))->size(), c.columnNames(QStringLiteral("JBGoods"))->size());
    // Equal counts show that the file holds no table beyond those LocalStoreTables() names.
    EXPECT_EQ(c.tableNames()->size(), LocalStoreTables().size());
}

TEST_F(LocalStoreTest, AnOlderFileIsUpgradedInPlaceKeepingItsRows)
{
    // Makes the good file look old: a table and a column are gone and the version is 0. The 42 is
    // a marker that would be lost if the upgrade built the file or the table anew without copying
    // its rows.
    change(QStringLiteral("DROP TABLE FuncKeySet; ALTER TABLE QTBill DROP COLUMN PreNo; "
                          "UPDATE QTBill SET BillLine = 42 WHERE BillName = 'SaleOrder'; PRAGMA user_version = 0"));
    auto store = OpenLocalStore(m_file);
    ASSERT_TRUE(store) << store.error().toStdString();
    db::Connection &c = **store;
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA user_version"))->toInt(), LocalSchemaVersion);
    EXPECT_TRUE(c.columnNames(QStringLiteral("QTBill"))->contains(QStringLiteral("PreNo"), Qt::CaseInsensitive));
    EXPECT_TRUE(c.tableNames()->contains(QStringLiteral("FuncKeySet"), Qt::CaseInsensitive));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT BillLine FROM QTBill WHERE BillName = 'SaleOrder'"))->toInt(), 42);
}

TEST_F(LocalStoreTest, RefusedFilesAreNamedAndLeftAsTheyWere)
{
    struct Case {
        const char *what;
        QString script;      // run on the good file first
        QByteArray replaced; // or the file's whole content
        const char *told;
    };
    // The damaged content begins like an SQLite file and goes on with 4096 filler bytes, so it
    // gets past a glance at its first characters but is no usable database.
    const Case cases[] = {
        {"newer", QStringLiteral("PRAGMA user_version = %1").arg(LocalSchemaVersion + 1), {}, "newer version"},
        {"foreign", QStringLiteral("PRAGMA application_id = 7"), {}, "not a local database file"},
        {"damaged", {}, QByteArray("SQLite format 3") + QByteArray(4096, '\x5a'), "damaged"},
    };
    for (const Case &c : cases) {
        // Starts again from a good file, because the case before left its own version, application
        // id or filler behind.
        QFile::remove(m_file);
        ASSERT_TRUE(CreateLocalStore(m_file));
        if (!c.script.isEmpty())
            change(c.script);
        if (!c.replaced.isEmpty()) {
            QFile f(m_file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.replaced);
        }
        // Taken after the file has been spoiled and before it is opened, so the later comparison
        // sees just what OpenLocalStore() did.
        const QByteArray before = bytes();
        auto store = OpenLocalStore(m_file);
        ASSERT_FALSE(store) << c.what;
        EXPECT_TRUE(store.error().contains(QLatin1String(c.told))) << c.what << ": " << store.error().toStdString();
        EXPECT_TRUE(store.error().contains(m_file)) << c.what;
        EXPECT_EQ(bytes(), before) << c.what;
    }
    // A missing file gets a message of its own, apart from those for files that exist but are
    // refused.
    EXPECT_EQ(OpenLocalStore(m_dir.filePath(QStringLiteral("none.db"))).error(),
              QStringLiteral("Can not find the local database file!"));
}

TEST_F(LocalStoreTest, ADamagedPageIsFoundByTheCheckThatRunsBesideStartUp)
{
    // The 2000 rows make the file grow past eight pages, so that there are data pages to damage
    // far from the header and the schema at its start.
    change(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) SELECT 'C' || i, 'K' || i, 'Colour ' || i FROM n"));
    {
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        ASSERT_GT(f.size(), 8 * page);
        // Overwrites the last page but one. In a file of 20 pages, 81920 bytes, the filler covers
        // bytes 73728 to 77823 and the size stays the same.
        ASSERT_TRUE(f.seek(f.size() - 2 * page));
        f.write(QByteArray(page, '\x5a'));
    }
    auto meanwhile = OpenLocalStoreCheckingMeanwhile(m_file);
    // Opening succeeds in spite of the damage, as the pages are checked meanwhile; the caller has
    // to collect pageCheck to learn of it.
    ASSERT_TRUE(meanwhile) << meanwhile.error().toStdString();
    // get() waits until the check has finished, so the outcome does not depend on timing.
    const Status pages = meanwhile->pageCheck.get();
    ASSERT_FALSE(pages);
    EXPECT_TRUE(pages.error().contains(m_file)) << pages.error().toStdString();
    // Lets go of the first connection before the same file is opened again. The plain open, with
    // no check beside it, has to refuse the file itself.
    meanwhile->connection.reset();
    EXPECT_FALSE(OpenLocalStore(m_file));
}

} // namespace
