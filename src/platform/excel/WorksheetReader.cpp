#include "platform/excel/WorksheetReader.h"

#include "platform/excel/BiffStreamReader.h"
#include "platform/excel/ReaderMessages.h"
#include "platform/excel/XlsReader.h"
#include "platform/excel/XlsxReader.h"

#include <QFile>

namespace tvx::excel {

Result<std::unique_ptr<WorksheetReader>> WorksheetReader::forFile(const QString &fileName)
{
    using Found = Result<std::unique_ptr<WorksheetReader>>;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Found::failure(cannotReadMessage(fileName, file.errorString()));
    const QByteArray head = file.read(8);

    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return Found(std::make_unique<XlsReader>());
    if (head.startsWith("PK\x03\x04"))
        return Found(std::make_unique<XlsxReader>());
    // A bare stream starts with its BOF record. The BIFF5 form is the one our own writer
    // makes; freexl reads the older BIFF2 to BIFF4 forms itself.
    if (head.startsWith(QByteArray::fromHex("0908")))
        return Found(std::make_unique<BiffStreamReader>());
    if (head.startsWith(QByteArray::fromHex("0900")) || head.startsWith(QByteArray::fromHex("0902"))
        || head.startsWith(QByteArray::fromHex("0904")))
        return Found(std::make_unique<XlsReader>());
    return Found::failure(notWorkbookMessage(fileName));
}

} // namespace tvx::excel
