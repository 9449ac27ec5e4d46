/*
 * Checks how the column settings stored per key in XTSqlField become grid columns, and how changes
 * made in a grid or in the settings are written back. The suite shares one scratch catalog with
 * the whole book schema, and SetUp rewrites the test rows so that no test sees the edits of
 * another. Tests read the outcome in two ways: rows() shows what is stored, built() shows what a
 * grid would get. Two login contexts, an administrator and a clerk, separate permitted saves from
 * refused ones.
 */
#include "backoffice/frame/routines/metadata/GridColumns.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Two keys whose columns operators may set, one with a fixed column, and a third whose
// columns they may not set.
const QString Keys = QStringLiteral(
    "INSERT INTO XTSqlData (DataNo, Name, DataType, DataSql, ClientUseFlag) VALUES "
    "('tstList', 'Test list', 'Basic Data', 'select 1 where %s', 1), "
    "('tstPick', 'Test pick', 'tstGroup', 'select 1 where %s', 1), "
    "('tstGroup', 'tstGroup', 'Choose Data', NULL, 1), "
    "('tstHidden', 'Hidden', 'Basic Data', 'select 1 where %s', 0)");

// Starts with a delete so that it can run before each test on the shared catalog. SqCFieldName,
// FieldWidth and VisibleFlag are the designer's values; CClientName, ClientWidth and
// ClientVisibleFlag are the user's. The gaps are deliberate: tstList has a user width of 0,
// tstPick mixes nulls, an empty caption and a width of 0, and tstHidden has no user values.
const QString Columns = QStringLiteral(
    "DELETE FROM XTSqlField WHERE DataNo LIKE 'tst%';"
    "INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, "
    "KeyFlag, CClientName, ClientWidth, ClientVisibleFlag) VALUES "
    "('tstList', 1, 'No', 'Key', 60, 1, 0, 1, 1, 'Key', 60, 0), "
    "('tstList', 2, 'Code', 'Code', 80, 0, 1, 0, 0, 'My code', 0, 1), "
    "('tstList', 3, 'Name', 'Name', 120, 0, 1, 0, 0, 'My name', 150, 1), "
    "('tstPick', 1, 'Code', 'Code', NULL, 0, 1, 0, 0, NULL, 150, NULL), "
    "('tstPick', 2, 'Name', 'Name', 100, 0, 0, 0, 0, '', 0, 0), "
    "('tstPick', 3, 'Memo', 'Memo', 90, 0, 1, 0, 0, NULL, NULL, NULL), "
    "('tstHidden', 1, 'Code', 'Code', 70, 0, 1, 0, 0, NULL, NULL, NULL)");

class GridColumnsTest : public ::testing::Test {
protected:
    // Runs once for the suite. The schema has to exist before the script, which inserts into its
    // tables. The keys stay for the whole run, so a test that changed XTSqlData would affect those
    // after it.
    static void SetUpTestSuite()
    {
        accountdb::registerProcedures();
        s_catalog = new test::ScratchCatalog(QStringLiteral("columns"));
        db::Connection &c = s_catalog->connection();
        ASSERT_TRUE(accountdb::createBookSchema(c));
        ASSERT_TRUE(c.executeScript(Keys + QStringLiteral(";INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) "
                                                          "VALUES ('002', 'clerk', 'Clerk', 0)")));
    }
    static void TearDownTestSuite()
    {
        delete s_catalog;
        s_catalog = nullptr;
    }
    // Puts the columns back to their starting values; the contexts need no reset, because gtest
    // builds a new fixture object for each test.
    void SetUp() override
    {
        ASSERT_TRUE(db().executeScript(Columns));
        admin.CurrentUserCode = QStringLiteral("system");
        clerk.CurrentUserCode = QStringLiteral("clerk");
    }

