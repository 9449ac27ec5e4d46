/*
 * Tests the rules behind a client's records and the code tables on a scratch book: rewriting the
 * lines of a sales opportunity, deleting records and codes, stopping a client and finding required
 * values left blank. Each test gets its own fixture, seeded with one client, three goods and
 * opportunity 7 with two lines. Results are then read back by SQL, so the checks rest on stored
 * rows and not on the data set that was edited.
 */
#include "backoffice/crm/rules/ClientRecords.h"
#include "backoffice/crm/rules/CodeTables.h"
#include "backoffice/crm/rules/SaleChanceLines.h"

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Sorting by goods code fixes the row positions the tests rely on. The left join keeps a line even
// when its goods number matches nothing.
const QString LinesSql = QStringLiteral(
    "SELECT a.*, g.GoodsCode, g.GoodsName FROM KHSaleChanceDetail a LEFT JOIN JBGoods g ON g.GoodsNo = a.GoodsNo "
    "WHERE a.SaleChanceNo = :k ORDER BY g.GoodsCode");

class ClientRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        run(QStringLiteral(
            "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('100', '0001', 'Shop');"
            "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice) VALUES ('1', '00001', 'Shirt', 10),"
            "('2', '00002', 'Coat', 40), ('3', '00003', 'Hat', 5);"
            "INSERT INTO KHSaleChance (SaleChanceNo, ClientNo, Theme, ChanceLevelNo) VALUES ('7', '100', 'Spring', '001');"
            "INSERT INTO KHSaleChanceDetail (SaleChanceNo, GoodsNo, Quantity) VALUES ('7', '1', 1), ('7', '2', 2)"));
    }
    db::Connection &db() { return m_catalog.connection(); }
    // A failed ASSERT leaves just this helper; the test that called it goes on with the failure
    // recorded.
    void run(const QString &sql) { ASSERT_TRUE(db().executeScript(sql)) << str(sql); }
    db::DataSet lines(const QString &key)
    {
        auto rows = db().query(LinesSql, {{QStringLiteral("k"), key}});
        // EXPECT is used because ASSERT needs a function returning void. After a failed query the
        // caller gets an empty data set.
        EXPECT_TRUE(rows) << str(rows.error());
        return rows.valueOr(db::DataSet());
    }
    // A failed query gives -1, which cannot be mistaken for a count of 0.
    int count(const QString &sql) { return db().scalar(sql).valueOr(-1).toInt(); }
    test::ScratchCatalog m_catalog{QStringLiteral("crmrec")};
};

// Editing an opportunity rewrites its lines: a line deleted in the grid goes, a new one comes,
// and the blank row left for typing is never written.
TEST_F(ClientRecordsTest, savingLinesRewritesTheOpportunitysLinesWithoutBlankRows)
{
    db::DataSet grid = lines(QStringLiteral("7"));
    ASSERT_EQ(grid.rowCount(), 2);
    // Row 0 is the Shirt, goods 1, as its code 00001 sorts first.
    grid.setCurrentRow(0);
    ASSERT_TRUE(grid.deleteCurrent());
    ASSERT_TRUE(grid.append());
    grid.setValue(QStringLiteral("GoodsNo"), QStringLiteral("3"));
    grid.setValue(QStringLiteral("Quantity"), 4);
    ASSERT_TRUE(grid.post());
    // Appended but not posted, so the grid still has an unfinished row when it is saved.
    ASSERT_TRUE(grid.append()); // the blank row
    db::Transaction tx(db());
    // The first key names the opportunity whose old lines are replaced, the second the one the
    // lines are written under. For an existing opportunity both are the same.
    const Status st = crm::SaveSaleChanceLines(db(), grid, QStringLiteral("7"), QStringLiteral("7"));
    ASSERT_TRUE(st) << str(st.error());
    ASSERT_TRUE(tx.commit());
    const db::DataSet saved = lines(QStringLiteral("7"));
    ASSERT_EQ(saved.rowCount(), 2);
    // Of goods 1 and 2, the first was deleted and goods 3 was added, so 2 and 3 remain in the
    // order of their codes.
    EXPECT_EQ(saved.value(0, QStringLiteral("GoodsNo")).toString(), "2");
    EXPECT_EQ(saved.value(1, QStringLiteral("GoodsNo")).toString(), "3");
    EXPECT_EQ(saved.value(1, QStringLiteral("Quantity")).toDouble(), 4);
}

