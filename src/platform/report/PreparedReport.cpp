/*
 * Builds a prepared report page by page: each list of items appended becomes the next page,
 * counted from 0.
 */
#include "platform/report/PreparedReport.h"

namespace tvx::report {

PreparedReport::PreparedReport(ReportPage page, QString title, QList<ReportObject> objects)
    : m_page(std::move(page)), m_title(std::move(title)), m_objects(std::move(objects))
{
}

void PreparedReport::appendPage(QList<PreparedItem> items)
{
    m_pages.append(std::move(items));
}

} // namespace tvx::report
