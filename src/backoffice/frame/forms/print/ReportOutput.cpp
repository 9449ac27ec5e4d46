/*
 * Sends a report to the default printer or to a modal preview. OutputReport first lays out the
 * template with its data, since preview and printing both work on the prepared report, and it
 * shows failures in message boxes. PrintOnDefaultPrinter starts from a report that is already
 * prepared and hands its failure back to the caller instead of showing it.
 */
#include "backoffice/frame/forms/print/ReportOutput.h"

#include "platform/report/ReportRenderer.h"
#include "platform/report/widgets/ReportPreview.h"
#include "platform/report/widgets/ReportPrinting.h"
#include "shared/routines/MessageBoxes.h"

#include <QDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The window lives on the stack and exec() blocks until it is closed, so `prepared` outlasts the
// preview widget, which is a child of the window and goes with it.
void showPreview(QWidget *owner, const report::PreparedReport &prepared)
{
    QDialog window(owner);
    window.setObjectName(QStringLiteral("frmReportPreview"));
    window.setWindowTitle(prepared.title());
    auto *preview = new report::ReportPreview(&window);
    preview->setObjectName(QStringLiteral("frPreview"));
    preview->setReport(prepared);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview);
    window.resize(900, 720);
    window.exec();
}

Status printOnPrinter(const QPrinterInfo &target, const report::PreparedReport &prepared)
{
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(prepared.title());
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    return report::printReport(prepared, printer);
}

const QString NoPrinter = QStringLiteral("No printer is set up on this computer.");

} // namespace

Status PrintOnDefaultPrinter(const report::PreparedReport &prepared)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return Status::failure(NoPrinter);
    return printOnPrinter(printer, prepared);
}

void OutputReport(QWidget *owner, const report::ReportTemplate &report, const report::ReportData &data, bool preview)
{
    const auto prepared = report::ReportRenderer::prepare(report, data);
    if (!prepared) {
        ShowErrorBox(prepared.error());
        return;
    }
    // When a preview is asked for, no default printer is looked up and the null info is not used
    // further.
    const QPrinterInfo printer = preview ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
    // Turning the missing printer into a preview here also keeps a null printer from reaching
    // printOnPrinter below.
    if (!preview && printer.isNull()) {
        // Without a printer the preview is the way to the output: PDF and the other exports.
        ShowHintBox(NoPrinter);
        preview = true;
    }
    if (preview)
        showPreview(owner, *prepared);
    else if (const Status printed = printOnPrinter(printer, *prepared); !printed)
        ShowErrorBox(printed.error());
}

} // namespace tvx::frame
