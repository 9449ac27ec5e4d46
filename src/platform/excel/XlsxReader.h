#pragma once

#include "platform/excel/WorksheetReader.h"

namespace tvx::excel {

// Reads .xlsx workbooks: the worksheets named in xl/workbook.xml, in its order, found
// through the workbook's relationships; chart sheets are left out. A package whose parts
// would unpack to more than maxUnpackedBytes is refused.
class XlsxReader : public WorksheetReader {
public:
    static constexpr qint64 DefaultMaxUnpackedBytes = qint64(256) * 1024 * 1024;

    explicit XlsxReader(qint64 maxUnpackedBytes = DefaultMaxUnpackedBytes);

    Result<QList<Sheet>> read(const QString &fileName) const override;

private:
    qint64 m_maxUnpackedBytes;
};

} // namespace tvx::excel
