/*
 * Checks the bill tables of a freshly created book against a real database. The parameterised test
 * takes one bill kind at a time and goes down from header to lines to colour/size rows, stopping
 * at the level the bill does not have; on each level it tries a duplicate key and then counts the
 * rows through the query text stored in XTSqlData. A second test damages the book to look like an
 * older one and lets the schema completion repair it. Both share a fixture that builds the schema
 * anew for each test.
 */
#include "accountdb/Schema.h"
#include "accountdb/SchemaCompletion.h"

#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;

namespace {

// Google Test prints through std::ostream, which has no output operator for QString.
std::string str(const QString &s) { return s.toStdString(); }

// A bill kind as its window opens it: the header table, its numbering series and the
// dictionary keys of header, lines and colour/size rows (none where the bill has no such
// table).
struct BillKind {
    // Also the stem of the other table names: the test appends Detail and then CS to it.
    const char *header;
    // Looked up as BillName in JBBill. It is kept apart from the header because the two can
    // differ, as with XSExpense and its series XSExpens.
    const char *series;
    const char *headerKey;
    // Null states that the bill has no Detail table, and the test then expects that table to be
    // absent.
    const char *linesKey;
    // Null states that the bill has no DetailCS table. It must be null as well where linesKey is
    // null, since both tables are checked before the test stops.
    const char *colourSizeKey;
};

// Found by Google Test through the argument's namespace; without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const BillKind &b, std::ostream *out) { *out << b.header; }

// The keys are spelled out because they do not follow from the table name: XSReceive is read
// through SQLXSPay, and CKAdjustPc through SQLCKAdjPrice. A new bill kind needs a row here to be
// covered.
const BillKind Bills[] = {
    {"JHOrder", "JHOrder", "SQLJHOrder", "SQLJHOrderDetail", "SQLJHOrderDetailCS"},
    {"XSOrder", "XSOrder", "SQLXSOrder", "SQLXSOderDetail", "SQLXSOderDetailCS"},
    {"JHReOrder", "JHReOrder", "SQLJHReOrder", "SQLJHReORderDetail", "SQLJHReORderDetailCS"},
    {"XSReOrder", "XSReOrder", "SQLXSReOrder", "SQLXSReOrderDetail", "SQLXSReOrderDetailCS"},
    {"CKJHCheck", "CKJHCheck", "SQLCKJHCheck", "SQLCKJHCheckeDetail", "SQLCKJHCheckeDetailCS"},
    {"CKXSCheck", "CKXSCheck", "SQLCKXSCheck", "SQLCKXSCheckeDetail", "SQLCKXSCheckeDetailCS"},
    {"JHExpense", "JHExpense", "SQLJHExpense", "SQLJHExpenseDetail", nullptr},
    {"XSExpense", "XSExpens", "SQLXSExpense", "SQLXSExpenseDetail", nullptr},
    {"JHPay", "JHPay", "SQLJHPay", "SQLJHPayDetail", nullptr},
    {"XSReceive", "XSReceive", "SQLXSPay", "SQLXSPayDetail", nullptr},
    {"CKMove", "CKMove", "SQLCKMove", "SQLCKMoveDetail", "SQLCKMoveDetailCS"},
    {"CKOtherInOut", "CKOtherInOut", "SQLCKOtherInOut", "SQLCKOtherInOutDetail", "SQLCKOtherInOutDetailCS"},
    {"CKCombine", "CKCombine", "SQLCKCombine", "SQLCKCombineDetail", "SQLCKCombineDetailCS"},
    {"CKDepart", "CKDepart", "SQLCKDepart", "SQLCKDepartDetail", "SQLCKDepartDetailCS"},
    {"CKInitStore", "CKInitStore", "SQLCKInitStore", "SQLCKInitStoreDetail", "SQLCKInitStoreDetailCS"},
    {"CKLose", "CKLose", "SQLCKLose", "SQLCKLoseDetail", "SQLCKLoseDetailCS"},
    {"CKCheck", "CKCheck", "SQLCKCheck", "SQLCKCheckeDetail", "SQLCKCheckeDetailCS"},
    {"CKWholeCheck", "CKWholeCheck", "SQLCKWholeCheck", "SQLCKWholeCheckDetail", "SQLCKWholeCheckDetailCS"},
    {"CKSaveCheck", "CKSaveCheck", "SQLCKSaveCheck", "SQLCKSaveCheckDetail", "SQLCKSaveCheckDetailCS"},
    {"SCMPlan", "SCMPlan", "SQLSCMPlan", nullptr, nullptr},
    {"SCManuOrder", "SCManuOrder", "SQLSCManuOrder", "SQLSCManuOrderDetail", nullptr},
    {"SCTakeMaterial", "SCTakeMaterial", "SQLSCTakeMaterial", "SQLSCTakeMaterialDetail", "SQLSCTakeMaterialDetailCS"},
    {"SCReturnMaterial", "SCReturnMaterial", "SQLSCReturnMaterial", "SQLSCReturnMaterialDetail",
     "SQLSCReturnMaterialDetailCS"},
    {"SCInStoreOrder", "SCInStoreOrder", "SQLSCInStoreOrder", "SQLSCInStoreOrderDetail", "SQLSCInStoreOrderDetailCS"},
    {"CWBank", "CWBank", "SQLCWBank", "SQLCWBankDetail", nullptr},
    {"CKAdjustPc", "CKAdjustPc", "SQLCKAdjPrice", "SQLCKAdjPriceDetail", nullptr},
};

// Gives each test its own book: a fresh fixture object, and with it a new ScratchCatalog, is made
// per test, and SetUp creates the schema in it. A fatal failure in SetUp keeps the test body from
// running, so the tests can rely on the tables being there.
class BillTablesTest : public ::testing::TestWithParam<BillKind> {
protected:
    void SetUp() override
    {
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
    }
    db::Connection &db() { return m_catalog.connection(); }

