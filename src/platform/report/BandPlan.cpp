/*
 * Sorts a template's bands, in one pass and in template order, into lists of band indices by kind.
 * Group headers wait in a pending list until the next master data band takes them, while details
 * and group footers go to the last master band seen, so band order decides what belongs together.
 * The first misplaced or half-configured band ends the pass with a failure naming it.
 */
#include "platform/report/BandPlan.h"

namespace tvx::report {

QString bandLabel(const ReportTemplate &report, int band)
{
    const QString &name = report.bands.at(band).name;
    return name.isEmpty() ? QStringLiteral("band %1").arg(band + 1) : QStringLiteral("band \"%1\"").arg(name);
}

Result<BandPlan> BandPlan::of(const ReportTemplate &report)
{
    BandPlan plan;
    QList<int> pendingHeaders;
    int footersTaken = 0;
    auto refuse = [&](int band, const QString &problem) {
        return Result<BandPlan>::failure(QStringLiteral("The %1 %2.").arg(bandLabel(report, band), problem));
    };
    for (int i = 0; i < report.bands.size(); ++i) {
        const ReportBand &band = report.bands.at(i);
        // Fetched again for each band, because appending a master may move the list's elements.
        Master *master = plan.masters.isEmpty() ? nullptr : &plan.masters.last();
        switch (band.kind) {
        case BandKind::ReportTitle: plan.titles.append(i); break;
        case BandKind::PageHeader: plan.pageHeaders.append(i); break;
        case BandKind::PageFooter: plan.pageFooters.append(i); break;
        case BandKind::Summary: plan.summaries.append(i); break;
        case BandKind::MasterData:
            // The footer list starts with one -1 per header, so both lists of a master stay the
            // same length and share their level index.
            plan.masters.append({i, {}, pendingHeaders, QList<int>(pendingHeaders.size(), -1)});
            pendingHeaders.clear();
            footersTaken = 0;
            break;
        case BandKind::DetailData:
            if (!master)
                return refuse(i, QStringLiteral("has no master data band before it"));
            if (band.dataSet.isEmpty())
                return refuse(i, QStringLiteral("names no data set"));
            if (band.masterKey.isEmpty() != band.detailKey.isEmpty())
                return refuse(i, QStringLiteral("needs both the master key and the detail key, or neither"));
            master->details.append(i);
            break;
        case BandKind::GroupHeader:
            if (band.condition.trimmed().isEmpty())
                return refuse(i, QStringLiteral("has no condition"));
            pendingHeaders.append(i);
            break;
        case BandKind::GroupFooter:
            if (!master || footersTaken >= master->groupHeaders.size())
                return refuse(i, QStringLiteral("has no group to close"));
            // Footers close groups from the innermost outwards: with two headers the first footer
            // takes slot 2 - 1 - 0 = 1, the second slot 0, and a third is refused above.
            master->groupFooters[master->groupHeaders.size() - 1 - footersTaken++] = i;
            break;
        }
    }
    if (!pendingHeaders.isEmpty())
        return refuse(pendingHeaders.first(), QStringLiteral("has no master data band after it"));
    return plan;
}

} // namespace tvx::report
