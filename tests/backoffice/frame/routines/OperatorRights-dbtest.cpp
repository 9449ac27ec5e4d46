/*
 * Checks how module rights are listed, chosen and saved for an operator. P_GroupRight gives the
 * rights a top group offers, ShowOperatorRights marks those an operator holds on a module,
 * ToggleRight changes the marks in memory, and SaveOperatorRights writes the chosen ones to
 * XTOPRight. The module tree and the module list supply the ids that rights are saved for. The
 * fixture adds its own groups and modules to a new book and keeps two logins, one administrator
 * and one clerk.
 */
#include "backoffice/frame/routines/rights/OperatorRights.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class OperatorRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        // The doubled quote stores the name Cl'erk, which would break any statement that had the
        // name pasted into it.
        exec("INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('002', 'clerk', 'Cl''erk', 0)");
        // A top group of its own with a sub-group, a hidden sub-group and modules in each, and
        // a module of another group.
        exec("INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES "
             "('0099', 'Tests', '0', '0099', 0), ('00990001', 'Parties', '0099', '00990001', 0), "
             "('00990002', 'Hidden', '0099', '00990002', 1)");
        // These four rights fill rows 0 to 3 of the list. Row and right number differ: row 2 is
        // right 3, and row 3 is right 9.
        exec("INSERT INTO XTGroupRight (GroupNo, RightTypeNo) VALUES ('0099', '1'), ('0099', '2'), ('0099', '3'), "
             "('0099', '9')");
        // A module's id begins with the code of its group: 009900010001 lies in 00990001, which in
        // turn lies in 0099. The last module belongs elsewhere and must not turn up in the results
        // for 0099.
        exec("INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES "
             "('00990101', 'frmA', 'A', 1, '0099'), ('009900010001', 'frmB', 'B', 1, '00990001'), "
             "('009900010002', 'frmC', 'C', 1, '00990001'), ('00039901', 'frmD', 'D', 1, '0003')");
        admin.CurrentUserNo = QStringLiteral("001");
        admin.CurrentUserCode = QStringLiteral("system");
        clerk.CurrentUserNo = QStringLiteral("002");
        clerk.CurrentUserCode = QStringLiteral("clerk");
    }
    db::Connection &db() { return m_book.connection(); }
    void exec(const char *sql) { ASSERT_TRUE(db().execute(QString::fromUtf8(sql))) << sql; }
    db::DataSet rightsOf(const QString &group)
    {
        auto rights = frame::P_GroupRight(db(), group);
        EXPECT_TRUE(rights) << str(rights.error());
        return rights.valueOr(db::DataSet());
    }
    // Loads the rights of group 0099 whatever the module, so it suits only modules below that
    // group.
    QStringList shown(const QString &userNo, const QString &moduleId)
    {
        db::DataSet rights = rightsOf(QStringLiteral("0099"));
        const Status st = frame::ShowOperatorRights(db(), userNo, moduleId, rights);
        EXPECT_TRUE(st) << str(st.error());
        return frame::ChosenRights(rights);
    }
    // Reads the table directly, so the tests of saving do not depend on ShowOperatorRights being
    // right. The user is fixed as 002.
    QStringList granted(const QString &moduleId)
    {
        return db().queryTexts(QStringLiteral("SELECT RightTypeNo FROM XTOPRight WHERE UserNo = '002' AND "
                                              "ModuleId = :m ORDER BY RightTypeNo"),
                               {{QStringLiteral("m"), moduleId}})
            .valueOr({});
    }

    frame::LoginContext admin;
    frame::LoginContext clerk;

private:
    test::ScratchCatalog m_book{QStringLiteral("oprights")};
};

TEST_F(OperatorRightsTest, TreeHoldsTheVisibleGroupsUnderTheirParents)
{
    const auto tree = frame::LoadModuleGroupTree(db());
    ASSERT_TRUE(tree) << str(tree.error());
    ASSERT_FALSE(tree->isEmpty());
    // The test group is expected last among the top groups, after those the schema brings along.
    const frame::ModuleGroupNode &tests = tree->last();
    EXPECT_EQ(str(tests.GropName), "Tests");
    // 00990002 has VisableFlag 1, which hides it; the groups with 0 are shown.
    ASSERT_EQ(tests.children.size(), 1);
    EXPECT_EQ(str(tests.children.first().AutoCode), "00990001");
}

