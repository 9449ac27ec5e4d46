/*
 * Runs the clauses that QueryWhere builds through the expense summary's SQL and compares the bill
 * numbers that come back, not the clause text. A condition starts in march() or panel(), passes
 * through a QueryWhere command such as search or preset, and ends in bills(), which fills the SQL
 * and binds the parameters. The catalog and the SQL text are globals set by SetUpTestSuite, so the
 * helpers work only once it has run.
 */
#include "backoffice/reports/rules/QueryWhere.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/reports/rules/QuickFilterRows.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace tvx;
using reports::QueryWhere;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Four expense bills around a month's end; one account name carries a quote, one bill
// number a percent sign.
const char *const Bills =
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, Amount) VALUES ('E1', '2024-02-29 23:30:00', 'Till', 10);"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, Amount) VALUES ('E2', '2024-03-01 00:00:00', 'O''Neil bank', 20);"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, Amount) VALUES ('E3''x', '2024-03-31 18:00:00', 'Till', 40);"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, Amount) VALUES ('E4%', '2024-04-01 08:00:00', 'Till', 80)";

std::unique_ptr<test::ScratchCatalog> g_catalog;
QString g_sql;

db::Connection &db() { return g_catalog->connection(); }

// The bill numbers the summary's SQL gives for a clause.
std::vector<std::string> bills(const Result<frame::SqlCondition> &where)
{
    // EXPECT only reports, so the function goes on after a failure. A refused clause therefore
    // returns an empty list here, and the loop below tests rows again before using it.
    EXPECT_TRUE(where) << str(where.error());
    if (!where)
        return {};
    auto sql = frame::FillSqlCondition(g_sql, where->text);
    EXPECT_TRUE(sql) << str(sql.error());
    auto rows = db().query(sql.valueOr(QString()), where->params);
    EXPECT_TRUE(rows) << str(rows.error()) << " in " << str(where->text);
    std::vector<std::string> numbers;
    for (int row = 0; rows && row < rows->rowCount(); ++row)
        numbers.push_back(str(rows->value(row, QStringLiteral("OrderNo")).toString()));
    return numbers;
}

// Turns panel values into a clause in two steps: the values are written into the condition rows
// read from the database, then the clause, its parameters and its explanation are built from those
// rows.
frame::ConditionWhere panel(const QList<reports::PanelValue> &values)
{
    auto rows = frame::OpenConditionRows(db());
    EXPECT_TRUE(rows);
    db::DataSet set = rows.valueOr(db::DataSet());
    EXPECT_TRUE(reports::FillQuickFilterRows(set, values));
    auto built = frame::BuildConditionWhere(set, db().dialect());
    EXPECT_TRUE(built) << str(built.error());
    return built.valueOr(frame::ConditionWhere{});
}

// A QueryWhere whose user part is March 2024. E2 at midnight on the 1st and E3'x at 18:00 on the
// 31st fall inside; E1 at 23:30 on 29 February and E4% on 1 April fall outside.
QueryWhere march()
{
    QueryWhere where;
    auto period = reports::DayRangeCondition(db().dialect(), {"OrderDate"}, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_TRUE(period) << str(period.error());
    where.setUserPart(period.valueOr(frame::SqlCondition{}), "[ Time:This month ]");
    return where;
}

class QueryWhereTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QueryWhereSituations inherits this set-up, which therefore runs for both suites; a
        // catalog that still stands is kept.
        if (g_catalog)
            return;
        g_catalog = std::make_unique<test::ScratchCatalog>(QStringLiteral("qwhere"));
        const Status created = accountdb::createBookSchema(g_catalog->connection());
        ASSERT_TRUE(created) << str(created.error());
        ASSERT_TRUE(db().executeScript(QString::fromUtf8(Bills)));
        auto sql = frame::GetModuleSQL(db(), QStringLiteral("SQLQryCWExpenseTotal"));
        ASSERT_TRUE(sql) << str(sql.error());
        g_sql = *sql;
    }
    // Clears the pointer as well, so that the next suite builds a new catalog instead of reusing
    // this one.
    static void TearDownTestSuite() { g_catalog.reset(); }
};

// This value and the next share a field and a caption, and the explanation joins them into one
// range, "[Time: 2024-03-01 To 2024-03-31]".
const reports::PanelValue from{"OrderDate", "Date", 31, "2024-03-01"};
const reports::PanelValue to{"OrderDate", "Date", 32, "2024-03-31"};
const reports::PanelValue till{"AccSubjectName", "Payable Acccount", 21, "Till"};

struct Situation {
    const char *name;
    // Kept as a function because the cases are listed before the catalog exists; db() may be
    // called only when the test runs.
    std::function<Result<frame::SqlCondition>(QueryWhere &)> run;
    std::vector<std::string> bills;
    const char *explain;
};

class QueryWhereSituations : public QueryWhereTest, public ::testing::WithParamInterface<Situation> {};

TEST_P(QueryWhereSituations, giveTheRowsAndExplanationOfTheirCommand)
{
    const Situation &s = GetParam();
    // Each case starts with March as its user part and a cap of 75 as its fixed part. The cap
    // alone lets through E1, E2 and E3'x (10, 20, 40) and holds back E4% (80).
    QueryWhere where = march();
    where.setFixedPart({"Amount < :Cap", {{"Cap", 75}}});
    // The command has to run before explain(), which tells of the state the command leaves behind.
    EXPECT_EQ(bills(s.run(where)), s.bills) << s.name;
    EXPECT_EQ(str(where.explain()), s.explain) << s.name;
}

