/*
 * Checks how typed text is looked up in the master tables and how a row picked in a dialog is
 * read. Each test has its own fixture, whose catalog gets the book schema and the rows of Book. A
 * lookup gives either an error or a data set, and keys() reduces it to its key column so that
 * tests can compare lists of keys. Client lookups also take a login, because OperatorRight limits
 * what an operator sees, and the pick dialog must offer the same rows.
 */
#include "backoffice/masterdata/rules/Lookups.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using masterdata::LookupKind;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The rows are laid out for the tests: E2 stands before E1, so key order cannot come from
// insertion order; E1 has a null StopFlag, which counts as not stopped; C5 has no OperatorRight,
// so being stopped is the one reason to hide it from the clerk.
const char *const Book =
    "INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('002', 'clerk', 'Clerk', 0);"
    "INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName, CountermanFlag, StopFlag) VALUES "
    "('E2', '002', 'Li', 1, 0), ('E1', '001', 'Li', 0, NULL), ('E3', '003', 'Wang', 1, 1), ('E4', '004', 'O''Brien', 1, 0);"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, StopFlag) VALUES "
    "('S1', '0001', 'Acme', 0), ('S2', '0002', 'Stopped', 1);"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, StopFlag, OperatorRight) VALUES "
    "('C1', '0001', 'Everyone', 0, NULL), ('C2', '0002', 'Granted', 0, 'P009PP002P'), "
    "('C3', '0003', 'Others', 0, 'P003P'), ('C4', '0004', 'Admins', 0, ''), ('C5', '0005', 'Stopped', 1, NULL);"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', '001', 'Main')";

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
        ASSERT_TRUE(db().executeScript(QLatin1String(Book)));
    }
    db::Connection &db() { return m_catalog.connection(); }
    // An error fails the test here and gives an empty list, so a caller's isEmpty() check cannot
    // hide a failed lookup. The loop tests rows before it reads rowCount().
    static QStringList keys(const Result<db::DataSet> &rows, const QString &keyField)
    {
        EXPECT_TRUE(rows) << str(rows.error());
        QStringList found;
        for (int row = 0; rows && row < rows->rowCount(); ++row)
            found << rows->value(row, keyField).toString();
        return found;
    }
    static frame::LoginContext operatorLogin(const QString &no, const QString &code)
    {
        frame::LoginContext login;
        login.CurrentUserNo = no;
        login.CurrentUserCode = code;
        return login;
    }
    QStringList clients(const frame::LoginContext &login, const QString &field, const QString &value)
    {
        return keys(masterdata::LookupClient(db(), login, field, value), QStringLiteral("ClientNo"));
    }
    test::ScratchCatalog m_catalog{QStringLiteral("mdlookup")};
};

TEST_F(LookupTest, everyExactMatchIsReturnedInKeyOrderWithTheFirstCurrent)
{
    // "LI" finds both employees named Li: letter case is ignored, though the whole text has to
    // match.
    auto rows = masterdata::LookupEmployee(db(), QStringLiteral("EmployeeName"), QStringLiteral("LI"));
    EXPECT_EQ(keys(rows, QStringLiteral("EmployeeNo")), (QStringList{"E1", "E2"}));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->currentRow(), 0);
    EXPECT_TRUE(rows->hasField(QStringLiteral("TSRate"))) << "all columns of the table";
    EXPECT_TRUE(keys(masterdata::LookupEmployee(db(), QStringLiteral("EmployeeName"), QStringLiteral("L")),
                     QStringLiteral("EmployeeNo"))
                    .isEmpty())
        << "no partial match";
}

TEST_F(LookupTest, stoppedRowsAndRowsOutsideTheFixedFiltersAreNeverFound)
{
    const QString code = QStringLiteral("EmployeeCode");
    EXPECT_TRUE(keys(masterdata::LookupEmployee(db(), code, QStringLiteral("003")), "EmployeeNo").isEmpty());
    EXPECT_TRUE(keys(masterdata::LookupCounterman(db(), code, QStringLiteral("001")), "EmployeeNo").isEmpty());
    EXPECT_EQ(keys(masterdata::LookupCounterman(db(), code, QStringLiteral("002")), "EmployeeNo"), QStringList{"E2"});
    EXPECT_TRUE(keys(masterdata::LookupSupplier(db(), QStringLiteral("SupplierCode"), QStringLiteral("0002")), "SupplierNo")
                    .isEmpty());
    // The caller's condition is joined to the member's, not put in its place.
    const frame::SqlCondition notLi{QStringLiteral("a.EmployeeName <> :Name OR 1=1"), {{"Name", "Li"}}};
    // The condition contains an OR, so it must be bracketed when it is joined: "not stopped AND
    // name <> Li OR 1=1" would be true for any row and let in the stopped E3.
    EXPECT_TRUE(keys(masterdata::LookupEmployee(db(), code, QStringLiteral("003"), notLi), "EmployeeNo").isEmpty());
    // The prefix a. is the alias that the lookup query gives its table, so a caller's condition
    // has to use it.
    const frame::SqlCondition onlyLi{QStringLiteral("a.EmployeeName = :Name"), {{"Name", "Li"}}};
    EXPECT_EQ(keys(masterdata::LookupEmployee(db(), code, QStringLiteral("002"), onlyLi), "EmployeeNo"),
              QStringList{"E2"});
}

