/*
 * Evaluates the bracketed expressions of report texts by printing them. The fixture holds a bill
 * data set, variables, a function and a template. Its shown() puts one text into a title band,
 * runs ReportRenderer::prepare() and returns the text of the first item, or the error. The table
 * of cases feeds that path with names, formats, arithmetic, failures and deep nesting. Two further
 * tests cover chains of variables and reading a variable without preparing a report.
 */
#include "platform/report/ReportRenderer.h"
#include "ReportFixtures.h"

#include <QDate>

using namespace tvx;
using namespace tvx::report;
using tvx::test::band;
using tvx::test::reportField;
using tvx::test::textObject;

namespace {

// The text is a std::string because some cases are built at run time and run to 200,000 characters
// and more.
struct Case {
    const char *name;
    std::string text;
    const char *format;
    const char *shown;  // the printed text, or a part of the error when `fails`
    bool fails = false;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Case. Without it a
// failure would dump the bytes of the struct instead of the case's name.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

std::string repeated(const std::string &part, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// A bill header that no band prints (its fields come from the current row), the variables
// and the money-in-capitals function a bill window gives.
class ReportExpressions : public ::testing::TestWithParam<Case> {
protected:
    // Sets up what the texts can name. setVariable() takes an expression that is evaluated when
    // the name is used, while setValue() takes the finished value.
    ReportExpressions()
        : m_bill({reportField(QStringLiteral("OrderNo"), QMetaType::QString),
                  reportField(QStringLiteral("Amount"), QMetaType::Double),
                  reportField(QStringLiteral("BillDate"), QMetaType::QDate)})
    {
        m_bill.appendLoadedRow({QStringLiteral("XS0001"), 0.0, QDate(2023, 1, 1)});
        m_bill.appendLoadedRow({QStringLiteral("XS0002"), 1234.5, QDate(2024, 3, 9)});
        // Moves to the second row. No band prints this data set, so [Bill.OrderNo] reads the
        // current row and must give XS0002.
        m_bill.last();
        m_data.addDataSet(QStringLiteral("Bill"), &m_bill);
        // The value has to be a quoted literal, and the apostrophe in O'Neil would end it early if
        // it were not put through quotedText().
        m_data.setVariable(QStringLiteral("操作员"), ReportData::quotedText(QStringLiteral("O'Neil 张")));
        m_data.setValue(QStringLiteral("Cashier name"), QStringLiteral("李四"));
        m_data.setValue(QStringLiteral("Count"), 3);
        // Refers to itself, which does no harm to the other cases because it is evaluated only
        // when a text asks for it.
        m_data.setVariable(QStringLiteral("Loop"), QStringLiteral("[Loop]+1"));
        // args.value(0) gives an empty QVariant when no argument is passed, which counts as 0
        // instead of reading past the list.
        m_data.addFunction(QStringLiteral("ChangeToCh"), [](const QList<QVariant> &args) -> Result<QVariant> {
            return QVariant(QStringLiteral("大写%1").arg(args.value(0).toDouble()));
        });
        m_template.page = test::a6Page();
        // This variable is declared in the template, not in the data, and itself reads a field.
        m_template.variables = {{QStringLiteral("Heading"), QStringLiteral("'No. ' + [Bill.\"OrderNo\"]")}};
    }

    Result<QString> shown(const QString &text, const QString &format)
    {
        // The bands are replaced on each call, so a test can call shown() several times with
        // different texts.
        m_template.bands = {band(BandKind::ReportTitle, 10, {textObject(QStringLiteral("Memo1"), 0, 80, text, format)})};
        const auto prepared = ReportRenderer::prepare(m_template, m_data);
        if (!prepared)
            return Result<QString>::failure(prepared.error());
        // The title band holds just one object and is the only band, so its text is the first item
        // of the first page.
        return prepared->items(0).at(0).text;
    }

    // m_data is given the address of this data set, so it is declared first and destroyed last.
    db::DataSet m_bill;
    ReportData m_data;
    ReportTemplate m_template;
};

TEST_P(ReportExpressions, PrintsWhatTheTextSays)
{
    const Case &c = GetParam();
    const auto result = shown(QString::fromStdString(c.text), QString::fromUtf8(c.format));
    if (c.fails) {
        // The streamed part is evaluated only if the assertion fails, that is when there is a
        // value to show.
        ASSERT_FALSE(result.ok()) << result->toStdString();
        // The error has to name the object, so that its place in the template can be found.
        EXPECT_TRUE(result.error().contains(QStringLiteral("Memo1"))) << result.error().toStdString();
        EXPECT_TRUE(result.error().contains(QString::fromUtf8(c.shown))) << result.error().toStdString();
        // However long the text, the message quotes only its start.
        EXPECT_LT(result.error().size(), 300) << result.error().toStdString();
    } else {
        ASSERT_TRUE(result.ok()) << result.error().toStdString();
        EXPECT_EQ(result->toStdString(), c.shown);
    }
}

// Integers stay exact while they fit 64 bits: 3037000499 squared is 9223372030926249001, just
// below the limit. Beyond it the result becomes a floating point number, so 9223372036854775807 +
// 1 prints as 9223372036854776000 instead of turning negative. IIF evaluates only the branch it
// takes, so the 1/0 in the other one raises no error. The limit of 256 levels lets 200 parentheses
// pass and stops 300 nested calls. A flat chain of 300 additions is stopped as well, since each
// operator counts as a level.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReportExpressions,
    ::testing::Values(
        Case{"QuotedVariable", "Operator: [操作员]", "", "Operator: O'Neil 张"},
        Case{"NameWithBlanks", "[Cashier name]", "", "李四"},
        Case{"DeclaredVariable", "[Heading]", "", "No. XS0002"},
        Case{"CurrentRowOfUnprintedDataSet", "[Bill.\"OrderNo\"] / [Bill.OrderNo]", "", "XS0002 / XS0002"},
        Case{"NumberFormat", "[Bill.\"Amount\"]", "#,##0.00", "1,234.50"},
        Case{"DateFormat", "[Bill.\"BillDate\"]", "yyyy年MM月dd日", "2024年03月09日"},
        Case{"Precedence", "[1+2*3] [(1+2)*3] [-[Count]+1] [7/2]", "", "7 9 -2 3.5"},
        Case{"Concatenation", "['A'+'B'+[Count]]", "", "AB3"},
        Case{"DoubledQuote", "['It''s']", "", "It's"},
        Case{"FormatFloat", "[FormatFloat('0.0', [Bill.\"Amount\"] / 3)]", "", "411.5"},
        Case{"FormatDateTime", "[FormatDateTime('yyyy-MM-dd', [Bill.\"BillDate\"])]", "", "2024-03-09"},
        Case{"WindowFunctionAnyCase", "[changetoch([Bill.\"Amount\"])]", "", "大写1234.5"},
        Case{"IifTakesOneBranch", "[IIF([Count] > 2, 'many', 1/0)] [IIF([Count] = 3.0, 'three', 'other')]", "",
             "many three"},
        Case{"UnclosedBracketIsText", "Total [abc", "", "Total [abc"},
        Case{"UnknownName", "[Nobody]", "", "nothing is named [Nobody]", true},
        Case{"DivisionByZero", "[1/(3-[Count])]", "", "division by zero", true},
        Case{"TextTimesNumber", "['a' * 2]", "", "\"a\" is not a number", true},
        Case{"UnknownField", "[Bill.\"Nope\"]", "", "has no field \"Nope\"", true},
        Case{"UnknownDataSet", "[Other.\"X\"]", "", "no data set \"Other\"", true},
        Case{"UnknownFunction", "[Foo(1)]", "", "no function Foo", true},
        Case{"Unreadable", "[1 + (2]", "", "cannot be read", true},
        Case{"CircularVariable", "[Loop]", "", "defined through itself", true},
        Case{"IntegersStayExact", "[9223372036854775806 + 1] [3037000499 * 3037000499] [-9223372036854775807 - 1]", "",
             "9223372036854775807 9223372030926249001 -9223372036854775808"},
        Case{"SumBeyond64BitsIsNotWrapped", "[9223372036854775807 + 1]", "0", "9223372036854776000"},
        Case{"DifferenceBeyond64BitsIsNotWrapped", "[-9223372036854775807 - 9223372036854775807]", "0",
             "-18446744073709552000"},
        Case{"ProductBeyond64BitsIsNotWrapped", "[4294967296 * 4294967296]", "0", "18446744073709552000"},
        Case{"NegatedSmallestIsNotWrapped", "[-(-9223372036854775807 - 1)]", "0", "9223372036854776000"},
        Case{"NestingWithinTheLimit", "[" + repeated("(", 200) + "1" + repeated(")", 200) + "]", "", "1"},
        Case{"DeepParentheses", "[" + repeated("(", 100000) + "1" + repeated(")", 100000) + "]", "",
             "nests more than 256 levels", true},
        Case{"DeepCalls", "[" + repeated("IIF(1, ", 300) + "1" + repeated(")", 300) + "]", "",
             "nests more than 256 levels", true},
        Case{"LongRunOfMinusSigns", "[" + repeated("-", 100000) + "1]", "", "nests more than 256 levels", true},
        Case{"LongChainOfOperators", "[1" + repeated("+1", 300) + "]", "", "nests more than 256 levels", true},
        Case{"DeepBrackets", repeated("[", 100000) + "1" + repeated("]", 100000), "", "cannot be read", true}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// TEST_F runs the fixture without a parameter, so nothing here may call GetParam().
TEST_F(ReportExpressions, VariablesDefinedThroughLongChainsAreRefused)
{
    // V0 = [V1] + 1, ..., the last one 0: each level of the chain is a level of evaluation.
    const auto chain = [this](int length) {
        // Drops the heading and the chain of the previous call, so the names V0, V1 and so on are
        // not declared twice.
        m_template.variables.clear();
        for (int i = 0; i < length; ++i)
            m_template.variables.append({QStringLiteral("V%1").arg(i), QStringLiteral("[V%1] + 1").arg(i + 1)});
        // Ends the chain with a plain number. Each of the other variables adds 1, so V0 equals the
        // length: 100 for the short chain.
        m_template.variables.append({QStringLiteral("V%1").arg(length), QStringLiteral("0")});
        return shown(QStringLiteral("[V0]"), {});
    };
    const auto shortChain = chain(100);
    ASSERT_TRUE(shortChain.ok()) << shortChain.error().toStdString();
    EXPECT_EQ(*shortChain, QStringLiteral("100"));
    // The brackets in each definition are shallow, so the limit has to count levels across
    // variables and not just within one expression.
    const auto longChain = chain(5000);
    ASSERT_FALSE(longChain.ok());
    EXPECT_TRUE(longChain.error().contains(QStringLiteral("nest more than"))) << longChain.error().toStdString();
}

TEST(ReportVariablesTest, WindowReadsTheSortTheTemplateAsksFor)
{
    ReportTemplate t;
    t.variables = {{QStringLiteral("StortStr"), QStringLiteral("'Goods' + 'Code'")}};
    ReportData data;
    // Reads the variable without preparing a report. The name is given in lower case to show that
    // letter case does not matter.
    auto sort = ReportRenderer::variableValue(t, data, QStringLiteral("stortstr"));
    ASSERT_TRUE(sort.ok()) << sort.error().toStdString();
    EXPECT_EQ(sort->toString(), QStringLiteral("GoodsCode"));

    // A value set in the data wins over the template's declaration of the same name.
    data.setValue(QStringLiteral("StortStr"), QStringLiteral("SerialNo"));
    EXPECT_EQ(ReportRenderer::variableValue(t, data, QStringLiteral("StortStr"))->toString(), QStringLiteral("SerialNo"));
    // An unknown name gives a null value here, whereas in a printed text it is an error.
    EXPECT_TRUE(ReportRenderer::variableValue(t, data, QStringLiteral("Other"))->isNull());
}

} // namespace