TEST_F(OperatorRightsTest, ModulesOfAGroupIncludeItsSubGroups)
{
    const auto modules = frame::P_IniModuleName(db(), QStringLiteral("0099"));
    ASSERT_TRUE(modules) << str(modules.error());
    QStringList ids;
    for (int row = 0; row < modules->rowCount(); ++row) {
        ids << modules->value(row, QStringLiteral("ModuleId")).toString();
        EXPECT_FALSE(modules->value(row, QStringLiteral("SelectFlag")).toBool());
    }
    // This is not plain text order, in which 009900010001 would come before 00990101. The group's
    // own module comes first, then those of its sub-group.
    EXPECT_EQ(ids, QStringList({"00990101", "009900010001", "009900010002"}));
    EXPECT_EQ(frame::P_IniModuleName(db(), QStringLiteral("00990001"))->rowCount(), 2);
}

TEST_F(OperatorRightsTest, ChoosingARightBringsTheRightToOpenAndGivingThatUpClearsAll)
{
    db::DataSet rights = rightsOf(QStringLiteral("0099"));
    ASSERT_EQ(rights.rowCount(), 4);
    // Row 0 is right 1, the right to open, and SysFlag sets it apart from the others.
    ASSERT_EQ(rights.value(0, QStringLiteral("SysFlag")).toInt(), 1);
    // Choosing row 2, right 3, also marks row 0, which gives 1 and 3. Choosing row 1 then adds
    // right 2, and toggling row 2 again removes right 3, which leaves 1 and 2. Giving up row 0
    // clears the rest, as no other right holds without it.
    frame::ToggleRight(rights, 2);
    EXPECT_EQ(frame::ChosenRights(rights), QStringList({"1", "3"}));
    EXPECT_TRUE(rights.value(0, QStringLiteral("SelectFlag")).toBool());
    frame::ToggleRight(rights, 1);
    frame::ToggleRight(rights, 2);
    EXPECT_EQ(frame::ChosenRights(rights), QStringList({"1", "2"}));
    frame::ToggleRight(rights, 0);
    EXPECT_TRUE(frame::ChosenRights(rights).isEmpty());
    // Marks are only a choice on screen and must not count as pending edits of the data set.
    EXPECT_FALSE(rights.hasChanges());
}

TEST_F(OperatorRightsTest, SavingGivesEveryChosenModuleExactlyTheChosenRights)
{
    // Right 3 on a chosen module must disappear, because saving replaces what was there. The
    // rights on 00039901, which is not among the chosen modules, must survive.
    exec("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES ('002', '00990101', '3'), "
         "('002', '00039901', '1'), ('002', '00039901', '9')");
    const QStringList modules{"00990101", "009900010001", "009900010002"};
    const Status saved = frame::SaveOperatorRights(db(), admin, QStringLiteral("002"), modules, {"1", "2"});
    ASSERT_TRUE(saved) << str(saved.error());
    for (const QString &module : modules)
        EXPECT_EQ(granted(module), QStringList({"1", "2"})) << str(module);
    EXPECT_EQ(granted(QStringLiteral("00039901")), QStringList({"1", "9"}));
    EXPECT_EQ(shown(QStringLiteral("002"), QStringLiteral("009900010002")), QStringList({"1", "2"}));
}

TEST_F(OperatorRightsTest, OnlyTheAdministratorGivesRightsAndNeverToAnAdministrator)
{
    const QStringList module{"00990101"};
    // The caller is checked in the first attempt and the receiver in the second; each refusal has
    // its own text.
    const Status byClerk = frame::SaveOperatorRights(db(), clerk, QStringLiteral("002"), module, {"1"});
    EXPECT_EQ(str(byClerk.error()), frame::OnlyAdministratorText);
    const Status toAdmin = frame::SaveOperatorRights(db(), admin, QStringLiteral("001"), module, {"1"});
    EXPECT_EQ(str(toAdmin.error()), frame::AdministratorHasAllRightsText);
    EXPECT_TRUE(granted(module.first()).isEmpty());
    // No row was written by either attempt, so the four rights shown for 001 below cannot come
    // from this table.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTOPRight"))->toInt(), 0);
    // His rights list shows every right.
    EXPECT_EQ(shown(QStringLiteral("001"), module.first()).size(), 4);
}

} // namespace