// A search, an advanced condition or a preset replaces the March part instead of narrowing it,
// which is why E1 of 29 February can appear. A preset whose first and last day are the same covers
// that whole day, 23:30 included.
INSTANTIATE_TEST_SUITE_P(
    Commands, QueryWhereSituations,
    ::testing::Values(
        Situation{"opening", [](QueryWhere &w) { return w.initial(); }, {"E2", "E3'x"}, "[ Time:This month ]"},
        Situation{"searchWithConditions",
                  [](QueryWhere &w) { return w.search(panel({from, to, till}), {}); }, {"E3'x"},
                  " [Time: 2024-03-01 To 2024-03-31] And [Payable Acccount egual to Till] "},
        // An empty panel leaves the fixed part alone, and no explanation.
        Situation{"searchWithoutConditions", [](QueryWhere &w) { return w.search(panel({}), {}); },
                  {"E1", "E2", "E3'x"}, ""},
        Situation{"searchWithAPendingHandOver",
                  [](QueryWhere &w) {
                      return w.search(panel({till}), {{"OrderNo = :K", {{"K", "E3'x"}}}, "[from the summary]"});
                  },
                  {"E3'x"}, "[from the summary]"},
        // The operator's "Or" stays inside its parentheses: E4% is over the fixed cap.
        Situation{"advancedWithAnOr",
                  [](QueryWhere &w) {
                      return w.advanced({"OrderNo = :A Or OrderNo = :B", {{"A", "E1"}, {"B", "E4%"}}}, " [bills] ");
                  },
                  {"E1"}, " [bills] "},
        // Nothing to run, and the user part stays.
        Situation{"advancedCancelled",
                  [](QueryWhere &w) {
                      auto none = w.advanced({}, "ignored");
                      EXPECT_TRUE(none && none->isEmpty());
                      return w.initial();
                  },
                  {"E2", "E3'x"}, "[ Time:This month ]"},
        Situation{"presetOnTheDateFields",
                  [](QueryWhere &w) {
                      return w.preset(db().dialect(), {"OrderDate"}, QDate(2024, 2, 29), QDate(2024, 2, 29),
                                      "[Time: Today]");
                  },
                  {"E1"}, "[Time: Today]"}),
    [](const ::testing::TestParamInfo<Situation> &info) { return std::string(info.param.name); });

TEST_F(QueryWhereTest, aSearchKeepsThePanelAsItsUserPartAndUsesTheHandOverOnce)
{
    QueryWhere where = march();
    const frame::DrillDown pending{{"OrderNo = :K", {{"K", "E1"}}}, "[handed]"};
    // The panel alone would give three bills; the handed-over key narrows them to E1 for this one
    // search.
    EXPECT_EQ(bills(where.search(panel({till}), pending)), (std::vector<std::string>{"E1"}));
    // The hand-over is not stored: the next search uses the panel only.
    EXPECT_EQ(bills(where.search(panel({till}), {})), (std::vector<std::string>{"E1", "E3'x", "E4%"}));
    // The search stored the panel as the user part, so initial() now repeats it and March is gone.
    // With no fixed cap here, E4% is let through.
    EXPECT_EQ(bills(where.initial()), (std::vector<std::string>{"E1", "E3'x", "E4%"}));
}

TEST_F(QueryWhereTest, aDrillDownHandsOnTheUserPartAndAKeyWithQuotesOrPercent)
{
    QueryWhere where = march();
    for (const char *key : {"E3'x", "E4%"}) {
        auto handed = where.drillDown("a.OrderNo", QString::fromUtf8(key));
        ASSERT_TRUE(handed) << str(handed.error());
        EXPECT_EQ(str(handed->explain), "[ Time:This month ]");
        // The key travels as a parameter and never in the text, so its quote or percent sign
        // cannot disturb the SQL or the filling of its placeholder.
        EXPECT_FALSE(handed->where.text.contains(QString::fromUtf8(key)));
        // The detail joins it to its own fixed part; E4% lies outside March.
        QueryWhere detail;
        // March is handed on together with the key: E3'x of 31 March meets both conditions, while
        // E4% of 1 April meets only the key.
        const auto expected = std::string(key) == "E3'x" ? std::vector<std::string>{"E3'x"} : std::vector<std::string>{};
        EXPECT_EQ(bills(detail.search(panel({}), *handed)), expected) << key;
    }
    // With no user part the key is the only condition, so E1 is found although it lies outside
    // March.
    QueryWhere empty;
    EXPECT_EQ(bills(Result<frame::SqlCondition>(empty.drillDown("OrderNo", "E1")->where)),
              (std::vector<std::string>{"E1"}));
    // The field name does go into the clause as text, so anything other than a column name is
    // refused.
    EXPECT_FALSE(where.drillDown("OrderNo = OrderNo Or 1", "x"));
}

TEST_F(QueryWhereTest, aPresetWithoutDateFieldsRunsNothingAndKeepsTheExplanation)
{
    QueryWhere where = march();
    auto none = where.preset(db().dialect(), {}, QDate(2024, 1, 1), QDate(2024, 1, 1), "[Time: Today]");
    ASSERT_TRUE(none);
    // Having no date fields is a success with an empty condition, which tells the caller to run
    // nothing. A malformed field name, as in the last check, is an error.
    EXPECT_TRUE(none->isEmpty());
    EXPECT_EQ(str(where.explain()), "[ Time:This month ]");
    EXPECT_FALSE(where.preset(db().dialect(), {"OrderDate; DROP"}, QDate(2024, 1, 1), QDate(2024, 1, 1), "x"));
}

} // namespace
