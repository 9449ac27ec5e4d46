/*
 * Derives the sheet size, the printable area and Qt's page layout from the upright paper size.
 */
#include "platform/report/ReportPage.h"

#include <QPageSize>

namespace tvx::report {

QSizeF ReportPage::size() const
{
    return landscape ? QSizeF(paperHeight, paperWidth) : QSizeF(paperWidth, paperHeight);
}

QRectF ReportPage::printable() const
{
    return QRectF(QPointF(0, 0), size()).marginsRemoved(margins);
}

QPageLayout ReportPage::pageLayout() const
{
    // The paper is passed upright because QPageLayout turns it for landscape itself; size() would
    // turn it twice.
    const QPageSize paper(QSizeF(paperWidth, paperHeight), QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace tvx::report
