/*
 * Tests which codes and numbers a new master-data record is offered and how its fields are
 * corrected before it is written. The fixture creates the book's tables in a scratch catalog
 * before a test body runs. newRecord builds an unsaved row from the module's own SQL, a test fills
 * in fields, and PrepareRecordForSave then changes that row in place. The client test goes on to
 * post the row, write it to JBClient and read it back; the employee and stock type tests look at
 * the prepared data set itself.
 */
#include "backoffice/masterdata/rules/RecordSaving.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using masterdata::MasterKind;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class RecordSavingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // book that lacks its tables.
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
    }
    db::Connection &db() { return m_catalog.connection(); }
    void run(const QString &sql) { ASSERT_TRUE(db().executeScript(sql)) << str(sql); }

    // A new record as the editor holds it: the list's SQL with a false condition, one row added.
    db::DataSet newRecord(const QString &dataNo)
    {
        // ASSERT_* returns nothing from the function it stands in and so cannot be used here.
        // Failures are recorded with EXPECT_*, and valueOr lets the helper run on with an empty
        // statement or data set.
        auto sql = frame::GetModuleSQL(db(), dataNo);
        EXPECT_TRUE(sql) << str(sql.error());
        auto filled = frame::FillSqlCondition(sql.valueOr({}), QStringLiteral("1=2"));
        EXPECT_TRUE(filled) << str(filled.error());
        auto rows = db().query(filled.valueOr({}));
        EXPECT_TRUE(rows) << str(rows.error());
        db::DataSet record = rows.valueOr(db::DataSet());
        EXPECT_TRUE(record.append());
        return record;
    }
    // The code the editor proposes for an empty code box of the kind.
    QString proposed(MasterKind kind)
    {
        const auto &t = masterdata::masterTable(kind);
        // A length of zero or less marks a kind that gets no proposal; it gives the empty string
        // without asking GetNewCode.
        if (t.proposedCodeLength <= 0)
            return {};
        auto code = frame::GetNewCode(db(), t.table, t.codeField, t.proposedCodeLength);
        EXPECT_TRUE(code) << str(code.error());
        return code.valueOr({});
    }
    test::ScratchCatalog m_catalog{QStringLiteral("mdsave")};
};

TEST_F(RecordSavingTest, employeesAndWarehousesGetThreeDigitCodesPartiesFourAndBrandsNone)
{
    EXPECT_EQ(proposed(MasterKind::Employee), "001");
    EXPECT_EQ(proposed(MasterKind::Supplier), "0001");
    EXPECT_EQ(proposed(MasterKind::Client), "0001");
    // With '001' stored the next proposal is 002: the number moves on and the width of three
    // digits stays.
    run(QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('1', '001', 'Main')"));
    EXPECT_EQ(proposed(MasterKind::Store), "002");
    for (MasterKind none : {MasterKind::Brand, MasterKind::ClientLevel, MasterKind::SettlementAccount, MasterKind::Expense})
        EXPECT_EQ(proposed(none), "");
}

// The record is written as the record editor writes it; empty references would break the
// references to the type, salesman and level lists.
TEST_F(RecordSavingTest, aPreparedRecordIsWrittenWithNullReferencesAndStopFlagZero)
{
    db::DataSet client = newRecord(QStringLiteral("SQLClient"));
    // TypeNo and ClientLevelNo are empty while EmployeeNo holds a single space; both forms have to
    // be stored as null.
    for (const auto &[field, value] : {std::pair{"ClientNo", "1"}, {"ClientCode", "0001"}, {"ClientName", "Zhang"},
                                       {"TypeNo", ""}, {"EmployeeNo", " "}, {"ClientLevelNo", ""}})
        ASSERT_TRUE(client.setValue(QLatin1String(field), QLatin1String(value))) << field;
    ASSERT_TRUE(client.setValue(QStringLiteral("StopFlag"), QVariant()));
    // Preparing comes before post because it changes fields of the row that post completes and
    // applyUpdates then writes.
    ASSERT_TRUE(masterdata::PrepareRecordForSave(MasterKind::Client, client, true));
    ASSERT_TRUE(client.post());
    const Status written = client.applyUpdates(db(), QStringLiteral("JBClient"), {QStringLiteral("ClientNo")});
    ASSERT_TRUE(written) << str(written.error());
    auto row = db().query(QStringLiteral("SELECT TypeNo, EmployeeNo, ClientLevelNo, StopFlag FROM JBClient"));
    ASSERT_TRUE(row) << str(row.error());
    EXPECT_TRUE(row->isNull(QStringLiteral("TypeNo")));
    EXPECT_TRUE(row->isNull(QStringLiteral("EmployeeNo")));
    EXPECT_TRUE(row->isNull(QStringLiteral("ClientLevelNo")));
    EXPECT_EQ(row->value(QStringLiteral("StopFlag")).toInt(), 0);
}

TEST_F(RecordSavingTest, anEmployeeWhoIsNoShoppingGuideKeepsNoShop)
{
    db::DataSet employee = newRecord(QStringLiteral("SQLEmployee"));
    ASSERT_TRUE(employee.setValue(QStringLiteral("ShopNo"), QStringLiteral("S1")));
    ASSERT_TRUE(employee.setValue(QStringLiteral("ShopTemNo"), QStringLiteral("T1")));
    ASSERT_TRUE(employee.setValue(QStringLiteral("QTEmployeeFlag"), 0));
    ASSERT_TRUE(masterdata::PrepareRecordForSave(MasterKind::Employee, employee, true));
    EXPECT_TRUE(employee.isNull(QStringLiteral("ShopNo")));
    EXPECT_TRUE(employee.isNull(QStringLiteral("ShopTemNo")));

    // The same record with the flag at 1. ShopNo has to be set again because the first preparation
    // cleared it, and this time it must survive.
    ASSERT_TRUE(employee.setValue(QStringLiteral("QTEmployeeFlag"), 1));
    ASSERT_TRUE(employee.setValue(QStringLiteral("ShopNo"), QStringLiteral("S1")));
    ASSERT_TRUE(masterdata::PrepareRecordForSave(MasterKind::Employee, employee, false));
    EXPECT_EQ(employee.text(QStringLiteral("ShopNo")), QStringLiteral("S1"));
}

TEST_F(RecordSavingTest, stockInOutTypesAreNumberedFromOneAndAddedAsUserTypes)
{
    auto first = masterdata::NextSTInOutTypeNo(db());
    ASSERT_TRUE(first) << str(first.error());
    EXPECT_EQ(*first, 1);
    run(QStringLiteral("INSERT INTO JBSTInOutType (STInOutTypeNo, Name, InOutFlag, SysFlag) VALUES (1, 'Gift', 1, 0)"));
    // With 1 stored the next number is 2. The fallback 0 differs from the expected value, so a
    // failed call fails the check too.
    EXPECT_EQ(masterdata::NextSTInOutTypeNo(db()).valueOr(0), 2);

    db::DataSet type = newRecord(QStringLiteral("SQLSTInOutType"));
    // The flag starts at 1, so the 0 expected below can come only from the preparation.
    ASSERT_TRUE(type.setValue(QStringLiteral("SysFlag"), 1));
    ASSERT_TRUE(masterdata::PrepareRecordForSave(MasterKind::STInOutType, type, true));
    EXPECT_EQ(type.value(QStringLiteral("SysFlag")).toInt(), 0);
}

} // namespace
