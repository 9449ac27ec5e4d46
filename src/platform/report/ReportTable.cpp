/*
 * Groups a prepared report's text items into lines, one for each printed band that has texts.
 */
#include "platform/report/ReportTable.h"

#include <algorithm>

namespace tvx::report {

QList<ReportTable::Line> ReportTable::lines(const PreparedReport &report)
{
    QList<Line> out;
    for (int page = 0; page < report.pageCount(); ++page) {
        int current = -1;
        for (const PreparedItem &item : report.items(page)) {
            if (report.object(item.object).kind != ObjectKind::Text)
                continue;
            // Comparing with the previous item is enough because a band's items follow one
            // another.
            if (item.line != current) {
                out.append({page, item.band, {}});
                current = item.line;
            }
            out.last().cells.append(&item);
        }
    }
    // The sort is stable, so texts at the same x keep their order on the band.
    for (Line &line : out)
        std::stable_sort(line.cells.begin(), line.cells.end(),
                         [](const PreparedItem *a, const PreparedItem *b) { return a->rect.x() < b->rect.x(); });
    return out;
}

} // namespace tvx::report
