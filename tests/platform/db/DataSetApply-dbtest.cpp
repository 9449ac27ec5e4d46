/*
 * Runs applyUpdates() against a scratch database and reads the table back to see what was really
 * written. Each test starts with three stored lines; open() loads them, change() leaves one
 * delete, one update and one insert pending, and stored() gives the table as text. When an apply
 * fails, the table must be as it was and the set must still hold its changes. With KeepChanges the
 * caller owns the transaction and calls acceptChanges() itself once the commit has succeeded.
 */
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

using namespace tvx;
using namespace tvx::db;

namespace {

// Together the primary key of Lines. BillNo alone fits all three lines, so both are needed to
// point at one.
const QStringList lineKey{QStringLiteral("BillNo"), QStringLiteral("SerialNo")};

class DataSetApplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These lines store 0 in Flag although its default is 7, so a 7 read back later shows that
        // the default was applied.
        ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(QStringLiteral(
            "CREATE TABLE Lines (BillNo VARCHAR(20) NOT NULL, SerialNo INTEGER NOT NULL, GoodsCode VARCHAR(20), "
            "Qty FLOAT, Price DECIMAL(18,4), Made DATETIME, Flag INTEGER DEFAULT 7, PRIMARY KEY (BillNo, SerialNo));"
            "INSERT INTO Lines (BillNo, SerialNo, GoodsCode, Qty, Price, Flag) VALUES ('B1', 1, 'G1', 1, 10, 0);"
            "INSERT INTO Lines (BillNo, SerialNo, GoodsCode, Qty, Price, Flag) VALUES ('B1', 2, 'G2', 2, 20, 0);"
            "INSERT INTO Lines (BillNo, SerialNo, GoodsCode, Qty, Price, Flag) VALUES ('B1', 3, 'G3', 3, 30, 0)"))));
    }
    Connection &db() { return m_catalog.connection(); }

    // The lines with a looked-up column that the table does not have, and a column repeated
    // as joins do.
    DataSet open()
    {
        auto ds = db().query(QStringLiteral("SELECT l.*, 'looked up' AS GoodsName, l.Qty FROM Lines l ORDER BY SerialNo"));
        EXPECT_TRUE(ds) << ds.error().toStdString();
        // On a failed query the error is already reported and an empty set goes back, so the value
        // of a failed result is not taken.
        return ds ? std::move(ds).value() : DataSet();
    }
    // "serial:goods:qty:price:flag" of every stored line.
    QStringList stored()
    {
        auto ds = db().query(QStringLiteral("SELECT * FROM Lines ORDER BY SerialNo"));
        EXPECT_TRUE(ds) << ds.error().toStdString();
        QStringList rows;
        // A failed query gives an empty list. Null numbers read as 0 and show up that way in the
        // text.
        for (int r = 0; ds && r < ds->rowCount(); ++r)
            rows << QStringLiteral("%1:%2:%3:%4:%5")
                        .arg(ds->value(r, QStringLiteral("SerialNo")).toInt())
                        .arg(ds->value(r, QStringLiteral("GoodsCode")).toString())
                        .arg(ds->value(r, QStringLiteral("Qty")).toDouble())
                        .arg(ds->value(r, QStringLiteral("Price")).toDouble())
                        .arg(ds->value(r, QStringLiteral("Flag")).toString());
        return rows;
    }
    // Deletes line 1, changes the quantity and the key of line 2, adds line 4.
    static void change(DataSet &ds)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("SerialNo"), 1));
        ds.deleteCurrent();
        ASSERT_TRUE(ds.locate(QStringLiteral("SerialNo"), 2));
        ds.setValue(QStringLiteral("Qty"), 2.5);
        // Changes part of the key, so the update has to look for the stored line under 2, the
        // loaded value, and not under 20.
        ds.setValue(QStringLiteral("SerialNo"), 20);
        ds.append();
        ds.setValue(QStringLiteral("BillNo"), QStringLiteral("B1"));
        ds.setValue(QStringLiteral("SerialNo"), 4);
        ds.setValue(QStringLiteral("GoodsCode"), QStringLiteral("G4"));
        ds.setValue(QStringLiteral("Made"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        ds.setValue(QStringLiteral("GoodsName"), QStringLiteral("not a column of the table"));
        ASSERT_TRUE(ds.post());
    }

    // Must match the lines inserted in SetUp(), in the format of stored().
    const QStringList original{"1:G1:1:10:0", "2:G2:2:20:0", "3:G3:3:30:0"};
    test::ScratchCatalog m_catalog;
};

} // namespace

