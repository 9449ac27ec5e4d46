/*
 * Edits a report template through DesignDocument, step by step, and checks what the document makes
 * of each request. Bands and objects are addressed by index, so adding, moving or removing one can
 * shift the indexes that later calls use. Requests that only miss the limits are adjusted to fit,
 * while names already taken, a zero font size or margins that leave too little width are refused
 * and leave the template as it was. The last test maps points of the design view back to the band
 * or object under them. Lengths are in millimetres.
 */
#include "platform/report/widgets/designer/DesignDocument.h"

#include <gtest/gtest.h>

using namespace tvx::report;
using Part = DesignDocument::Hit::Part;

namespace {

QStringList bandNames(const DesignDocument &d)
{
    QStringList names;
    for (const ReportBand &b : d.report().bands)
        names << b.name;
    return names;
}

// A4 upright with 10 mm margins: 190 mm printable.
struct DesignDocumentTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so each starts with an untouched document.
    DesignDocument doc;
};

} // namespace

TEST_F(DesignDocumentTest, BandsGoWhereTheyPrint)
{
    // The bands are added out of order on purpose: the kind decides the place, not the order of
    // the calls.
    doc.addBand(BandKind::PageFooter);
    doc.addBand(BandKind::MasterData);
    doc.addBand(BandKind::ReportTitle);
    doc.addBand(BandKind::Summary);
    doc.addBand(BandKind::PageHeader);
    EXPECT_EQ(bandNames(doc),
              QStringList({"ReportTitle1", "PageHeader1", "MasterData1", "Summary1", "PageFooter1"}));
    // a data band goes after the current data band, not at the end of the data bands
    doc.addBand(BandKind::MasterData);
    // Index 2 is MasterData1, behind the title and the page header, so the detail band has to land
    // at 3 and push MasterData2 to 4.
    doc.select(2);
    EXPECT_EQ(doc.addBand(BandKind::DetailData), 3);
    EXPECT_EQ(doc.currentBand(), 3);
    EXPECT_EQ(bandNames(doc).mid(2, 3), QStringList({"MasterData1", "DetailData1", "MasterData2"}));
    EXPECT_TRUE(doc.isModified());

    // One step down swaps DetailData1 with MasterData2. Moving the first band up has nowhere to go
    // and returns false.
    EXPECT_TRUE(doc.moveBand(3, 1));
    EXPECT_EQ(bandNames(doc).mid(2, 3), QStringList({"MasterData1", "MasterData2", "DetailData1"}));
    EXPECT_FALSE(doc.moveBand(0, -1));
    EXPECT_TRUE(doc.removeBand(0));
    // Five bands, then a second master band and a detail band make seven, less the one removed.
    EXPECT_EQ(doc.report().bands.size(), 6);
}

TEST_F(DesignDocumentTest, ObjectsStayInsideTheirBandAndThePrintableWidth)
{
    const int band = doc.addBand(BandKind::MasterData);  // 10 mm high
    const int memo = doc.addObject(band, ObjectKind::Text, {185, 8});
    const ReportObject *o = doc.object(band, memo);
    EXPECT_EQ(o->name, "Memo1");
    // pushed back inside the width; the band grows to hold the object where it was put
    EXPECT_EQ(o->rect, QRectF(150, 8, 40, 6));
    EXPECT_DOUBLE_EQ(doc.band(band)->height, 14);

    // The negative x is held at 0 and y is rounded from 2.04 to 2.
    EXPECT_TRUE(doc.moveObject(band, memo, {-5, 2.04}));
    EXPECT_EQ(doc.object(band, memo)->rect.topLeft(), QPointF(0, 2));
    // Unlike adding an object, resizing does not make the band grow. The memo starts at y 2 in a
    // band of 14, so its height stops at 12, and its width at the printable 190.
    EXPECT_TRUE(doc.resizeObject(band, memo, {500, 500}));
    EXPECT_EQ(doc.object(band, memo)->rect, QRectF(0, 2, 190, 12));
    EXPECT_TRUE(doc.resizeObject(band, memo, {0, 0}));
    EXPECT_EQ(doc.object(band, memo)->rect.size(), QSizeF(1, 1));

    // a line may be flat, other objects keep a size to be grabbed by
    const int line = doc.addObject(band, ObjectKind::Line, {0, 0});
    EXPECT_EQ(doc.object(band, line)->rect.height(), 0);

    // the band never gets lower than its lowest object
    EXPECT_TRUE(doc.moveObject(band, memo, {0, 9}));
    // The memo is 1 high at y 9, so its bottom edge holds the band at 10. The call still returns
    // true because the height went from 14 to 10. Asking again changes nothing and returns false.
    EXPECT_TRUE(doc.setBandHeight(band, 3));
    EXPECT_DOUBLE_EQ(doc.band(band)->height, 10);
    EXPECT_FALSE(doc.setBandHeight(band, 3));
    EXPECT_TRUE(doc.removeObject(band, memo));
    // Only the flat line at y 0 is left, which no longer keeps the band from shrinking to 3.
    EXPECT_TRUE(doc.setBandHeight(band, 3));
    EXPECT_DOUBLE_EQ(doc.band(band)->height, 3);
}