TEST_F(ClientRecordsTest, aNewOpportunitysLinesGoUnderItsNewKeyAndNothingElseIsDeleted)
{
    run(QStringLiteral("INSERT INTO KHSaleChance (SaleChanceNo, ClientNo, Theme) VALUES ('8', '100', 'Autumn')"));
    // A new opportunity has no key yet, so the grid starts without lines.
    db::DataSet grid = lines(QString());
    ASSERT_TRUE(grid.append());
    grid.setValue(QStringLiteral("GoodsNo"), QStringLiteral("1"));
    ASSERT_TRUE(grid.post());
    // With no old key there is nothing to replace: the new line goes under 8 and the two lines of
    // 7 stay.
    ASSERT_TRUE(crm::SaveSaleChanceLines(db(), grid, QString(), QStringLiteral("8")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KHSaleChanceDetail WHERE SaleChanceNo = '8'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KHSaleChanceDetail WHERE SaleChanceNo = '7'")), 2);
}

TEST_F(ClientRecordsTest, deletingAnOpportunityTakesItsLinesAlong)
{
    const auto &tab = crm::clientRecordTab(crm::ClientRecordKind::SaleChance);
    // Opportunity 7 is the one seeded, so both tables must end up empty.
    ASSERT_TRUE(crm::DeleteClientRecord(db(), tab, QStringLiteral("7")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KHSaleChanceDetail")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KHSaleChance")), 0);
}

// A contact person that a connection record names stays.
TEST_F(ClientRecordsTest, aRecordOthersReferToIsNotDeleted)
{
    // Contact 6 names person 5 in LinkManNo, and this reference makes the deletion fail.
    run(QStringLiteral("INSERT INTO KHContactMan (LinkManNo, ClientNo, LinkManCode, LinkManName) VALUES ('5', '100', '01', 'Zhao');"
                       "INSERT INTO KHContact (ContactNo, ClientNo, CMeansNo, CKindNo, LinkManNo, Content) "
                       "VALUES ('6', '100', '001', '001', '5', 'Call')"));
    const Status st = crm::DeleteClientRecord(db(), crm::clientRecordTab(crm::ClientRecordKind::ContactMan), QStringLiteral("5"));
    EXPECT_EQ(str(st.error()), crm::RecordInUseText);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KHContactMan")), 1);
}

TEST_F(ClientRecordsTest, stoppingAClientSetsItsStopFlag)
{
    ASSERT_TRUE(crm::StopClient(db(), QStringLiteral("100")));
    EXPECT_EQ(count(QStringLiteral("SELECT StopFlag FROM JBClient WHERE ClientNo = '100'")), 1);
}

TEST_F(ClientRecordsTest, requiredValuesAreCheckedInOrderAndBlanksCountAsMissing)
{
    const auto &tab = crm::clientRecordTab(crm::ClientRecordKind::Contact);
    // The condition is never true, so the query supplies the columns of KHContact without rows,
    // and append makes a blank record.
    auto record = db().query(QStringLiteral("SELECT a.* FROM KHContact a WHERE 1=2"));
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->append());
    // FirstMissingValue returns the first required entry without a value, here the contact method,
    // and a null pointer when nothing is missing.
    EXPECT_EQ(str(crm::FirstMissingValue(tab, *record)->hint), "The contact method can not be empty!");
    record->setValue(QStringLiteral("CMeansNo"), QStringLiteral("001"));
    record->setValue(QStringLiteral("CKindNo"), QStringLiteral("001"));
    // Two spaces count as no content, so this field is still reported although it has been set.
    record->setValue(QStringLiteral("Content"), QStringLiteral("  "));
    EXPECT_EQ(str(crm::FirstMissingValue(tab, *record)->field), "Content");
    record->setValue(QStringLiteral("Content"), QStringLiteral("Call"));
    EXPECT_EQ(crm::FirstMissingValue(tab, *record), nullptr);
}

TEST_F(ClientRecordsTest, codesInUseAndShippedCodesAreNotDeleted)
{
    const auto &tables = crm::codeTables();
    // The tables are picked by position below, so the size is asserted before at() is called.
    ASSERT_EQ(tables.size(), 10);
    const crm::CodeTable &sources = tables.at(1);
    const crm::CodeTable &methods = tables.at(6);
    // The UPDATE has no condition but reaches just the one seeded client. Source 1 is then in use
    // and source 2 is free.
    run(QStringLiteral("INSERT INTO KHBSourece (KHSoureceNo, KHSoureceCode, KHSoureceName) VALUES ('1', '01', 'Fair'), ('2', '02', 'Web');"
                       "UPDATE JBClient SET KHSoureceNo = '1'"));
    EXPECT_EQ(str(crm::DeleteCode(db(), sources, QStringLiteral("1")).error()), crm::CodeInUseText);
    // Method 001 was not inserted by this test and no contact here uses it, so it is refused for
    // being a shipped row.
    EXPECT_EQ(str(crm::DeleteCode(db(), methods, QStringLiteral("001")).error()), crm::CodeSystemRowText);
    // Deleting the free source leaves one of the two rows, the one in use.
    ASSERT_TRUE(crm::DeleteCode(db(), sources, QStringLiteral("2")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KHBSourece")), 1);
}

} // namespace
