/*
 * Checks the sum fields against the result's columns, ignoring case, and builds the footer cells
 * in the same order.
 */
#include "backoffice/reports/rules/ReportFooters.h"

namespace tvx::reports {

Result<QList<ReportFooter>> ReportFooters(const QStringList &sumFields, const QStringList &columns)
{
    QList<ReportFooter> footers;
    for (const QString &field : sumFields) {
        if (!columns.contains(field, Qt::CaseInsensitive))
            return Result<QList<ReportFooter>>::failure(
                QStringLiteral("The result has no column %1 for its footer.").arg(field));
        // The list is still empty for the first field alone, which makes that one the label.
        footers.append({field, footers.isEmpty()});
    }
    return footers;
}

} // namespace tvx::reports
