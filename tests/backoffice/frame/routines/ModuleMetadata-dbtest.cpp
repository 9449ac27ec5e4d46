/*
 * Reads what the database knows about a module: its SQL text, its columns, its key field and its
 * print templates. Each test gets a scratch catalog with two modules, frmGoods with two flagged
 * key columns and frmNoKey with none. Failures come back as the error of the result and no message
 * is shown, so the caller decides what the operator sees. The SQL text keeps its %s until
 * FillSqlCondition puts a condition there.
 */
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"

#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

// The columns of frmGoods are inserted as 3, 1, 2, so a query that does not sort by SerialNo is
// likely to be noticed. Two of them carry KeyFlag, at 2 and 3, to show which one wins.
const QString Tables = QStringLiteral(
    "CREATE TABLE XTSqlData (DataNo VARCHAR(50) NOT NULL PRIMARY KEY, Name VARCHAR(100), DataType VARCHAR(20), "
    "DataSql TEXT, ClientUseFlag SMALLINT DEFAULT 0);"
    "CREATE TABLE XTSqlField (DataNo VARCHAR(50) NOT NULL, SerialNo INTEGER NOT NULL, SqFieldName VARCHAR(50) NOT NULL, "
    "SqCFieldName VARCHAR(100), FieldWidth INTEGER, ReadFlag SMALLINT DEFAULT 0, VisibleFlag SMALLINT DEFAULT 1, "
    "FixFlag SMALLINT DEFAULT 0, KeyFlag SMALLINT DEFAULT 0, CClientName VARCHAR(100), ClientWidth INTEGER, "
    "ClientVisibleFlag SMALLINT, PRIMARY KEY (DataNo, SerialNo));"
    "CREATE TABLE XTReport (ReportNo IDENTITY, ReportName VARCHAR(100) NOT NULL, ModuleNo VARCHAR(50) NOT NULL, "
    "Report BLOB, IsDefault INTEGER);"
    "INSERT INTO XTSqlData (DataNo, Name, DataType, DataSql) VALUES "
    "('frmGoods', 'Goods', 'Basic Data', 'select * from JBGoods where %s'), "
    "('frmNoKey', 'No key', 'Report', 'select 1 where %s');"
    "INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, KeyFlag) VALUES "
    "('frmGoods', 3, 'GoodsNo', 'Key', 80, 1), ('frmGoods', 1, 'GoodsCode', 'Code', 90, 0), "
    "('frmGoods', 2, 'SecondKey', 'Second', 90, 1), ('frmNoKey', 1, 'Name', 'Name', 90, 0)");

const QString NoSql = QStringLiteral("Cannot find the SQl sentense of this module!");

std::string str(const QString &s) { return s.toStdString(); }

class ModuleMetadataTest : public ::testing::Test {
protected:
    // The script goes through translateDdl first, because types such as IDENTITY and BLOB are not
    // written alike on every database. It runs for each test, so a test may drop or change the
    // tables without harming the next.
    void SetUp() override { ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(Tables))); }
    db::Connection &db() { return m_catalog.connection(); }
    // Turns a result into text that can be compared: the error, or a marker when the call
    // succeeded, so an unexpected success shows in the failure output.
    template <typename T>
    std::string refusal(const Result<T> &r)
    {
        return r ? std::string("<accepted>") : str(r.error());
    }

    test::ScratchCatalog m_catalog;
    // Exists for the whole test, so the closing checks on it cover all calls made before.
    test::MessageRecorder messages;
};

