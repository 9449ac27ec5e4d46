/*
 * Builds a new book in a scratch catalog for each test and reads its data dictionary back: the SQL
 * texts in XTSqlData, the grid columns in XTSqlField and the condition fields in XTFCondition. The
 * fixture's openEmpty puts a condition into the text of one key and runs it, so a test learns
 * whether the server accepts the text and which fields it yields, without any business data. The
 * column test compares those fields with the grid rows; the condition tests only ask whether the
 * text still runs with more put into it.
 */
#include "accountdb/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The shipped data dictionary read against the tables of a new book.
class DictionaryTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test reads a half-built
    // dictionary.
    void SetUp() override
    {
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
    }
    db::Connection &db() { return m_catalog.connection(); }

    // The empty result of a key's SQL text under `condition`.
    Result<db::DataSet> openEmpty(const QString &dataNo, const QString &condition = QStringLiteral("1=2"))
    {
        auto sql = db().scalar(QStringLiteral("SELECT DataSql FROM XTSqlData WHERE DataNo = :d"), {{"d", dataNo}});
        if (!sql)
            return Result<db::DataSet>::failure(sql.error());
        // Kept apart from a failed query, which passes on the server's own error; here the message
        // has to name the key.
        if (sql->isNull())
            return Result<db::DataSet>::failure(dataNo + QStringLiteral(" has no SQL text"));
        // Replaced before the parameter names are gathered, so the names come from the text that
        // is really run. "WHERE %s" becomes "WHERE 1=2" by default; a text without %s stays as it
        // is.
        const QString text = sql->toString().replace(QStringLiteral("%s"), condition);
        // A stored query with named parameters opens with each of them null.
        db::Params nulls;
        for (const QString &name : db::toPositional(text).names)
            nulls.set(name, QVariant());
        return db().query(text, nulls);
    }

    test::ScratchCatalog m_catalog{QStringLiteral("dict")};
};

TEST_F(DictionaryTest, everyGridColumnIsAFieldOfItsSqlAndShowsWithoutColumnSettings)
{
    auto columns = db().query(QStringLiteral("SELECT DataNo, SqFieldName, CClientName, ClientWidth, ClientVisibleFlag "
                                             "FROM XTSqlField ORDER BY DataNo, SerialNo"));
    ASSERT_TRUE(columns) << str(columns.error());
    // With no rows the loop below would pass without having checked anything.
    ASSERT_GT(columns->rowCount(), 0);
    QString openedKey;
    db::DataSet opened;
    for (int row = 0; row < columns->rowCount(); ++row) {
        const QString key = columns->value(row, QStringLiteral("DataNo")).toString();
        const QString field = columns->value(row, QStringLiteral("SqFieldName")).toString();
        // The rows come ordered by DataNo, so the columns of one key lie together and its SQL is
        // opened once, at the first of them.
        if (key != openedKey) {
            auto result = openEmpty(key);
            ASSERT_TRUE(result) << str(key) << ": " << str(result.error());
            opened = *result;
            openedKey = key;
        }
        // EXPECT from here on, so one run lists all faulty columns; only a text that does not open
        // ends the test.
        EXPECT_TRUE(opened.hasField(field)) << str(key) << " has no field " << str(field);
        // A null caption reads as an empty text, so both fail. Width and visible flag need only be
        // set: 0 passes.
        EXPECT_FALSE(columns->value(row, QStringLiteral("CClientName")).toString().isEmpty()) << str(key) << "." << str(field);
        EXPECT_FALSE(columns->value(row, QStringLiteral("ClientWidth")).isNull()) << str(key) << "." << str(field);
        EXPECT_FALSE(columns->value(row, QStringLiteral("ClientVisibleFlag")).isNull()) << str(key) << "." << str(field);
    }
}

// Lists and pick dialogs find their rows by the one column marked as key.
TEST_F(DictionaryTest, everyListAndPickKeyHasExactlyOneKeyColumn)
{
    // The subquery gives 0 for a key without any column rows; a join would drop such a key from
    // the result and hide it.
    auto keys = db().query(QStringLiteral(
        "SELECT d.DataNo, (SELECT COUNT(*) FROM XTSqlField f WHERE f.DataNo = d.DataNo AND f.KeyFlag = 1) AS KeyColumns "
        "FROM XTSqlData d WHERE d.DataType IN ('Basic Data', 'Choose Data')"));
    ASSERT_TRUE(keys) << str(keys.error());
    ASSERT_GT(keys->rowCount(), 0);
    for (int row = 0; row < keys->rowCount(); ++row)
        EXPECT_EQ(keys->value(row, QStringLiteral("KeyColumns")).toInt(), 1)
            << str(keys->value(row, QStringLiteral("DataNo")).toString());
}

// Pairs the module whose condition fields are read with the dictionary key of the SQL text they
// must fit.
struct ModuleList {
    const char *moduleNo;
    const char *dataNo;
};

