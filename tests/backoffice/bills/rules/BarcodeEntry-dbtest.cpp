/*
 * Feeds barcodes to a BarcodeEntry on a bill in a test database and checks the goods lines,
 * colour/size rows and totals that come out. SetUp seeds the barcodes and starts a bill; a test
 * then calls entry() for the wanted cut and count mode, and scan() for its barcodes. lines() and
 * csRows() turn the data sets into short texts, so that a whole bill is compared at once. The
 * cutting of a prefix and suffix is also tested alone, without a database.
 */
#include "backoffice/bills/rules/barcodes/BarcodeEntry.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/barcodes/BarcodeLookup.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldHandlers.h"
#include "support/GoodsBillFixture.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

namespace gb = test::goodsbill;

// Barcodes of the fixture's goods: the plain cup, the shirt in red S and M and in blue S, and a
// stopped coat.
const char *const Barcodes =
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, CGroupNo, SGroupNo, BaseUnit, StopFlag) VALUES "
    " ('GB3', 'GB300', 'Old coat', 0, '001', '001', 'pc', 1);"
    "INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo) VALUES "
    " ('CUP', 'GB1', '001', '001'), ('SHIRT-RS', 'GB2', 'GBC1', 'GBS1'), ('SHIRT-RM', 'GB2', 'GBC1', 'GBS2'),"
    " ('SHIRT-BS', 'GB2', 'GBC2', 'GBS1'), ('COAT', 'GB3', '001', '001');"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('GBW1', 'GB2', 'GBC1', 'GBS1', 3)";

class BarcodeEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can take the
        // book and the bill for granted.
        ASSERT_TRUE(m_book.made()) << str(m_book.made().error());
        const Status seeded = m_book.db().executeScript(QString::fromLatin1(Barcodes));
        ASSERT_TRUE(seeded) << str(seeded.error());
        ASSERT_TRUE(bill.startNew());
        // Numbers the lines inserted from here on, beginning with 1. The colour/size rows carry
        // the number of their line, and csRows() prints it first.
        bill.lines.afterInsert = [this](db::DataSet &rows) { rows.setValue(QStringLiteral("SerialNo"), ++serial); };
    }
    // The lines of a stocktaking bill count stock beside the book's.
    void addCountColumns()
    {
        for (db::DataSet *rows : {&bill.lines, &bill.colorSizes})
            for (const char *f : {"AccountQuantity", "RealQuantity"})
                rows->addField({QString::fromLatin1(f), QMetaType::Double});
    }
    // The returned reference holds until the next call, which replaces both objects. The
    // arithmetic has to be wired before scanning, or a scanned quantity would not recalculate the
    // line's amount.
    bills::BarcodeEntry &entry(bills::BarcodeCount count = bills::BarcodeCount::Moved, int first = 0, int last = 0)
    {
        arithmetic = std::make_unique<bills::LineArithmetic>(bill.lines, handlers, QStringLiteral("frmTestGoodsBill"),
                                                             bills::GoodsFactsOf(m_book.db()), messages);
        arithmetic->wire();
        m_entry = std::make_unique<bills::BarcodeEntry>(*arithmetic, sources, first, last, count);
        return *m_entry;
    }
    // An unknown barcode is a successful call with the value false, not an error, so the two are
    // checked separately. The ASSERT leaves this helper only; the calling test continues.
    void scan(bills::BarcodeEntry &e, const char *code, double qty, bool found = true)
    {
        const auto added = e.AddBarcodeLine(QString::fromLatin1(code), qty);
        ASSERT_TRUE(added) << str(added.error());
        EXPECT_EQ(*added, found) << code;
    }
    // Goods lines (those with goods) as "goods:quantity".
    QStringList lines() const
    {
        // Lines without goods are skipped. Numbers print in their shortest form, so 2.0 appears as
        // 2 and 5.5 as 5.5.
        QStringList shown;
        for (int r = 0; r < bill.lines.rowCount(); ++r)
            if (!bill.lines.value(r, "GoodsNo").toString().isEmpty())
                shown << QStringLiteral("%1:%2").arg(bill.lines.value(r, "GoodsNo").toString())
                             .arg(bill.lines.value(r, "Quantity").toDouble());
        return shown;
    }
    // The parameter chooses the column shown after the colon, which lets the stocktaking test read
    // the same rows by book stock, count and difference.
    QStringList csRows(const char *quantity = "Quantity") const
    {
        QStringList shown;
        for (int r = 0; r < bill.colorSizes.rowCount(); ++r)
            shown << QStringLiteral("%1/%2/%3:%4").arg(bill.colorSizes.value(r, "SerialNo").toString(),
                                                        bill.colorSizes.value(r, "ColorNo").toString(),
                                                        bill.colorSizes.value(r, "SizeNo").toString())
                         .arg(bill.colorSizes.value(r, QString::fromLatin1(quantity)).toDouble());
        return shown;
    }

    // Members are built in this order and destroyed in reverse. The bill uses the book, the
    // handlers and sources refer to the bill, and the arithmetic and entry refer to those, so a
    // reordering would leave references to objects not yet built.
    test::GoodsBillBook m_book;
    test::MessageRecorder messages;
    bills::BillDocument bill{m_book.db(), m_book.login, gb::Kind()};
    int serial = 0;
    db::FieldHandlers handlers{bill.lines};
    bills::GoodsLineSources sources{m_book.db(), bill.header, bill.colorSizes, {}};
    std::unique_ptr<bills::LineArithmetic> arithmetic;
    std::unique_ptr<bills::BarcodeEntry> m_entry;
};

