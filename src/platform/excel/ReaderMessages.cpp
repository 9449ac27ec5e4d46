/*
 * Builds the texts that tell a user why a workbook was not imported. The functions keep no state;
 * each fills one fixed sentence with the file name and, where there is one, the reason, detail or
 * limit.
 */
#include "platform/excel/ReaderMessages.h"

namespace tvx::excel {

QString cannotReadMessage(const QString &fileName, const QString &reason)
{
    // Both texts go in with one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("Cannot read the file %1: %2").arg(fileName, reason);
}

QString notWorkbookMessage(const QString &fileName)
{
    return QStringLiteral("The file %1 is not an Excel workbook.").arg(fileName);
}

QString damagedMessage(const QString &fileName, const QString &detail)
{
    return QStringLiteral("The workbook %1 is damaged or incomplete (%2); nothing was read from it.")
        .arg(fileName, detail);
}

QString passwordMessage(const QString &fileName)
{
    return QStringLiteral("The workbook %1 is protected by a password. Save it without the password "
                          "and import it again.").arg(fileName);
}

QString tooLargeMessage(const QString &fileName, qint64 maxBytes)
{
    // Whole megabytes, rounded down: 268435456 bytes show as 256.
    return QStringLiteral("The workbook %1 unpacks to more than %2 MB and is not read.")
        .arg(fileName).arg(maxBytes / (1024 * 1024));
}

QString noWorksheetMessage(const QString &fileName)
{
    return QStringLiteral("The workbook %1 holds no worksheet.").arg(fileName);
}

} // namespace tvx::excel
