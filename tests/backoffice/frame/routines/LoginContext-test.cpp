/*
 * Checks a fresh login context and its hand-over fields. A caller sets a field such as OpenBillNo
 * directly, and the matching take method returns the value and clears it, so a second take yields
 * an empty string, an empty drill-down or false. Reading the field itself takes nothing, which is
 * how the tests see what is left.
 */
#include "backoffice/frame/routines/session/LoginContext.h"

#include <gtest/gtest.h>

using namespace tvx::frame;

TEST(LoginContext, startsEmptyExceptTheSoftwareName)
{
    const LoginContext c;
    EXPECT_EQ(c.SoftwareName, QStringLiteral("Zorv Clothing Chain Stores Management Software"));
    EXPECT_EQ(c.RunMode, RunModeInteractive);
    EXPECT_EQ(c.CurrentAccountNo, 0);
    EXPECT_FALSE(c.MinusStorage);
    EXPECT_FALSE(c.IsWindowsXP);
    EXPECT_TRUE(c.CurrentDBName.isEmpty());
    EXPECT_TRUE(c.ClientRightWhere.isEmpty());
    EXPECT_TRUE(c.OpenBillNo.isEmpty());
    // Two calls must give the same address, so context() hands out one shared object and not a
    // copy.
    EXPECT_EQ(&context(), &context());
}

TEST(LoginContext, handOverValuesAreTakenOnce)
{
    LoginContext c;
    c.OpenBillNo = QStringLiteral("XS-0001");
    c.DrillDownWhere = {QStringLiteral("a.CardsCode = :CardsCode"), {{"CardsCode", "O'Neil"}}};
    c.DrillDownExplain = QStringLiteral("Card O'Neil");
    c.PickedTypeNo = QStringLiteral("01");
    c.PickedTypeName = QStringLiteral("外套");
    c.ExpensePickIncome = true;

    EXPECT_EQ(c.takeOpenBillNo(), QStringLiteral("XS-0001"));
    EXPECT_TRUE(c.takeOpenBillNo().isEmpty());

    const DrillDown drill = c.takeDrillDown();
    EXPECT_EQ(drill.where.text, QStringLiteral("a.CardsCode = :CardsCode"));
    // Stored as CardsCode and found as cardscode: parameter names ignore case. The apostrophe
    // stays single because the value travels beside the text.
    EXPECT_EQ(drill.where.params.value(QStringLiteral("cardscode")).toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(drill.explain, QStringLiteral("Card O'Neil"));
    EXPECT_TRUE(c.DrillDownWhere.isEmpty());
    EXPECT_TRUE(c.DrillDownWhere.params.isEmpty());
    EXPECT_TRUE(c.DrillDownExplain.isEmpty());
    EXPECT_TRUE(c.takeDrillDown().isEmpty());

    const PickedType picked = c.takePickedType();
    EXPECT_EQ(picked.no, QStringLiteral("01"));
    EXPECT_EQ(picked.name, QStringLiteral("外套"));
    EXPECT_TRUE(c.PickedTypeNo.isEmpty() && c.PickedTypeName.isEmpty());

    EXPECT_TRUE(c.takeExpensePickIncome());
    EXPECT_FALSE(c.takeExpensePickIncome());
}
