/*
 * Checks the preview window: paging, zooming, which actions are enabled, and export to files. A
 * helper prepares a real report with a chosen number of pages from a small data set, and the tests
 * hand it to the preview. Paging and zoom go mainly through the window's own actions, and the
 * outcome is read from the page number, the zoom and the picture shown. Export is judged by the
 * first bytes of the written file.
 */
#include "platform/report/widgets/ReportPreview.h"
#include "platform/report/ReportRenderer.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace tvx;
using namespace tvx::report;

namespace {

// One row a page on an A6 page: as many pages as rows.
PreparedReport pages(int count)
{
    // The name "Rows" ties three places together: the band's data set, the reference in the text
    // object and the name under which the data is added. They have to match for the rows to be
    // found.
    db::FieldInfo field;
    field.name = QStringLiteral("Code");
    field.type = QMetaType::QString;
    db::DataSet rows({field});
    for (int i = 1; i <= count; ++i)
        rows.appendLoadedRow({QStringLiteral("G%1").arg(i)});
    ReportObject code;
    code.name = QStringLiteral("Code");
    code.rect = QRectF(0, 0, 40, 5);
    code.text = QStringLiteral("[Rows.\"Code\"]");
    ReportBand band;
    band.kind = BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    // Two bands would need 256 of a page height of 148, so a second row never fits and each starts
    // a new page.
    band.height = 128;
    band.dataSet = QStringLiteral("Rows");
    band.objects = {code};
    ReportTemplate t;
    t.page.paperWidth = 105;
    t.page.paperHeight = 148;
    t.bands = {band};
    ReportData data;
    data.setTitle(QStringLiteral("Rows"));
    // The data set is a local passed by address, so the report has to be prepared before this
    // function returns.
    data.addDataSet(QStringLiteral("Rows"), &rows);
    return *ReportRenderer::prepare(t, data);
}

} // namespace

class tst_ReportPreview : public QObject {
    Q_OBJECT

private slots:
    void pagesThroughAndZoomsWithinItsBounds();
    void exportsEveryFormat();
};

void tst_ReportPreview::pagesThroughAndZoomsWithinItsBounds()
{
    ReportPreview preview;
    preview.setReport(pages(3));
    // Actions are looked up by object name, so renaming one in the window breaks these tests.
    const auto action = [&preview](const char *name) { return preview.findChild<QAction *>(QString::fromLatin1(name)); };
    auto *canvas = preview.findChild<QLabel *>(QStringLiteral("pageCanvas"));
    QVERIFY(!canvas->pixmap().isNull());
    // Pages count from zero: three pages run from 0 to 2.
    QCOMPARE(preview.currentPage(), 0);
    QVERIFY(!action("previousPage")->isEnabled());

    action("nextPage")->trigger();
    QCOMPARE(preview.currentPage(), 1);
    action("lastPage")->trigger();
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(!action("nextPage")->isEnabled());
    // A page past the end leads to the last page, here 2, instead of being ignored or failing.
    preview.showPage(7);
    QCOMPARE(preview.currentPage(), 2);
    action("firstPage")->trigger();
    QCOMPARE(preview.currentPage(), 0);

    const int width = canvas->pixmap().width();
    action("zoomIn")->trigger();
    QCOMPARE(preview.zoom(), 1.25);
    QVERIFY(canvas->pixmap().width() > width);
    // More steps than the way down to the minimum takes. Calling `zoomOut` directly keeps testing
    // the bound after the action is disabled, when triggering it would do nothing.
    for (int i = 0; i < 20; ++i)
        preview.zoomOut();
    QCOMPARE(preview.zoom(), ReportPreview::MinZoom);
    QVERIFY(!action("zoomOut")->isEnabled());

    // an empty report shows nothing and offers neither printing nor export
    preview.setReport(PreparedReport());
    QVERIFY(canvas->pixmap().isNull());
    QVERIFY(!action("print")->isEnabled());
    QVERIFY(!action("export")->isEnabled());
}

void tst_ReportPreview::exportsEveryFormat()
{
    ReportPreview preview;
    preview.setReport(pages(2));
    QTemporaryDir dir;
    // `file` is the name asked for and `written` the one to look at. They differ for pictures,
    // where pages become separate files: with two pages, "rows.png" also leads to "rows_2.png".
    // `start` ends at its null byte, so it can't contain a zero.
    const struct {
        ExportFormat format;
        const char *file;
        const char *written;
        const char *start;
    } cases[] = {
        {ExportFormat::Pdf, "rows.pdf", "rows.pdf", "%PDF"},
        {ExportFormat::Pictures, "rows.png", "rows_2.png", "\x89PNG"},
        {ExportFormat::Xls, "rows.xls", "rows.xls", "\x09\x08"},  // the BOF record of a BIFF5 stream
        {ExportFormat::Rtf, "rows.rtf", "rows.rtf", "{\\rtf1"},
    };
    for (const auto &c : cases) {
        QVERIFY2(preview.exportTo(c.format, dir.filePath(QString::fromLatin1(c.file))).ok(), c.file);
        QFile written(dir.filePath(QString::fromLatin1(c.written)));
        QVERIFY2(written.open(QIODevice::ReadOnly), c.written);
        QVERIFY2(written.readAll().startsWith(c.start), c.written);
    }
    // The folder does not exist, so the export must report failure.
    QVERIFY(!preview.exportTo(ExportFormat::Pdf, dir.filePath(QStringLiteral("missing/rows.pdf"))).ok());
}

QTEST_MAIN(tst_ReportPreview)
#include "tst_reportpreview.moc"
