#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::reports {

// One footer cell of a query window's grid: the label "Total" or the sum of a column.
struct ReportFooter {
    QString field;
    bool isLabel = false;
};

inline constexpr const char *TotalLabel = "Total";

// The footer row of `sumFields` (the first names the label column, the others are summed)
// over a result with `columns`. A name the result lacks is refused, naming it, rather than
// leaving its total out unnoticed. No sum fields give no footer.
Result<QList<ReportFooter>> ReportFooters(const QStringList &sumFields, const QStringList &columns);

} // namespace tvx::reports
