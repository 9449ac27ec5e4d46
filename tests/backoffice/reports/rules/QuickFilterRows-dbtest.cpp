/*
 * Checks how the controls of a quick-filter panel become condition rows, and how those rows read
 * as an explanation and a WHERE condition. The database tests open a row set over a scratch
 * catalogue, pass entries of column, caption, tag and value to FillQuickFilterRows, then look at
 * the rows or hand them to BuildConditionWhere. The tag picks the data kind and the comparison. A
 * suite shares one catalogue, while each test takes its own row set.
 */
#include "backoffice/reports/rules/QuickFilterRows.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;
using reports::PanelValue;

namespace {

// Gives std::string so that gtest compares by content with a plain literal and prints readable
// text. The result is UTF-8 and the operator names below are Chinese, so this source must be
// compiled as UTF-8 as well.
std::string str(const QString &s) { return s.toStdString(); }

class QuickFilterRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // OperatorCodes inherits this set-up, so it runs once for each of the two suites; the
        // reset in TearDownTestSuite lets the later suite start from a new catalogue.
        s_catalog = std::make_unique<test::ScratchCatalog>(QStringLiteral("qpanel"));
        const Status created = accountdb::createBookSchema(s_catalog->connection());
        ASSERT_TRUE(created) << str(created.error());
    }
    static void TearDownTestSuite() { s_catalog.reset(); }

    static db::DataSet rows()
    {
        // EXPECT is used because a function that returns a value can't hold a fatal ASSERT. On
        // failure the caller goes on with an empty set.
        auto opened = frame::OpenConditionRows(s_catalog->connection());
        EXPECT_TRUE(opened) << str(opened.error());
        return opened.valueOr(db::DataSet());
    }
    // What BuildConditionWhere makes of the rows: the explanation, and the condition.
    static frame::ConditionWhere built(const db::DataSet &set)
    {
        auto where = frame::BuildConditionWhere(set, s_catalog->connection().dialect());
        EXPECT_TRUE(where) << str(where.error());
        return where.valueOr(frame::ConditionWhere{});
    }

    static inline std::unique_ptr<test::ScratchCatalog> s_catalog;
};

struct Code {
    int tag;
    int dataType;
    const char *op;
    const char *explain;
};

class OperatorCodes : public QuickFilterRowsTest, public ::testing::WithParamInterface<Code> {};

TEST_P(OperatorCodes, becomeOneRowWithTheirKindAndComparison)
{
    const Code &c = GetParam();
    db::DataSet set = rows();
    // The value 12 is valid as a number and as text, so it serves the number tags and the text
    // tags alike.
    ASSERT_TRUE(reports::FillQuickFilterRows(set, {{"Qty", "Quantity", c.tag, "12"}}));
    ASSERT_EQ(set.rowCount(), 1);
    EXPECT_EQ(set.value(0, "DataType").toInt(), c.dataType);
    EXPECT_EQ(str(set.value(0, "Operator").toString()), c.op);
    EXPECT_EQ(str(built(set).explain), c.explain);
}

// Tags 11 to 16 give kind 2 and tags 21 to 26 give kind 1. Tag 4 stores the same operator text as
// tag 26, so only its kind 4 makes the explanation read "be part of".
INSTANTIATE_TEST_SUITE_P(
    Tags, OperatorCodes,
    ::testing::Values(Code{11, 2, "等于", " [Quantity egual to 12] "}, Code{12, 2, "不等于", " [Quantity not egual to 12] "},
                      Code{13, 2, "大于", " [Quantity greater than 12] "}, Code{14, 2, "小于", " [Quantity less than 12] "},
                      Code{15, 2, "大于等于", " [Quantity greater than or egual 12] "},
                      Code{16, 2, "小于等于", " [Quantity less than or egual to 12] "},
                      Code{21, 1, "等于", " [Quantity egual to 12] "}, Code{22, 1, "不等于", " [Quantity not egual to 12] "},
                      Code{23, 1, "包含", " [Quantity containing 12] "}, Code{24, 1, "不包含", " [Quantity not containing 12] "},
                      Code{25, 1, "左包含", " [Quantity left containing 12] "},
                      Code{26, 1, "右包含", " [Quantity right containing 12] "},
                      Code{4, 4, "右包含", " [Quantity be part of 12] "}));

