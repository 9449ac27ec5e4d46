/*
 * Writes a prepared report as a PDF, one painter drawing the pages in turn. QSaveFile gathers the
 * output in a temporary file and replaces the target only on commit, so an early return leaves an
 * existing file as it was.
 */
#include "platform/report/PagePainter.h"
#include "platform/report/ReportExport.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tvx::report {

namespace {

// Fine enough for barcodes' narrowest bars on label printers.
constexpr int PdfResolution = 600;

Status cannotWrite(const QString &fileName, const QString &why)
{
    return Status::failure(QStringLiteral("\"%1\" cannot be written: %2").arg(QFileInfo(fileName).fileName(), why));
}

} // namespace

Status writePdf(const PreparedReport &report, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(fileName, file.errorString());
    {
        QPdfWriter pdf(&file);
        // Layout and resolution must be set before begin, and the resolution must equal the dpi
        // given to PagePainter, or the shapes would be out of scale.
        pdf.setPageLayout(report.page().pageLayout());
        pdf.setResolution(PdfResolution);
        pdf.setTitle(report.title());
        pdf.setCreator(QStringLiteral("Tovex"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return cannotWrite(fileName, QStringLiteral("the PDF could not be started"));
        for (int page = 0; page < report.pageCount(); ++page) {
            // begin has already opened the first page.
            if (page > 0)
                pdf.newPage();
            PagePainter::paint(painter, report, page, PdfResolution);
        }
        // Ending the painter completes the document, so it must come before commit.
        painter.end();
    }
    if (!file.commit())
        return cannotWrite(fileName, file.errorString());
    return {};
}

} // namespace tvx::report