TEST_F(DataSetApplyTest, writesDeletesChangedColumnsAndInsertsByOriginalKeys)
{
    DataSet ds = open();
    change(ds);
    // Another operator raises the price of line 2 meanwhile: only columns changed here
    // may be written, so that price must survive.
    auto other = m_catalog.newConnection();
    ASSERT_TRUE(other->execute(QStringLiteral("UPDATE Lines SET Price = 25 WHERE SerialNo = 2")));

    const Status s = ds.applyUpdates(db(), QStringLiteral("lines"), lineKey);
    ASSERT_TRUE(s) << s.error().toStdString();
    EXPECT_FALSE(ds.hasChanges());
    EXPECT_EQ(stored(), (QStringList{"3:G3:3:30:0", "4:G4:0:0:7", "20:G2:2.5:25:0"}))
        << "null fields of a new row leave the table's defaults in place";
    auto made = db().scalar(QStringLiteral("SELECT Made FROM Lines WHERE SerialNo = 4"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));

    // The accepted rows are now plain loaded rows: the next change finds them by their new keys.
    ASSERT_TRUE(ds.locate(QStringLiteral("SerialNo"), 20));
    ds.setValue(QStringLiteral("GoodsCode"), QStringLiteral("G2b"));
    ASSERT_TRUE(ds.locate(QStringLiteral("SerialNo"), 4));
    ds.setValue(QStringLiteral("Qty"), 4.0);
    ASSERT_TRUE(ds.applyUpdates(db(), QStringLiteral("Lines"), lineKey)) << "a pending edit is posted first";
    EXPECT_EQ(stored(), (QStringList{"3:G3:3:30:0", "4:G4:4:0:7", "20:G2b:2.5:25:0"}));
}

// One way to make applyUpdates() fail: something done meanwhile on a second connection, or
// something more done to the set. Either function may be empty.
struct ApplyFailure {
    const char *name;
    std::function<void(Connection &other)> meanwhile;
    std::function<void(DataSet &)> extra;
    const char *errorPart;
};

class DataSetApplyFailure : public DataSetApplyTest, public ::testing::WithParamInterface<ApplyFailure> {};

TEST_P(DataSetApplyFailure, rollsEverythingBackAndKeepsTheChanges)
{
    DataSet ds = open();
    change(ds);
    const ApplyFailure &c = GetParam();
    if (c.extra)
        c.extra(ds);
    auto other = m_catalog.newConnection();
    if (c.meanwhile)
        c.meanwhile(*other);
    // Taken after the other connection's work, so the comparison shows what the failed apply left
    // behind and not what the other one wrote.
    const QStringList before = stored();

    const Status s = ds.applyUpdates(db(), QStringLiteral("Lines"), lineKey);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().contains(QString::fromLatin1(c.errorPart), Qt::CaseInsensitive)) << s.error().toStdString();
    EXPECT_EQ(stored(), before) << "nothing may be half-saved";
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(ds.hasChanges());
    EXPECT_FALSE(ds.locate(QStringLiteral("SerialNo"), 1)) << "the deleted line stays deleted";
    ASSERT_TRUE(ds.locate(QStringLiteral("SerialNo"), 20));
    EXPECT_EQ(ds.rowStatus(ds.currentRow()), RowStatus::Modified);
    ASSERT_TRUE(ds.locate(QStringLiteral("SerialNo"), 4));
    EXPECT_EQ(ds.rowStatus(ds.currentRow()), RowStatus::Inserted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetApplyFailure,
    ::testing::Values(
        ApplyFailure{"duplicateKeyOnInsert", nullptr,
                     [](DataSet &ds) {
                         ds.append();
                         ds.setValue(QStringLiteral("BillNo"), QStringLiteral("B1"));
                         ds.setValue(QStringLiteral("SerialNo"), 3);
                         EXPECT_TRUE(ds.post());
                     },
                     "insert"},
        ApplyFailure{"changedRowVanished",
                     [](Connection &other) {
                         EXPECT_TRUE(other.execute(QStringLiteral("DELETE FROM Lines WHERE SerialNo = 2")));
                     },
                     nullptr, "another user"},
        ApplyFailure{"deletedRowKeyChanged",
                     [](Connection &other) {
                         EXPECT_TRUE(other.execute(QStringLiteral("UPDATE Lines SET SerialNo = 11 WHERE SerialNo = 1")));
                     },
                     nullptr, "another user"}),
    [](const ::testing::TestParamInfo<ApplyFailure> &i) { return std::string(i.param.name); });

