/*
 * Takes shipped report templates the whole way from the print menu to finished pages. Each test
 * creates a book schema, finds the template through the menu, loads it and prepares it with a data
 * set. The label test then inspects the prepared items, while the supplier test writes a PDF,
 * turns it into images and compares them with stored reference pages. The helpers report trouble
 * by value, with an empty list or a share of 1, and leave the verdict to the tests.
 */
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/printing/ReportTemplates.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportFixtures.h"
#include "support/TestDb.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tvx;

namespace {

// Fifty suppliers in two types, Chinese names among them: two pages of the supplier list.
const QString Suppliers = [] {
    QString sql = QStringLiteral(
        "INSERT INTO JBSupplierType (SupplierTypeNo, SupplierTypeCode, SupplierTypeName, AutoCode) VALUES "
        "('1', '01', '面料', '1'), ('2', '02', 'Accessories', '2');");
    // The remainders mix the rows in a fixed way: i = 12 gives S012 and GYS012 with an English
    // name in type 1, and i = 13 a Chinese name in type 2. The rows are part of the reference
    // pictures, so changing them calls for new references.
    for (int i = 1; i <= 50; ++i)
        sql += QStringLiteral("INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, SupplierTypeNo, LinkMan, "
                              "TelePhone, MobilePhone) VALUES ('S%1', 'GYS%1', '%2', '%3', '%4', '0571-8800%1', '1390000%1');")
                   .arg(i, 3, 10, QLatin1Char('0'))
                   .arg(i % 3 ? QStringLiteral("杭州纺织第%1厂").arg(i) : QStringLiteral("Supplier No. %1").arg(i))
                   .arg(i % 2 + 1)
                   .arg(i % 4 ? QStringLiteral("王先生") : QStringLiteral("Ms Li"));
    return sql;
}();

// Pages as pictures at `dpi`, through poppler as a reader of the PDF would see them.
QList<QImage> rasterize(const QString &pdf, const QString &prefix, int dpi)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                                QStringLiteral("-png"), pdf, prefix});
    // waitForFinished also returns false when the program could not be started, so a missing
    // pdftoppm ends in an empty list like a failed conversion.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QImage> pages;
    // Pages are read until a file is missing, which shows as a null image. The plain numbers fit
    // documents of up to nine pages; from ten on pdftoppm pads them with zeros.
    for (int page = 1;; ++page) {
        const QImage image(QStringLiteral("%1-%2.png").arg(prefix).arg(page));
        if (image.isNull())
            return pages;
        // One byte per pixel is the layout differingShare relies on.
        pages.append(image.convertToFormat(QImage::Format_Grayscale8));
    }
}

// The share of pixels whose grey differs by more than a quarter of the scale; anti-aliasing
// of another rasterizer version moves only edge pixels.
double differingShare(const QImage &a, const QImage &b)
{
    // Pages of different size have no matching pixels, so they count as wholly different.
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        // QImage pads its rows, so each row is fetched by its own pointer and the pixels are not
        // walked as one block.
        const uchar *p = a.constScanLine(y);
        const uchar *q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(int(p[x]) - int(q[x])) > 64;
    }
    // The width is widened before the multiplication, so the pixel count of a large page does not
    // overflow an int.
    return double(differing) / (qint64(a.width()) * a.height());
}

db::FieldInfo field(const QString &name, QMetaType::Type type = QMetaType::QString)
{
    db::FieldInfo f;
    f.name = name;
    f.type = type;
    return f;
}

