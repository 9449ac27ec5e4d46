#pragma once

#include "backoffice/posting/StockInputs.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::posting {

// A number field of a visible row of a bill's data set: null counts as 0, a value that is not a
// number is bad input named with its field and line.
inline Result<double> lineNumber(const db::DataSet &rows, int row, const QString &field)
{
    return quantityValue(
        rows.value(row, field),
        QStringLiteral("%1 of line %2").arg(field, rows.value(row, QStringLiteral("SerialNo")).toString()));
}

} // namespace tvx::posting