TEST_F(ModuleMetadataTest, aKeyWithoutMetadataIsRefusedWithItsMessage)
{
    EXPECT_EQ(refusal(frame::GetModuleSQL(db(), QStringLiteral("frmMissing"))), str(NoSql));
    EXPECT_EQ(refusal(frame::OpenModuleFields(db(), QStringLiteral("frmMissing"))), str(NoSql));
    // An unknown module and a module without a flagged column get the same answer here; the
    // missing SQL is not reported separately.
    EXPECT_EQ(refusal(frame::GetModuleKeyField(db(), QStringLiteral("frmMissing"))),
              "The SQl sentense of this module did not set key!");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ModuleMetadataTest, keyFieldIsTheFirstFlaggedColumnAndItsAbsenceIsRefused)
{
    // The module is found although its name is in capitals. SecondKey wins over GoodsNo because
    // its SerialNo is 2 and not 3, although GoodsNo was inserted first.
    EXPECT_EQ(str(frame::GetModuleKeyField(db(), QStringLiteral("FRMGOODS")).valueOr("<failed>")), "SecondKey");
    EXPECT_EQ(refusal(frame::GetModuleKeyField(db(), QStringLiteral("frmNoKey"))),
              "The SQl sentense of this module did not set key!");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ModuleMetadataTest, columnsOpenInOrderAndTheOperatorsChangesWriteBack)
{
    EXPECT_EQ(str(frame::GetModuleSQL(db(), QStringLiteral("frmGoods")).valueOr("<failed>")),
              "select * from JBGoods where %s");
    auto fields = frame::OpenModuleFields(db(), QStringLiteral("frmGoods"));
    ASSERT_TRUE(fields) << str(fields.error());
    ASSERT_EQ(fields->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(fields->value(row, QStringLiteral("SerialNo")).toInt(), row + 1);
    // Row 0 is the column with SerialNo 1. The values are set on the current row, posted, and only
    // then written by applyUpdates. DataNo and SerialNo are the primary key of the table, so
    // together they pick out exactly one row.
    ASSERT_TRUE(fields->setCurrentRow(0));
    ASSERT_TRUE(fields->setValue(QStringLiteral("CClientName"), QStringLiteral("Goods code")));
    ASSERT_TRUE(fields->setValue(QStringLiteral("ClientWidth"), 120));
    ASSERT_TRUE(fields->post());
    auto st = fields->applyUpdates(db(), QStringLiteral("XTSqlField"), {QStringLiteral("DataNo"), QStringLiteral("SerialNo")});
    ASSERT_TRUE(st) << str(st.error());
    // Read back with a new query, so the values come from the table and not from the rows held in
    // memory.
    auto saved = db().query(QStringLiteral("SELECT CClientName, ClientWidth FROM XTSqlField WHERE SerialNo = 1 AND DataNo = 'frmGoods'"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(str(saved->text(QStringLiteral("CClientName"))), "Goods code");
    EXPECT_EQ(saved->value(QStringLiteral("ClientWidth")).toInt(), 120);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ModuleMetadataTest, aDatabaseFailureReachesTheCallerWithItsMessageAndTheServersText)
{
    // Both tables go, so that each of the two functions meets an error from the server and not
    // just an empty answer.
    ASSERT_TRUE(db().executeScript(QStringLiteral("DROP TABLE XTSqlData; DROP TABLE XTSqlField")));
    const std::string failed = "Failed while saving-getting the database!\n";
    const auto sql = frame::GetModuleSQL(db(), QStringLiteral("frmGoods"));
    ASSERT_FALSE(sql);
    // rfind with position 0 looks only at the start of the text, so this asks whether the error
    // begins with the fixed message.
    EXPECT_EQ(str(sql.error()).rfind(failed, 0), 0u) << str(sql.error());
    // Longer than the fixed part means that the server's own text follows the line break.
    EXPECT_GT(sql.error().size(), qsizetype(failed.size()));
    const auto fields = frame::OpenModuleFields(db(), QStringLiteral("frmGoods"));
    ASSERT_FALSE(fields);
    EXPECT_EQ(str(fields.error()).rfind(failed, 0), 0u) << str(fields.error());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ModuleMetadataTest, printMenuListsTheModulesTemplatesThenTheDesigner)
{
    auto empty = frame::LoadPrintMenu(db(), QStringLiteral("frmGoods"));
    ASSERT_TRUE(empty) << str(empty.error());
    // Without templates the menu still has its separator and the designer entry.
    ASSERT_EQ(empty->size(), 2);
    EXPECT_TRUE(empty->at(0).isSeparator());
    EXPECT_EQ(str(empty->at(0).caption), "-");
    EXPECT_EQ(str(empty->at(1).name), "Designer");
    EXPECT_EQ(str(empty->at(1).caption), "Design Report...");

    // Clients belongs to another module and stands between the other two, so it must be left out
    // without disturbing their order.
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO XTReport (ReportName, ModuleNo) VALUES "
                                            "('Goods list', 'frmGoods'), ('Clients', 'frmClient'), ('Labels', 'frmGoods')")));
    // The database hands out ReportNo, so the test reads the numbers back instead of assuming
    // them.
    auto ids = db().query(QStringLiteral("SELECT ReportNo FROM XTReport WHERE ModuleNo = 'frmGoods' ORDER BY ReportNo"));
    ASSERT_TRUE(ids);
    auto menu = frame::LoadPrintMenu(db(), QStringLiteral("frmGoods"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 4);
    // The name carries the number of the template: ReportNo 7 would give Pm7. Two templates, the
    // separator and the designer make the four entries.
    EXPECT_EQ(str(menu->at(0).name), str("Pm" + ids->valueAt(0, 0).toString()));
    EXPECT_EQ(str(menu->at(0).caption), "Goods list");
    EXPECT_EQ(str(menu->at(1).name), str("Pm" + ids->valueAt(1, 0).toString()));
    EXPECT_EQ(str(menu->at(1).caption), "Labels");
    EXPECT_FALSE(menu->at(1).isSeparator());
    EXPECT_TRUE(menu->at(2).isSeparator());
}

TEST(FillSqlCondition, putsTheConditionLiterallyIntoTheOnePlace)
{
    const QString sql = QStringLiteral("select * from JBGoods a where %s order by a.GoodsCode");
    // The blanks of the condition are kept, which is why two stand on either side of 1=1 in the
    // result.
    EXPECT_EQ(str(frame::FillSqlCondition(sql, QStringLiteral(" 1=1 ")).valueOr("<failed>")),
              "select * from JBGoods a where  1=1  order by a.GoodsCode");
    // Placeholders inside the condition are plain text. Formatting the result a second time, or
    // with a function that reads %1 or %d, would damage a LIKE pattern such as this one.
    EXPECT_EQ(str(frame::FillSqlCondition(sql, QStringLiteral("a.Name LIKE '%s%1%d'")).valueOr("<failed>")),
              "select * from JBGoods a where a.Name LIKE '%s%1%d' order by a.GoodsCode");
    // There must be exactly one place. With none the condition would be lost and the query would
    // return all rows; with two it is not clear where it belongs, so both are refused.
    EXPECT_FALSE(frame::FillSqlCondition(QStringLiteral("select * from JBGoods"), QStringLiteral("1=1")));
    EXPECT_FALSE(frame::FillSqlCondition(QStringLiteral("select %s from JBGoods where %s"), QStringLiteral("1=1")));
}

} // namespace
