/*
 * Shows a prepared report one page at a time, with a toolbar to turn pages, zoom, print and
 * export. The widget keeps its own report, page index and zoom; changes to them go through
 * setReport(), showPage() and setZoom(), which redraw through render(). render() ends in
 * updateActions(), so buttons and page label follow the state. Printing and exporting work from
 * the report itself, not from the picture on screen.
 */
#include "platform/report/widgets/ReportPreview.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportExport.h"
#include "platform/report/widgets/ReportPrinting.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tvx::report {

namespace {

// A factor, not an amount: from 1 the steps are 1.25 and 1.5625, and zooming out divides by the
// same factor to come back.
constexpr double ZoomStep = 1.25;

struct ExportChoice {
    ExportFormat format;
    const char *caption;
    const char *filter;
};

// Feeds both the export menu and the save dialog. Captions and filters stay plain strings here and
// go through tr() when they are used.
const ExportChoice exportChoices[] = {
    {ExportFormat::Pdf, QT_TR_NOOP("PDF file..."), QT_TR_NOOP("PDF file(*.pdf)")},
    {ExportFormat::Pictures, QT_TR_NOOP("Pictures..."), QT_TR_NOOP("Picture(*.png)")},
    {ExportFormat::Xls, QT_TR_NOOP("Excel file..."), QT_TR_NOOP("Excel Files(*.xls)")},
    {ExportFormat::Rtf, QT_TR_NOOP("RTF file..."), QT_TR_NOOP("Rich text(*.rtf)")},
};

} // namespace

// Child widgets, actions and the menu get parents, so Qt deletes them with the preview.
ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent)
{
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("previewToolbar"));
    auto button = [&](const QString &text, const QString &icon, const char *name) {
        auto *action = toolbar->addAction(QIcon::fromTheme(icon), text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_first = button(tr("First page"), QStringLiteral("go-first"), "firstPage");
    m_previous = button(tr("Previous page"), QStringLiteral("go-previous"), "previousPage");
    m_pageLabel = new QLabel(toolbar);
    toolbar->addWidget(m_pageLabel);
    m_next = button(tr("Next page"), QStringLiteral("go-next"), "nextPage");
    m_last = button(tr("Last page"), QStringLiteral("go-last"), "lastPage");
    toolbar->addSeparator();
    m_zoomIn = button(tr("Zoom in"), QStringLiteral("zoom-in"), "zoomIn");
    m_zoomOut = button(tr("Zoom out"), QStringLiteral("zoom-out"), "zoomOut");
    toolbar->addSeparator();
    m_print = button(tr("Print"), QStringLiteral("document-print"), "print");
    m_export = button(tr("Export"), QStringLiteral("document-save-as"), "export");
    auto *exportMenu = new QMenu(this);
    for (const ExportChoice &choice : exportChoices) {
        // The handler runs long after the loop, so it captures a copy of the format.
        const ExportFormat format = choice.format;
        exportMenu->addAction(tr(choice.caption), this, [this, format] { exportAs(format); });
    }
    m_export->setMenu(exportMenu);
    // The export action has no handler of its own; a click on its button has to open the menu at
    // once.
    if (auto *exportButton = qobject_cast<QToolButton *>(toolbar->widgetForAction(m_export)))
        exportButton->setPopupMode(QToolButton::InstantPopup);

    connect(m_first, &QAction::triggered, this, [this] { showPage(0); });
    // The page handlers do no range checks, since showPage() clamps what it gets.
    connect(m_previous, &QAction::triggered, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QAction::triggered, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QAction::triggered, this, [this] { showPage(m_report.pageCount() - 1); });
    connect(m_zoomIn, &QAction::triggered, this, &ReportPreview::zoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &ReportPreview::zoomOut);
    connect(m_print, &QAction::triggered, this, &ReportPreview::print);

    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("pageCanvas"));
    m_canvas->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    // Lets the canvas grow to the size of the view, so that a page smaller than the view is
    // centred in it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll);
    // Sets the buttons for the state before a report arrives: with no pages, turning, printing and
    // exporting are disabled.
    updateActions();
}

// Draws directly and not through showPage(), which returns early when the page index stays the
// same and would leave the old report's first page on screen.
void ReportPreview::setReport(const PreparedReport &report)
{
    m_report = report;
    m_page = 0;
    render();
    emit pageShown(m_page);
}

void ReportPreview::showPage(int page)
{
    // The inner max keeps the upper limit at 0 for a report without pages, where pageCount() - 1
    // would be -1 and below the lower limit of clamp.
    page = std::clamp(page, 0, std::max(0, m_report.pageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    render();
    // Sent after drawing, so a receiver finds the new page already in place.
    emit pageShown(m_page);
}

void ReportPreview::setZoom(double zoom)
{
    // Clamping comes before the comparison, so a further step at either limit changes nothing and
    // draws nothing.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    render();
}

void ReportPreview::zoomIn()
{
    setZoom(m_zoom * ZoomStep);
}

void ReportPreview::zoomOut()
{
    setZoom(m_zoom / ZoomStep);
}

void ReportPreview::render()
{
    // There is no page 0 to paint in an empty report, so the canvas is cleared instead.
    if (m_report.pageCount() == 0) {
        m_canvas->clear();
    } else {
        // Whole dots per inch: fonts are sized by the picture's resolution.
        const double dpi = std::max(1.0, std::round(logicalDpiY() * m_zoom));
        m_canvas->setPixmap(QPixmap::fromImage(PagePainter::image(m_report, m_page, dpi)));
    }
    updateActions();
}

void ReportPreview::updateActions()
{
    const int count = m_report.pageCount();
    // m_page counts from 0 and the label from 1. With no pages, both page tests are false and the
    // label is empty.
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    m_zoomIn->setEnabled(m_zoom < MaxZoom);
    m_zoomOut->setEnabled(m_zoom > MinZoom);
    m_print->setEnabled(count > 0);
    m_export->setEnabled(count > 0);
    m_pageLabel->setText(count > 0 ? tr("Page %1 of %2").arg(m_page + 1).arg(count) : QString());
}

// Works without dialogs, on the report as it was last set; exportAs() adds the file choice and the
// message.
Status ReportPreview::exportTo(ExportFormat format, const QString &fileName) const
{
    switch (format) {
    case ExportFormat::Pdf: return writePdf(m_report, fileName);
    case ExportFormat::Pictures: return Status::of(writePictures(m_report, fileName));
    case ExportFormat::Xls: return writeXls(m_report, fileName);
    case ExportFormat::Rtf: return writeRtf(m_report, fileName);
    }
    return {};
}

void ReportPreview::exportAs(ExportFormat format)
{
    // The format must have a row in exportChoices, as the result is used directly. The menu takes
    // its formats from the same table.
    const auto *choice = std::find_if(std::begin(exportChoices), std::end(exportChoices),
                                      [format](const ExportChoice &c) { return c.format == format; });
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Export"), m_report.title(), tr(choice->filter));
    // The dialog returns an empty name when the user cancels, which is not an error.
    if (fileName.isEmpty())
        return;
    if (Status s = exportTo(format, fileName); !s)
        QMessageBox::warning(this, tr("Export"), s.error());
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the report's paper and orientation;
    // printing begins only once it is accepted.
    printer.setPageLayout(m_report.page().pageLayout());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (Status s = printReport(m_report, printer); !s)
        QMessageBox::warning(this, tr("Print"), s.error());
}

} // namespace tvx::report
