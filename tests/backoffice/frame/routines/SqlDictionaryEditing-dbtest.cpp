/*
 * Checks the editing of the SQL dictionary, whose entries live in XTSqlData and their field lists
 * in XTSqlField. Entries and fields are opened as two data sets, changed in memory and written
 * together by SaveSqlDictionary under a login context. The names for a field list come from
 * SqlResultFields, which asks the database for a text's columns without fetching its rows. The
 * fixture supplies one entry with a placeholder and no fields, and one without a placeholder whose
 * field already has operator settings.
 */
#include "backoffice/frame/routines/metadata/SqlDictionaryEditing.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class SqlDictionaryEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        exec("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'Clerk')");
        // The number 'T_50%' contains both LIKE wildcards, which the search test depends on.
        exec("INSERT INTO XTSqlData (DataNo, Name, DataType, DataSql) VALUES "
             "('T_50%', 'Percent', 'Report', 'SELECT UserNo, UserName AS Who FROM JBUser WHERE %s'), "
             "('T_Plain', 'Plain', 'Report', 'SELECT UserCode FROM JBUser')");
        // The last three values are the operator's own settings, which a later save must leave
        // alone.
        exec("INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, VisibleFlag, "
             "CClientName, ClientWidth, ClientVisibleFlag) VALUES "
             "('T_Plain', 1, 'UserCode', 'Code', 70, 1, 'My code', 120, 0)");
        admin.CurrentUserNo = QStringLiteral("001");
        admin.CurrentUserCode = QStringLiteral("system");
    }
    db::Connection &db() { return m_book.connection(); }
    // A failed ASSERT leaves only this helper. The test goes on, with the failure recorded.
    void exec(const char *sql) { ASSERT_TRUE(db().execute(QString::fromUtf8(sql))) << sql; }
    // Comparing through QByteArray compares the characters and not the pointers. Text other than
    // "entries" opens the fields, and an error is recorded before an empty data set is returned.
    db::DataSet open(const char *what)
    {
        auto rows = QByteArray(what) == "entries" ? frame::OpenSqlEntries(db(), QStringLiteral("Report"))
                                                  : frame::OpenSqlEntryFields(db(), QStringLiteral("Report"));
        EXPECT_TRUE(rows) << str(rows.error());
        return rows.valueOr(db::DataSet());
    }

    frame::LoginContext admin;

private:
    test::ScratchCatalog m_book{QStringLiteral("sqlmade")};
};

TEST_F(SqlDictionaryEditingTest, ResultFieldsComeFromTheTextWithoutItsRows)
{
    // The placeholder %s takes a condition that is false, so the columns are known while no row is
    // read.
    const auto fields = frame::SqlResultFields(db(), QStringLiteral("SELECT UserNo, UserName AS Who FROM JBUser WHERE %s"));
    ASSERT_TRUE(fields) << str(fields.error());
    // PostgreSQL names unquoted fields in lower case.
    EXPECT_EQ(str(fields->join(u',').toLower()), "userno,who");
    EXPECT_TRUE(frame::SqlResultFields(db(), QStringLiteral("SELECT UserCode FROM JBUser")));
    // A text with its own condition and no placeholder cannot take the false one.
    EXPECT_FALSE(frame::SqlResultFields(db(), QStringLiteral("SELECT UserCode FROM JBUser WHERE UserNo = '001'")));
    // A statement without result fields gives no columns, and what it did is undone.
    EXPECT_FALSE(frame::SqlResultFields(db(), QStringLiteral("DELETE FROM JBUser WHERE UserNo = '002' OR %s")));
    // The two operators are the one shipped with the schema and the clerk added in SetUp. A count
    // of 1 would mean that the DELETE was kept.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM JBUser"))->toInt(), 2);
}

TEST_F(SqlDictionaryEditingTest, resultFieldsRefuseTextsThatWouldWrite)
{
    // A COMMIT inside the text would end the surrounding transaction, and the DELETE behind it
    // could no longer be undone. The last text has result fields thanks to RETURNING, so having
    // columns does not by itself make a statement a query.
    for (const char *text : {"SELECT UserCode FROM JBUser WHERE %s; COMMIT; DELETE FROM JBUser",
                             "SELECT UserCode FROM JBUser WHERE %s; DELETE FROM JBUser",
                             "DELETE FROM JBUser WHERE UserNo = '002' OR %s RETURNING UserNo"})
        EXPECT_FALSE(frame::SqlResultFields(db(), QString::fromLatin1(text))) << text;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM JBUser")).valueOr(0).toInt(), 2);
    // The connection writes again afterwards.
    exec("UPDATE JBUser SET UserName = 'Clerk 2' WHERE UserNo = '002'");
}

