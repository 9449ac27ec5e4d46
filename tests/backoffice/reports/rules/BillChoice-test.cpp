/*
 * Runs a table of bill numbers through the drill rule of their list and compares the window class
 * that is chosen.
 */
#include "backoffice/reports/rules/QueryMembers.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

// In the expense list the letters count only at the start and in upper case: XF0001 opens a
// window, AXF001 and xf0001 do not. The stocktaking list also accepts PD further in, as in 01PD02,
// and falls back to TfrmCKAllCheck.
struct Dispatch {
    const char *member;
    const char *billNo;
    const char *window; // empty: nothing opens
};

// The lists whose rows open bills of several windows choose by the bill number.
const Dispatch Cases[] = {
    {"TfrmQryExpenseDetail", "XF0001", "TfrmXSExpense"},
    {"TfrmQryExpenseDetail", "FY0001", "TfrmCWExpense"},
    {"TfrmQryExpenseDetail", "CY0001", "TfrmJHExpense"},
    {"TfrmQryExpenseDetail", "XE1000", "TfrmXSExpense"},
    {"TfrmQryExpenseDetail", "EX1000", "TfrmCWExpense"},
    {"TfrmQryExpenseDetail", "JE1000", "TfrmJHExpense"},
    {"TfrmQryExpenseDetail", "xf0001", ""},
    {"TfrmQryExpenseDetail", "AXF001", ""},
    {"TfrmQryExpenseDetail", "", ""},
    {"TfrmQryCKCheckDetail", "PD0001", "TfrmCKCheck"},
    {"TfrmQryCKCheckDetail", "01PD02", "TfrmCKCheck"},
    {"TfrmQryCKCheckDetail", "ST1000", "TfrmCKCheck"},
    {"TfrmQryCKCheckDetail", "pd0001", "TfrmCKAllCheck"},
    {"TfrmQryCKCheckDetail", "WC1000", "TfrmCKAllCheck"},
    {"TfrmQryJHOrderDetail", "XF0001", "TfrmBuyOrder"},
};

} // namespace

TEST(BillChoice, aBillNumberChoosesItsWindow)
{
    for (const Dispatch &c : Cases) {
        // Names the failing case, as the loop shares one set of checks.
        SCOPED_TRACE(std::string(c.member) + " " + c.billNo);
        const reports::QueryMember *member = reports::FindQueryMember(QString::fromLatin1(c.member));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(reports::BillWindowOfNumber(member->drill, QString::fromLatin1(c.billNo)).toStdString(), c.window);
    }
}