TEST_F(QuickFilterRowsTest, theTwoPeriodEditorsMakeOneRangeRowAndASingleDayKeepsItsDateFirst)
{
    db::DataSet set = rows();
    // Tags 31 and 32 name the same column with another control between them. The end date joins
    // the row made by the start date, so three controls give two rows and the range stays first.
    ASSERT_TRUE(reports::FillQuickFilterRows(set, {{"OrderDate", "Date", 31, "2024-03-01"},
                                                   {"OrderNo", "Bill No.", 23, "X"},
                                                   {"OrderDate", "Date", 32, "2024-03-31"}}));
    ASSERT_EQ(set.rowCount(), 2);
    EXPECT_EQ(str(set.value(0, "CValue").toString()), "2024-03-01 To 2024-03-31");
    EXPECT_EQ(str(built(set).explain), " [Time: 2024-03-01 To 2024-03-31] And [Bill No. containing X] ");

    // Only the start filled: the end stays open.
    ASSERT_TRUE(reports::FillQuickFilterRows(set, {{"OrderDate", "Date", 31, "2024-03-01"}}));
    // One row and not three: filling a set again replaces the rows it held.
    ASSERT_EQ(set.rowCount(), 1);
    EXPECT_EQ(str(set.value(0, "CValue2").toString()), "");
    // The open end binds no parameter; the start date is the only one.
    EXPECT_EQ(built(set).where.params.entries().size(), 1u);

    ASSERT_TRUE(reports::FillQuickFilterRows(set, {{"OrderDate", "Day", 33, "2024-03-05"}}));
    EXPECT_EQ(str(set.value(0, "CValue1").toString()), "2024-03-05");
    EXPECT_EQ(str(set.value(0, "Operator").toString()), "等于");
    EXPECT_FALSE(built(set).where.isEmpty());
}

TEST_F(QuickFilterRowsTest, emptyInertAndRepeatedControlsAddNothing)
{
    db::DataSet set = rows();
    const QList<PanelValue> panel = {{"", "No column", 21, "x"}, {"Name", "Empty", 23, "  "},
                                     {"Name", "Inert tag", 7, "x"}, {"Name", "Other control", 0, "x"},
                                     {"Name", "Name", 21, "Ann"}};
    // Four of the five controls drop out: one has no column, one holds only spaces, and tags 7 and
    // 0 make no condition. The second filling with the same panel must not append another Name
    // row.
    ASSERT_TRUE(reports::FillQuickFilterRows(set, panel));
    ASSERT_TRUE(reports::FillQuickFilterRows(set, panel));
    EXPECT_EQ(set.rowCount(), 1);
}

TEST_F(QuickFilterRowsTest, lettersInANumberControlRefuseThePanelNamingIt)
{
    db::DataSet set = rows();
    // The value is the digit 1 and a capital letter O. The Name entry before it is valid, yet the
    // set stays empty, so a refusal leaves no half-filled panel behind.
    const Status refused = reports::FillQuickFilterRows(set, {{"Name", "Name", 21, "Ann"}, {"Days", "Overdue days", 15, "1O"}});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains("Overdue days"));
    EXPECT_EQ(set.rowCount(), 0);
}

TEST(PanelLookupKinds, onlyTheThreeTypeTreesFilterByCode)
{
    // Of the kinds 0 to 61 only 8, 9 and 10 may answer true; the streamed kind names the one that
    // fails.
    for (int kind = 0; kind <= 61; ++kind)
        EXPECT_EQ(reports::IsTypeTreeLookup(kind), kind >= 8 && kind <= 10) << kind;
}

} // namespace
