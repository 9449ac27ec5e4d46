#include "backoffice/masterdata/rules/RecordSaving.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/ModuleMetadata.h"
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
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
    }
    db::Connection &db() { return m_catalog.connection(); }
    void run(const QString &sql) { ASSERT_TRUE(db().executeScript(sql)) << str(sql); }

    // A new record as the editor holds it: the list's SQL with a false condition, one row added.
    db::DataSet newRecord(const QString &dataNo)
    {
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
    QString proposed(MasterKind kind, const QString &dataNo, const QString &codeField)
    {
        db::DataSet record = newRecord(dataNo);
        const Status st = masterdata::ProposeRecordCode(db(), kind, record);
        EXPECT_TRUE(st) << str(st.error());
        return record.text(codeField);
    }
    test::ScratchCatalog m_catalog{QStringLiteral("mdsave")};
};

TEST_F(RecordSavingTest, anEmptyCodeGetsTheNextNumericCodeOfTheKindsLength)
{
    EXPECT_EQ(proposed(MasterKind::Employee, QStringLiteral("SQLEmployee"), QStringLiteral("EmployeeCode")), "001");
    EXPECT_EQ(proposed(MasterKind::Supplier, QStringLiteral("SQLSupplier"), QStringLiteral("SupplierCode")), "0001");
    EXPECT_EQ(proposed(MasterKind::Client, QStringLiteral("SQLClient"), QStringLiteral("ClientCode")), "0001");
    run(QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('1', '001', 'Main')"));
    EXPECT_EQ(proposed(MasterKind::Store, QStringLiteral("SQLStore"), QStringLiteral("StoreCode")), "002");
    // Brands propose nothing: a brand without code is refused.
    EXPECT_EQ(proposed(MasterKind::Brand, QStringLiteral("SQLBrand"), QStringLiteral("BrandCode")), "");

    db::DataSet typed = newRecord(QStringLiteral("SQLEmployee"));
    ASSERT_TRUE(typed.setValue(QStringLiteral("EmployeeCode"), QStringLiteral("E7")));
    ASSERT_TRUE(masterdata::ProposeRecordCode(db(), MasterKind::Employee, typed));
    EXPECT_EQ(typed.text(QStringLiteral("EmployeeCode")), QStringLiteral("E7"));
}

// The record is written as the record editor writes it; empty references would break the
// references to the type, salesman and level lists.
TEST_F(RecordSavingTest, aPreparedRecordIsWrittenWithNullReferencesAndStopFlagZero)
{
    db::DataSet client = newRecord(QStringLiteral("SQLClient"));
    for (const auto &[field, value] : {std::pair{"ClientNo", "1"}, {"ClientCode", "0001"}, {"ClientName", "Zhang"},
                                       {"TypeNo", ""}, {"EmployeeNo", " "}, {"ClientLevelNo", ""}})
        ASSERT_TRUE(client.setValue(QLatin1String(field), QLatin1String(value))) << field;
    ASSERT_TRUE(client.setValue(QStringLiteral("StopFlag"), QVariant()));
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
    EXPECT_EQ(masterdata::NextSTInOutTypeNo(db()).valueOr(0), 2);

    db::DataSet type = newRecord(QStringLiteral("SQLSTInOutType"));
    ASSERT_TRUE(type.setValue(QStringLiteral("SysFlag"), 1));
    ASSERT_TRUE(masterdata::PrepareRecordForSave(MasterKind::STInOutType, type, true));
    EXPECT_EQ(type.value(QStringLiteral("SysFlag")).toInt(), 0);
}

} // namespace