    // The tests look only at success or failure, which tells whether the key let the row in.
    Result<int> insert(const QString &sql) { return db().execute(sql); }

    // The rows the dictionary text of `key` gives for the bill "B1", as the bill window asks.
    Result<int> rowsOfBill(const char *key)
    {
        auto sql = db().scalar(QStringLiteral("SELECT DataSql FROM XTSqlData WHERE DataNo = :d"),
                               {{"d", QLatin1String(key)}});
        if (!sql)
            return Result<int>::failure(sql.error());
        // A null text is turned into an error that names the key, so a gap in the dictionary is
        // not mistaken for a bill without rows.
        if (sql->isNull())
            return Result<int>::failure(QLatin1String(key) + QStringLiteral(" is missing"));
        // Each %s in the stored text becomes the condition a.OrderNo = 'B1'. The query therefore
        // runs only if the text gives the alias a to a table with an OrderNo column.
        auto rows = db().query(sql->toString().replace(QStringLiteral("%s"), QStringLiteral("a.OrderNo = 'B1'")));
        if (!rows)
            return Result<int>::failure(rows.error());
        return rows->rowCount();
    }

    test::ScratchCatalog m_catalog{QStringLiteral("bills")};
};

// A second row under a taken key is refused at each level; rows under other keys are not,
// and the bill's dictionary texts find them through the table alias a.
TEST_P(BillTablesTest, keysRefuseDuplicatesAndTheDictionaryFindsTheBill)
{
    const BillKind &b = GetParam();
    // For JHOrder this gives JHOrderDetail and JHOrderDetailCS.
    const QString header = QLatin1String(b.header);
    const QString lines = header + QStringLiteral("Detail");
    const QString colourSize = lines + QStringLiteral("CS");

    // Only OrderNo is given, so this also requires that the other header columns can be left out
    // of an insert.
    ASSERT_TRUE(insert(QStringLiteral("INSERT INTO %1 (OrderNo) VALUES ('B1')").arg(header)));
    EXPECT_FALSE(insert(QStringLiteral("INSERT INTO %1 (OrderNo) VALUES ('B1')").arg(header)));
    auto headers = rowsOfBill(b.headerKey);
    ASSERT_TRUE(headers) << str(headers.error());
    // One row, not two: the refused insert left nothing behind.
    EXPECT_EQ(*headers, 1);

    auto series = db().scalar(QStringLiteral("SELECT COUNT(*) FROM JBBill WHERE BillName = :n"),
                              {{"n", QLatin1String(b.series)}});
    ASSERT_TRUE(series) << str(series.error());
    // Exactly one: 0 would mean the series is missing, 2 that it was entered twice.
    EXPECT_EQ(series->toInt(), 1) << "numbering series " << b.series;

    const auto tables = db().tableNames();
    ASSERT_TRUE(tables) << str(tables.error());
    // Compares in both directions: a table without a key in the list fails just like a key without
    // its table. SCMPlan has neither key, so neither table may exist.
    EXPECT_EQ(tables->contains(lines, Qt::CaseInsensitive), b.linesKey != nullptr);
    EXPECT_EQ(tables->contains(colourSize, Qt::CaseInsensitive), b.colourSizeKey != nullptr);
    if (!b.linesKey)
        return;
    // QString::arg fills the lowest marker first, so the table name takes %1 here and %2 stays
    // open; line.arg(1) below then yields VALUES ('B1', 1).
    const QString line = QStringLiteral("INSERT INTO %1 (OrderNo, SerialNo) VALUES ('B1', %2)").arg(lines);
    ASSERT_TRUE(insert(line.arg(1)));
    ASSERT_TRUE(insert(line.arg(2)));
    EXPECT_FALSE(insert(line.arg(1)));
    auto lineRows = rowsOfBill(b.linesKey);
    ASSERT_TRUE(lineRows) << str(lineRows.error());
    EXPECT_EQ(*lineRows, 2);
    if (!b.colourSizeKey)
        return;
    // The same two-step filling: the table name goes in now, the size later. Bill, line and colour
    // stay fixed, so the inserts differ in SizeNo only.
    const QString cell =
        QStringLiteral("INSERT INTO %1 (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES ('B1', 1, 'C1', '%2', 1)")
            .arg(colourSize);
    ASSERT_TRUE(insert(cell.arg(QStringLiteral("S1"))));
    ASSERT_TRUE(insert(cell.arg(QStringLiteral("S2"))));
    // S2 was accepted beside S1 and a second S1 is refused, which shows that the size is part of
    // the key.
    EXPECT_FALSE(insert(cell.arg(QStringLiteral("S1"))));
    auto cells = rowsOfBill(b.colourSizeKey);
    ASSERT_TRUE(cells) << str(cells.error());
    EXPECT_EQ(*cells, 2);
}

// Names each case after its header table, so a single bill kind can be picked with a test filter.
// Google Test needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bills, BillTablesTest, ::testing::ValuesIn(Bills),
                         [](const ::testing::TestParamInfo<BillKind> &info) { return std::string(info.param.header); });