    db::Connection &db() { return s_catalog->connection(); }
    // "serial field caption width visible" per row of the key.
    std::vector<std::string> rows(const QString &dataNo)
    {
        auto r = db().query(QStringLiteral("SELECT * FROM XTSqlField WHERE DataNo = :d ORDER BY SerialNo"),
                            {{QStringLiteral("d"), dataNo}});
        std::vector<std::string> out;
        // A failed query leaves the list empty, so the caller's comparison with expected rows
        // fails instead of reading an invalid result.
        for (int i = 0; r && i < r->rowCount(); ++i) {
            // Null is written as "-" to keep it apart from an empty caption or a 0, which the
            // filling test has to tell from each other.
            const auto v = [&](const char *f) {
                const QVariant x = r->value(i, QString::fromLatin1(f));
                return x.isNull() ? QStringLiteral("-") : x.toString();
            };
            out.push_back(str(QStringList{v("SerialNo"), v("SqFieldName"), v("CClientName"), v("ClientWidth"),
                                          v("ClientVisibleFlag")}
                                  .join(u' ')));
        }
        return out;
    }
    // Reads in SerialNo order, so list index i is the row with serial i + 1 in the fixture data.
    QList<grid::GridColumn> built(const QString &dataNo)
    {
        auto r = db().query(QStringLiteral("SELECT * FROM XTSqlField WHERE DataNo = :d ORDER BY SerialNo"),
                            {{QStringLiteral("d"), dataNo}});
        return r ? frame::GridColumnsFromFields(*r) : QList<grid::GridColumn>{};
    }

    static test::ScratchCatalog *s_catalog;
    frame::LoginContext admin;
    frame::LoginContext clerk;
    test::MessageRecorder messages;
};

test::ScratchCatalog *GridColumnsTest::s_catalog = nullptr;

