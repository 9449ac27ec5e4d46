/*
 * Runs the rights routines against a small schema of its own and checks both their answers and the
 * rows they leave behind. The fixture creates the tables with three operators, a few modules and
 * two grants, then logs in as the clerk. Tests pass the shared connection and, where a routine
 * asks who is working, the shared login context, so a test that needs another operator has to call
 * logInAs before the routine. JBClient starts empty, and the tests about client visibility insert
 * the clients they need.
 */
#include "backoffice/frame/routines/rights/Rights.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

// The rows are chosen so that a right answer can have only one source. frmGoods has a main row
// '01' and a side row '02', and the clerk's Add grant hangs on '02' alone, so a lookup through the
// main row would miss it. Operator '001' has SystemFlag 1 but no grant, so what it may do cannot
// come from XTOPRight. Changing a row here shifts the expectations of several tests.
const QString Tables = QStringLiteral(
    "CREATE TABLE JBUser (UserNo VARCHAR(20) NOT NULL PRIMARY KEY, UserCode VARCHAR(30) NOT NULL UNIQUE, "
    "UserName VARCHAR(50) NOT NULL UNIQUE, Password VARCHAR(255) NOT NULL DEFAULT '', StopFlag SMALLINT DEFAULT 0, "
    "SystemFlag SMALLINT DEFAULT 0);"
    "CREATE TABLE XTModule (ModuleId VARCHAR(20) NOT NULL PRIMARY KEY, ModuleNo VARCHAR(50) NOT NULL, "
    "ModuleName VARCHAR(100) NOT NULL, IsMain SMALLINT DEFAULT 0);"
    "CREATE TABLE XTSysRight (RightTypeNo VARCHAR(10) NOT NULL PRIMARY KEY, RightTypeName VARCHAR(50) NOT NULL, "
    "AsRightName VARCHAR(30) NOT NULL UNIQUE, SysFlag SMALLINT DEFAULT 0);"
    "CREATE TABLE XTOPRight (UserNo VARCHAR(20) NOT NULL, ModuleId VARCHAR(20) NOT NULL, "
    "RightTypeNo VARCHAR(10) NOT NULL, PRIMARY KEY (UserNo, ModuleId, RightTypeNo));"
    "CREATE TABLE JBClient (ClientNo VARCHAR(20) NOT NULL PRIMARY KEY, OperatorRight VARCHAR(2000));"
    "INSERT INTO JBUser (UserNo, UserCode, UserName, Password, SystemFlag) VALUES "
    "('001', 'system', 'Administrator', '', 1), ('002', 'clerk', 'Clerk', 'abc', 0), ('003', 'buyer', 'Buyer', '', 0);"
    "INSERT INTO XTModule VALUES ('01', 'frmGoods', 'Goods', 1), ('02', 'frmGoods', 'Goods (report group)', 0), "
    "('03', 'frmClient', 'Clients', 1), ('04', 'CostPriceView', 'Cost price', 1), ('05', 'frmSideOnly', 'Side', 0);"
    "INSERT INTO XTSysRight VALUES ('1', 'View', 'bView', 1), ('2', 'Add', 'bAdd', 0), ('3', 'Delete', 'bDelete', 0);"
    "INSERT INTO XTOPRight VALUES ('002', '02', '2'), ('003', '03', '1')");

std::string str(const QString &s) { return s.toStdString(); }

// GoogleTest builds a new fixture for each test, so a changed login does not carry over to the
// next one. SetUp creates the tables each time and therefore needs a catalog that does not have
// them yet.
class RightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its tables.
        ASSERT_TRUE(db().executeScript(db().dialect().translateDdl(Tables)));
        logInAs(QStringLiteral("002"), QStringLiteral("clerk"));
    }
    db::Connection &db() { return m_catalog.connection(); }
    // Number and code have to change together: some routines are asked by number and others by
    // code, and a half-changed context would name two operators.
    void logInAs(const QString &no, const QString &code)
    {
        login.CurrentUserNo = no;
        login.CurrentUserCode = code;
    }
    // An error is reported as a test failure before it turns into false. Without that,
    // EXPECT_FALSE(yes(...)) would also pass when the query itself broke.
    bool yes(const Result<bool> &r)
    {
        EXPECT_TRUE(r) << str(r.error());
        return r.valueOr(false);
    }
    // Applies the condition the way a caller would, pasted behind WHERE. If no condition comes
    // back, 1=2 keeps the statement valid and the list empty, while the expectation above it has
    // already recorded the error.
    QStringList visibleClients(const QString &userNo, const QString &userCode)
    {
        auto where = frame::GetClientRightWhere(db(), userNo, userCode, false);
        EXPECT_TRUE(where) << str(where.error());
        auto rows = db().query(QStringLiteral("SELECT ClientNo FROM JBClient WHERE ") + where.valueOr("1=2") +
                               QStringLiteral(" ORDER BY ClientNo"));
        EXPECT_TRUE(rows) << str(rows.error());
        QStringList names;
        // EXPECT_TRUE does not leave the function, so the loop has to check rows itself before it
        // reads from a failed query.
        for (int i = 0; rows && i < rows->rowCount(); ++i)
            names << rows->valueAt(i, 0).toString();
        return names;
    }
    // Returns the QVariant and not a string, because NULL and an empty text mean different things
    // in this column. "<failed>" cannot be mistaken for a list of tokens.
    QVariant operatorRight(const QString &clientNo)
    {
        return db().scalar(QStringLiteral("SELECT OperatorRight FROM JBClient WHERE ClientNo = :c"), {{"c", clientNo}})
            .valueOr(QStringLiteral("<failed>"));
    }

    test::ScratchCatalog m_catalog;
    frame::LoginContext login;
};

