#pragma once

#include "platform/db/Result.h"
#include "platform/excel/Sheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tvx::excel {

// The worksheets of a cell listing as tovex-xlsread prints it (CellListingFormat.h), or the
// message for `fileName` that its "fail" record calls for. The listing comes from a process
// that may have been broken by the file it read, so anything but a complete, well-formed
// listing of this version is refused as unreadable.
Result<QList<Sheet>> readCellListing(const QByteArray &listing, const QString &fileName);

} // namespace tvx::excel