TEST_F(LookupTest, suppliersAndWarehousesGoStraightToThePickerForAnEmptyValue)
{
    auto supplier = masterdata::LookupSupplier(db(), QStringLiteral("SupplierCode"), {});
    ASSERT_TRUE(supplier) << str(supplier.error());
    EXPECT_TRUE(supplier->isEmpty());
    EXPECT_FALSE(masterdata::LooksUpEmptyValue(LookupKind::Store));
    EXPECT_TRUE(masterdata::LooksUpEmptyValue(LookupKind::Employee));
    // Employees are queried even for an empty value; nothing is found because each employee in
    // Book has a name.
    EXPECT_TRUE(keys(masterdata::LookupEmployee(db(), QStringLiteral("EmployeeName"), {}), "EmployeeNo").isEmpty());
}

TEST_F(LookupTest, typedTextIsAValueAndTheFieldMustBeAPlainName)
{
    EXPECT_EQ(keys(masterdata::LookupEmployee(db(), QStringLiteral("EmployeeName"), QStringLiteral("O'Brien")),
                   "EmployeeNo"),
              QStringList{"E4"});
    // A column name cannot be bound as a parameter the way a value can, so a field that is not a
    // plain name is refused with an error. An unknown column gives an error too, not an empty set.
    EXPECT_FALSE(masterdata::LookupEmployee(db(), QStringLiteral("EmployeeName = 'x' OR 1"), QStringLiteral("x")));
    EXPECT_FALSE(masterdata::LookupStore(db(), QStringLiteral("NoSuchColumn"), QStringLiteral("x")));
}

// Tokens "P" + UserNo + "P": null is every operator's client, an empty text the administrators'.
TEST_F(LookupTest, clientLookupsShowOnlyTheClientsTheOperatorMaySee)
{
    // The clerk's token is P002P. 'P009PP002P' is P009P followed by P002P and so contains it,
    // while 'P003P' does not. The P on both sides keeps a shorter number such as 02 from matching
    // inside 002.
    const frame::LoginContext clerk = operatorLogin(QStringLiteral("002"), QStringLiteral("clerk"));
    const frame::LoginContext admin = operatorLogin(QStringLiteral("001"), QStringLiteral("system"));
    const QString name = QStringLiteral("ClientName");
    for (const char *visible : {"Everyone", "Granted"})
        EXPECT_EQ(clients(clerk, name, QLatin1String(visible)).size(), 1) << visible;
    for (const char *hidden : {"Others", "Admins", "Stopped"})
        EXPECT_TRUE(clients(clerk, name, QLatin1String(hidden)).isEmpty()) << hidden;
    for (const char *visible : {"Everyone", "Granted", "Others", "Admins"})
        EXPECT_EQ(clients(admin, name, QLatin1String(visible)).size(), 1) << visible;

    // The condition of the login is used when it was set; without a login nothing is shown.
    frame::LoginContext narrowed = admin;
    // A condition set in the login takes the place of the one derived from the operator: Others
    // holds P003P, fails the LIKE and is hidden even from the administrator.
    narrowed.ClientRightWhere = QStringLiteral(" COALESCE(OperatorRight, 'P002P') LIKE '%P002P%' ");
    EXPECT_TRUE(clients(narrowed, name, QStringLiteral("Others")).isEmpty());
    EXPECT_FALSE(masterdata::LookupClient(db(), frame::LoginContext{}, name, QStringLiteral("Everyone")));
}

// The pick dialog opens its dictionary SQL with the same condition and offers the same rows.
TEST_F(LookupTest, thePickDialogConditionLimitsThePickerSqlAsTheLookup)
{
    const frame::LoginContext clerk = operatorLogin(QStringLiteral("002"), QStringLiteral("clerk"));
    auto condition = masterdata::LookupCondition(db(), clerk, LookupKind::Client);
    ASSERT_TRUE(condition) << str(condition.error());
    auto sql = frame::GetModuleSQL(db(), QStringLiteral("SQLSelectClient"));
    ASSERT_TRUE(sql) << str(sql.error());
    // The text goes into the dictionary SQL and the params go with the query, so both parts of the
    // condition are needed. That SQL has to end where an ORDER BY can be appended and must call
    // its client table a.
    auto filled = frame::FillSqlCondition(*sql, condition->text);
    ASSERT_TRUE(filled) << str(filled.error());
    auto offered = db().query(*filled + QStringLiteral(" ORDER BY a.ClientNo"), condition->params);
    EXPECT_EQ(keys(offered, QStringLiteral("ClientNo")), (QStringList{"C1", "C2"}));
}

TEST_F(LookupTest, thePickedRowIsReadByItsKeyAndACancelledPickGivesAnEmptySet)
{
    auto picked = masterdata::ReadPickedRow(db(), LookupKind::Store, QStringLiteral("W1"));
    EXPECT_EQ(keys(picked, QStringLiteral("StoreNo")), QStringList{"W1"});
    auto cancelled = masterdata::ReadPickedRow(db(), LookupKind::Store, {});
    ASSERT_TRUE(cancelled) << str(cancelled.error());
    EXPECT_TRUE(cancelled->isEmpty());
    // A cancelled pick has no rows but keeps the columns, so it has the same shape as a picked
    // row.
    EXPECT_TRUE(cancelled->hasField(QStringLiteral("StoreName")));
}

} // namespace