// frmUnknown has no module row and '001' has no grant, so a true answer can only come from being
// the administrator.
TEST_F(RightsTest, administratorHoldsEveryRightEvenOnModulesWithoutRows)
{
    logInAs(QStringLiteral("001"), QStringLiteral("system"));
    EXPECT_TRUE(yes(frame::CheckRight(db(), login, QStringLiteral("001"), QStringLiteral("frmUnknown"), QStringLiteral("bAdd"))));
    EXPECT_TRUE(yes(frame::CheckModuleRight(db(), login, QStringLiteral("frmUnknown"))));
    // The stored code is 'system', so the operator code is compared without regard to case.
    EXPECT_TRUE(yes(frame::IsSystemAdmin(db(), QStringLiteral("SYSTEM"))));
    EXPECT_TRUE(yes(frame::IsSystemAdminName(db(), QStringLiteral("Administrator"))));
    EXPECT_FALSE(yes(frame::IsSystemAdminName(db(), QStringLiteral("Clerk"))));
    // An empty code is answered with false and is not an error, since yes() would report an error
    // as a failure.
    EXPECT_FALSE(yes(frame::IsSystemAdmin(db(), QString())));
}

struct RightCase {
    const char *userNo;
    const char *moduleNo;
    const char *right;
    bool granted;
};

// Deriving from the fixture as well gives each case fresh tables and the clerk's login.
class CheckRightCases : public RightsTest, public ::testing::WithParamInterface<RightCase> {};

// Logged in as the clerk: the administrator's number as argument grants nothing by itself.
TEST_P(CheckRightCases, answersFromTheGrantsOfTheGivenOperator)
{
    const RightCase &c = GetParam();
    EXPECT_EQ(yes(frame::CheckRight(db(), login, QString::fromUtf8(c.userNo), QString::fromUtf8(c.moduleNo),
                                    QString::fromUtf8(c.right))),
              c.granted);
}

// The first case is granted through the side row '02' of frmGoods, and the second shows that
// module and right names ignore case. '003' gets its own grant although the clerk is logged in, so
// the number passed in decides whose grants count. An unknown module or right name is simply not
// granted and raises no error.
INSTANTIATE_TEST_SUITE_P(Grants, CheckRightCases,
                         ::testing::Values(RightCase{"002", "frmGoods", "bAdd", true},
                                           RightCase{"002", "FRMGOODS", "badd", true},
                                           RightCase{"002", "frmGoods", "bDelete", false},
                                           RightCase{"002", "frmClient", "bAdd", false},
                                           RightCase{"003", "frmClient", "bView", true},
                                           RightCase{"001", "frmGoods", "bAdd", false},
                                           RightCase{"002", "frmUnknown", "bAdd", false},
                                           RightCase{"002", "frmGoods", "bNoSuchRight", false}));

// CheckModuleRight takes no operator and reads the login context. The clerk passes for frmGoods
// with Add alone, without the View right, and frmClient changes from false to true once the buyer
// is logged in.
TEST_F(RightsTest, moduleRightIsAnyGrantOfTheLoggedInOperator)
{
    EXPECT_TRUE(yes(frame::CheckModuleRight(db(), login, QStringLiteral("frmGoods"))));
    EXPECT_FALSE(yes(frame::CheckModuleRight(db(), login, QStringLiteral("frmClient"))));
    EXPECT_FALSE(yes(frame::CheckModuleRight(db(), login, QStringLiteral("frmUnknown"))));
    logInAs(QStringLiteral("003"), QStringLiteral("buyer"));
    EXPECT_TRUE(yes(frame::CheckModuleRight(db(), login, QStringLiteral("frmClient"))));
}

