#pragma once

#include "platform/db/Result.h"
#include "platform/report/PreparedReport.h"

#include <QWidget>

class QAction;
class QLabel;
class QScrollArea;

namespace tvx::report {

enum class ExportFormat { Pdf, Pictures, Xls, Rtf };

// The preview of a prepared report: one page at a time, zoomed, with buttons to page
// through, print (with the print dialog) and export (asking for the file name). Export and
// print failures are shown in a message box.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 4;

    explicit ReportPreview(QWidget *parent = nullptr);

    void setReport(const PreparedReport &report);
    const PreparedReport &report() const { return m_report; }

    int currentPage() const { return m_page; }  // from 0
    double zoom() const { return m_zoom; }      // 1: the paper's own size on the screen

    // Writes the report as the export buttons do, to a file already chosen.
    Status exportTo(ExportFormat format, const QString &fileName) const;

public slots:
    void showPage(int page);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void print();

signals:
    void pageShown(int page);

private:
    void exportAs(ExportFormat format);
    void render();
    void updateActions();

    PreparedReport m_report;
    int m_page = 0;
    double m_zoom = 1;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_canvas = nullptr;
    QLabel *m_pageLabel = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_print = nullptr;
    QAction *m_export = nullptr;
};

} // namespace tvx::report
