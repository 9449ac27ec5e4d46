/*
 * Builds SQL conditions from condition rows, runs them on a real database and checks both which
 * items they select and how they read in words. The suite makes one scratch catalog with five
 * QcItem rows; rows() writes Row values into the data set that OpenConditionRows gives, build()
 * turns that set into a ConditionWhere, and select() puts its text and parameters into a query.
 * The tests read QcItem without changing it, so one catalog serves them all in whatever order they
 * run. Conditions combined by JoinConditions are checked through the same select().
 */
#include "backoffice/frame/routines/metadata/ConditionWhere.h"

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// One condition row as the dialog or a quick filter writes it.
struct Row {
    QString andOr;
    QString field;
    QString caption;
    // Decides which operators are allowed and how the values are read. In the cases below 1 is
    // text, 2 a number, 3 a date, 4 a type code matched as a prefix, 5 a code compared as text and
    // 6 a code compared as a number; 7 fails the build.
    int dataType = 1;
    QString op = {};
    QString value1 = {};
    QString value2 = {};
    QString shown = {}; // CValue; value1 when empty
};

// A small table with the awkward values: case, wildcards, a quote, a backslash, times of day
// at both ends of a day, and type codes on two levels.
const char *const Items =
    "CREATE TABLE QcItem (ItemNo INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50), Price FLOAT, SaleDate DATETIME, "
    "AutoCode VARCHAR(50), Code VARCHAR(20), Hidden SMALLINT);"
    "INSERT INTO QcItem VALUES (1, 'Apple pie', 12.5, '2024-03-01 08:30:00', '00000001', 'A01', 0);"
    "INSERT INTO QcItem VALUES (2, 'apple_tart', 7, '2024-03-15 23:59:59', '0000000100000002', 'A02', 0);"
    "INSERT INTO QcItem VALUES (3, '50% off', 100, '2024-02-29 00:00:00', '00000002', 'B01', 1);"
    "INSERT INTO QcItem VALUES (4, 'O''Brien', 0.5, '2024-03-16 00:00:00', '0000000200000001', 'B02', 1);"
    "INSERT INTO QcItem VALUES (5, 'C:\\dir', 3, '2023-12-31 12:00:00', '00000003', 'C01', 0)";

class ConditionWhereTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_catalog = std::make_unique<test::ScratchCatalog>(QStringLiteral("where"));
        const Status created = accountdb::createBookSchema(s_catalog->connection());
        ASSERT_TRUE(created) << str(created.error());
        db::Connection &c = s_catalog->connection();
        // translateDdl adapts the script to the dialect of the connection, so the same text serves
        // whichever server the tests run on.
        ASSERT_TRUE(c.executeScript(c.dialect().translateDdl(QString::fromUtf8(Items))));
    }
    // Releases the catalog when the suite ends instead of at static destruction, when the program
    // exits.
    static void TearDownTestSuite() { s_catalog.reset(); }

    static db::Connection &db() { return s_catalog->connection(); }

    static db::DataSet rows(const std::vector<Row> &list)
    {
        // The tests rely on a newly opened set starting without rows: build({}) must give no
        // condition even after other tests have posted theirs.
        auto opened = frame::OpenConditionRows(db());
        EXPECT_TRUE(opened) << str(opened.error());
        // An ASSERT cannot be used in a function that returns a value, so after a failed opening
        // the code goes on with an empty set and the EXPECT above has recorded the failure.
        db::DataSet set = opened.valueOr(db::DataSet());
        for (const Row &r : list) {
            EXPECT_TRUE(set.append());
            set.setValue("AndOr", r.andOr);
            set.setValue("FieldsName", r.field);
            set.setValue("CFieldName", r.caption);
            set.setValue("DataType", r.dataType);
            set.setValue("Operator", r.op);
            set.setValue("CValue1", r.value1);
            set.setValue("CValue2", r.value2);
            // CValue is the text for the explanation, while CValue1 and CValue2 are what the query
            // compares. A type row with value1 "00000001" and shown "Fruit" selects by the code
            // but reads "Type be part of Fruit".
            set.setValue("CValue", r.shown.isEmpty() ? r.value1 : r.shown);
            EXPECT_TRUE(set.post());
        }
        return set;
    }

    // For rows that must build: a failure counts against the test and yields an empty condition.
    // Rows that should be refused go to BuildConditionWhere directly.
    static frame::ConditionWhere build(const std::vector<Row> &list)
    {
        auto built = frame::BuildConditionWhere(rows(list), db().dialect());
        EXPECT_TRUE(built) << str(built.error());
        return built.valueOr({});
    }

    // The item numbers the condition selects, in order.
    static std::vector<int> select(const frame::SqlCondition &condition)
    {
        // The alias q is needed by rows whose field is written with it, such as q.Price. The fixed
        // order lets the result be compared with a plain list of numbers.
        auto found = db().query("SELECT ItemNo FROM QcItem q WHERE " + condition.text + " ORDER BY ItemNo",
                                condition.params);
        EXPECT_TRUE(found) << str(found.error()) << " in " << str(condition.text);
        std::vector<int> numbers;
        // Testing found in the loop condition keeps a failed query from being dereferenced; it
        // then gives an empty list.
        for (int row = 0; found && row < found->rowCount(); ++row)
            numbers.push_back(found->value(row, "ItemNo").toInt());
        return numbers;
    }

    static std::unique_ptr<test::ScratchCatalog> s_catalog;
};

