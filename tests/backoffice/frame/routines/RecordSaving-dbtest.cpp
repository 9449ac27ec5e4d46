/*
 * Checks how SaveRecord stores one dataset row and how ProposeRecordCode suggests a code, using
 * two small tables created beside the book schema. A save checks the code, gives a new row its
 * key, sets the change counter where the table has one, runs an optional extra step inside the
 * transaction, and writes the operation log after the commit. The suite shares one scratch
 * catalog, and SetUp empties the tables and the log before each test, so keys and counters start
 * again from the beginning.
 */
#include "backoffice/frame/routines/metadata/RecordSaving.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/OperationLogGone.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class RecordSavingTest : public ::testing::Test {
protected:
    // Runs once for the suite. Whatever a test leaves in a table other than those cleared in SetUp
    // is still there for the next test.
    static void SetUpTestSuite()
    {
        accountdb::registerProcedures();
        s_catalog = new test::ScratchCatalog(QStringLiteral("records"));
        db::Connection &c = s_catalog->connection();
        ASSERT_TRUE(accountdb::createBookSchema(c));
        // translateDdl adapts the statements to the database in use. TstItem has the counter
        // column DownLogNo and TstPlain has not, which is the difference the stamping test relies
        // on.
        ASSERT_TRUE(c.executeScript(c.dialect().translateDdl(QStringLiteral(
            "CREATE TABLE TstItem (ItemNo VARCHAR(20) NOT NULL PRIMARY KEY, ItemCode VARCHAR(20) NOT NULL UNIQUE, "
            "ItemName VARCHAR(50), DownLogNo INTEGER DEFAULT 0);"
            "CREATE TABLE TstPlain (PlainNo VARCHAR(20) NOT NULL PRIMARY KEY, PlainCode VARCHAR(20), "
            "PlainName VARCHAR(50))"))));
    }
    static void TearDownTestSuite()
    {
        // The catalog is held by a plain static pointer, so it has to be deleted here to be
        // released before the program ends.
        delete s_catalog;
        s_catalog = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(db().executeScript(QStringLiteral("DELETE FROM TstItem; DELETE FROM TstPlain; DELETE FROM XTUserLog")));
        // The organisation code becomes the front of new keys: 1000 followed by a six-digit number
        // gives "1000000001".
        login.OrgDptNo = QStringLiteral("1000");
        // This name is what ends up in the UserNo column of the log, and logRows looks for it
        // there.
        login.CurrentUserName = QStringLiteral("Clerk");
    }

    db::Connection &db() { return s_catalog->connection(); }
    // If the query fails the test is marked as failed and goes on with an empty dataset.
    db::DataSet open(const QString &sql)
    {
        auto rows = db().query(sql);
        EXPECT_TRUE(rows) << str(rows.error());
        return rows ? *rows : db::DataSet();
    }
    db::DataSet newItem(const QString &code, const QString &name)
    {
        // The condition is never true, so the query brings the columns without any rows, and
        // append then adds the one row to be saved. ItemNo stays unset because SaveRecord has to
        // supply it.
        db::DataSet item = open(QStringLiteral("SELECT * FROM TstItem WHERE 1=2"));
        item.append();
        item.setValue(QStringLiteral("ItemCode"), code);
        item.setValue(QStringLiteral("ItemName"), name);
        return item;
    }
    QVariant value(const QString &sql)
    {
        auto v = db().scalar(sql);
        return v ? *v : QVariant(QStringLiteral("<error>"));
    }
    // The content is the action followed by the title of the target, for example "Add Items" or
    // "Modify Items".
    int logRows(const QString &content)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = :c AND UserNo = 'Clerk'"),
                           {{QStringLiteral("c"), content}})
            ->toInt();
    }
    // The values are the table, its key column, its code column, whether a row is being added, and
    // the title used in the log.
    static frame::RecordTarget item(bool adding)
    {
        return {QStringLiteral("TstItem"), QStringLiteral("ItemNo"), QStringLiteral("ItemCode"), adding,
                QStringLiteral("Items")};
    }

    // Static because gtest creates a new fixture object for each test, while the catalog has to
    // outlast them.
    static test::ScratchCatalog *s_catalog;
    frame::LoginContext login;
    test::MessageRecorder messages;
};

test::ScratchCatalog *RecordSavingTest::s_catalog = nullptr;

