/*
 * Checks the table of query windows against the schema and metadata of a scratch catalog. Each row
 * must name a module, an SQL text and columns that exist there, and each detail drill-down must
 * reach a window whose SQL takes the conditions handed to it. The catalog is built once for the
 * suite and only read. The remaining tests need no database: they spoil a good row to see it
 * refused, bind named parameters, look up bill captions and build report footers.
 */
#include "backoffice/reports/rules/QueryMembers.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/reports/rules/BillTypes.h"
#include "backoffice/reports/rules/ReportFooters.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tvx;
using reports::QueryMember;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class QueryMembersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_catalog = std::make_unique<test::ScratchCatalog>(QStringLiteral("qmembers"));
        const Status created = accountdb::createBookSchema(s_catalog->connection());
        ASSERT_TRUE(created) << str(created.error());
    }
    static void TearDownTestSuite() { s_catalog.reset(); }
    static db::Connection &db() { return s_catalog->connection(); }
    static inline std::unique_ptr<test::ScratchCatalog> s_catalog;

    // Collects the columns that a window's conditions can name: its period field and the hint of
    // each panel field. Either may be blank, and blanks are dropped so that no condition is built
    // without a column.
    static QStringList conditionColumns(const QueryMember &m)
    {
        QStringList columns = {m.periodField};
        for (const reports::PanelField &field : m.panel)
            columns << field.hint;
        columns.removeAll(QString());
        return columns;
    }
    // Finds out whether a column may be used in the SQL's condition by running it. For OrderDate
    // the condition becomes "OrderDate IS NULL AND 1=2": an unknown column makes the query fail,
    // and 1=2 keeps every line out. An SQL key that is not found, or a text that cannot be filled,
    // also counts as not accepted.
    static bool acceptsConditionOn(const QString &sqlKey, const QString &column)
    {
        auto sql = frame::GetModuleSQL(db(), sqlKey);
        if (!sql)
            return false;
        auto filled = frame::FillSqlCondition(*sql, column + " IS NULL AND 1=2");
        return filled && db().query(*filled);
    }
};

// Every row opens as a window would: its module, its SQL with one %s, the columns its
// footers, chart, panel and drill-down read.
TEST_F(QueryMembersTest, everyRowHasItsModuleSqlAndTheColumnsItReads)
{
    for (const QueryMember &m : reports::QueryMembers()) {
        SCOPED_TRACE(str(m.className));
        EXPECT_TRUE(reports::CheckQueryMember(m));
        // The address is compared, so a second row with the same class name would fail, as the
        // lookup can return only one of them.
        EXPECT_EQ(reports::FindQueryMember(m.className), &m);
        auto module = db().scalar("SELECT ModuleName FROM XTModule WHERE IsMain = 1 AND ModuleNo = :M",
                                  {{"M", m.formName()}});
        ASSERT_TRUE(module) << str(module.error());
        EXPECT_EQ(str(module->toString()), str(m.caption));

        auto sql = frame::GetModuleSQL(db(), m.sqlKey);
        ASSERT_TRUE(sql) << str(sql.error());
        // A row whose filters are parameters runs its SQL as it stands, with nothing given.
        auto filled = m.parameters.isEmpty() ? frame::FillSqlCondition(*sql, "1=2") : Result<QString>(*sql);
        ASSERT_TRUE(filled) << str(filled.error());
        // No texts are given, yet each parameter still gets a value, an empty text or a null, so
        // that the SQL finds all the names it uses.
        auto params = reports::BindNamedParameters(m.parameters, {});
        ASSERT_TRUE(params) << str(params.error());
        auto rows = db().query(*filled, *params);
        ASSERT_TRUE(rows) << str(rows.error());
        // Gathers the columns that the window looks up by name in its result. Blank names stand
        // for features the row does not use, and the loop below passes over them.
        QStringList read = m.sumFields;
        read << m.drill.rowField << m.chartLabels << m.chartValues;
        for (const reports::EditorCopy &copy : m.drill.copies)
            read << copy.fromField;
        for (const QString &column : read)
            if (!column.isEmpty())
                EXPECT_TRUE(rows->hasField(column)) << str(column);
        // A total filters its lines before it groups them, so a column its conditions name
        // need not be one of its result's. A row with parameters names them only to explain.
        if (m.parameters.isEmpty())
            for (const QString &column : conditionColumns(m))
                EXPECT_TRUE(acceptsConditionOn(m.sqlKey, column)) << str(column);
        // ReportFooters refuses a sum field that the result lacks, so this ties the row's footers
        // to the real column names.
        EXPECT_TRUE(reports::ReportFooters(m.sumFields, rows->fieldNames()));
        auto columns = frame::OpenModuleFields(db(), m.sqlKey);
        ASSERT_TRUE(columns) << str(columns.error());
        EXPECT_GT(columns->rowCount(), 0);
    }
    EXPECT_EQ(reports::FindQueryMember("TfrmQryNothing"), nullptr);
}

