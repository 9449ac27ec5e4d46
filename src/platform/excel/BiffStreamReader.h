#pragma once

#include "platform/excel/WorksheetReader.h"

namespace tvx::excel {

// Reads a bare BIFF5 worksheet stream, the form our own export writes (XlsWriter): BOF,
// CODEPAGE, LABEL cells in that code page (GBK without one), RK and NUMBER cells, EOF. A stream is taken
// whole or refused; cells of other kinds (formulas, shared strings) refuse it, since
// leaving them out would import a sheet with holes. The one sheet is named after the file,
// as a spreadsheet program names it.
class BiffStreamReader : public WorksheetReader {
public:
    Result<QList<Sheet>> read(const QString &fileName) const override;
};

} // namespace tvx::excel
