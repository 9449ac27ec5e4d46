/*
 * Checks which master records may be deleted, as a table of cases run through one test body. Each
 * case names a kind of record, a key and the refusal expected, if any. The body calls
 * DeleteMasterRecord and then counts the row, so both the message and the effect on the table are
 * compared. All cases start from the schema's own rows plus those of Book.
 */
#include "backoffice/masterdata/rules/DeleteChecks.h"

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;
using masterdata::MasterKind;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

const char *const InUse = masterdata::RecordInUseText;

// Rows shared by the cases: an employee keeping a warehouse, suppliers and clients with and
// without bills or balances, settlement accounts, an expense item, stock in/out types.
const char *const Book =
    "INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName) VALUES ('E1', '001', 'Keeper'), "
    "('E2', '002', 'Idle');"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName, EmployeeNo) VALUES ('W1', '001', 'Main', 'E1'), "
    "('W2', '002', 'Spare', NULL), ('W3', '003', 'Stocked', NULL);"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('G1', 'G1', 'Shirt');"
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W3', 'G1', 4);"
    "INSERT INTO JBSupplierType (SupplierTypeNo, SupplierTypeCode, SupplierTypeName, ParentNo, AutoCode) VALUES "
    "('ST1', '001', 'Local', '0', 'ST1');"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, SupplierTypeNo, NeedPay) VALUES "
    "('S1', '0001', 'Billed', 'ST1', 0), ('S2', '0002', 'Owed', NULL, 250.5), ('S3', '0003', 'Free', NULL, 0.00004);"
    "INSERT INTO CKJHCheck (OrderNo, SupplierNo) VALUES ('JH1', 'S1');"
    "INSERT INTO JBClientType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES ('CT1', '001', 'Retail', '0', 'CT1');"
    "INSERT INTO JBClientLevel (ClientLevelNo, LevelCode, LevelName) VALUES ('L1', '1', 'Gold');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, TypeNo, ClientLevelNo, NeedRecive) VALUES "
    "('C1', '0001', 'Owing', 'CT1', NULL, -10), ('C2', '0002', 'Billed', NULL, 'L1', 0);"
    "INSERT INTO CKXSCheck (OrderNo, ClientNo) VALUES ('XS1', 'C2');"
    "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, TypeNo, Amount) VALUES "
    "('003', '003', 'Petty cash', '21120015', 0), ('004', '004', 'Busy', '21120016', 10);"
    "INSERT INTO JBExpense (ExpenseNo, ExpenseCode, ExpenseName, TypeNo) VALUES ('X1', '01', 'Rent', '10002');"
    "INSERT INTO JBSTInOutType (STInOutTypeNo, Name, InOutFlag, SysFlag) VALUES (1, 'Found', 0, 1), (2, 'Gift', 1, 0)";

// One deletion to try. The kind leads to the table and key field, and the key serves both the
// deletion and the count after it.
struct DeleteCase {
    const char *what;
    MasterKind kind;
    const char *key;
    const char *refusal;  // nullptr: the row is deleted
};

// GoogleTest finds this function through the type of its argument, so it has to stay in the
// namespace of DeleteCase. With it, a failing case is shown by its description.
void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.what;
}

// GoogleTest builds a new fixture object for each case, and the scratch catalog is a member of it,
// so a row deleted by one case is not missed by the next.
class DeleteCheckTest : public ::testing::TestWithParam<DeleteCase> {
protected:
    void SetUp() override
    {
        // The schema has to exist before Book can be loaded. It also brings system rows that Book
        // does not insert, such as settlement account 001.
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
        ASSERT_TRUE(db().executeScript(QLatin1String(Book)));
    }
    db::Connection &db() { return m_catalog.connection(); }
    test::ScratchCatalog m_catalog{QStringLiteral("mddelete")};
};

TEST_P(DeleteCheckTest, aRowInUseOrOfTheSystemStaysAndAnyOtherGoes)
{
    const DeleteCase &c = GetParam();
    const auto &t = masterdata::masterTable(c.kind);
    // Table and field names cannot be bound as parameters, so they are put into the text from the
    // table description; the key itself is bound.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :k").arg(t.table, t.keyField);
    const Status deleted = masterdata::DeleteMasterRecord(db(), c.kind, QLatin1String(c.key));
    const auto left = db().scalar(count, {{"k", QLatin1String(c.key)}});
    ASSERT_TRUE(left) << str(left.error());
    if (c.refusal) {
        EXPECT_EQ(deleted.error(), QString::fromUtf8(c.refusal));
        // The message alone would not show that the row survived, so it is counted as well.
        EXPECT_EQ(left->toInt(), 1);
    } else {
        // A key that matches no row also lands here: deleting nothing is a success, and the count
        // is 0 either way.
        EXPECT_TRUE(deleted) << str(deleted.error());
        EXPECT_EQ(left->toInt(), 0);
    }
}

// Book holds the reason for each refusal. S2 is owed 250.5, while the 0.00004 of S3 is below the
// amount scale and counts as nothing. The balance of C1 is -10, so a negative amount blocks just
// as a positive one does. E1 is the keeper of W1, W3 has 4 pieces in stock, account 004 holds 10,
// and level L1 is named by client C2. Stock in/out type 1 differs from type 2 by its SysFlag of 1,
// which gives it the system refusal.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteCheckTest,
    ::testing::Values(
        DeleteCase{"supplier with a bill", MasterKind::Supplier, "S1", InUse},
        DeleteCase{"supplier with a payable", MasterKind::Supplier, "S2", InUse},
        DeleteCase{"supplier owing less than the amount scale", MasterKind::Supplier, "S3", nullptr},
        DeleteCase{"client with a receivable", MasterKind::Client, "C1", InUse},
        DeleteCase{"client with a bill", MasterKind::Client, "C2", InUse},
        DeleteCase{"employee keeping a warehouse", MasterKind::Employee, "E1", InUse},
        DeleteCase{"employee of no record", MasterKind::Employee, "E2", nullptr},
        DeleteCase{"warehouse with stock", MasterKind::Store, "W3", InUse},
        DeleteCase{"warehouse unused", MasterKind::Store, "W2", nullptr},
        DeleteCase{"system settlement account", MasterKind::SettlementAccount, "001", masterdata::SystemRowText},
        DeleteCase{"settlement account with a balance", MasterKind::SettlementAccount, "004", InUse},
        DeleteCase{"settlement account unused", MasterKind::SettlementAccount, "003", nullptr},
        DeleteCase{"expense item", MasterKind::Expense, "X1", nullptr},
        DeleteCase{"system stock in/out type", MasterKind::STInOutType, "1", masterdata::SystemRowText},
        DeleteCase{"user stock in/out type", MasterKind::STInOutType, "2", nullptr},
        DeleteCase{"client level of a client", MasterKind::ClientLevel, "L1", InUse},
        DeleteCase{"key of no row", MasterKind::Brand, "nothing", nullptr}));

} // namespace