// A drill-down hands the total's conditions and its key to the window it opens, and copies
// editors that both windows have.
TEST_F(QueryMembersTest, everyDrillDownReachesAWindowThatTakesWhatItHandsOn)
{
    const auto hasEditor = [](const QueryMember &m, const QString &name) {
        return std::any_of(m.panel.begin(), m.panel.end(),
                           [&](const reports::PanelField &field) { return field.objectName == name; });
    };
    for (const QueryMember &m : reports::QueryMembers()) {
        if (m.drill.kind != reports::DrillKind::Detail)
            continue;
        SCOPED_TRACE(str(m.className));
        const QueryMember *detail = reports::FindQueryMember(m.drill.className);
        // Must stop the test, because the lines below dereference the window found.
        ASSERT_NE(detail, nullptr);
        // The detail window's SQL has to take the key as well as all the conditions the total may
        // hold, since both are joined into one clause there.
        EXPECT_TRUE(acceptsConditionOn(detail->sqlKey, m.drill.keyField));
        for (const QString &column : conditionColumns(m))
            EXPECT_TRUE(acceptsConditionOn(detail->sqlKey, column)) << str(column);
        for (const reports::EditorCopy &copy : m.drill.copies) {
            EXPECT_TRUE(hasEditor(*detail, copy.toEditor)) << str(copy.toEditor);
            // A copy with no source editor has nothing to look for here; its fromField is checked
            // against the result's columns in everyRowHasItsModuleSqlAndTheColumnsItReads.
            if (!copy.fromEditor.isEmpty())
                EXPECT_TRUE(hasEditor(m, copy.fromEditor)) << str(copy.fromEditor);
        }
    }
}

TEST_F(QueryMembersTest, theModulesWithAPeriodOfferItsDateFieldToThePresets)
{
    for (const QueryMember &m : reports::QueryMembers()) {
        auto fields = db().queryTexts(
            "SELECT FieldsName FROM XTFCondition WHERE DataType = 3 AND TypeValue = 2 AND ModuleNo = :M",
            {{"M", m.formName()}});
        ASSERT_TRUE(fields) << str(fields.error());
        // All matching rows are joined, so a module with two such fields fails just like one with
        // a different field. A module with none must have an empty periodField.
        EXPECT_EQ(str(fields->join(',')), str(m.periodField)) << str(m.className);
    }
}

// One way to spoil a good row. The name becomes the test's suffix, so it has to be unique and made
// of letters, digits or underscores.
struct Fault {
    const char *name;
    std::function<void(QueryMember &)> spoil;
};

class FaultyRows : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyRows, areRefusedNamingTheirClass)
{
    // A copy, because FindQueryMember points into the shared table and a spoiled row there would
    // break the other tests. The row chosen needs at least three panel fields, as one fault writes
    // to panel[2].
    QueryMember m = *reports::FindQueryMember("TfrmQryCWExpenseTotal");
    GetParam().spoil(m);
    const Status checked = reports::CheckQueryMember(m);
    ASSERT_FALSE(checked);
    EXPECT_TRUE(checked.error().contains(m.className)) << str(checked.error());
}

