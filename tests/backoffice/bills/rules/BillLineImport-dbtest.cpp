/*
 * Imports small sheets built in memory into a bill and checks the stored lines, the master data
 * created on the way and the entries reported back. The import() helper first has ReadImportSheet
 * interpret the sheet for a layout, then passes the result to ImportBillLines with the bill, the
 * barcode entry, the login and a save function. SetUp must log in a user who may add goods, start
 * a bill and wire the arithmetic first. Results are mostly read by SQL from the database, so they
 * show what was really stored, and a snapshot of the master data reveals anything left behind or
 * created twice.
 */
#include "backoffice/bills/rules/barcodes/BillLineImport.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/barcodes/BarcodeEntry.h"
#include "backoffice/bills/rules/barcodes/ImportMasterData.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldHandlers.h"
#include "platform/excel/Sheet.h"
#include "support/GoodsBillFixture.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace tvx;
using bills::SheetLayout;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

namespace gb = test::goodsbill;

// Rows may differ in length. A default QVariant is a cell without a value, which is not the same
// as an empty string or a 0.
excel::Sheet sheetOf(const QList<QVariantList> &rows)
{
    excel::Sheet sheet(QStringLiteral("Sheet1$"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            sheet.setCell(r, c, rows[r][c]);
    return sheet;
}

// Red and S are the fixture's; Green and XL are new; GB200 (the shirt on the fixture's shared
// groups) gets Green; NEW1 is a new goods; a "Total" row, a blank row and a bad quantity.
excel::Sheet sizeAcrossSheet()
{
    return sheetOf({{"Code", "Name", "Basicunit", "Price", "Color", "Size S", "Size XL", "Non-Size"},
                    {"NEW1 ", "Coat", "pc", 10, "Red", 2.0, 1.0, QVariant()},
                    {"NEW1", "Coat", "pc", 10, " Green", 1.0, QVariant(), 0.0},
                    {"GB200", "Shirt", "pc", 45, "Green", 4.0, QVariant(), QVariant()},
                    {"NEW2", "Scarf", "pc", 5, QVariant(), QVariant(), QVariant(), 3.0},
                    {"NEW3", "Hat", "pc", 5, "Red", "two", QVariant(), QVariant()},
                    {"Total", "", "", "", "", 8.0, 1.0, 3.0},
                    {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
}

excel::Sheet linePerSizeSheet()
{
    // Here each row names one size. The second row has the quantity 0, and the cup has neither
    // colour nor size.
    return sheetOf({{"Code", "Name", "BasicUnit", "Color", "Size", "Quantity"},
                    {"NEW1", "Coat", "pc", "Green", "XL", 2.0},
                    {"NEW1", "Coat", "pc", "Red", "S", 0.0},
                    {"GB100", "Plain cup", "pc", QVariant(), QVariant(), 5.0},
                    {"Total", "", "", "", "", 7.0}});
}

class BillLineImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_book.made()) << str(m_book.made().error());
        // User 1 has the system flag and user 2 has not, which decides whether new goods may be
        // created. HAND1 is the one barcode with a BarNo, so that the import's own barcodes can be
        // told from it.
        const Status seeded = db().executeScript(QStringLiteral(
            "INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('1', 'admin', 'Admin', 1),"
            " ('2', 'clerk', 'Clerk', 0);"
            "INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo, BarNo) VALUES ('HAND1', 'GB2', 'GBC1', 'GBS1', 1);"
            "INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo) VALUES ('GB100', 'GB1', '001', '001')"));
        ASSERT_TRUE(seeded) << str(seeded.error());
        login().CurrentUserNo = QStringLiteral("1");
        login().CurrentUserCode = QStringLiteral("admin");
        ASSERT_TRUE(bill.startNew());
        bill.lines.afterInsert = [this](db::DataSet &rows) { rows.setValue(QStringLiteral("SerialNo"), ++serial); };
        arithmetic.wire();
    }
    db::Connection &db() { return m_book.db(); }
    frame::LoginContext &login() { return m_book.login; }
    // A sheet that cannot be read and an import that fails both come back as the same kind of
    // failure, so a test handles them alike.
    Result<bills::ImportOutcome> import(const excel::Sheet &sheet, SheetLayout layout,
                                        std::function<Status()> save = {})
    {
        const auto read = bills::ReadImportSheet(sheet, layout);
        if (!read)
            return Result<bills::ImportOutcome>::failure(read.error());
        // An empty function means the real save of the bill. A test passes its own to make the
        // last step fail.
        if (!save)
            save = [this] { return bill.save(); };
        return bills::ImportBillLines(bill, entry, login(), *read, save, 30);
    }
    QStringList texts(const QString &sql)
    {
        // A failing query is recorded as a test failure and yields an empty list, so the
        // comparison that called it can still run.
        auto rows = db().queryTexts(sql);
        EXPECT_TRUE(rows) << str(rows.error());
        return rows ? *rows : QStringList();
    }
    // Stored lines as "goods code:quantity" and colour/size rows as "goods code/colour/size:quantity".
    QStringList storedLines()
    {
        // The cast to a whole number gives the same text however the column stores its decimals,
        // and would hide a fraction. The lines come in bill order.
        return texts(QStringLiteral("SELECT g.GoodsCode || ':' || CAST(CAST(d.Quantity AS INTEGER) AS VARCHAR(10))"
                                    " FROM CKJHCheckDetail d JOIN JBGoods g ON g.GoodsNo = d.GoodsNo ORDER BY d.SerialNo"));
    }
    QStringList storedCells()
    {
        // Sorted by line, then by colour and size name, so the expected lists are alphabetical
        // within a line and do not follow the sheet: Green stands before Red for NEW1. Both order
        // and line number are needed to join a row to its line.
        return texts(QStringLiteral(
            "SELECT g.GoodsCode || '/' || c.ColorName || '/' || s.SizeName || ':' || CAST(CAST(x.Quantity AS INTEGER) AS VARCHAR(10))"
            " FROM CKJHCheckDetailCS x JOIN CKJHCheckDetail d ON d.OrderNo = x.OrderNo AND d.SerialNo = x.SerialNo"
            " JOIN JBGoods g ON g.GoodsNo = d.GoodsNo JOIN JBColor c ON c.ColorNo = x.ColorNo"
            " JOIN JBSize s ON s.SizeNo = x.SizeNo ORDER BY x.SerialNo, c.ColorName, s.SizeName"));
    }
    QStringList masterData()
    {
        // Codes and names of the four tables in one fixed sequence, so that comparing two results
        // shows any goods, colour, size or barcode added or lost.
        return texts(QStringLiteral("SELECT GoodsCode FROM JBGoods ORDER BY GoodsCode"))
               + texts(QStringLiteral("SELECT ColorName FROM JBColor ORDER BY ColorName"))
               + texts(QStringLiteral("SELECT SizeName FROM JBSize ORDER BY SizeName"))
               + texts(QStringLiteral("SELECT BarCode FROM JBClothBarcode ORDER BY BarCode"));
    }

    // The order of declaration matters here: each object below refers to ones above it, down to
    // the entry, which needs the arithmetic and the sources.
    test::GoodsBillBook m_book;
    test::MessageRecorder messages;
    bills::BillDocument bill{m_book.db(), m_book.login, gb::Kind()};
    int serial = 0;
    db::FieldHandlers handlers{bill.lines};
    bills::LineArithmetic arithmetic{bill.lines, handlers, QStringLiteral("frmTestGoodsBill"),
                                     bills::GoodsFactsOf(m_book.db()), messages};
    bills::GoodsLineSources sources{m_book.db(), bill.header, bill.colorSizes, {}};
    bills::BarcodeEntry entry{arithmetic, sources, 0, 0, bills::BarcodeCount::Moved};
};

TEST_F(BillLineImportTest, SizeAcrossSheetCreatesWhatItNamesAndSavesTheLines)
{
    const auto imported = import(sizeAcrossSheet(), SheetLayout::SizeAcross);
    ASSERT_TRUE(imported) << str(imported.error());
    // A cell that cannot be read as a quantity is reported and left out; the other rows are still
    // imported.
    EXPECT_EQ(imported->badLines, QStringList{"Line 6: \"two\" in the column Size S is not a quantity."});
    EXPECT_TRUE(imported->notFound.isEmpty()) << str(imported->notFound.join(' '));
    // NEW1 sums to 2 + 1 + 1 = 4 over both of its rows, and its 0 adds nothing. The Total row
    // leaves no line.
    EXPECT_EQ(storedLines(), (QStringList{"NEW1:4", "GB200:4", "NEW2:3"}));
    // The scarf has no colour and its quantity is in the Non-Size column, so it is stored under
    // the Non-Color and Non-Size entries.
    EXPECT_EQ(storedCells(), (QStringList{"NEW1/Green/S:1", "NEW1/Red/S:2", "NEW1/Red/XL:1", "GB200/Green/S:4",
                                          "NEW2/Non-Color/Non-Size:3"}));
    EXPECT_EQ(texts("SELECT GoodsName || '|' || BaseUnit || '|' || BarCode || '|' || CAST(CSOptions AS VARCHAR(2))"
                    " FROM JBGoods WHERE GoodsCode = 'NEW1'"),
              QStringList{"Coat|pc|NEW1|3"});
    EXPECT_EQ(texts("SELECT c.ColorName FROM JBGoods g JOIN JBCGroupDetail d ON d.CGroupNo = g.CGroupNo"
                    " JOIN JBColor c ON c.ColorNo = d.ColorNo WHERE g.GoodsCode = 'GB200' ORDER BY c.ColorName"),
              (QStringList{"Blue", "Green", "Red"}))
        << "the shirt keeps the colours of its shared group";
    // HAND1 is still the only barcode with a BarNo, so the ones the import created have none.
    EXPECT_EQ(texts("SELECT BarCode FROM JBClothBarcode WHERE BarNo IS NOT NULL"), QStringList{"HAND1"});
    EXPECT_EQ(texts("SELECT 'C' || ColorNo = ColorCode FROM JBColor WHERE ColorName = 'Green'").size(), 1);
    EXPECT_EQ(texts("SELECT SizeCode FROM JBSize WHERE SizeName = 'XL'").value(0).left(1), QStringLiteral("S"));
    // The hat's only quantity was unreadable, so its goods is not created either.
    EXPECT_TRUE(texts("SELECT GoodsCode FROM JBGoods WHERE GoodsCode IN ('NEW3', 'Total')").isEmpty());
}

TEST_F(BillLineImportTest, LinePerSizeSheetAddsEveryRowAndASecondRunCreatesNothing)
{
    auto imported = import(linePerSizeSheet(), SheetLayout::LinePerSize);
    ASSERT_TRUE(imported) << str(imported.error());
    EXPECT_EQ(storedLines(), QStringList{"NEW1:2"}) << "a 0 quantity still passes, adding nothing";
    // A barcode that is not found is listed in the outcome and does not stop the import, so the
    // coat's line is saved without the cup.
    EXPECT_EQ(imported->notFound, QStringList{"GB1000000"}) << "the cup's own barcode is not code + colour + size";
    const QStringList created = masterData();
    EXPECT_TRUE(created.contains("NEW1") && created.contains("Green") && created.contains("XL"));

    // The second run needs a bill of its own. The count of 2 below shows that both were stored,
    // while the master data stayed the same.
    ASSERT_TRUE(bill.startNew());
    imported = import(linePerSizeSheet(), SheetLayout::LinePerSize);
    ASSERT_TRUE(imported) << str(imported.error());
    EXPECT_EQ(masterData(), created);
    EXPECT_EQ(texts("SELECT COUNT(*) FROM CKJHCheck"), QStringList{"2"});
}

TEST_F(BillLineImportTest, AFailedImportLeavesNoMasterDataAndTheLinesAsTheyWere)
{
    // Taken once, before both cases, so the second case would also notice remains of the first.
    const QStringList before = masterData();
    struct Case {
        const char *why;
        std::function<void()> arrange;
        std::function<Status()> save;
        const char *error;
    };
    // The order counts: the second case logs in as the clerk and nothing logs the administrator
    // back in, so the refused save has to come first. There the goods are permitted and the
    // failure comes at the last step, when new master data must be taken back.
    const QList<Case> cases{
        {"refused save", [] {}, [] { return Status::failure(QStringLiteral("refused")); }, "refused"},
        {"no add right of goods",
         [this] {
             login().CurrentUserNo = QStringLiteral("2");
             login().CurrentUserCode = QStringLiteral("clerk");
         },
         {}, bills::ImportNeedsGoodsRightText},
    };
    for (const Case &c : cases) {
        c.arrange();
        // Counted after the arranging step and right before the import, so it is the state that a
        // failure must restore.
        const int lines = bill.lines.rowCount();
        const auto imported = import(sizeAcrossSheet(), SheetLayout::SizeAcross, c.save);
        ASSERT_FALSE(imported) << c.why;
        EXPECT_EQ(imported.error(), QString::fromUtf8(c.error)) << c.why;
        EXPECT_EQ(masterData(), before) << c.why;
        EXPECT_EQ(bill.lines.rowCount(), lines) << c.why;
        EXPECT_TRUE(texts("SELECT OrderNo FROM CKJHCheck").isEmpty()) << c.why;
    }
}

TEST_F(BillLineImportTest, ASheetOfNeitherLayoutIsRefusedByName)
{
    // Has a quantity but no unit, colour or size column, so it suits neither layout.
    const auto sheet = sheetOf({{"Code", "Name", "Quantity"}, {"NEW1", "Coat", 1.0}});
    for (SheetLayout layout : {SheetLayout::SizeAcross, SheetLayout::LinePerSize}) {
        const auto read = bills::ReadImportSheet(sheet, layout);
        ASSERT_FALSE(read);
        // The error must contain the sheet's name, which lets the operator see which sheet was
        // refused.
        EXPECT_TRUE(read.error().contains("Sheet1$")) << str(read.error());
    }
}

} // namespace
