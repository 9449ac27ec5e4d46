// tovex-xlsread FILE: prints the cells of an .xls workbook as a cell listing (see
// platform/excel/CellListingFormat.h). The back office runs it in a child process with a
// time and memory limit, because the worksheet library has crashed on crafted files.

#include "platform/excel/CellListingFormat.h"

#include <freexl.h>

#include <cstdio>
#include <cstring>

namespace {

namespace fmt = tvx::excel::listing;

const char *problemOf(int rc)
{
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND:
        return fmt::CannotOpen;
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return fmt::NotWorkbook;
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return fmt::BrokenHeader;
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return fmt::EndsEarly;
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return fmt::BrokenChains;
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
    case FREEXL_ILLEGAL_RK_VALUE:
    case FREEXL_ILLEGAL_CELL_ROW_COL:
        return fmt::BrokenRecords;
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return fmt::BadCharacters;
    case FREEXL_INSUFFICIENT_MEMORY:
        return fmt::TooLarge;
    default:
        return fmt::LibraryError;
    }
}

void text(const char *value)
{
    const std::size_t size = value ? std::strlen(value) : 0;
    std::printf("%zu:", size);
    std::fwrite(value, 1, size, stdout);
}

// The listing's last line for a file that fails; the exit status stays 0, since the
// listing says what went wrong.
void fail(const char *reason, int rc) { std::printf("%s %s %d\n", fmt::Fail, reason, rc < 0 ? -rc : rc); }

void listCell(unsigned row, unsigned column, const FreeXL_CellValue &value)
{
    const char *kind = nullptr;
    switch (value.type) {
    case FREEXL_CELL_INT:
        std::printf("%s %u %u %d\n", fmt::Number, row, column, value.value.int_value);
        return;
    case FREEXL_CELL_DOUBLE:
        std::printf("%s %u %u %.17g\n", fmt::Number, row, column, value.value.double_value);
        return;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        kind = fmt::Text;
        break;
    case FREEXL_CELL_DATE:
        kind = fmt::Date;
        break;
    case FREEXL_CELL_DATETIME:
        kind = fmt::DateTime;
        break;
    case FREEXL_CELL_TIME:
        kind = fmt::Time;
        break;
    default:
        return; // an empty place
    }
    std::printf("%s %u %u ", kind, row, column);
    text(value.value.text_value);
    std::putchar('\n');
}

// Lists the workbook; the error code of the library, or FREEXL_OK.
int listWorkbook(const void *handle)
{
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        fail(fmt::Password, 0);
        return FREEXL_OK;
    }
    unsigned int sheetCount = 0;
    if (const int rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount); rc != FREEXL_OK)
        return rc;
    for (unsigned int i = 0; i < sheetCount; ++i) {
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        int rc = freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name);
        if (rc == FREEXL_OK)
            rc = freexl_select_active_worksheet(handle, static_cast<unsigned short>(i));
        if (rc == FREEXL_OK)
            rc = freexl_worksheet_dimensions(handle, &rows, &columns);
        if (rc != FREEXL_OK)
            return rc;
        std::printf("%s ", fmt::Sheet);
        text(name);
        std::putchar('\n');
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (const int cellRc = freexl_get_cell_value(handle, r, c, &value); cellRc != FREEXL_OK)
                    return cellRc;
                listCell(r, c, value);
            }
        }
    }
    std::printf("%s\n", fmt::End);
    return FREEXL_OK;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovex-xlsread FILE.xls\n");
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    std::printf("%s\n", fmt::Header);

    const void *handle = nullptr;
    int rc = freexl_open(argv[1], &handle);
    if (rc == FREEXL_OK)
        rc = listWorkbook(handle);
    if (rc != FREEXL_OK)
        fail(problemOf(rc), rc);
    // freexl wants its handle closed even when opening failed.
    if (handle)
        freexl_close(handle);
    // A listing cut short by a failed write must not pass for a whole one.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