// A book of the first edition lacks the order tables and the stamps of its stock bills; the
// completion adds them without touching its rows and can run again.
TEST_F(BillTablesTest, completionGivesAnOlderBookTheMissingTablesAndColumns)
{
    // Runs once and without a parameter, so GetParam() must not be called in this test. J1 is
    // inserted after CheckFlag is dropped, which makes it a row that never had a value for that
    // column.
    ASSERT_TRUE(db().executeScript(QStringLiteral("DROP TABLE JHOrderDetailCS; DROP TABLE JHOrderDetail; DROP TABLE JHOrder;"
                                                  "ALTER TABLE CKJHCheck DROP COLUMN CheckFlag;"
                                                  "INSERT INTO CKJHCheck (OrderNo) VALUES ('J1')")));
    // The first run has to add what was dropped; the second meets a complete book and must succeed
    // as well. Each run is committed in its own transaction.
    for (int run = 0; run < 2; ++run) {
        db::Transaction tx(db());
        ASSERT_TRUE(tx.started());
        const Status st = accountdb::completeBookTables(db());
        ASSERT_TRUE(st) << "run " << run << ": " << str(st.error());
        ASSERT_TRUE(tx.commit());
    }
    const auto tables = db().tableNames();
    ASSERT_TRUE(tables) << str(tables.error());
    // Goes through the whole list of book tables, not just the three that were dropped.
    for (const QString &table : accountdb::bookTables())
        EXPECT_TRUE(tables->contains(table, Qt::CaseInsensitive)) << str(table);
    // Finds J1 only if the row survived and the restored column holds 0 in it; a NULL would not
    // match CheckFlag = 0.
    auto stamped = db().scalar(QStringLiteral("SELECT COUNT(*) FROM CKJHCheck WHERE OrderNo = 'J1' AND CheckFlag = 0"));
    ASSERT_TRUE(stamped) << str(stamped.error());
    EXPECT_EQ(stamped->toInt(), 1);
    // The table made by the completion must refuse duplicates like the one from createBookSchema,
    // so its key has to be restored along with its columns.
    ASSERT_TRUE(insert(QStringLiteral("INSERT INTO JHOrder (OrderNo) VALUES ('B1')")));
    EXPECT_FALSE(insert(QStringLiteral("INSERT INTO JHOrder (OrderNo) VALUES ('B1')")));
}

} // namespace