// Covers a new and an existing field list in one save. Empty operator settings are filled in,
// while those already set stay, even when the field's own caption changes.
TEST_F(SqlDictionaryEditingTest, SavingFillsEmptyOperatorSettingsAndKeepsSetOnes)
{
    db::DataSet entries = open("entries");
    db::DataSet fields = open("fields");
    ASSERT_TRUE(entries.locate(QStringLiteral("DataNo"), QStringLiteral("T_50%")));
    // T_50% had no fields, so this creates two rows, numbered 1 and 2 in the order of the names
    // given.
    ASSERT_TRUE(frame::ReplaceEntryFields(fields, QStringLiteral("T_50%"), {"UserNo", "Who"}));
    ASSERT_TRUE(fields.locate(QStringLiteral("DataNo"), QStringLiteral("T_Plain")));
    fields.setValue(QStringLiteral("SqCFieldName"), QStringLiteral("Operator code"));
    const Status saved = frame::SaveSqlDictionary(db(), admin, entries, fields);
    ASSERT_TRUE(saved) << str(saved.error());
    // A successful save also clears the change marks, so the same edits are not written twice.
    EXPECT_FALSE(fields.hasChanges());

    auto stored = db().query(QStringLiteral("SELECT DataNo, SerialNo, SqFieldName, CClientName, ClientWidth, "
                                            "ClientVisibleFlag, VisibleFlag FROM XTSqlField WHERE DataNo IN ('T_50%', 'T_Plain') "
                                            "ORDER BY DataNo, SerialNo"));
    ASSERT_TRUE(stored) << str(stored.error());
    ASSERT_EQ(stored->rowCount(), 3);
    const auto row = [&](int r) {
        QStringList values;
        for (int c = 0; c < stored->fieldCount(); ++c)
            values << stored->valueAt(r, c).toString();
        return values.join(u'|');
    };
    // A new field gets its name as the operator's caption, the width 0 and a visible flag of 1.
    EXPECT_EQ(str(row(0)), "T_50%|1|UserNo|UserNo|0|1|1");
    EXPECT_EQ(str(row(1)), "T_50%|2|Who|Who|0|1|1");
    // The caption was edited to 'Operator code' above, yet the operator still has 'My code', the
    // width 120 and the field hidden.
    EXPECT_EQ(str(row(2)), "T_Plain|1|UserCode|My code|120|0|1");
}

TEST_F(SqlDictionaryEditingTest, OnlyTheAdministratorWritesAndAFailureKeepsTheEdits)
{
    db::DataSet entries = open("entries");
    db::DataSet fields = open("fields");
    ASSERT_TRUE(entries.append());
    entries.setValue(QStringLiteral("DataNo"), QStringLiteral("T_Plain"));  // taken
    entries.setValue(QStringLiteral("DataType"), QStringLiteral("Report"));
    frame::LoginContext clerk;
    // The code alone is set, and that is enough for the refusal.
    clerk.CurrentUserCode = QStringLiteral("clerk");
    EXPECT_EQ(str(frame::SaveSqlDictionary(db(), clerk, entries, fields).error()), frame::OnlyAdministratorText);
    EXPECT_EQ(str(frame::DeleteSqlEntry(db(), clerk, QStringLiteral("T_Plain")).error()), frame::OnlyAdministratorText);
    // The administrator passes the check, but the number T_Plain is already taken in the table.
    // The failed save must keep the new entry as a pending change, so that the user can correct it
    // and try again.
    EXPECT_FALSE(frame::SaveSqlDictionary(db(), admin, entries, fields));
    EXPECT_TRUE(entries.hasChanges());

    // Deleting the stored entry takes its field rows along and frees the number. The unchanged
    // edits can then be saved, which shows that the failure did not damage them.
    ASSERT_TRUE(frame::DeleteSqlEntry(db(), admin, QStringLiteral("T_Plain")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTSqlField WHERE DataNo = 'T_Plain'"))->toInt(), 0);
    const Status saved = frame::SaveSqlDictionary(db(), admin, entries, fields);
    EXPECT_TRUE(saved) << str(saved.error());
}

TEST_F(SqlDictionaryEditingTest, SearchTakesWildcardsLiterally)
{
    auto found = frame::OpenSqlEntries(db(), QStringLiteral("Report"), QStringLiteral("_50%"));
    ASSERT_TRUE(found) << str(found.error());
    EXPECT_EQ(found->rowCount(), 1);
    // The word occurs only in the entry's name 'Percent', so the search covers names and ignores
    // case.
    EXPECT_EQ(frame::OpenSqlEntries(db(), QStringLiteral("Report"), QStringLiteral("percent"))->rowCount(), 1);
    // As a wildcard % would match T_Plain as well and give at least two rows.
    EXPECT_EQ(frame::OpenSqlEntries(db(), QStringLiteral("Report"), QStringLiteral("%"))->rowCount(), 1);
}

} // namespace
