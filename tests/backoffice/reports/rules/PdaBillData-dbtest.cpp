/*
 * Checks that opening a handheld bill gives the header, lines and colour/size rows of that bill
 * alone, and that the lowest bill number is taken from the table its kind names. The tests share
 * one catalog, seeded once for the suite, so they must leave its rows as they are. Where a test
 * needs an odd kind, it changes a copy and not the entry that FindPdaBillKind points to.
 */
#include "backoffice/reports/rules/pda/PdaBillData.h"

#include "accountdb/Schema.h"
#include "backoffice/posting/support/StockBillSeed.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;
using namespace tvx::reports;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// One bill of each handheld kind, its colour/size rows seeded out of order; the sales bill's
// number holds a quote.
class PdaBillDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The catalog has to exist before the first db() call, because db() dereferences this
        // pointer.
        s_catalog = std::make_unique<test::ScratchCatalog>(QStringLiteral("pdabills"));
        const Status created = accountdb::createBookSchema(db());
        ASSERT_TRUE(created) << str(created.error());
        test::seedGoodsAndStores(db());
        for (const char *sql : {"INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('K1', 'K1', 'Red')",
                                "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('K2', 'K2', 'Blue')",
                                "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES ('Z1', 'Z1', 'M')",
                                "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES ('Z2', 'Z2', 'L')"}) {
            const auto done = db().execute(QString::fromLatin1(sql));
            ASSERT_TRUE(done) << str(done.error());
        }
        // The first number of each line equals the sum of the last figures of its colour/size
        // entries: 1 + 1 + 2 = 4 for G1, and 1 for G2.
        const QList<test::SeedLine> lines{
            {QStringLiteral("G1"), 4, 10, {{"K1", "Z2", 1}, {"K2", "Z1", 1}, {"K1", "Z1", 2}}},
            {QStringLiteral("G2"), 1, 4, {{"K2", "Z2", 1}}}};
        test::seedBill(db(), QStringLiteral("CKXSCheck"), QStringLiteral("XS'01"), QStringLiteral("W1"), lines);
        // A second bill with the same lines in the same table: a query that forgot to filter on
        // the bill number would return its rows too.
        test::seedBill(db(), QStringLiteral("CKXSCheck"), QStringLiteral("XS02"), QStringLiteral("W1"), lines);
        test::seedBill(db(), QStringLiteral("CKMove"), QStringLiteral("MV01"), QStringLiteral("W1"), lines,
                       QStringLiteral("W2"));
        test::seedBill(db(), QStringLiteral("CKCheck"), QStringLiteral("PD01"), QStringLiteral("W1"), lines);
    }
    static void TearDownTestSuite() { s_catalog.reset(); }
    static db::Connection &db() { return s_catalog->connection(); }
    static inline std::unique_ptr<test::ScratchCatalog> s_catalog;
};

TEST_F(PdaBillDataTest, eachKindOpensOnlyItsBillWithColourSizesInOrder)
{
    for (const auto &[digit, billNo] : {std::pair{'1', "XS'01"}, std::pair{'2', "MV01"}, std::pair{'3', "PD01"}}) {
        SCOPED_TRACE(billNo);
        const Result<PdaBillData> bill = OpenPdaBill(db(), *FindPdaBillKind(QChar::fromLatin1(digit)), QString::fromUtf8(billNo));
        ASSERT_TRUE(bill) << str(bill.error());
        ASSERT_EQ(bill->header.rowCount(), 1);
        EXPECT_EQ(str(bill->header.text("OrderNo")), billNo);
        EXPECT_EQ(bill->lines.rowCount(), 2);
        QStringList order;
        for (int row = 0; row < bill->colorSizes.rowCount(); ++row) {
            EXPECT_EQ(str(bill->colorSizes.value(row, "OrderNo").toString()), billNo);
            order << bill->colorSizes.value(row, "SerialNo").toString() + bill->colorSizes.value(row, "ColorName").toString()
                         + bill->colorSizes.value(row, "SizeName").toString();
        }
        // Within a line the expected order is alphabetical by colour name, then size name.
        // Ascending codes would give 1RedM,1RedL,1BlueM instead, because K1 is Red and Z1 is M.
        EXPECT_EQ(str(order.join(',')), "1BlueM,1RedL,1RedM,2BlueL");
    }
}

TEST_F(PdaBillDataTest, missingOrQuotedNumbersNeverMatchAnotherBill)
{
    // An empty number, a mere prefix of seeded numbers, a text that would match every row if
    // pasted into the SQL, and XS'01 without its quote. Each must succeed with three empty sets,
    // since a bill that is not found is no error.
    for (const char *billNo : {"", "XS", "XS' OR '1'='1", "XS01"}) {
        SCOPED_TRACE(billNo);
        const Result<PdaBillData> bill = OpenPdaBill(db(), *FindPdaBillKind(u'1'), QString::fromUtf8(billNo));
        ASSERT_TRUE(bill) << str(bill.error());
        EXPECT_TRUE(bill->header.isEmpty());
        EXPECT_TRUE(bill->lines.isEmpty());
        EXPECT_TRUE(bill->colorSizes.isEmpty());
    }
}

TEST_F(PdaBillDataTest, lowestBillNumberOfTheKindsTableOrEmpty)
{
    const Result<QString> sales = LowestPdaBillNo(db(), *FindPdaBillKind(u'1'));
    ASSERT_TRUE(sales) << str(sales.error());
    // The quote sorts before the digit 0, so XS'01 comes ahead of XS02.
    EXPECT_EQ(str(*sales), "XS'01");
    PdaBillKind empty = *FindPdaBillKind(u'1');
    // No bill is seeded into this table; the answer is then an empty string and not an error.
    empty.table = QStringLiteral("CKOtherInOut");
    const Result<QString> none = LowestPdaBillNo(db(), empty);
    ASSERT_TRUE(none) << str(none.error());
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(PdaBillDataTest, aKeyWithoutTextFailsTheRequest)
{
    PdaBillKind broken = *FindPdaBillKind(u'2');
    // Only the colour/size key is broken, while the header and lines of MV01 are still there to
    // read. The whole request must fail rather than return a bill without its colours and sizes.
    broken.colorSizeKey = QStringLiteral("SQLNoSuchKey");
    EXPECT_FALSE(OpenPdaBill(db(), broken, QStringLiteral("MV01")));
}

} // namespace
