#pragma once

#include "platform/db/Result.h"
#include "platform/excel/Sheet.h"

#include <QList>
#include <QString>

#include <memory>

namespace tvx::excel {

// Reads the worksheets of one workbook file format.
class WorksheetReader {
public:
    virtual ~WorksheetReader() = default;

    // Every worksheet of the file in workbook order, or a message that names the file. A
    // file that fails anywhere gives no sheets at all, so an import never sees part of it.
    virtual Result<QList<Sheet>> read(const QString &fileName) const = 0;

    // The reader for the file's format, told by its first bytes rather than its name: a
    // compound file (.xls), a zip package (.xlsx), or a bare BIFF worksheet stream.
    static Result<std::unique_ptr<WorksheetReader>> forFile(const QString &fileName);
};

} // namespace tvx::excel
