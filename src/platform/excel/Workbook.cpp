/*
 * Opens a workbook by letting WorksheetReader choose a reader from the file, and then keeps the
 * sheets that reader returns. Errors of both steps are passed on unchanged, since their messages
 * already name the file.
 */
#include "platform/excel/Workbook.h"

#include "platform/excel/ReaderMessages.h"
#include "platform/excel/WorksheetReader.h"

namespace tvx::excel {

Result<Workbook> Workbook::open(const QString &fileName)
{
    auto reader = WorksheetReader::forFile(fileName);
    if (!reader)
        return Result<Workbook>::failure(reader.error());
    auto sheets = (*reader)->read(fileName);
    if (!sheets)
        return Result<Workbook>::failure(sheets.error());
    if (sheets->isEmpty())
        return Result<Workbook>::failure(noWorksheetMessage(fileName));
    return Workbook(std::move(sheets).value());
}

Workbook::Workbook(QList<Sheet> sheets) : m_sheets(std::move(sheets)) {}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const Sheet &s : m_sheets)
        names << s.name();
    return names;
}

const Sheet *Workbook::findSheet(const QString &name) const
{
    for (const Sheet &s : m_sheets) {
        // The loop must go by reference: the pointer leads into m_sheets and lasts no longer than
        // the workbook.
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

} // namespace tvx::excel
