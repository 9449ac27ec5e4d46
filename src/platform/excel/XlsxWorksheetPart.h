#pragma once

#include "platform/db/Result.h"
#include "platform/excel/Sheet.h"
#include "platform/excel/XlsxParts.h"

#include <QByteArray>
#include <QString>

namespace tvx::excel {

// The cells of a worksheet part (xl/worksheets/sheetN.xml): shared and inline strings,
// booleans, numbers and dates (by the cell's format), formula cells by their stored
// result; error cells stay empty. Cells are placed by their references, so cells a file
// leaves out are empty. An error is a detail naming the part and line.
Result<Sheet> parseXlsxWorksheet(const QByteArray &xml, const QString &partName, const QString &sheetName,
                                 const XlsxSharedParts &shared);

} // namespace tvx::excel