TEST_F(DataSetApplyTest, keyThatIsNotUniqueIsRefusedNotSpreadOverRows)
{
    DataSet ds = open();
    ds.setValue(QStringLiteral("Qty"), 9.0);
    const Status s = ds.applyUpdates(db(), QStringLiteral("Lines"), {QStringLiteral("BillNo")});
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().contains(QStringLiteral("3 rows"))) << s.error().toStdString();
    EXPECT_EQ(stored(), original);
    EXPECT_EQ(ds.rowStatus(0), RowStatus::Modified);
}

struct BadName {
    const char *table;
    QStringList keys;
    const char *errorPart;
};

class DataSetApplyNames : public DataSetApplyTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(DataSetApplyNames, unsafeOrUnknownNamesAreRefused)
{
    DataSet ds = open();
    change(ds);
    const Status s = ds.applyUpdates(db(), QString::fromLatin1(GetParam().table), GetParam().keys);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().contains(QString::fromLatin1(GetParam().errorPart))) << s.error().toStdString();
    EXPECT_EQ(stored(), original);
    EXPECT_TRUE(ds.hasChanges());
}

// GoodsName is a field of the set but not a column of Lines, so being in the set is not enough for
// a key.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetApplyNames,
    ::testing::Values(BadName{"Lines; DROP TABLE Lines", lineKey, "not a valid table name"},
                      BadName{"NoSuchTable", lineKey, "does not exist"},
                      BadName{"Lines", {QStringLiteral("SerialNo = SerialNo OR 1=1")}, "not a key field"},
                      BadName{"Lines", {QStringLiteral("GoodsName")}, "not a key field"},
                      BadName{"Lines", {}, "without key fields"}));

TEST_F(DataSetApplyTest, keptChangesSurviveTheRollbackOfTheCallersTransaction)
{
    DataSet lines = open();
    change(lines);
    DataSet broken = open();
    broken.setValue(QStringLiteral("SerialNo"), 3); // collides with line 3

    {
        Transaction tx(db());
        // The caller's transaction may still be rolled back after this success, so KeepChanges
        // leaves the rows marked as pending.
        ASSERT_TRUE(lines.applyUpdates(db(), QStringLiteral("Lines"), lineKey, ApplyMode::KeepChanges));
        EXPECT_TRUE(lines.hasChanges());
        ASSERT_FALSE(broken.applyUpdates(db(), QStringLiteral("Lines"), lineKey, ApplyMode::KeepChanges));
        // The failed second apply spoils the shared transaction, so the commit fails and the first
        // set's writes are undone as well.
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(stored(), original);
    EXPECT_TRUE(lines.hasChanges()) << "a retry after the rollback must write the lines again";

    Transaction tx(db());
    ASSERT_TRUE(lines.applyUpdates(db(), QStringLiteral("Lines"), lineKey, ApplyMode::KeepChanges));
    ASSERT_TRUE(tx.commit());
    // Comes after the commit: clearing the marks earlier would lose the changes if the commit
    // failed.
    lines.acceptChanges();
    EXPECT_FALSE(lines.hasChanges());
    EXPECT_EQ(stored().size(), 3);
}
