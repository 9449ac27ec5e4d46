/*
 * Checks that report templates survive being written and read back, and that input which is no
 * template is turned down with a telling message. A sample template with varied, non-default
 * values goes through bytes and through a file, and must compare equal to the original afterwards.
 * A table of bad inputs then runs through one parameterized test that looks for a piece of the
 * expected error text. The remaining tests cover the edges: empty bytes, files without a template,
 * and a save to a folder that does not exist.
 */
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportTemplate.h"
#include "ReportFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace tvx::report;
using tvx::test::band;
using tvx::test::textObject;

namespace {

// Encodes a small red image in memory, so the picture object carries real PNG data without a file
// on disk. The buffer writes straight into `bytes`, which is what the caller gets.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One band of every kind and one object of every kind, none of them with default values.
ReportTemplate everything()
{
    // What is set here decides how much the round trip proves: a property left at its default
    // would compare equal even if it were lost in writing or reading. A new template property
    // therefore needs a non-default value here.
    ReportTemplate t;
    t.page.paperWidth = 148;
    t.page.paperHeight = 210;
    t.page.landscape = true;
    t.page.margins = QMarginsF(5, 6.5, 7, 8);
    // One name and value are outside ASCII, so the round trip also covers text encoding.
    t.variables = {{QStringLiteral("StortStr"), QStringLiteral("'GoodsCode'")},
                   {QStringLiteral("操作员"), QStringLiteral("'张三'")}};
    ReportObject text = textObject(QStringLiteral("Memo1"), 1.5, 30, QStringLiteral("[Lines.\"Amount\"]"),
                                   QStringLiteral("#,##0.00"));
    text.font = {QStringLiteral("Noto Serif CJK SC"), 12.5, true, true, true};
    text.hAlign = HAlign::Right;
    text.vAlign = VAlign::Bottom;
    text.wordWrap = true;
    text.color = QColor(10, 20, 30);
    text.fill = QColor(200, 210, 220, 128);
    text.lineWidth = 0.5;
    // Two sides only, so a reader that mixed up the borders would not restore the same object.
    text.borderLeft = text.borderBottom = true;
    ReportObject line;
    line.kind = ObjectKind::Line;
    line.name = QStringLiteral("Line1");
    line.rect = QRectF(0, 4, 80, 0);
    ReportObject frame;
    frame.kind = ObjectKind::Frame;
    frame.name = QStringLiteral("Frame1");
    frame.rect = QRectF(0, 0, 80, 20);
    frame.fill = Qt::yellow;
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.name = QStringLiteral("Picture1");
    picture.image = pngBytes();
    picture.keepAspect = false;
    ReportObject barcode;
    barcode.kind = ObjectKind::Barcode;
    barcode.name = QStringLiteral("Barcode1");
    barcode.barcode = BarcodeType::QrCode;
    barcode.showText = false;
    barcode.text = QStringLiteral("[Lines.\"BarCode\"]");

    t.bands = {band(BandKind::ReportTitle, 20, {frame, picture}), band(BandKind::PageHeader, 8, {line}),
               band(BandKind::GroupHeader, 6, {}), band(BandKind::MasterData, 5, {text, barcode}, QStringLiteral("Bills")),
               band(BandKind::DetailData, 5, {}, QStringLiteral("Lines")), band(BandKind::GroupFooter, 6, {}),
               band(BandKind::PageFooter, 7, {}), band(BandKind::Summary, 9, {})};
    // The indexes follow the order of the list above: 2 is the group header and 4 is the detail
    // band. Inserting a band before them means changing these numbers too.
    t.bands[2].condition = QStringLiteral("[Bills.\"ClientNo\"]");
    t.bands[4].masterKey = QStringLiteral("OrderNo");
    t.bands[4].detailKey = QStringLiteral("OrderNo");
    return t;
}

TEST(ReportTemplateTest, BytesAndFilesReadBackEveryProperty)
{
    // Bytes and file are checked against the same original. The ASSERT lines stop the test before
    // a failed result is dereferenced.
    const ReportTemplate original = everything();
    const auto fromBytes = ReportTemplate::fromBytes(original.toBytes());
    ASSERT_TRUE(fromBytes.ok()) << fromBytes.error().toStdString();
    EXPECT_TRUE(*fromBytes == original);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("销售单.frf"));
    ASSERT_TRUE(original.saveFile(file).ok());
    const auto fromFile = ReportTemplate::loadFile(file);
    ASSERT_TRUE(fromFile.ok()) << fromFile.error().toStdString();
    EXPECT_TRUE(*fromFile == original);
    // The variable was stored as "StortStr", so this lookup succeeds only if letter case is
    // ignored.
    EXPECT_EQ(fromFile->variable(QStringLiteral("stortstr")), QStringLiteral("'GoodsCode'"));
}

