#pragma once

#include <QString>

namespace tvx::excel {

// The messages a workbook that cannot be imported gets; each names the file, because the
// importer shows it as it stands.
QString cannotReadMessage(const QString &fileName, const QString &reason);
QString notWorkbookMessage(const QString &fileName);
QString damagedMessage(const QString &fileName, const QString &detail);
QString passwordMessage(const QString &fileName);
QString tooLargeMessage(const QString &fileName, qint64 maxBytes);
QString noWorksheetMessage(const QString &fileName);

} // namespace tvx::excel
