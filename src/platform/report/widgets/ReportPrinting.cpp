/*
 * Paints the pages of a prepared report onto a printer with one QPainter, returning a Status that
 * names the printer when the job cannot start, advance or finish.
 */
#include "platform/report/widgets/ReportPrinting.h"

#include "platform/report/PagePainter.h"

#include <QPainter>
#include <QPrinter>

namespace tvx::report {

Status printReport(const PreparedReport &report, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(report.page().pageLayout());
    if (!report.title().isEmpty())
        printer.setDocName(report.title());
    QPainter painter;
    if (!painter.begin(&printer))
        return Status::failure(QStringLiteral("The printer \"%1\" cannot be used.").arg(printer.printerName()));
    for (int page = 0; page < report.pageCount(); ++page) {
        // The printer already stands on its first page once painting begins, so newPage() comes
        // between pages; called before page 0 as well, it would put out a blank sheet.
        if (page > 0 && !printer.newPage())
            return Status::failure(QStringLiteral("The printer \"%1\" stopped at page %2.")
                                       .arg(printer.printerName())
                                       .arg(page + 1));
        PagePainter::paint(painter, report, page, printer.resolution());
    }
    if (!painter.end())
        return Status::failure(QStringLiteral("The printer \"%1\" did not take the report.").arg(printer.printerName()));
    return {};
}

} // namespace tvx::report
