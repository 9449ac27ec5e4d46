#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::posting {

// A number field of a visible row of a bill's data set; null counts as 0, anything that does
// not read as a number is bad input and is named in the failure.
inline Result<double> lineNumber(const db::DataSet &rows, int row, const QString &field)
{
    const QVariant value = rows.value(row, field);
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return Result<double>::failure(QStringLiteral("The %1 of line %2 is not a number: \"%3\".")
                                           .arg(field, rows.value(row, QStringLiteral("SerialNo")).toString(),
                                                value.toString()));
    return number;
}

} // namespace tvx::posting