TEST_F(GridColumnsTest, gridsShowTheUserColumns)
{
    const QList<grid::GridColumn> list = built(QStringLiteral("tstList"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(str(list[1].caption), "My code");
    // The fallback is the fixed 90, not the designer's width, which is 80 for this column.
    EXPECT_EQ(list[1].width, 90);  // a user width of 0
    EXPECT_EQ(list[2].width, 150);
    EXPECT_FALSE(list[0].visible);
    EXPECT_TRUE(list[0].readOnly);
    // The tag carries the SerialNo of the row the column was built from.
    EXPECT_EQ(list[2].tag, 3);

    // user values never filled: the designer's caption and visibility, 90 wide
    const QList<grid::GridColumn> pick = built(QStringLiteral("tstPick"));
    // The stored user caption is an empty string here, which counts as not filled in, just like
    // the null of the next column.
    EXPECT_EQ(str(pick[1].caption), "Name");
    EXPECT_FALSE(pick[1].visible);
    EXPECT_EQ(str(pick[2].caption), "Memo");
    EXPECT_TRUE(pick[2].visible);
    EXPECT_EQ(pick[2].width, 90);
}

TEST_F(GridColumnsTest, saveInterfaceNumbersTheRowsInDisplayOrder)
{
    // The move turns No, Code, Name into Name, No, Code, so index 2 is the code column when its
    // width is set. Extra has no row in the dictionary: the save must neither insert it nor fail
    // because of it.
    QList<grid::GridColumn> shown = built(QStringLiteral("tstList"));
    // the operator dragged the third column to the front and widened the code
    shown.move(2, 0);
    shown[2].width = 110;
    shown.append({QStringLiteral("Extra"), QStringLiteral("Not in the dictionary"), 70});
    const auto saved = frame::SaveGridColumns(db(), admin, QStringLiteral("tstList"), shown);
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_EQ(rows(QStringLiteral("tstList")),
              (std::vector<std::string>{"1 Name My name 150 1", "2 No Key 60 0", "3 Code My code 110 1"}));
    // The returned columns carry the new serial numbers, with 0 for the one that has no row. The
    // caller has to go on with this list, since the tags of the old one no longer agree with the
    // stored numbers.
    QList<int> tags;
    for (const grid::GridColumn &c : *saved)
        tags << c.tag;
    EXPECT_EQ(tags, (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(rows(QStringLiteral("tstPick")).size(), 3u);  // other keys untouched

    // a second save with the columns as the grid now holds them
    QList<grid::GridColumn> again = *saved;
    // The list is now Name, No, Code, Extra; moving index 2 to the front gives Code, Name, No. The
    // width of 110 must survive although it was not set again.
    again.move(2, 0);
    const auto second = frame::SaveGridColumns(db(), admin, QStringLiteral("tstList"), again);
    ASSERT_TRUE(second);
    EXPECT_EQ(rows(QStringLiteral("tstList")),
              (std::vector<std::string>{"1 Code My code 110 1", "2 Name My name 150 1", "3 No Key 60 0"}));

    // a row the grid does not show is kept after the others
    ASSERT_TRUE(frame::SaveGridColumns(db(), admin, QStringLiteral("tstList"), {second->at(1)}));
    EXPECT_EQ(rows(QStringLiteral("tstList")),
              (std::vector<std::string>{"1 Name My name 150 1", "2 Code My code 110 1", "3 No Key 60 0"}));
    // The save reports through its Result and raises no message of its own.
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(GridColumnsTest, saveInterfaceRefusals)
{
    // Taken before the refused call, to show that the refusal comes before anything is renumbered.
    const auto before = rows(QStringLiteral("tstList"));
    QList<grid::GridColumn> shown = built(QStringLiteral("tstList"));
    shown.move(2, 0);
    const auto byClerk = frame::SaveGridColumns(db(), clerk, QStringLiteral("tstList"), shown);
    ASSERT_FALSE(byClerk);
    EXPECT_EQ(str(byClerk.error()), "Only system administrator can use this function!");
    EXPECT_EQ(rows(QStringLiteral("tstList")), before);

    // An administrator is used so that the permission check passes and the error can come from the
    // key having no columns.
    const auto missing = frame::SaveGridColumns(db(), admin, QStringLiteral("tstMissing"), shown);
    ASSERT_FALSE(missing);
    EXPECT_EQ(str(missing.error()), "Cannot find the DD of this module!");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(GridColumnsTest, fillingTouchesOnlyEmptyUserValuesOfOneKey)
{
    // Empty covers null, an empty caption and a width of 0: Name goes from '' and 0 to "Name" and
    // 100, and Memo takes all three designer values. The first column keeps its 150 because a
    // width was already there.
    ASSERT_TRUE(frame::FillEmptyUserColumns(db(), QStringLiteral("tstPick")));
    // an operator's width survives a designer width that was never given
    EXPECT_EQ(rows(QStringLiteral("tstPick")),
              (std::vector<std::string>{"1 Code Code 150 1", "2 Name Name 100 0", "3 Memo Memo 90 1"}));
    EXPECT_EQ(rows(QStringLiteral("tstHidden")), (std::vector<std::string>{"1 Code - - -"}));
}

TEST_F(GridColumnsTest, settingsOfferTheOpenColumnsAndRestoreTheDesignersValues)
{
    auto list = frame::OpenUserColumns(db(), QStringLiteral("tstList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rowCount(), 2);  // the fixed key column is not offered
    // The key has a column, but its ClientUseFlag of 0 closes it to operators, which gives an
    // empty list and not an error.
    auto hidden = frame::OpenUserColumns(db(), QStringLiteral("tstHidden"));
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->rowCount(), 0);

    // locate makes the matching row current and setValue then writes to that row, so the order
    // matters. The edits reach the table only with SaveUserColumns.
    ASSERT_TRUE(list->locate(QStringLiteral("SqFieldName"), QStringLiteral("Name")));
    list->setValue(QStringLiteral("CClientName"), QStringLiteral("Full name"));
    list->setValue(QStringLiteral("ClientVisibleFlag"), 0);
    ASSERT_TRUE(frame::SaveUserColumns(db(), *list));
    EXPECT_EQ(rows(QStringLiteral("tstList"))[2], "3 Name Full name 150 0");

    // Overwrites filled values as well, unlike the filling of empty ones: "Full name", 150 and
    // hidden go back to "Name", 120 and visible.
    ASSERT_TRUE(frame::RestoreDefaultColumns(db(), QStringLiteral("tstList")));
    EXPECT_EQ(rows(QStringLiteral("tstList")),
              (std::vector<std::string>{"1 No Key 60 0", "2 Code Code 80 1", "3 Name Name 120 1"}));
}

TEST_F(GridColumnsTest, theSettingsTreeNestsKeysUnderTheirGroups)
{
    const auto modules = frame::LoadColumnModules(db());
    ASSERT_TRUE(modules) << str(modules.error());
    std::vector<std::string> ours;
    // -1 stands for not found, so a missing top-level group fails the checks for depth 0.
    int basicDepth = -1, chooseDepth = -1;
    for (const frame::ColumnModule &m : *modules) {
        if (m.dataNo == QLatin1String("Basic Data"))
            basicDepth = m.depth;
        if (m.dataNo == QLatin1String("Choose Data"))
            chooseDepth = m.depth;
        if (m.dataNo.startsWith(QLatin1String("tst")))
            ours.push_back(str(m.dataNo) + " " + std::to_string(m.depth));
    }
    EXPECT_EQ(basicDepth, 0);
    EXPECT_EQ(chooseDepth, 0);
    // DataType names the parent: tstGroup lies under Choose Data at depth 1, and tstPick under
    // tstGroup at depth 2. The order is part of the check, a group before its members. tstHidden
    // is absent because operators may not set its columns.
    EXPECT_EQ(ours, (std::vector<std::string>{"tstList 1", "tstGroup 1", "tstPick 2"}));
}

} // namespace