// frmGoods also has a side row named 'Goods (report group)', which must not be returned. A module
// with side rows only gives the same empty name as an unknown one, and "<failed>" keeps an error
// apart from that empty result.
TEST_F(RightsTest, moduleNameComesFromTheMainRowOnly)
{
    EXPECT_EQ(str(frame::GetModuleName(db(), QStringLiteral("frmGoods")).valueOr("<failed>")), "Goods");
    EXPECT_EQ(str(frame::GetModuleName(db(), QStringLiteral("frmSideOnly")).valueOr("<failed>")), "");
    EXPECT_EQ(str(frame::GetModuleName(db(), QStringLiteral("frmUnknown")).valueOr("<failed>")), "");
}

// Masking works through the display format alone: the cell shows asterisks while the value stays
// 12.5 for calculations.
TEST_F(RightsTest, costPricesAreMaskedWithoutTheCostRightAndKeepTheirValues)
{
    const auto field = [](const char *name, QMetaType::Type type) {
        db::FieldInfo f;
        f.name = QString::fromUtf8(name);
        f.type = type;
        return f;
    };
    db::DataSet ds({field("GoodsNo", QMetaType::QString), field("CostPrice", QMetaType::Double),
                    field("CostAmount", QMetaType::Double)});
    ds.appendLoadedRow({QStringLiteral("1"), 12.5, 25.0});
    // value() reads the current row, so the data set has to stand on the loaded row first.
    ds.first();
    const auto format = [&](const char *f) { return str(ds.field(ds.fieldIndex(QString::fromUtf8(f))).displayFormat); };

    // The empty name in the middle is skipped, and "costamount" still finds the field CostAmount.
    ASSERT_TRUE(frame::SetCostPriceFormat(db(), login, ds, QStringLiteral("CostPrice"), QString(), QStringLiteral("costamount")));
    EXPECT_EQ(format("CostPrice"), "******");
    EXPECT_EQ(format("CostAmount"), "******");
    EXPECT_EQ(format("GoodsNo"), "");
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("CostPrice")).toDouble(), 12.5);

    // Module '04' is CostPriceView, and one grant on it is enough for the next call to replace the
    // mask by a number format.
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO XTOPRight VALUES ('002', '04', '1')")));
    ASSERT_TRUE(frame::SetCostPriceFormat(db(), login, ds, QStringLiteral("CostPrice")));
    EXPECT_EQ(format("CostPrice"), "0.###");

    // Unlike an empty name, a name the data set does not have is an error.
    EXPECT_FALSE(frame::SetCostPriceFormat(db(), login, ds, QStringLiteral("NoSuchField")));
}

// Each assigned operator is kept as a token P<number>P. Operator 002 matches 'P002P' and
// 'P003PP002P' but neither 'P0021P' nor 'P1002P', because the enclosing letters mark where a
// number starts and ends. NULL means unassigned and is visible to each operator, while '' in
// client B is assigned to nobody and is left to the administrator.
TEST_F(RightsTest, clientConditionKeepsUnassignedClientsAndTheOperatorsOwn)
{
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO JBClient VALUES ('A', NULL), ('B', ''), ('C', 'P002P'), "
                                            "('D', 'P003PP002P'), ('E', 'P0021P'), ('F', 'P1002P')")));
    EXPECT_EQ(visibleClients(QStringLiteral("002"), QStringLiteral("clerk")), QStringList({"A", "C", "D"}));
    EXPECT_EQ(visibleClients(QStringLiteral("003"), QStringLiteral("buyer")), QStringList({"A", "D"}));
    EXPECT_EQ(visibleClients(QStringLiteral("001"), QStringLiteral("system")),
              QStringList({"A", "B", "C", "D", "E", "F"}));
    // The administrator's condition contains no quotes, so asking for the quoted form does not
    // alter it.
    EXPECT_EQ(str(frame::GetClientRightWhere(db(), QStringLiteral("001"), QStringLiteral("system"), true).valueOr("")),
              " 1=1 ");

    // The quoted form, read back as a text literal, is the plain condition again.
    const auto plain = frame::GetClientRightWhere(db(), QStringLiteral("002"), QStringLiteral("clerk"), false);
    const auto quoted = frame::GetClientRightWhere(db(), QStringLiteral("002"), QStringLiteral("clerk"), true);
    ASSERT_TRUE(plain && quoted);
    // The two forms must differ, or reading the quoted one back would prove nothing about the
    // quoting.
    EXPECT_NE(*plain, *quoted);
    auto literal = db().scalar(QStringLiteral("SELECT '") + *quoted + QStringLiteral("'"));
    ASSERT_TRUE(literal) << str(literal.error());
    EXPECT_EQ(str(literal->toString()), str(*plain));
}