TEST_F(RecordSavingTest, newRecordsGetTheNextKeyAndCounter)
{
    for (const char *code : {"0001", "0002"}) {
        db::DataSet record = newItem(QString::fromLatin1(code), QStringLiteral("Item"));
        const frame::RecordSaveResult r = frame::SaveRecord(db(), login, item(true), record);
        ASSERT_TRUE(r.ok()) << str(r.error);
        // ok() speaks only of the record; whether the log row was written is reported separately
        // in log.
        EXPECT_TRUE(r.log) << str(r.log.error());
        // After a successful save the row no longer counts as pending, so saving the dataset again
        // would not insert it twice.
        EXPECT_EQ(record.rowStatus(0), db::RowStatus::Unchanged);
    }
    const auto rows = open(QStringLiteral("SELECT ItemNo, DownLogNo FROM TstItem ORDER BY ItemNo"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(str(rows.value(0, QStringLiteral("ItemNo")).toString()), "1000000001");
    EXPECT_EQ(str(rows.value(1, QStringLiteral("ItemNo")).toString()), "1000000002");
    EXPECT_EQ(rows.value(0, QStringLiteral("DownLogNo")).toInt(), 1);
    EXPECT_EQ(rows.value(1, QStringLiteral("DownLogNo")).toInt(), 2);
    EXPECT_EQ(logRows(QStringLiteral("Add Items")), 2);
    // SaveRecord shows no message of its own; telling the user is left to the caller.
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(RecordSavingTest, aChangeIsStampedEvenWhenNothingElseChanged)
{
    ASSERT_TRUE(db().executeScript(QStringLiteral(
        "INSERT INTO TstItem (ItemNo, ItemCode, ItemName, DownLogNo) VALUES ('1000000001', 'A1', 'One', 5), "
        "('1000000002', 'A2', 'Two', 9);"
        "INSERT INTO TstPlain (PlainNo, PlainCode, PlainName) VALUES ('1', 'P1', 'Plain')")));
    db::DataSet one = open(QStringLiteral("SELECT * FROM TstItem WHERE ItemNo = '1000000001'"));
    // The new counter is one above the highest in the table, not one above the row's own: the
    // other row holds 9, so this one goes from 5 to 10. The dataset had no changed field, and the
    // stamp is written all the same.
    ASSERT_TRUE(frame::SaveRecord(db(), login, item(false), one).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT DownLogNo FROM TstItem WHERE ItemNo = '1000000001'")).toInt(), 10);

    // A table without the counter is saved without one; nothing pending is still logged.
    db::DataSet plain = open(QStringLiteral("SELECT * FROM TstPlain"));
    const frame::RecordTarget target{QStringLiteral("TstPlain"), QStringLiteral("PlainNo"), QStringLiteral("PlainCode"),
                                     false, QStringLiteral("Plain")};
    ASSERT_TRUE(frame::SaveRecord(db(), login, target, plain).ok());
    EXPECT_EQ(logRows(QStringLiteral("Modify Items")), 1);
    EXPECT_EQ(logRows(QStringLiteral("Modify Plain")), 1);
}

// The log row comes after the commit: the record stands and the failure goes to the caller.
TEST_F(RecordSavingTest, aRecordWhoseLogCannotBeWrittenIsSavedAndSaysSo)
{
    db::DataSet record = newItem(QStringLiteral("C1"), QStringLiteral("Unlogged"));
    // Declared outside the block because the result is examined after the log is back.
    frame::RecordSaveResult r;
    {
        // The block ends the life of this object before logRows queries XTUserLog again further
        // down.
        const test::OperationLogGone gone(db());
        ASSERT_TRUE(gone.ok());
        r = frame::SaveRecord(db(), login, item(true), record);
    }
    EXPECT_TRUE(r.ok()) << str(r.error);
    EXPECT_FALSE(r.log);
    // The key is reported although logging failed, since the record is already committed and the
    // caller may need it.
    EXPECT_EQ(str(r.key), "1000000001");
    EXPECT_EQ(record.rowStatus(0), db::RowStatus::Unchanged);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TstItem WHERE ItemCode = 'C1'")).toInt(), 1);
    EXPECT_EQ(logRows(QStringLiteral("Add Items")), 0);
    EXPECT_TRUE(messages.messages.isEmpty()) << str(messages.lastText());
}

TEST_F(RecordSavingTest, aCodeOfAnotherRowIsRefusedWithTheCode)
{
    ASSERT_TRUE(db().executeScript(QStringLiteral(
        "INSERT INTO TstItem (ItemNo, ItemCode, ItemName) VALUES ('1000000001', 'A1', 'One')")));
    // The blanks and the small letter are deliberate: " a1 " has to be recognised as the existing
    // "A1". The code handed back is trimmed but keeps the case that was typed.
    db::DataSet record = newItem(QStringLiteral(" a1 "), QStringLiteral("Copy"));
    const frame::RecordSaveResult r = frame::SaveRecord(db(), login, item(true), record);
    EXPECT_EQ(r.failure, frame::RecordSaveFailure::DuplicateCode);
    EXPECT_EQ(str(r.code), "a1");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TstItem")).toInt(), 1);
    EXPECT_EQ(record.state(), db::DataSetState::Insert);  // back in editing for correction
    // The key given during the attempt is taken back, so a corrected record gets its key anew on
    // the next save.
    EXPECT_TRUE(record.isNull(QStringLiteral("ItemNo")));
    EXPECT_EQ(logRows(QStringLiteral("Add Items")), 0);

    // a row keeps its own code
    db::DataSet own = open(QStringLiteral("SELECT * FROM TstItem"));
    // Only the name changes. The check for duplicates must leave out the row being saved, or no
    // existing record could be saved under its own code.
    own.setValue(QStringLiteral("ItemName"), QStringLiteral("Renamed"));
    EXPECT_TRUE(frame::SaveRecord(db(), login, item(false), own).ok());
}

TEST_F(RecordSavingTest, aFailureInTheTransactionWritesNothingAndKeepsTheChanges)
{
    db::DataSet record = newItem(QStringLiteral("B1"), QStringLiteral("Two tables"));
    // The extra step reports a failure after the record has been prepared. The transaction is
    // rolled back, and the text of the step reaches the caller unchanged.
    const frame::RecordSaveResult failed = frame::SaveRecord(
        db(), login, item(true), record,
        [](db::Connection &, db::DataSet &) { return Status::failure(QStringLiteral("the second table refused")); });
    EXPECT_EQ(failed.failure, frame::RecordSaveFailure::Database);
    EXPECT_EQ(str(failed.error), "the second table refused");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TstItem")).toInt(), 0);
    EXPECT_EQ(logRows(QStringLiteral("Add Items")), 0);

    bool ranInside = false;
    // The same dataset is saved a second time without being filled again, which works only if the
    // failed attempt kept its pending changes.
    const frame::RecordSaveResult saved = frame::SaveRecord(
        db(), login, item(true), record, [&ranInside](db::Connection &c, db::DataSet &rec) {
            // The step has to run inside the transaction and to find the new key already in the
            // record, so that rows of a second table can refer to it.
            ranInside = c.inTransaction() && !rec.text(QStringLiteral("ItemNo")).isEmpty();
            return Status();
        });
    ASSERT_TRUE(saved.ok()) << str(saved.error);
    EXPECT_TRUE(ranInside);
    // The failed attempt used up no number: the key is still the first one.
    EXPECT_EQ(str(saved.key), "1000000001");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TstItem")).toInt(), 1);
}

TEST_F(RecordSavingTest, aCodeIsProposedOnlyWhenEmpty)
{
    ASSERT_TRUE(db().executeScript(QStringLiteral(
        "INSERT INTO TstItem (ItemNo, ItemCode) VALUES ('1', '0001'), ('2', '0002'), ('3', 'X9')")));
    // Of the existing codes 0001, 0002 and X9 only the numeric ones count, so the proposal is
    // 0003, filled up with zeros to the four digits asked for.
    db::DataSet empty = newItem(QString(), QStringLiteral("New"));
    ASSERT_TRUE(frame::ProposeRecordCode(db(), QStringLiteral("TstItem"), QStringLiteral("ItemCode"), 4, empty));
    EXPECT_EQ(str(empty.text(QStringLiteral("ItemCode"))), "0003");
    // A code that was typed in is left alone, even when it does not have the length asked for.
    db::DataSet typed = newItem(QStringLiteral("K7"), QStringLiteral("New"));
    ASSERT_TRUE(frame::ProposeRecordCode(db(), QStringLiteral("TstItem"), QStringLiteral("ItemCode"), 4, typed));
    EXPECT_EQ(str(typed.text(QStringLiteral("ItemCode"))), "K7");
}

} // namespace
