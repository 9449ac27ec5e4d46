/*
 * Checks that GetSQLTableName finds the table of a SELECT by the whole word "from" and returns it
 * in lower case.
 */
#include "shared/routines/RowWriting.h"

#include <gtest/gtest.h>

using namespace tvx::frame;

namespace {

struct TableNameCase {
    const char *statement;
    const char *table;
};

class GetSQLTableNameTest : public ::testing::TestWithParam<TableNameCase> {};

TEST_P(GetSQLTableNameTest, takesTheNameAfterTheWordFrom)
{
    EXPECT_EQ(GetSQLTableName(QString::fromUtf8(GetParam().statement)).toStdString(), GetParam().table);
}

// DateFrom, Fromage and Date_From contain the letters but not the word. Line breaks and tabs
// separate like spaces, and a semicolon ends the name. A subquery, or no "from" at all, gives an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Statements, GetSQLTableNameTest,
    ::testing::Values(TableNameCase{"Select a.* From JBGoods a Where a.StopFlag=0", "jbgoods"},
                      TableNameCase{"select * from JBClient", "jbclient"},
                      TableNameCase{"select GoodsNo\r\nFROM\r\n  JBGoods\r\nwhere 1=1", "jbgoods"},
                      TableNameCase{"select DateFrom, Fromage from JBPromotion where DateFrom < :d", "jbpromotion"},
                      TableNameCase{"select Date_From from\tCKStock;", "ckstock"},
                      TableNameCase{"select * from (select 1) t", ""},
                      TableNameCase{"select DateFrom", ""},
                      TableNameCase{"", ""}));

} // namespace
