#pragma once

#include "platform/report/PreparedItem.h"
#include "platform/report/ReportObject.h"
#include "platform/report/ReportPage.h"

#include <QList>
#include <QString>

namespace tvx::report {

// A report laid out on pages with every value evaluated: what the preview shows, the
// printer prints and the exports write. A copy shares its pages.
class PreparedReport {
public:
    PreparedReport() = default;
    PreparedReport(ReportPage page, QString title, QList<ReportObject> objects);

    const ReportPage &page() const { return m_page; }
    const QString &title() const { return m_title; }
    int pageCount() const { return int(m_pages.size()); }
    const QList<PreparedItem> &items(int page) const { return m_pages.at(page); }
    const ReportObject &object(int index) const { return m_objects.at(index); }

    void appendPage(QList<PreparedItem> items);

private:
    ReportPage m_page;
    QString m_title;
    QList<ReportObject> m_objects;
    QList<QList<PreparedItem>> m_pages;
};

} // namespace tvx::report