TEST_F(DesignDocumentTest, PropertiesAreCheckedBeforeTheyAreTaken)
{
    const int band = doc.addBand(BandKind::MasterData);
    doc.addObject(band, ObjectKind::Text, {0, 0});
    doc.addObject(band, ObjectKind::Barcode, {50, 0});
    // A copy, so the edits below reach the document only through setObjectProperties().
    ReportObject o = *doc.object(band, 0);

    o.name = "barcode1";  // names compare without regard to case
    EXPECT_FALSE(doc.setObjectProperties(band, 0, o).ok());
    o.name = "Memo1";
    o.font.size = 0;
    EXPECT_FALSE(doc.setObjectProperties(band, 0, o).ok());
    EXPECT_DOUBLE_EQ(doc.object(band, 0)->font.size, 9);

    o.font.size = 12;
    o.text = "[Supplier.\"SupplierName\"]";
    // The right edge would be at 210, so x goes back to 190 - 40 = 150, and the height is cut from
    // 20 to the band's 15.
    o.rect = QRectF(170, 0, 40, 20);
    ASSERT_TRUE(doc.setObjectProperties(band, 0, o).ok());
    EXPECT_EQ(doc.object(band, 0)->text, o.text);
    EXPECT_EQ(doc.object(band, 0)->rect, QRectF(150, 0, 40, 15));  // the band grew to 15 for the barcode

    ReportBand b = *doc.band(band);
    b.dataSet = " frDBDataSet1 ";
    // Both objects reach down to 15, so a height of 1 is raised to that.
    b.height = 1;
    b.objects.clear();
    ASSERT_TRUE(doc.setBandProperties(band, b).ok());
    EXPECT_EQ(doc.band(band)->dataSet, "frDBDataSet1");
    EXPECT_DOUBLE_EQ(doc.band(band)->height, 15);
    EXPECT_EQ(doc.band(band)->objects.size(), 2);  // objects are not the panel's
    // Bands and objects share one set of names, compared without letter case, so Memo1 blocks this
    // one.
    b.name = "MEMO1";
    EXPECT_FALSE(doc.setBandProperties(band, b).ok());
}

TEST_F(DesignDocumentTest, ANarrowerPageTakesItsObjectsIn)
{
    const int band = doc.addBand(BandKind::PageHeader);
    doc.addObject(band, ObjectKind::Text, {150, 0});
    ReportPage page = doc.report().page;
    page.landscape = false;
    // 100 less two margins of 10 leaves 80, so a memo 40 wide moves from x 150 to 40.
    page.paperWidth = 100;  // 80 mm printable
    ASSERT_TRUE(doc.setPage(page).ok());
    EXPECT_EQ(doc.object(band, 0)->rect, QRectF(40, 0, 40, 6));
    // The side margins take 95 of the 100 mm, and the page is refused with the old margins kept.
    page.margins = QMarginsF(45, 10, 50, 10);
    EXPECT_FALSE(doc.setPage(page).ok());
    EXPECT_DOUBLE_EQ(doc.report().page.margins.left(), 10);
}

TEST_F(DesignDocumentTest, HitsFindTitlesEdgesObjectsAndHandles)
{
    doc.addBand(BandKind::PageHeader);                        // title 0..5, area 5..15
    const int data = doc.addBand(BandKind::MasterData);       // title 15..20, area 20..30
    doc.addObject(data, ObjectKind::Text, {10, 2});           // view 10..50 x 22..28
    // bandTop() gives the top of the band's area, below its title strip, not the top of the title.
    const double top = doc.bandTop(data);
    EXPECT_DOUBLE_EQ(top, 20);
    EXPECT_DOUBLE_EQ(doc.viewHeight(), 30);

    struct Case {
        QPointF at;
        Part part;
        int band;
        int object;
    };
    // With a tolerance of 0.5, the point at y 15.2 belongs to the lower edge of band 0 at 15,
    // although it already lies in the title of band 1. In the same way (50.3, 28.2) is just
    // outside the object but near enough to its corner at (50, 28) to take the handle. The last
    // two points lie below the view's 30 and right of the printable 190.
    const Case cases[] = {
        {{5, 2}, Part::BandTitle, 0, -1},  {{5, 8}, Part::Band, 0, -1},
        {{5, 15.2}, Part::BandBottom, 0, -1}, {{5, 17}, Part::BandTitle, 1, -1},
        {{20, 25}, Part::Object, 1, 0},    {{50.3, 28.2}, Part::ObjectHandle, 1, 0},
        {{100, 29.9}, Part::BandBottom, 1, -1}, {{100, 40}, Part::None, -1, -1},
        {{195, 25}, Part::None, -1, -1},
    };
    for (const Case &c : cases) {
        const auto hit = doc.hitTest(c.at, 0.5);
        EXPECT_EQ(hit.part, c.part) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(hit.band, c.band) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(hit.object, c.object) << c.at.x() << "," << c.at.y();
    }
}
