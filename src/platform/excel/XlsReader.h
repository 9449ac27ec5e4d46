#pragma once

#include "platform/excel/WorksheetReader.h"

namespace tvx::excel {

// Reads .xls workbooks (a BIFF5 or BIFF8 workbook in a compound file, or an old bare BIFF2
// to BIFF4 stream) through freexl. Date cells become QDate, QDateTime or QTime.
class XlsReader : public WorksheetReader {
public:
    Result<QList<Sheet>> read(const QString &fileName) const override;
};

} // namespace tvx::excel