std::unique_ptr<test::ScratchCatalog> ConditionWhereTest::s_catalog;

// One row with the item numbers it must select and its exact explanation, brackets and outer
// spaces included.
struct Case {
    const char *name;
    Row row;
    std::vector<int> items;
    const char *explain;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class ComparisonTest : public ConditionWhereTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ComparisonTest, selectsTheRowsItSaysItSelects)
{
    const Case &c = GetParam();
    const frame::ConditionWhere built = build({c.row});
    EXPECT_EQ(select(built.where), c.items) << str(built.where.text);
    EXPECT_EQ(str(built.explain), c.explain);
}

const Row nameField{"And", "Name", "Name", 1};
// Takes the row by value, so the shared field constants stay unchanged. Without shown, rows()
// falls back to v1 for the explanation.
Row with(Row r, const char *op, const QString &v1, const QString &v2 = {}, const QString &shown = {})
{
    // The operators are Chinese words: 等于 is equal, 不等于 not equal, 包含 containing, 不包含 not
    // containing, 左包含 left containing, 右包含 right containing, 大于 greater, 小于 less, and 属于 belonging
    // to, which takes a date range.
    r.op = QString::fromUtf8(op);
    r.value1 = v1;
    r.value2 = v2;
    r.shown = shown;
    return r;
}
// Qualified with the alias on purpose of coverage: one qualifier is accepted, whereas a.b.Name is
// among the refused rows further down.
const Row priceField{"And", "q.Price", "Price", 2};
const Row soldField{"And", "SaleDate", "Sold", 3};