TEST_F(RightsTest, operatorNumbersThatAreNotDigitsCannotReachTheCondition)
{
    // The number becomes part of the condition's text, so only digits are accepted. In a LIKE
    // pattern % and _ would stand for other operators' numbers, and a regular expression ending in
    // $ would let "002\n" through, since $ also matches before a final line break.
    for (const QString &bad : {QStringLiteral("002' OR '1'='1"), QStringLiteral("%"), QStringLiteral("_"), QString(),
                               QStringLiteral("002\n")}) {
        EXPECT_FALSE(frame::GetClientRightWhere(db(), bad, QStringLiteral("clerk"), false)) << str(bad);
        EXPECT_FALSE(frame::SetClientOperatorRight(db(), QStringLiteral("A"), bad, false)) << str(bad);
    }
}

// Follows one client through its states: NULL, 'P002P', 'P002PP003P', 'P003P' and finally ''.
// Client Z is never edited and shows that the update stays with the client it was given.
TEST_F(RightsTest, grantingAndWithdrawingEditTheTokensOfOneClient)
{
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO JBClient VALUES ('A', NULL), ('Z', NULL)")));
    auto grant = [&](const char *user, bool remove) {
        auto st = frame::SetClientOperatorRight(db(), QStringLiteral("A"), QString::fromUtf8(user), remove);
        EXPECT_TRUE(st) << str(st.error());
    };
    grant("002", false);
    EXPECT_EQ(str(operatorRight("A").toString()), "P002P");
    // The first grant ends the unassigned state: client A was open to the buyer while its column
    // was NULL and is now the clerk's alone.
    EXPECT_EQ(visibleClients(QStringLiteral("003"), QStringLiteral("buyer")), QStringList({"Z"}));
    grant("002", false);
    EXPECT_EQ(str(operatorRight("A").toString()), "P002P") << "a second grant changes nothing";
    grant("003", false);
    EXPECT_EQ(str(operatorRight("A").toString()), "P002PP003P");
    grant("002", true);
    EXPECT_EQ(str(operatorRight("A").toString()), "P003P");
    // Withdrawing a right the operator does not hold succeeds and leaves the tokens as they are.
    grant("004", true);
    EXPECT_EQ(str(operatorRight("A").toString()), "P003P");
    grant("003", true);
    const QVariant emptied = operatorRight("A");
    // The last withdrawal must leave an empty text. NULL would make the client unassigned again
    // and show it to each operator, the opposite of taking a right away.
    EXPECT_FALSE(emptied.isNull());
    EXPECT_EQ(str(emptied.toString()), "");
    EXPECT_EQ(visibleClients(QStringLiteral("003"), QStringLiteral("buyer")), QStringList({"Z"}));
    EXPECT_EQ(visibleClients(QStringLiteral("001"), QStringLiteral("system")), QStringList({"A", "Z"}));
    EXPECT_TRUE(operatorRight("Z").isNull()) << "other clients are untouched";
}

// The clerk's password is stored as plain text at first. The first correct entry replaces it by a
// hash, and later checks have to work against that hash, for right and wrong entries alike.
TEST_F(RightsTest, aPasswordKeptAsTypedIsAcceptedOnceAndThenHashed)
{
    // Reads the column anew at each call, so the checks see what the routine wrote in between.
    auto stored = [&] {
        return db().scalar(QStringLiteral("SELECT Password FROM JBUser WHERE UserCode = 'clerk'")).valueOr({}).toString();
    };
    EXPECT_FALSE(yes(frame::CheckUserPassword(db(), QStringLiteral("clerk"), QStringLiteral("ABC"))));
    EXPECT_EQ(str(stored()), "abc") << "a wrong password changes nothing";
    EXPECT_TRUE(yes(frame::CheckUserPassword(db(), QStringLiteral("clerk"), QStringLiteral("abc"))));
    EXPECT_TRUE(frame::IsPasswordHash(stored()));
    EXPECT_TRUE(yes(frame::CheckUserPassword(db(), QStringLiteral("clerk"), QStringLiteral("abc"))));
    EXPECT_FALSE(yes(frame::CheckUserPassword(db(), QStringLiteral("clerk"), QStringLiteral("abd"))));
    // An unknown operator with an empty password is refused with false and not with an error.
    EXPECT_FALSE(yes(frame::CheckUserPassword(db(), QStringLiteral("nobody"), QString())));
}

} // namespace
