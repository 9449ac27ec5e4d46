#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportTemplate.h"

#include <QList>

namespace tvx::report {

// The bands of a template sorted into what prints where: indices into the template's bands.
struct BandPlan {
    struct Master {
        int band = -1;
        QList<int> details;
        QList<int> groupHeaders;  // outermost first
        QList<int> groupFooters;  // per header level: the band closing it, or -1
    };

    QList<int> titles;
    QList<int> pageHeaders;
    QList<int> pageFooters;
    QList<int> summaries;
    QList<Master> masters;

    // Refuses detail bands without a master band before them, group headers without a master
    // band after them, group footers without a group to close, and incomplete settings.
    static Result<BandPlan> of(const ReportTemplate &report);
};

// A band as messages name it.
QString bandLabel(const ReportTemplate &report, int band);

} // namespace tvx::report
