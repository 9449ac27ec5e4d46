/*
 * Prepares whole reports from small templates and goods lines, then checks the pages, the drawn
 * image and the exported files. goodsList() is the template shared by the paging, group and export
 * tests, and its heights are chosen so that page breaks fall at known rows.
 * ReportRenderer::prepare() turns a template and its data into pages of placed items. The tests
 * read these items directly, or hand the result to PagePainter or to the writers for worksheet,
 * RTF and pictures. Expected sums follow from the rule that line i has quantity i and price 1.25 *
 * i.
 */
#include "platform/excel/Workbook.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"
#include "ReportFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace tvx;
using namespace tvx::report;
using tvx::test::band;
using tvx::test::reportField;
using tvx::test::textObject;
using tvx::test::textsOf;

namespace {

// Pads to three digits exactly as goodsLines() does, since the results are compared as text.
QStringList codes(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'));
    return out;
}

// A6 with a page header of 8 mm and a footer of 10 mm leaves 110 mm: exactly 20 rows of 5.5 mm.
ReportTemplate goodsList()
{
    ReportTemplate t;
    t.page = test::a6Page();
    // Other tests reach these bands by position: 0 is the page header and 1 the data band. A new
    // band in front of them would shift what those tests change.
    t.bands = {
        band(BandKind::PageHeader, 8, {textObject(QStringLiteral("Title"), 0, 40, QStringLiteral("Goods"))}),
        band(BandKind::MasterData, 5.5,
             {textObject(QStringLiteral("Code"), 0, 20, QStringLiteral("[Lines.\"GoodsCode\"]")),
              textObject(QStringLiteral("Line"), 20, 10, QStringLiteral("[LINE#]")),
              textObject(QStringLiteral("Amount"), 30, 30, QStringLiteral("[[Lines.\"Quantity\"] * [Lines.\"Price\"]]"),
                         QStringLiteral("0.00"))},
             QStringLiteral("Lines")),
        band(BandKind::PageFooter, 10,
             {textObject(QStringLiteral("PageNo"), 0, 30, QStringLiteral("Page [PAGE#] of [TOTALPAGES]")),
              textObject(QStringLiteral("PageSum"), 30, 30, QStringLiteral("[SUM([Lines.\"Quantity\"])]"))}),
        band(BandKind::Summary, 10,
             {textObject(QStringLiteral("Total"), 0, 40, QStringLiteral("[COUNT()] rows, [SUM([Lines.\"Price\"])]"))}),
    };
    return t;
}

TEST(ReportRendererTest, DetailRowsFillPagesWithPageAndReportTotals)
{
    const db::DataSet lines = test::goodsLines(30);
    ReportData data;
    // Registered in lower case while the template says "Lines", so this also checks that data set
    // names ignore letter case.
    data.addDataSet(QStringLiteral("lines"), &lines);
    const auto prepared = ReportRenderer::prepare(goodsList(), data);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();

    // Twenty rows fill the first page. The other ten take 55 mm of the second, which leaves room
    // for the summary of 10 mm.
    ASSERT_EQ(prepared->pageCount(), 2);
    EXPECT_EQ(textsOf(*prepared, 0, QStringLiteral("Code")), codes(1, 20));
    EXPECT_EQ(textsOf(*prepared, 1, QStringLiteral("Code")), codes(21, 30));
    // LINE# runs on over the page break instead of starting again at 1.
    EXPECT_EQ(textsOf(*prepared, 1, QStringLiteral("Line")).first(), QStringLiteral("21"));
    // Third row: 3 * 3.75 = 11.25.
    EXPECT_EQ(textsOf(*prepared, 0, QStringLiteral("Amount")).at(2), QStringLiteral("11.25"));
    EXPECT_EQ(textsOf(*prepared, 0, QStringLiteral("Title")), QStringList{QStringLiteral("Goods")});
    EXPECT_EQ(textsOf(*prepared, 1, QStringLiteral("Title")), QStringList{QStringLiteral("Goods")});
    // The total is printed on page 1 already, although it is known only once the last page has
    // been laid out.
    EXPECT_EQ(textsOf(*prepared, 0, QStringLiteral("PageNo")), QStringList{QStringLiteral("Page 1 of 2")});
    EXPECT_EQ(textsOf(*prepared, 1, QStringLiteral("PageNo")), QStringList{QStringLiteral("Page 2 of 2")});
    // 1 + ... + 20, and 21 + ... + 30
    EXPECT_EQ(textsOf(*prepared, 0, QStringLiteral("PageSum")), QStringList{QStringLiteral("210")});
    // SUM in the page footer covers just the rows of its own page, so the second page does not
    // show 465.
    EXPECT_EQ(textsOf(*prepared, 1, QStringLiteral("PageSum")), QStringList{QStringLiteral("255")});
    // In the summary the same function covers the whole report: 1.25 * 465 = 581.25.
    EXPECT_EQ(textsOf(*prepared, 1, QStringLiteral("Total")), QStringList{QStringLiteral("30 rows, 581.25")});

    // The footer sits at the bottom of the printable area, the last row right above it.
    const auto &first = prepared->items(0);
    const auto footer = std::find_if(first.begin(), first.end(), [](const PreparedItem &i) { return i.band == BandKind::PageFooter; });
    // Item rectangles are measured from the paper's edge: 10 mm margin plus 128 mm printable, less
    // the footer's own 10 mm, gives 138.
    EXPECT_DOUBLE_EQ(footer->rect.top(), 10 + 128 - 10);
}

TEST(ReportRendererTest, GroupsOpenAndCloseWithTheirOwnTotals)
{
    const db::DataSet lines = test::goodsLines(6);
    ReportTemplate t = goodsList();
    // A field name without its data set is looked up in the data being printed.
    ReportBand header = band(BandKind::GroupHeader, 6, {textObject(QStringLiteral("Group"), 0, 40, QStringLiteral("Type [TypeName]"))});
    // A new group starts when this value changes from one row to the next, so the rows must
    // already be sorted by it, as goodsLines() delivers them.
    header.condition = QStringLiteral("[Lines.\"TypeName\"]");
    ReportBand footer = band(BandKind::GroupFooter, 6, {textObject(QStringLiteral("GroupSum"), 0, 40,
                                                                   QStringLiteral("[TypeName]: [SUM([Quantity])]"))});
    // The first insert moves the data band from 1 to 2, so the footer goes in at 3, right behind
    // it. Doing the two in the other order would need different positions.
    t.bands.insert(1, header);
    t.bands.insert(3, footer);
    ReportData data;
    data.addDataSet(QStringLiteral("Lines"), &lines);
    const auto prepared = ReportRenderer::prepare(t, data);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();

    ASSERT_EQ(prepared->pageCount(), 1);
    EXPECT_EQ(textsOf(*prepared, 0, QStringLiteral("Group")), (QStringList{QStringLiteral("Type A"), QStringLiteral("Type B")}));
    // The footer is printed once the next type has turned up, yet it must still show the type and
    // sum of its own rows: 1 + 2 + 3 = 6 for A and 4 + 5 + 6 = 15 for B.
    EXPECT_EQ(textsOf(*prepared, 0, QStringLiteral("GroupSum")), (QStringList{QStringLiteral("A: 6"), QStringLiteral("B: 15")}));
    QStringList order;
    for (const PreparedItem &item : prepared->items(0)) {
        const QString &name = prepared->object(item.object).name;
        // Leaves out the page header, footer, summary and the other columns, so that only the
        // order of groups and rows is compared.
        if (name == u"Group" || name == u"GroupSum" || name == u"Code")
            order << item.text;
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("Type A"), QStringLiteral("G001"), QStringLiteral("G002"),
                                  QStringLiteral("G003"), QStringLiteral("A: 6"), QStringLiteral("Type B"),
                                  QStringLiteral("G004"), QStringLiteral("G005"), QStringLiteral("G006"),
                                  QStringLiteral("B: 15")}));
}