// gtest finds this by the argument's namespace and prints the module in place of the raw bytes of
// the struct.
void PrintTo(const ModuleList &m, std::ostream *out)
{
    *out << m.moduleNo;
}

// DictionaryTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConditionFieldTest : public DictionaryTest, public ::testing::WithParamInterface<ModuleList> {};

// The query-condition dialog compares FieldsName inside the list's SQL text.
TEST_P(ConditionFieldTest, everyConditionFieldIsAnExpressionOfTheListSql)
{
    auto fields = db().queryTexts(QStringLiteral("SELECT FieldsName FROM XTFCondition WHERE ModuleNo = :m"),
                                  {{"m", QLatin1String(GetParam().moduleNo)}});
    ASSERT_TRUE(fields) << str(fields.error());
    // A mistyped module number finds no rows and must not count as a pass.
    ASSERT_FALSE(fields->isEmpty());
    for (const QString &field : *fields) {
        // No row can match, yet the server has to resolve the field against the tables of the
        // text, so an unknown or ambiguous name makes the query fail.
        auto opened = openEmpty(QLatin1String(GetParam().dataNo), QStringLiteral("1=2 AND %1 IS NULL").arg(field));
        EXPECT_TRUE(opened) << str(field) << ": " << str(opened.error());
    }
}

INSTANTIATE_TEST_SUITE_P(
    MasterData, ConditionFieldTest,
    ::testing::Values(ModuleList{"frmEmployeeInfo", "SQLEmployee"}, ModuleList{"frmSupplierInfo", "SQLSupplier"},
                      ModuleList{"frmClientInfo", "SQLClient"}, ModuleList{"frmClientLevelInfo", "SQLClientLevel"},
                      ModuleList{"frmStoreInfo", "SQLStore"}, ModuleList{"frmBrandInfo", "SQLBrand"},
                      ModuleList{"frmUserInfo", "SQLUser"}, ModuleList{"frmBalanceType", "SQLBalanceType"},
                      ModuleList{"frmRePayTypeInfo", "SQLRePayTypeInfo"}, ModuleList{"frmExpenseInfo", "SQLExpense"},
                      ModuleList{"frmInOutTypeInFo", "SQLSTInOutType"}));

INSTANTIATE_TEST_SUITE_P(
    BillPicks, ConditionFieldTest,
    ::testing::Values(ModuleList{"frmSelectBOrder", "SQLSelectBOrder"}, ModuleList{"frmSelectCKJHOrder", "SQLSelectCKJH"},
                      ModuleList{"frmSelectReBOrder", "SQLSelectBReOrder"},
                      ModuleList{"frmSelectJHExpense", "SQLSelectJHExpense"},
                      ModuleList{"frmSelectJHPay", "SQLSelectJHPay"}, ModuleList{"frmSelectSOrder", "SQLSelectSOrder"},
                      ModuleList{"frmSelectReSOrder", "SQLSelectSReOrder"},
                      ModuleList{"frmSelectCKXSOrder", "SQLSelectCKXS"},
                      ModuleList{"frmSelectXSExpense", "SQLSelectXSExpense"}));

// Tree clicks and pick dialogs filter by an unqualified AutoCode, the pick dialogs of the
// lookup routines by the fixed filter on the main table a.
TEST_F(DictionaryTest, typeListsAndPickDialogsTakeTheirFixedConditions)
{
    const struct {
        const char *dataNo;
        const char *condition;
    } cases[] = {
        {"SQLEmployee", "AutoCode LIKE '1%'"},       {"SQLSupplier", "AutoCode LIKE '1%'"},
        {"SQLClient", "AutoCode LIKE '1%'"},         {"SQLExpense", "AutoCode LIKE '1%'"},
        {"SQLSelectEmployee", "AutoCode LIKE '1%' AND StopFlag = 0 AND CountermanFlag = 1"},
        {"SQLSelectSupplier", "AutoCode LIKE '1%' AND a.StopFlag = 0"},
        {"SQLSelectClient", "AutoCode LIKE '1%' AND a.StopFlag = 0 AND COALESCE(OperatorRight, 'P1P') LIKE '%P1P%'"},
        {"SQLSelectStore", "a.StopFlag = 0"},
        {"SQLSelectGoods", "AutoCode LIKE '1%' AND a.StopFlag = 0"},
        {"SQLSelectExpense", "AutoCode LIKE '1%'"},
        {"SQLSelectRePay", "a.SysFlag = 0"},
    };
    // These conditions hold no 1=2, so rows may come back; only the server's acceptance counts.
    // The condition goes in as it stands, percent signs of LIKE included. A join that brings a
    // second AutoCode into one of these texts makes the unqualified name ambiguous and its case
    // fail.
    for (const auto &c : cases) {
        auto opened = openEmpty(QLatin1String(c.dataNo), QLatin1String(c.condition));
        EXPECT_TRUE(opened) << c.dataNo << ": " << str(opened.error());
    }
}

} // namespace