TEST(ShippedReports, BarcodeLabelsPrintOneLabelACopy)
{
    test::ScratchCatalog catalog(QStringLiteral("labels"));
    db::Connection &c = catalog.connection();
    ASSERT_TRUE(accountdb::createBookSchema(c));
    const auto menu = frame::LoadPrintMenu(c, QStringLiteral("frmPrintBarcode"));
    ASSERT_TRUE(menu) << menu.error().toStdString();
    ASSERT_EQ(menu->size(), 3);
    // The menu entry's name holds the report's number behind two leading characters, which are cut
    // off before the conversion.
    const auto stored = frame::LoadStoredReport(c, menu->at(0).name.mid(2).toInt());
    ASSERT_TRUE(stored) << stored.error().toStdString();

    db::DataSet copies({field(QStringLiteral("GoodsCode")), field(QStringLiteral("GoodsName")),
                        field(QStringLiteral("SRefPrice"), QMetaType::Double), field(QStringLiteral("BarCode")),
                        field(QStringLiteral("ColorName")), field(QStringLiteral("SizeName"))});
    // The values follow the order of the fields above. Each row stands for one copy, so three rows
    // must give three pages, the first two for the same goods in different sizes.
    copies.appendLoadedRow({"SP01", "纯棉衬衫", 128.0, "SP01-001-165", "白色", "165"});
    copies.appendLoadedRow({"SP01", "纯棉衬衫", 128.0, "SP01-001-170", "白色", "170"});
    copies.appendLoadedRow({"SP02", "Denim", 299.5, "6901234567892", "Blue", "M"});
    report::ReportData data;
    data.addDataSet(QStringLiteral("frDBDataSet1"), &copies);
    const auto prepared = report::ReportRenderer::prepare(stored->report, data);
    ASSERT_TRUE(prepared) << prepared.error().toStdString();
    ASSERT_EQ(prepared->pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        QStringList texts;
        bool symbol = false;
        for (const report::PreparedItem &item : prepared->items(page)) {
            texts << item.text;
            // The object's name alone is not enough: the item must also have been prepared as a
            // barcode and not as plain text.
            symbol = symbol || (prepared->object(item.object).name == u"BarCode" && item.barcode);
        }
        EXPECT_TRUE(symbol) << "page " << page + 1 << ": " << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(copies.value(page, QStringLiteral("GoodsName")).toString()));
    }
    // Page index 2 is the third label, where the value 299.5 has to appear with the currency sign
    // and two decimals.
    EXPECT_TRUE(test::textsOf(*prepared, 2, QStringLiteral("Price")).contains(QStringLiteral("￥299.50")))
        << test::textsOf(*prepared, 2, QStringLiteral("Price")).join(u'|').toStdString();
}

TEST(ShippedReports, SupplierListPrintsAsItsReferencePages)
{
    test::ScratchCatalog catalog(QStringLiteral("shipped"));
    db::Connection &c = catalog.connection();
    ASSERT_TRUE(accountdb::createBookSchema(c));
    ASSERT_TRUE(c.executeScript(Suppliers));

    // the book ships the template as a system one, in the window's print menu
    const auto menu = frame::LoadPrintMenu(c, QStringLiteral("frmSupplierInfo"));
    ASSERT_TRUE(menu) << menu.error().toStdString();
    ASSERT_EQ(menu->size(), 3);
    EXPECT_EQ(menu->at(0).caption.toStdString(), "供应商列表");
    const auto stored = frame::LoadStoredReport(c, menu->at(0).name.mid(2).toInt());
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_TRUE(stored->row.isSystem());

    // the list window's rows, as it prints them
    const auto sql = frame::GetModuleSQL(c, QStringLiteral("SQLSupplier"));
    ASSERT_TRUE(sql);
    // The condition 1=1 fills the placeholder of the module's SQL without leaving out a supplier.
    auto rows = c.query(*frame::FillSqlCondition(*sql, QStringLiteral("1=1")));
    ASSERT_TRUE(rows) << rows.error().toStdString();
    // The row order is part of the picture. A query gives no dependable order unless it asks for
    // one, and swapped rows would fail the comparison.
    ASSERT_TRUE(rows->sort({{QStringLiteral("SupplierCode")}}));
    report::ReportData data;
    data.setTitle(stored->row.reportName);
    data.addDataSet(QStringLiteral("frDBDataSet1"), &*rows);
    data.setVariable(QStringLiteral("操作员"), report::ReportData::quotedText(QStringLiteral("系统管理员")));
    const auto prepared = report::ReportRenderer::prepare(stored->report, data);
    ASSERT_TRUE(prepared) << prepared.error().toStdString();
    ASSERT_EQ(prepared->pageCount(), 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("suppliers.pdf"));
    ASSERT_TRUE(report::writePdf(*prepared, pdf));
    // The references have to be made at the same 60 dpi, or the sizes differ and each page fails
    // outright.
    const QList<QImage> pages = rasterize(pdf, dir.filePath(QStringLiteral("page")), 60);
    ASSERT_EQ(pages.size(), 2) << "pdftoppm (poppler-utils) could not read the PDF";

    // A failing page is kept beside the build for a look, and as the new reference when the
    // template is changed on purpose.
    const QDir reference(QStringLiteral(REFERENCE_DIR));
    for (int page = 0; page < pages.size(); ++page) {
        const QString name = QStringLiteral("supplier-list-%1.png").arg(page + 1);
        const QImage expected(reference.filePath(name));
        // A missing reference counts as a full difference, so the new page is saved and can serve
        // as the reference.
        const double share = expected.isNull() ? 1 : differingShare(pages[page], expected.convertToFormat(QImage::Format_Grayscale8));
        // The limit is 0.2 percent of the pixels, about 700 on a page of 500 by 700.
        if (share > 0.002) {
            const QString kept = QDir::current().filePath(name);
            pages[page].save(kept);
            // ADD_FAILURE does not stop the loop, so one run keeps each page that differs.
            ADD_FAILURE() << "page " << page + 1 << " differs from " << name.toStdString() << " in " << share * 100
                          << "% of its pixels; it is kept as " << kept.toStdString();
        }
    }
}

} // namespace