// For each master row the detail band prints the lines whose key equals the master's. The third
// bill has no lines and must still be printed.
TEST(ReportRendererTest, DetailRowsFollowTheirMasterByKey)
{
    db::DataSet bills({reportField(QStringLiteral("OrderNo"), QMetaType::QString)});
    bills.appendLoadedRow({QStringLiteral("xs1")});  // keys compare without letter case
    bills.appendLoadedRow({QStringLiteral("XS2")});
    bills.appendLoadedRow({QStringLiteral("XS9")});
    const db::DataSet lines = test::goodsLines(5);  // XS2, XS1, XS2, XS1, XS2
    ReportTemplate t;
    t.page = test::a6Page();
    ReportBand detail = band(BandKind::DetailData, 5,
                             {textObject(QStringLiteral("Code"), 0, 20, QStringLiteral("[LINE#] [GoodsCode]"))},
                             QStringLiteral("Lines"));
    // Both sides use the same field name here. masterKey is read from the bills and detailKey from
    // the lines.
    detail.masterKey = detail.detailKey = QStringLiteral("OrderNo");
    // The order matters: a detail band belongs to the master band before it and is refused without
    // one.
    t.bands = {band(BandKind::MasterData, 5, {textObject(QStringLiteral("Bill"), 0, 20, QStringLiteral("[OrderNo]"))},
                    QStringLiteral("Bills")),
               detail,
               band(BandKind::Summary, 5,
                    {textObject(QStringLiteral("Total"), 0, 40, QStringLiteral("[SUM([Lines.\"Quantity\"])] [COUNT()]"))})};
    ReportData data;
    data.addDataSet(QStringLiteral("Bills"), &bills);
    data.addDataSet(QStringLiteral("Lines"), &lines);
    const auto prepared = ReportRenderer::prepare(t, data);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();

    QStringList printed;
    for (const PreparedItem &item : prepared->items(0))
        printed << item.text;
    // LINE# starts again at 1 under each bill. In the summary SUM adds up the printed lines, 1 + 2
    // + 3 + 4 + 5 = 15, while COUNT() without an argument counts the 3 bills and not the 5 lines.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("xs1"), QStringLiteral("1 G002"), QStringLiteral("2 G004"),
                                    QStringLiteral("XS2"), QStringLiteral("1 G001"), QStringLiteral("2 G003"),
                                    QStringLiteral("3 G005"), QStringLiteral("XS9"), QStringLiteral("15 3")}));
}