TEST(BarcodeCut, CutsTheScannersPrefixAndSuffix)
{
    struct Case {
        const char *code;
        int first;
        int last;
        const char *looked;
    };
    // A cut that takes the whole code, as 1 + 1 from AB, or more than there is, as 3 from AB,
    // gives an empty text and not a failure.
    for (const Case &c : {Case{"XABC123Y", 1, 1, "ABC123"}, Case{"ABC123", 0, 0, "ABC123"}, Case{"AB", 1, 1, ""},
                          Case{"AB", 3, 0, ""}, Case{"ABC", 0, 2, "A"}})
        EXPECT_EQ(bills::CutBarcode(QString::fromLatin1(c.code), c.first, c.last), QString::fromLatin1(c.looked))
            << c.code;
}

TEST_F(BarcodeEntryTest, ColorSizeBarcodesLandOnTheirLinesRowsAndTotals)
{
    auto &e = entry();
    scan(e, "SHIRT-RS", 1);
    scan(e, "SHIRT-RS", 1);
    scan(e, "CUP", 2);
    scan(e, "SHIRT-BS", 0.5);
    scan(e, "SHIRT-RM", 3);
    // The shirt sums to 1 + 1 + 0.5 + 3 = 5.5 on one line. Its rows are split by colour and size,
    // the repeated red S adding up to 2, and they stand in the order in which each was first
    // scanned.
    EXPECT_EQ(lines(), (QStringList{"GB2:5.5", "GB1:2"})) << "a second colour adds to the goods' line";
    EXPECT_EQ(csRows(), (QStringList{"1/GBC1/GBS1:2", "2/001/001:2", "1/GBC2/GBS1:0.5", "1/GBC1/GBS2:3"}));
    // The line keeps the barcode that created it, although other shirt barcodes were added later.
    EXPECT_EQ(bill.lines.value(0, "BarCode").toString(), QStringLiteral("SHIRT-RS"));
    EXPECT_DOUBLE_EQ(bill.lines.value(0, "Amount").toDouble(), 5.5 * bill.lines.value(0, "Price").toDouble())
        << "the line's arithmetic ran for the scanned quantity";
    EXPECT_EQ(bill.lines.currentRow(), 1) << "the cursor is on the line after the one changed";
    EXPECT_TRUE(bill.lines.value(2, "GoodsNo").toString().isEmpty());
}

TEST_F(BarcodeEntryTest, UnknownOrStoppedBarcodesAddNothing)
{
    auto &e = entry();
    // COAT has a barcode, but its goods is stopped. The empty code stands for a scan that delivers
    // nothing.
    for (const char *code : {"NOSUCH", "COAT", ""})
        scan(e, code, 1, false);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(bill.colorSizes.isEmpty());
}

TEST_F(BarcodeEntryTest, ScannerPrefixAndSuffixAreCutBeforeTheLookup)
{
    auto &e = entry(bills::BarcodeCount::Moved, 1, 1);
    scan(e, "XCUPY", 4);
    EXPECT_EQ(lines(), QStringList{"GB1:4"});
    // The line stores the code after the cut, not the text as scanned.
    EXPECT_EQ(bill.lines.value(0, "BarCode").toString(), QStringLiteral("CUP"));
}

TEST_F(BarcodeEntryTest, StocktakingCountsScansAgainstTheBookStock)
{
    addCountColumns();
    auto &e = entry(bills::BarcodeCount::Counted);
    scan(e, "SHIRT-RS", 1);
    // The seeded stock of red S is 3. One scanned piece gives 1 - 3 = -2, and two more bring the
    // count to 3 and the difference to 0.
    EXPECT_EQ(csRows("AccountQuantity"), QStringList{"1/GBC1/GBS1:3"});
    EXPECT_EQ(csRows("RealQuantity"), QStringList{"1/GBC1/GBS1:1"});
    EXPECT_EQ(csRows(), QStringList{"1/GBC1/GBS1:-2"});
    scan(e, "SHIRT-RS", 2);
    EXPECT_EQ(csRows(), QStringList{"1/GBC1/GBS1:0"});
    // The line's count is 1 + 2 = 3. No book stock is entered on the line, so its difference is 3
    // - 0 = 3, while its colour/size row shows 0.
    EXPECT_DOUBLE_EQ(bill.lines.value(0, "RealQuantity").toDouble(), 3);
    EXPECT_DOUBLE_EQ(bill.lines.value(0, "Quantity").toDouble(), 3) << "the line's book stock is the stocktaking bill's to fill";
}

} // namespace