TEST(ReportTemplateTest, NeverSavedTemplatePrintsOneEmptyPage)
{
    // Empty bytes stand for a template that was never saved and read as a valid, empty one. An
    // empty file is treated differently: `loadFile` refuses it, as a later test checks.
    const auto empty = ReportTemplate::fromBytes(QByteArray());
    ASSERT_TRUE(empty.ok());
    const auto prepared = ReportRenderer::prepare(*empty, ReportData());
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();
    // No bands and no data still give one page, with no items on it, rather than a report without
    // pages.
    EXPECT_EQ(prepared->pageCount(), 1);
    EXPECT_TRUE(prepared->items(0).isEmpty());
}

// One bad input with the error it must cause. `message` needs to be only a part of the error text.
// `name` becomes part of the test name, so it has to be unique and made of letters and digits.
struct Refusal {
    const char *name;
    QByteArray bytes;
    const char *message;
};

// GoogleTest finds this overload by argument type and prints the short name where it would
// otherwise dump the raw bytes.
void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

// Wraps JSON members in a valid format and version header, so that reading gets past the header
// checks and fails on the part under test. `rest` comes without outer braces: `"bands": []` gives
// an object with format, version and bands.
QByteArray ours(const QByteArray &rest)
{
    return R"({"format": "tovex-report", "version": 1, )" + rest + "}";
}

class ReportTemplateRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ReportTemplateRefusal, RefusesWithClearMessage)
{
    const Refusal &r = GetParam();
    const auto read = ReportTemplate::fromBytes(r.bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error().contains(QString::fromUtf8(r.message))) << read.error().toStdString();
}

// Errors inside the JSON name the path to the value, such as bands[0].objects[0].width, with
// indexes from zero. The truncated case relies on the full sample being longer than 400 bytes. In
// the margins case, left and right take 30 + 30 = 60 of a paper width of 50. The function at the
// end turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    BadBytes, ReportTemplateRefusal,
    ::testing::Values(
        Refusal{"ForeignBinary", QByteArray::fromHex("1800000054667252657065727400ff00a0"), "not a print template of this program"},
        Refusal{"ForeignJson", R"({"bands": []})", "not a print template of this program"},
        Refusal{"Truncated", everything().toBytes().left(400), "damaged"},
        Refusal{"NewerVersion", R"({"format": "tovex-report", "version": 7})", "newer version"},
        Refusal{"NoVersion", R"({"format": "tovex-report"})", "no format version"},
        Refusal{"UnknownBandKind", ours(R"("bands": [{"kind": "sideBar"}])"), R"(bands[0].kind has an unknown value "sideBar")"},
        Refusal{"NegativeWidth", ours(R"("bands": [{"kind": "summary", "objects": [{"kind": "text", "width": -3}]}])"),
                "bands[0].objects[0].width is not a number"},
        Refusal{"TextForNumber", ours(R"("bands": [{"kind": "summary", "height": "ten"}])"), "bands[0].height"},
        Refusal{"BadColour", ours(R"("bands": [{"kind": "summary", "objects": [{"kind": "line", "color": "nocolour"}]}])"),
                "color is not a colour"},
        Refusal{"MarginsFillPaper", ours(R"("page": {"paperWidth": 50, "margins": [30, 0, 30, 0]})"), "leave no room"},
        Refusal{"PictureNotBase64", ours(R"("bands": [{"kind": "summary", "objects": [{"kind": "picture", "image": "@@@"}]}])"),
                "image is not base64"}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

// Both a file with foreign content and one of zero length must be refused, and the error must
// carry the file name, since the user may have picked one of many.
TEST(ReportTemplateTest, FilesThatHoldNoTemplateAreRefusedByName)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("Other.frf"));
    const QString empty = dir.filePath(QStringLiteral("Empty.frf"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("17545046300854667252657065727400"));
    // Closing writes out the buffered bytes before `loadFile` opens the same path.
    f.close();
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    for (const QString &file : {foreign, empty}) {
        const auto read = ReportTemplate::loadFile(file);
        ASSERT_FALSE(read.ok());
        EXPECT_TRUE(read.error().contains(QFileInfo(file).fileName())) << read.error().toStdString();
        EXPECT_TRUE(read.error().contains(QStringLiteral("not a print template"))) << read.error().toStdString();
    }
}

TEST(ReportTemplateTest, SaveThatCannotWriteSaysWhichFile)
{
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened for writing whatever
    // rights the test runs with. Saving is expected not to create the folder itself.
    const QString file = dir.filePath(QStringLiteral("missing/Bill.frf"));
    const tvx::Status saved = everything().saveFile(file);
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.error().contains(QStringLiteral("Bill.frf"))) << saved.error().toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