// Mistakes in the template have to come back as an error from prepare() that says what is wrong,
// not as a report with parts left out.
TEST(ReportRendererTest, BandsThatDoNotFitTogetherAreRefused)
{
    const db::DataSet lines = test::goodsLines(1);
    ReportData data;
    data.addDataSet(QStringLiteral("Lines"), &lines);
    // In turn: a detail band with no master, a group footer with no header, and a band whose data
    // set was never added to the data.
    const std::pair<QList<ReportBand>, const char *> cases[] = {
        {{band(BandKind::DetailData, 5, {}, QStringLiteral("Lines"))}, "has no master data band before it"},
        {{band(BandKind::MasterData, 5, {}, QStringLiteral("Lines")), band(BandKind::GroupFooter, 5, {})}, "has no group to close"},
        {{band(BandKind::MasterData, 5, {}, QStringLiteral("Bills"))}, "prints the data set \"Bills\", which is not given"},
    };
    for (const auto &[bands, message] : cases) {
        ReportTemplate t;
        t.bands = bands;
        const auto prepared = ReportRenderer::prepare(t, data);
        ASSERT_FALSE(prepared.ok()) << message;
        EXPECT_TRUE(prepared.error().contains(QString::fromUtf8(message))) << prepared.error().toStdString();
    }
}

int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Half-way grey is the limit, so faint edge pixels do not count as dark.
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

// Pairs a symbology with a content it can hold.
class BarcodeRendering : public ::testing::TestWithParam<std::pair<BarcodeType, const char *>> {};