// Each fault changes a single field of a row that otherwise passes, so the refusal can only come
// from that field.
INSTANTIATE_TEST_SUITE_P(
    Names, FaultyRows,
    ::testing::Values(Fault{"hintWithSql", [](QueryMember &m) { m.panel[2].hint = "OrderNo or 1=1"; }},
                      Fault{"drillKeyWithAQuote", [](QueryMember &m) { m.drill.keyField = "a.OrderNo'"; }},
                      Fault{"periodExpression", [](QueryMember &m) { m.periodField = "datediff(dd,OrderDate,Getdate())"; }},
                      Fault{"sumFieldWithPercent", [](QueryMember &m) { m.sumFields << "Amount%"; }},
                      Fault{"sqlKeyWithSpace", [](QueryMember &m) { m.sqlKey = "SQL Qry"; }},
                      Fault{"viewType", [](QueryMember &m) { m.viewType = 3; }},
                      Fault{"parameterName", [](QueryMember &m) { m.parameters = {{"Begin Date", "dtBeginDate"}}; }}),
    [](const ::testing::TestParamInfo<Fault> &info) { return std::string(info.param.name); });

TEST(NamedParameters, takeTrimmedTextsAndNullForEmptyNumbersAndDates)
{
    using Kind = reports::NamedParameter::Kind;
    const QList<reports::NamedParameter> parameters = {{"Name", "edName", Kind::Text, {}},
                                                       {"Qty", "edQty", Kind::Number, "Stock qty greater than"},
                                                       {"From", "dtFrom", Kind::Date, {}}};
    struct Case {
        QMap<QString, QString> texts;
        QVariant name, qty, from;
    };
    // Texts are trimmed, but a quote or percent sign inside them stays: " O'Neil% " binds as
    // "O'Neil%". A blank number and an unreadable date both bind as null.
    const Case cases[] = {
        {{}, QString(), QVariant(), QVariant()},
        {{{"edName", " O'Neil% "}, {"edQty", " 2.5 "}, {"dtFrom", "2026-12-01"}}, "O'Neil%", 2.5, "2026-12-01"},
        {{{"edQty", "  "}, {"dtFrom", "not a day"}}, QString(), QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        auto bound = reports::BindNamedParameters(parameters, c.texts);
        ASSERT_TRUE(bound) << str(bound.error());
        EXPECT_EQ(bound->value("Name"), c.name);
        // The parameter was declared as "Qty"; finding it as "QTY" shows that names are matched
        // without regard to letter case.
        EXPECT_EQ(bound->value("QTY"), c.qty);
        EXPECT_EQ(bound->value("From"), c.from);
    }
    // Unlike a bad date, a text that is no number is refused, and a comma does not count as a
    // decimal point. The message is completed with the parameter's own caption.
    for (const char *letters : {"abc", "1,5", "2x"}) {
        auto refused = reports::BindNamedParameters(parameters, {{"edQty", letters}});
        ASSERT_FALSE(refused) << letters;
        EXPECT_EQ(str(refused.error()), "Please input a number in Stock qty greater than!");
    }
}

TEST(BillTypes, matchTheAllBillsCaptionsExactly)
{
    EXPECT_EQ(reports::BillTypes().size(), 29);
    // Captions are keys and must match to the character. "Saving && Drawing" has a doubled
    // ampersand and "Returned-material  Bill" two spaces; tidying either one breaks the lookup, as
    // do other letter case and a trailing blank.
    EXPECT_EQ(str(reports::BillWindowClass("Purchase return out-warehouse")), "TfrmCKJHOrder");
    EXPECT_EQ(str(reports::BillWindowClass("Saving && Drawing")), "TfrmCWBank");
    EXPECT_EQ(str(reports::BillWindowClass("Returned-material  Bill")), "TfrmReturnMaterial");
    for (const char *other : {"Saving & Drawing", "Returned-material Bill", "purchase order", "Purchase Order ", ""})
        EXPECT_TRUE(reports::BillWindowClass(other).isEmpty()) << other;
}

TEST(ReportFooters, labelTheFirstFieldAndRefuseAMissingColumn)
{
    // The first field becomes the label and the next one a figure. "amount" is found as "Amount",
    // so letter case does not matter, but a column that is truly absent is an error naming it.
    auto footers = reports::ReportFooters({"OrderNo", "amount"}, {"OrderNo", "Amount", "Memo"});
    ASSERT_TRUE(footers);
    ASSERT_EQ(footers->size(), 2);
    EXPECT_TRUE(footers->at(0).isLabel);
    EXPECT_FALSE(footers->at(1).isLabel);
    EXPECT_TRUE(reports::ReportFooters({}, {"OrderNo"})->isEmpty());
    auto missing = reports::ReportFooters({"OrderNo", "Qty"}, {"OrderNo"});
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().contains("Qty"));
}

} // namespace