// The limits are chosen to sit on the edges. The range up to 2024-03-15 takes item 2, sold at
// 23:59:59 that day, but not item 4, sold at midnight of the 16th. The type code 00000001 also
// takes item 2, whose code 0000000100000002 lies below it, but not item 4, where 00000001 is only
// the second level. Wildcards in a value match themselves: "e_" finds apple_tart and not Apple
// pie.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ComparisonTest,
    ::testing::Values(
        Case{"textEqualIgnoresCase", with(nameField, "等于", "APPLE PIE"), {1}, " [Name egual to APPLE PIE] "},
        Case{"textEqualWithAQuote", with(nameField, "等于", "O'Brien"), {4}, " [Name egual to O'Brien] "},
        Case{"textNotEqual", with(nameField, "不等于", "apple pie"), {2, 3, 4, 5}, " [Name not egual to apple pie] "},
        Case{"containing", with(nameField, "包含", "PLE"), {1, 2}, " [Name containing PLE] "},
        Case{"containingUnderscoreIsLiteral", with(nameField, "包含", "e_"), {2}, " [Name containing e_] "},
        Case{"containingPercentIsLiteral", with(nameField, "包含", "%"), {3}, " [Name containing %] "},
        Case{"containingBackslashIsLiteral", with(nameField, "包含", ":\\d"), {5}, " [Name containing :\\d] "},
        Case{"containingAQuote", with(nameField, "包含", "'B"), {4}, " [Name containing 'B] "},
        Case{"notContaining", with(nameField, "不包含", "apple"), {3, 4, 5}, " [Name not containing apple] "},
        Case{"leftContainingIsTheEnd", with(nameField, "左包含", "TART"), {2}, " [Name left containing TART] "},
        Case{"rightContainingIsTheStart", with(nameField, "右包含", "apple"), {1, 2}, " [Name right containing apple] "},
        Case{"rightContainingWildcardOnly", with(nameField, "右包含", "_"), {}, " [Name right containing _] "},
        Case{"greater", with(priceField, "大于", "7"), {1, 3}, " [Price greater than 7] "},
        Case{"less", with(priceField, "小于", "7"), {4, 5}, " [Price less than 7] "},
        Case{"greaterOrEqual", with(priceField, "大于等于", "7"), {1, 2, 3}, " [Price greater than or egual 7] "},
        Case{"lessOrEqual", with(priceField, "小于等于", "7.0"), {2, 4, 5}, " [Price less than or egual to 7.0] "},
        Case{"numberEqualDecimal", with(priceField, "等于", "12.5"), {1}, " [Price egual to 12.5] "},
        Case{"numberNotEqualNegative", with(priceField, "不等于", "-3"), {1, 2, 3, 4, 5}, " [Price not egual to -3] "},
        Case{"dateRangeIncludesBothDaysWholly",
             with(soldField, "属于", "2024-03-01", "2024-03-15", "2024-03-01 To 2024-03-15"), {1, 2},
             " [Time: 2024-03-01 To 2024-03-15] "},
        Case{"dateRangeOverALeapDay", with(soldField, "属于", "2024-02-29", "2024-02-29", "leap"), {3}, " [Time: leap] "},
        Case{"dateRangeOpenAtTheEnd", with(soldField, "属于", "2024-03-15", "", "from 2024-03-15"), {2, 4},
             " [Time: from 2024-03-15] "},
        Case{"dateRangeOpenAtTheStart", with(soldField, "属于", "", "2023-12-31", "to 2023-12-31"), {5},
             " [Time: to 2023-12-31] "},
        Case{"oneDayIgnoresTheTime", with(soldField, "等于", "2024-03-15"), {2}, " [ be part of 2024-03-15] "},
        Case{"typeCodeIsAPrefix", Row{"And", "AutoCode", "Type", 4, "等于", "00000001", {}, "Fruit"}, {1, 2},
             " [Type be part of Fruit] "},
        Case{"typeCodeWildcardIsLiteral", Row{"And", "AutoCode", "Type", 4, "等于", "0000000_", {}, "x"}, {},
             " [Type be part of x] "},
        Case{"codeAsText", Row{"And", "Code", "Code", 5, "等于", "b01", {}, "B01"}, {3}, " [Code: B01] "},
        Case{"codeAsNumber", Row{"And", "ItemNo", "No.", 6, "等于", "4", {}, "4"}, {4}, " [No.: 4] "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConditionWhereTest, rowsJoinByTheirJointWordsAndTheFirstJoinsNothing)
{
    // The Or of the first row joins nothing, and the empty joint word of the second counts as And.
    // Apple gives items 1 and 2, a price above 10 leaves 1, and Or C01 adds 5; grouping the Or
    // first would leave item 1 alone.
    const frame::ConditionWhere built = build({with(Row{"Or", "Name", "Name", 1}, "包含", "apple"),
                                               with(Row{"", "q.Price", "Price", 2}, "大于", "10"),
                                               with(Row{"Or", "Code", "Code", 5}, "等于", "C01")});
    // SQL precedence as typed: (apple and > 10) or C01.
    EXPECT_EQ(select(built.where), (std::vector<int>{1, 5}));
    EXPECT_EQ(str(built.explain), " [Name containing apple] And [Price greater than 10] Or [Code: C01] ");
    // The text has to begin with a condition, not a joint word, so that it can follow WHERE
    // directly or stand inside the parentheses JoinConditions adds.
    EXPECT_FALSE(built.where.text.trimmed().startsWith("Or", Qt::CaseInsensitive));
    EXPECT_FALSE(built.where.text.trimmed().startsWith("and", Qt::CaseInsensitive));
    EXPECT_TRUE(built.where.text.contains(") and (")) << str(built.where.text);
    EXPECT_TRUE(built.where.text.contains(") Or (")) << str(built.where.text);

    // Values are the parameters of their markers, in order, with their types.
    const auto &values = built.where.params.entries();
    // Fatal, because the lines below index three entries.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(str(values[0].first), "Cond1");
    // The wildcards of a containing search are added to the parameter value, not to the SQL text.
    EXPECT_EQ(str(values[0].second.toString()), "%apple%");
    // The typed "10" is bound as an integer rather than as text, so the price is compared as a
    // number.
    EXPECT_EQ(values[1].second.metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(str(values[2].second.toString()), "C01");
    // A typed value appears in the parameters alone, so a quote or SQL word in it cannot become
    // part of the statement.
    EXPECT_FALSE(built.where.text.contains("apple"));
}

TEST_F(ConditionWhereTest, anOrTypedByTheOperatorCannotEscapeTheFixedAndRightsParts)
{
    const frame::ConditionWhere typed = build({with(Row{"And", "Name", "Name", 1}, "包含", "apple"),
                                               with(Row{"Or", "Name", "Name", 1}, "包含", "off")});
    // Each part gets its own parentheses, which keeps the Or inside the typed part. That part
    // selects items 1, 2 and 3; Hidden = 0 then removes 3 and the rights part removes 2.
    const auto joined = frame::JoinConditions({{" Hidden = 0 ", {}}, typed.where, {"q.ItemNo <> :Right", {{"Right", 2}}}});
    ASSERT_TRUE(joined) << str(joined.error());
    // Pasted one after another, "Hidden = 0 And apple Or off And ItemNo <> 2" would also
    // give the hidden item 3 and the item 2 the rights part excludes.
    EXPECT_EQ(select(*joined), (std::vector<int>{1}));
    // Two values come from the typed rows and one is Right; the fixed part has none.
    EXPECT_EQ(joined->params.entries().size(), 3u);
}

TEST_F(ConditionWhereTest, joiningSkipsEmptyPartsAndRefusesClashingParameters)
{
    // A part of blanks counts as empty, just as {} does. With no part left, 1=1 keeps the WHERE
    // clause valid and selects all five items.
    auto none = frame::JoinConditions({{}, {"  ", {}}});
    ASSERT_TRUE(none);
    EXPECT_EQ(str(none->text), "1=1");
    EXPECT_EQ(select(*none).size(), 5u);

    auto one = frame::JoinConditions({{}, {"Code = :C", {{"C", "A02"}}}});
    ASSERT_TRUE(one);
    EXPECT_EQ(str(one->text), "(Code = :C)");
    EXPECT_EQ(select(*one), (std::vector<int>{2}));

    // Parameter names clash regardless of case, so :c and :C cannot meet in one statement with
    // different values.
    EXPECT_FALSE(frame::JoinConditions({{"Code = :c", {{"c", "A01"}}}, {"Name = :C", {{"C", "x"}}}}));
}

TEST_F(ConditionWhereTest, prefixedPartsBuiltApartJoinWithTheirOwnValues)
{
    // Both parts number their values from :Cond1; a cast ("::") and a name that is not a
    // parameter of the part stay as they are.
    const frame::ConditionWhere names = build({with(nameField, "包含", "apple")});
    const frame::ConditionWhere codes = build({with(Row{"And", "Code", "Code", 1}, "等于", "A02")});
    // Each part has its own Cond1, so joining them without prefixes is refused.
    EXPECT_FALSE(frame::JoinConditions({names.where, codes.where}));
    const frame::SqlCondition mixed{"CAST(Code AS VARCHAR(9)) <> :Other AND 1 = :cond1", {{"Cond1", 1}}};
    const frame::SqlCondition renamed = frame::PrefixParameters(mixed, "U");
    // The marker is matched without regard to case and keeps its spelling: :cond1 becomes :Ucond1,
    // while its parameter Cond1 becomes UCond1. :Other has no parameter here and so gets no
    // prefix.
    EXPECT_EQ(str(renamed.text), "CAST(Code AS VARCHAR(9)) <> :Other AND 1 = :Ucond1");
    EXPECT_TRUE(renamed.params.contains("UCond1"));
    EXPECT_FALSE(renamed.params.contains("Cond1"));

    const auto joined = frame::JoinConditions(
        {frame::PrefixParameters(names.where, "A"), frame::PrefixParameters(codes.where, "B")});
    ASSERT_TRUE(joined) << str(joined.error());
    // Only item 2 has both apple in its name and the code A02; with the two values exchanged
    // nothing would match.
    EXPECT_EQ(select(*joined), (std::vector<int>{2}));
}

TEST_F(ConditionWhereTest, noRowsGiveNoCondition)
{
    const frame::ConditionWhere built = build({});
    // No rows give an empty text, not 1=1. A caller has to test for that or pass the condition
    // through JoinConditions before putting it after WHERE.
    EXPECT_TRUE(built.where.isEmpty());
    EXPECT_TRUE(built.where.params.isEmpty());
    EXPECT_TRUE(built.explain.isEmpty());
}

TEST_F(ConditionWhereTest, rowsThatAreNoValidConditionFailTheBuild)
{
    // In order: field names that carry SQL, have two qualifiers or are empty; numbers that do not
    // parse; a month 13, a range without either end and a word in place of a date; operators that
    // do not fit text or numbers; and an unknown data type.
    const std::vector<Row> bad = {
        with(Row{"And", "Name = Name or 1", "Name", 1}, "等于", "x"),
        with(Row{"And", "a.b.Name", "Name", 1}, "等于", "x"),
        with(Row{"And", "", "Name", 1}, "等于", "x"),
        with(priceField, "大于", "12a"),
        with(Row{"And", "ItemNo", "No.", 6}, "等于", "1; DELETE FROM QcItem"),
        with(soldField, "属于", "2024-13-01", "2024-12-31"),
        with(soldField, "属于", "", ""),
        with(soldField, "等于", "yesterday"),
        with(nameField, "大于", "a"),
        with(priceField, "包含", "1"),
        with(Row{"And", "Name", "Name", 7}, "等于", "x"),
    };
    for (const Row &r : bad) {
        const auto built = frame::BuildConditionWhere(rows({r}), db().dialect());
        EXPECT_FALSE(built) << str(r.field) << " " << str(r.op) << " " << str(r.value1);
        if (!built) {
            EXPECT_FALSE(built.error().isEmpty());
        }
    }
    // All five items are still there, so the DELETE typed as an item number never ran.
    EXPECT_EQ(select({"1=1", {}}).size(), 5u);
}

} // namespace