TEST_P(BarcodeRendering, DrawsBarsInsideItsRectangle)
{
    db::DataSet goods({reportField(QStringLiteral("BarCode"), QMetaType::QString)});
    goods.appendLoadedRow({QString::fromUtf8(GetParam().second)});
    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.name = QStringLiteral("Code");
    code.barcode = GetParam().first;
    code.rect = QRectF(10, 5, 50, 20);
    code.text = QStringLiteral("[Goods.\"BarCode\"]");
    ReportTemplate t;
    t.page = test::a6Page();
    t.bands = {band(BandKind::MasterData, 30, {code}, QStringLiteral("Goods"))};
    ReportData data;
    data.addDataSet(QStringLiteral("Goods"), &goods);
    const auto prepared = ReportRenderer::prepare(t, data);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();
    // When the content cannot be encoded the item has no barcode and its text gives the reason,
    // which is why the text is shown on failure.
    ASSERT_TRUE(prepared->items(0).at(0).barcode) << prepared->items(0).at(0).text.toStdString();

    const double dpi = 200;
    const QImage page = PagePainter::image(*prepared, 0, dpi);
    // Pixels per millimetre, as an inch has 25.4 mm: 200 / 25.4 is about 7.87.
    const double px = dpi / 25.4;
    // The object's rectangle on the page (margin 10 mm), widened to whole pixels.
    const QRect inside = QRectF(20 * px, 15 * px, 50 * px, 20 * px).toAlignedRect();
    const int dark = darkPixels(page, inside);
    // At least a fifth must be dark. A stray line or a short message in place of the bars would
    // not reach that.
    EXPECT_GT(dark, inside.width() * inside.height() / 5);
    // The barcode is the only object, so equal counts mean that nothing dark was drawn outside its
    // rectangle.
    EXPECT_EQ(darkPixels(page, page.rect()), dark);
}

// The Ean13 content has 12 digits, one short of a full code, and must be accepted without its
// check digit. The QR code also has to take characters beyond ASCII.
INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeRendering,
                         ::testing::Values(std::pair{BarcodeType::Code128, "6901234567892"},
                                           std::pair{BarcodeType::Ean13, "690123456789"},
                                           std::pair{BarcodeType::Code39, "TVX-0042"},
                                           std::pair{BarcodeType::QrCode, "商品 G001"}));

TEST(ReportRendererTest, BarcodeTheSymbologyCannotHoldShowsWhy)
{
    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.barcode = BarcodeType::Ean13;
    code.rect = QRectF(0, 0, 40, 20);
    // The digits in odd places add up to 26 and those in even places to 34. 26 + 3 * 34 = 128, and
    // 2 more makes a multiple of 10.
    code.text = QStringLiteral("6901234567890");  // check digit should be 2
    ReportTemplate t;
    t.bands = {band(BandKind::ReportTitle, 20, {code})};
    const auto prepared = ReportRenderer::prepare(t, ReportData());
    // A wrong code does not fail the report. The item keeps its place and shows the reason instead
    // of bars.
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();
    EXPECT_FALSE(prepared->items(0).at(0).barcode);
    EXPECT_TRUE(prepared->items(0).at(0).text.contains(QStringLiteral("check digit"), Qt::CaseInsensitive))
        << prepared->items(0).at(0).text.toStdString();
}

