#pragma once

#include "platform/excel/WorksheetReader.h"

namespace tvx::excel {

// Reads .xls workbooks (a BIFF5 or BIFF8 workbook in a compound file, or an old bare BIFF2
// to BIFF4 stream). Date cells become QDate, QDateTime or QTime.
//
// The worksheet library has crashed on crafted files, so the file is read by the program
// tovex-xlsread, in a child process with a time and an address-space limit, and only its
// cell listing comes back. A reader that crashes, runs out of a limit or answers with
// anything but a whole listing gives "Cannot read the file ..." and the program goes on.
struct XlsReaderLimits {
    int seconds = 120;
    qint64 memoryBytes = qint64(2) << 30;  // address space of the reader process
};

class XlsReader : public WorksheetReader {
public:
    // tovex-xlsread beside the running program.
    XlsReader();
    explicit XlsReader(QString program, XlsReaderLimits limits = {});

    Result<QList<Sheet>> read(const QString &fileName) const override;

private:
    QString m_program;
    XlsReaderLimits m_limits;
};

} // namespace tvx::excel
