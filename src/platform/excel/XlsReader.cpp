#include "platform/excel/XlsReader.h"

#include "platform/excel/ReaderMessages.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QTime>

#include <freexl.h>

namespace tvx::excel {

namespace {

using Sheets = Result<QList<Sheet>>;

QString freexlProblem(int rc)
{
    switch (rc) {
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return QStringLiteral("the container header is broken");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return QStringLiteral("the file ends too early");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return QStringLiteral("the container's sector chains are broken");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
    case FREEXL_ILLEGAL_RK_VALUE:
    case FREEXL_ILLEGAL_CELL_ROW_COL:
        return QStringLiteral("the workbook records are broken");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("a text is not in the workbook's code page");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("it is too large to be read");
    default:
        return QStringLiteral("error %1 of the worksheet library").arg(rc);
    }
}

// A compound file that holds no workbook stream is either another kind of document or an
// encrypted .xlsx, which is stored as a compound file with an "EncryptedPackage" stream.
bool holdsEncryptedPackage(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString name = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    return file.readAll().contains(utf16);
}

QVariant cellValue(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return double(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return value.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(value.value.text_value), u"yyyy-MM-dd");
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(value.value.text_value), u"yyyy-MM-dd HH:mm:ss");
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(value.value.text_value), u"HH:mm:ss");
    default:
        return {};
    }
}

Result<Sheet> readSheet(const void *handle, unsigned short index, const QString &fileName)
{
    const char *name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    int rc = freexl_get_worksheet_name(handle, index, &name);
    if (rc == FREEXL_OK)
        rc = freexl_select_active_worksheet(handle, index);
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(handle, &rows, &columns);
    if (rc != FREEXL_OK)
        return Result<Sheet>::failure(damagedMessage(fileName, freexlProblem(rc)));

    Sheet sheet(QString::fromUtf8(name));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            rc = freexl_get_cell_value(handle, r, c, &value);
            if (rc != FREEXL_OK)
                return Result<Sheet>::failure(damagedMessage(fileName, freexlProblem(rc)));
            const QVariant v = cellValue(value);
            const bool isDate = value.type == FREEXL_CELL_DATE || value.type == FREEXL_CELL_DATETIME
                || value.type == FREEXL_CELL_TIME;
            if (isDate && !v.isValid())
                return Result<Sheet>::failure(damagedMessage(fileName, QStringLiteral("a date cell is out of range")));
            sheet.setCell(int(r), int(c), v);
        }
    }
    return sheet;
}

} // namespace

Sheets XlsReader::read(const QString &fileName) const
{
    const void *handle = nullptr;
    // freexl wants its handle closed even when opening failed.
    const auto closer = qScopeGuard([&handle] {
        if (handle)
            freexl_close(handle);
    });
    const int rc = freexl_open(QFile::encodeName(fileName).constData(), &handle);
    if (rc == FREEXL_FILE_NOT_FOUND)
        return Sheets::failure(cannotReadMessage(fileName, QStringLiteral("the file cannot be opened")));
    if (rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
        return Sheets::failure(holdsEncryptedPackage(fileName) ? passwordMessage(fileName) : notWorkbookMessage(fileName));
    if (rc != FREEXL_OK)
        return Sheets::failure(damagedMessage(fileName, freexlProblem(rc)));

    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return Sheets::failure(passwordMessage(fileName));
    unsigned int sheetCount = 0;
    if (const int infoRc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount); infoRc != FREEXL_OK)
        return Sheets::failure(damagedMessage(fileName, freexlProblem(infoRc)));

    QList<Sheet> sheets;
    for (unsigned int i = 0; i < sheetCount; ++i) {
        auto sheet = readSheet(handle, static_cast<unsigned short>(i), fileName);
        if (!sheet)
            return Sheets::failure(sheet.error());
        sheets += std::move(sheet).value();
    }
    return sheets;
}

} // namespace tvx::excel