TEST(ReportRendererTest, PictureComesFromABlobField)
{
    QImage photo(30, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    photo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    db::DataSet goods({reportField(QStringLiteral("Photo"), QMetaType::QByteArray)});
    goods.appendLoadedRow({png});
    // A row without a picture, as an empty blob column delivers it.
    goods.appendLoadedRow({QVariant()});
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.rect = QRectF(0, 0, 30, 20);
    // The text of a picture object is an expression too, and here it yields the image bytes.
    picture.text = QStringLiteral("[Goods.\"Photo\"]");
    ReportTemplate t;
    t.bands = {band(BandKind::MasterData, 20, {picture}, QStringLiteral("Goods"))};
    ReportData data;
    data.addDataSet(QStringLiteral("Goods"), &goods);
    const auto prepared = ReportRenderer::prepare(t, data);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();
    EXPECT_EQ(prepared->items(0).at(0).picture.size(), QSize(30, 20));
    // An empty field gives an empty picture, not an error, and the row still has its item.
    EXPECT_TRUE(prepared->items(0).at(1).picture.isNull());
}

// Prepares one report of 25 lines for the export tests: 20 rows on the first page and 5 on the
// second, so each writer has to deal with a page break.
class ReportExportTest : public ::testing::Test {
protected:
    ReportExportTest() : m_lines(test::goodsLines(25))
    {
        ReportTemplate t = goodsList();
        // These headings stand at the same x as the Line and Amount columns. The Cost column at 60
        // gets none on purpose.
        t.bands[0].objects.append(textObject(QStringLiteral("Head2"), 20, 10, QStringLiteral("No.")));
        t.bands[0].objects.append(textObject(QStringLiteral("Head3"), 30, 30, QStringLiteral("金额")));
        // The format is made of asterisks only, so the cost is printed masked while the field
        // itself holds a real price.
        t.bands[1].objects.append(textObject(QStringLiteral("Cost"), 60, 20, QStringLiteral("[Lines.\"Price\"]"),
                                             QStringLiteral("******")));
        ReportData data;
        data.addDataSet(QStringLiteral("Lines"), &m_lines);
        auto prepared = ReportRenderer::prepare(t, data);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(prepared.ok()) << prepared.error().toStdString();
        m_report = *prepared;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The directory is removed with its files when the fixture is destroyed at the end of each
    // test.
    QTemporaryDir m_dir;
    db::DataSet m_lines;
    PreparedReport m_report;
};

TEST_F(ReportExportTest, WorksheetHoldsTheHeaderAndEveryDataRow)
{
    ASSERT_TRUE(writeXls(m_report, path(QStringLiteral("goods.xls"))).ok());
    const auto book = excel::Workbook::open(path(QStringLiteral("goods.xls")));
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const excel::Sheet &sheet = book->sheet(0);
    // Headings are matched to columns by position. The fourth column has no heading above it and
    // is named F4.
    EXPECT_EQ(sheet.columnNames(), (QStringList{QStringLiteral("Goods"), QStringLiteral("No."), QStringLiteral("金额"),
                                                QStringLiteral("F4")}));
    // One record for each data row: the page header repeated on page 2, the footers and the
    // summary must not appear as records.
    ASSERT_EQ(sheet.recordCount(), 25);
    // Records count from 0, so 24 is the last line, which comes from the second page.
    EXPECT_EQ(sheet.value(24, 0).toString(), QStringLiteral("G025"));
    EXPECT_DOUBLE_EQ(sheet.value(24, 1).toDouble(), 25);
    EXPECT_DOUBLE_EQ(sheet.value(2, 2).toDouble(), 11.25);  // the number, not its two-decimal text
    // The mask must reach the file as well. The number behind it, 3.75, would give away what the
    // printed report hides.
    EXPECT_EQ(sheet.value(2, 3).toString(), QStringLiteral("******"));
}

TEST_F(ReportExportTest, RtfAndPicturesHoldEveryPage)
{
    ASSERT_TRUE(writeRtf(m_report, path(QStringLiteral("goods.rtf"))).ok());
    QFile rtf(path(QStringLiteral("goods.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray text = rtf.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    // Two pages need one break between them and none after the last.
    EXPECT_EQ(text.count("\\page"), 1);
    EXPECT_TRUE(text.contains("G025"));
    // RTF writes a character as a signed 16-bit number, so values above 32767 turn negative:
    // U+91D1 is 37329, and 37329 - 65536 = -28207. The question mark is what readers without
    // Unicode show.
    EXPECT_TRUE(text.contains("\\u-28207?\\u-26467?"));  // 金额
    EXPECT_TRUE(text.contains("******"));
    // The amounts end in 1.25 or .00, so these digits could come only from a cost. They would also
    // show up in the 13.75 of G011 and the 23.75 of G019.
    EXPECT_FALSE(text.contains("3.75"));  // the masked cost of G003

    const auto pictures = writePictures(m_report, path(QStringLiteral("goods.png")), 50);
    ASSERT_TRUE(pictures.ok()) << pictures.error().toStdString();
    // The page number goes in front of the suffix, counted from 1.
    EXPECT_EQ(*pictures, (QStringList{path(QStringLiteral("goods_1.png")), path(QStringLiteral("goods_2.png"))}));
    // 105 mm at 50 dpi is 206.7 pixels and 148 mm is 291.3, each rounded to the nearest whole
    // pixel.
    EXPECT_EQ(QImage(pictures->at(1)).size(), QSize(207, 291));
}

} // namespace
