#include "backoffice/frame/routines/OperatorRights.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/LoginContext.h"
#include "backoffice/frame/routines/Operators.h"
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
        exec("INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('002', 'clerk', 'Cl''erk', 0)");
        // A sub-group of "Basic Data", a hidden sub-group, and modules in each.
        exec("INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES "
             "('00010001', 'Parties', '0001', '00010001', 0), ('00010002', 'Hidden', '0001', '00010002', 1)");
        exec("INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES "
             "('00010101', 'frmA', 'A', 1, '0001'), ('000100010001', 'frmB', 'B', 1, '00010001'), "
             "('000100010002', 'frmC', 'C', 1, '00010001'), ('00030101', 'frmD', 'D', 1, '0003')");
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
    QStringList shown(const QString &userNo, const QString &moduleId)
    {
        db::DataSet rights = rightsOf(QStringLiteral("0001"));
        const Status st = frame::ShowOperatorRights(db(), userNo, moduleId, rights);
        EXPECT_TRUE(st) << str(st.error());
        return frame::ChosenRights(rights);
    }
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
    const frame::ModuleGroupNode &basic = tree->first();
    EXPECT_EQ(str(basic.GropName), "Basic Data");
    ASSERT_EQ(basic.children.size(), 1);
    EXPECT_EQ(str(basic.children.first().AutoCode), "00010001");
}

TEST_F(OperatorRightsTest, ModulesOfAGroupIncludeItsSubGroups)
{
    const auto modules = frame::P_IniModuleName(db(), QStringLiteral("0001"));
    ASSERT_TRUE(modules) << str(modules.error());
    QStringList ids;
    for (int row = 0; row < modules->rowCount(); ++row) {
        ids << modules->value(row, QStringLiteral("ModuleId")).toString();
        EXPECT_FALSE(modules->value(row, QStringLiteral("SelectFlag")).toBool());
    }
    EXPECT_EQ(ids, QStringList({"00010101", "000100010001", "000100010002"}));
    EXPECT_EQ(frame::P_IniModuleName(db(), QStringLiteral("00010001"))->rowCount(), 2);
}

TEST_F(OperatorRightsTest, ChoosingARightBringsTheRightToOpenAndGivingThatUpClearsAll)
{
    db::DataSet rights = rightsOf(QStringLiteral("0001"));
    ASSERT_GE(rights.rowCount(), 3);
    ASSERT_EQ(rights.value(0, QStringLiteral("SysFlag")).toInt(), 1);
    frame::ToggleRight(rights, 2);
    EXPECT_EQ(frame::ChosenRights(rights), QStringList({"1", "3"}));
    EXPECT_TRUE(rights.value(0, QStringLiteral("SelectFlag")).toBool());
    frame::ToggleRight(rights, 1);
    frame::ToggleRight(rights, 2);
    EXPECT_EQ(frame::ChosenRights(rights), QStringList({"1", "2"}));
    frame::ToggleRight(rights, 0);
    EXPECT_TRUE(frame::ChosenRights(rights).isEmpty());
    EXPECT_FALSE(rights.hasChanges());
}

TEST_F(OperatorRightsTest, SavingGivesEveryChosenModuleExactlyTheChosenRights)
{
    exec("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES ('002', '00010101', '4'), "
         "('002', '00030101', '1'), ('002', '00030101', '9')");
    const QStringList modules{"00010101", "000100010001", "000100010002"};
    const Status saved = frame::SaveOperatorRights(db(), admin, QStringLiteral("002"), modules, {"1", "2"});
    ASSERT_TRUE(saved) << str(saved.error());
    for (const QString &module : modules)
        EXPECT_EQ(granted(module), QStringList({"1", "2"})) << str(module);
    EXPECT_EQ(granted(QStringLiteral("00030101")), QStringList({"1", "9"}));
    EXPECT_EQ(shown(QStringLiteral("002"), QStringLiteral("000100010002")), QStringList({"1", "2"}));
}

TEST_F(OperatorRightsTest, OnlyTheAdministratorGivesRightsAndNeverToAnAdministrator)
{
    const QStringList module{"00010101"};
    const Status byClerk = frame::SaveOperatorRights(db(), clerk, QStringLiteral("002"), module, {"1"});
    EXPECT_EQ(str(byClerk.error()), frame::OnlyAdministratorText);
    const Status toAdmin = frame::SaveOperatorRights(db(), admin, QStringLiteral("001"), module, {"1"});
    EXPECT_EQ(str(toAdmin.error()), frame::AdministratorHasAllRightsText);
    EXPECT_TRUE(granted(module.first()).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTOPRight"))->toInt(), 0);
    // His rights list shows every right.
    EXPECT_EQ(shown(QStringLiteral("001"), module.first()).size(), rightsOf(QStringLiteral("0001")).rowCount());
}

} // namespace
